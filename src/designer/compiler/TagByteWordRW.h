#pragma once

#include <array>
#include <cstdint>

#include "designer/compiler/TagRecord.h"

// A byte or word tag of tables 4 to 7 (52 bytes): the head, format, limit mode, unit
// switch, offset modes, the widths, decimals, unit texts and scaling of both unit sets,
// then five 16-bit limits in the order maximum, upper, start, lower, minimum. The double
// word record differs only in the width of the limits.
class CTagByteWordRW : public CTagRecord {
public:
    // File order of the limits and the limit index each one holds.
    static constexpr std::array<int, 5> kLimitIndexes = {5, 3, 2, 1, 0};

    explicit CTagByteWordRW(uint8_t kind) : CTagByteWordRW(kind, 2) {}

    void Serialize(platform::Archive& archive) const override;

    // Bytes of one limit field: 2, or 4 in the double word record.
    int LimitWidth() const { return m_limitWidth; }
    // The value cut to the width of a limit field.
    uint32_t CutToLimitWidth(uint32_t value) const;
    // A limit field's value sign-extended from its width.
    int64_t SignedLimit(uint32_t value) const;

    uint8_t m_format = 0;
    uint8_t m_limitMode = 0;
    uint8_t m_unitSwitch = 0;
    uint8_t m_offsetModes = 0;
    uint8_t m_widthA = 0;
    uint8_t m_widthB = 0;
    uint8_t m_decimalsA = 0;
    uint8_t m_decimalsB = 0;
    uint16_t m_unitTextA = 0;
    uint16_t m_unitTextB = 0;
    uint32_t m_numeratorA = 1;
    uint32_t m_denominatorA = 1;
    int32_t m_offsetA = 0;
    uint32_t m_numeratorB = 1;
    uint32_t m_denominatorB = 1;
    int32_t m_offsetB = 0;
    // In file order (kLimitIndexes), each already cut to the field width.
    std::array<uint32_t, 5> m_limits = {};

protected:
    CTagByteWordRW(uint8_t kind, int limitWidth) : CTagRecord(kind), m_limitWidth(limitWidth) {}

private:
    int m_limitWidth;
};
