#pragma once

#include <cstdint>

#include "platform/Serializable.h"

class CPalette;

// Base of the property records of mask objects (kinds 2, 8 and 9 to 23): one stored
// class per kind, owned by its drawing object. Records are written into the mask
// archive as object references under their own class names.
class CVfObject : public platform::Serializable {
public:
    // The object kind of the record (ObjectKind::Text ... ObjectKind::HelpWindow).
    virtual int Kind() const = 0;
    // Moves every colour of the record to the nearest entry of the new palette; 0xFFFF
    // (no colour) stays. A bitmap state keeps its picture time stamp.
    virtual void RemapColors(const CPalette* oldPalette, const CPalette* newPalette) = 0;

    // The record's format word: as stored for text and bitmap records; for the dynamic
    // kinds the format the record writes (0 only while an old record is being read).
    int32_t m_format = 0;

protected:
    explicit CVfObject(int32_t format) : m_format(format) {}
};
