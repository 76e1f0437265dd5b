#pragma once

#include <cstdint>

#include "designer/compiler/TagRecord.h"

// A bit tag of table 1 or 2 (8 bytes): the head, the start value, a reserved byte.
class CTagBitRW : public CTagRecord {
public:
    CTagBitRW(uint8_t kind, bool startValue) : CTagRecord(kind), m_startValue(startValue ? 1 : 0) {}

    void Serialize(platform::Archive& archive) const override;

    uint8_t m_startValue = 0;
};
