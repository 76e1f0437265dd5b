/*
 * Fills a table of 16-bit sizes in which later entries are sums of earlier ones, and looks them up
 * by index. Reset must assign in ascending order, since each sum reads entries set above it.
 */
#include "designer/compiler/CompTypeSizes.h"

void CCompTypeSizes::Reset()
{
    auto& e = m_sizes;
    e[0] = 2;
    e[1] = 4;
    e[2] = 5;
    e[3] = 4;
    e[4] = static_cast<uint16_t>(2 * e[0] + 4);
    e[5] = static_cast<uint16_t>(e[1] + 5);
    e[6] = static_cast<uint16_t>(e[0] + e[1] + 5);
    e[7] = static_cast<uint16_t>(e[1] + 5);
    e[8] = 6;
    e[9] = static_cast<uint16_t>(e[1] + e[2] + 2);
    e[10] = static_cast<uint16_t>(e[1] + e[3] + 2);
    e[11] = static_cast<uint16_t>(e[1] + 10);
    // This is 4 + 10 = 14, so entry 19 becomes 14 + 4 + 25 = 43. Raising entry 1 by one would
    // raise entry 19 by two.
    const uint16_t head = e[11];
    e[12] = static_cast<uint16_t>(head + 1);
    e[13] = static_cast<uint16_t>(head + 2);
    e[14] = static_cast<uint16_t>(head + 7);
    e[15] = static_cast<uint16_t>(head + 3);
    e[16] = static_cast<uint16_t>(head + 8);
    e[17] = static_cast<uint16_t>(head + 8);
    e[18] = static_cast<uint16_t>(head + 13);
    e[19] = static_cast<uint16_t>(head + e[1] + 25);
    e[20] = static_cast<uint16_t>(head + e[2] + 4);
    e[21] = static_cast<uint16_t>(head + 6);
    e[22] = static_cast<uint16_t>(head + e[2] + 2);
    e[23] = static_cast<uint16_t>(head + e[2] + 2);
    e[24] = static_cast<uint16_t>(head + 1);
    e[25] = static_cast<uint16_t>(head + e[2]);
    e[26] = static_cast<uint16_t>(head + 29);
    e[27] = 20;
}

uint16_t CCompTypeSizes::Get(int entry) const
{
    // An index outside the table gives 0 rather than reading past the array.
    if (entry < 0 || entry >= kCount)
        return 0;
    return m_sizes[static_cast<size_t>(entry)];
}
