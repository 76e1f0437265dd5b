#pragma once

#include <cstdint>
#include <string>

#include "designer/model/ObjectKinds.h"
#include "designer/model/StateVfObject.h"
#include "designer/model/VfDynamicObject.h"

// Property record of a flag display: shows one state per value of its tag.
class CVfFlagDisplay : public CVfDynamicObject {
    VANTREL_SERIALIZABLE(CVfFlagDisplay)

    static constexpr int32_t kFormat = 2;
    static constexpr int kDefaultStateCount = 2;

    // Non-zero: with the two default states of a new object; 0 (as for a load): no states.
    explicit CVfFlagDisplay(int createStates = 0);

    int Kind() const override { return ObjectKind::FlagDisplay; }
    // Format word, states, condition, tag name, head style, display mode, indicator mode,
    // 64 reserved bytes. Format 1 lacks the indicator mode (read as 0); the old layout
    // (format 0) lacks it too and has the old condition and 60 reserved bytes. Records
    // below format 2 keep no more states than their tag can show.
    void Serialize(platform::Archive& archive) override;
    // Copies every field, the condition and copies of the other's states (not the
    // reserved bytes); the new state count.
    int Assign(const CVfFlagDisplay& other);
    void RemapColors(const CPalette* oldPalette, const CPalette* newPalette) override;

    // The number of states a tag of that data type can show: one more than its bits;
    // -1 for an unknown data type.
    static int StatesForDataType(int dataType);

    // The tag whose bits are shown; empty when none is chosen.
    std::string m_tag;
    int32_t m_frameStyle = 3;
    // 0 texts, 1 colours, 2 bitmaps.
    int32_t m_displayMode = 0;
    // Indicator mode, compiled as one byte beside the state count.
    int32_t m_indexMode = 0;
    StateList m_states;

private:
    // The states of an older record cut to what its tag can show; an unknown tag is
    // cleared and leaves two states.
    void LimitStatesToTag();
};
