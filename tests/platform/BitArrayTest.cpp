/*
 * Checks the bit helpers on a three-byte array, where a bit number counts through the bytes from
 * the lowest bit of byte 0.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdint>

#include "platform/BitArray.h"

namespace {

using Bytes = std::array<uint8_t, 3>;

TEST(BitArray, BitNineIsBitOneOfByteOne)
{
    // Bit 9 lies in byte 9 / 8 = 1 under the mask 1 << (9 % 8) = 2.
    Bytes bytes{0, 2, 0};
    EXPECT_EQ(platform::TestBit(bytes.data(), 9), 1);
    EXPECT_EQ(platform::TestBit(bytes.data(), 8), 0);
    EXPECT_EQ(platform::TestBit(bytes.data(), 1), 0);
}

TEST(BitArray, SetClearAndToggleChangeThatBitOnly)
{
    Bytes bytes{0xFF, 0x00, 0x80};
    platform::SetBit(bytes.data(), 9);
    EXPECT_EQ(bytes, (Bytes{0xFF, 0x02, 0x80}));
    platform::ClearBit(bytes.data(), 0);
    EXPECT_EQ(bytes, (Bytes{0xFE, 0x02, 0x80}));
    platform::ToggleBit(bytes.data(), 23);
    EXPECT_EQ(bytes, (Bytes{0xFE, 0x02, 0x00}));
    platform::ToggleBit(bytes.data(), 23);
    EXPECT_EQ(bytes, (Bytes{0xFE, 0x02, 0x80}));
    // Setting a set bit and clearing a clear one change nothing, unlike a toggle.
    platform::SetBit(bytes.data(), 9);
    platform::ClearBit(bytes.data(), 16);
    EXPECT_EQ(bytes, (Bytes{0xFE, 0x02, 0x80}));
}

}  // namespace
