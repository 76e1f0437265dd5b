#pragma once

#include <cstddef>
#include <cstdint>

#include "designer/model/VfDisableObj.h"
#include "designer/model/VfObject.h"
#include "designer/model/VfRecordFrame.h"

// Base of the records of the dynamic kinds 9 to 23: the embedded condition and the 64
// reserved bytes, and the steps of their common stored frame:
//   format word (SerializeFormatWord), the state list where the record has one,
//   the condition (SerializeCondition), the record's own fields, then
//   SerializeReservedOrOldCondition, and FinishLoad at the end.
// Records whose old layout interleaves the old condition with their fields use
// IsOldLayout, OldDisableCondition and ExchangeReservedBytes themselves.
class CVfDynamicObject : public CVfObject {
public:
    // The format this record writes.
    int32_t WrittenFormat() const { return m_writtenFormat; }

    // Moves the disabled colour; records with colours of their own add theirs.
    void RemapColors(const CPalette* oldPalette, const CPalette* newPalette) override;

    CVfDisableObj m_disable;
    // Kept when read; always written as zeros; not copied by Assign.
    ReservedBytes m_reserved{};

protected:
    explicit CVfDynamicObject(int32_t writtenFormat);

    // Storing writes the record's format; loading reads the word, or 0 from masks up to 1.14.
    void SerializeFormatWord(platform::Archive& archive);
    // True while loading a record of the old layout (format word 0).
    bool IsOldLayout(const platform::Archive& archive) const;
    // The embedded condition, unless an old record is being read.
    void SerializeCondition(platform::Archive& archive);
    // The end of the record: the 64 reserved bytes; or, for an old record, the old
    // condition (switches, tag name, value) and `oldReservedCount` bytes, converted into
    // the embedded condition.
    void SerializeReservedOrOldCondition(platform::Archive& archive, size_t oldReservedCount = kOldLayoutReservedByteCount);
    // After loading, the format word becomes the format the record writes.
    void FinishLoad(const platform::Archive& archive);
    // Copies the format word and the condition (for Assign).
    void AssignFrame(const CVfDynamicObject& other);

private:
    int32_t m_writtenFormat;
};
