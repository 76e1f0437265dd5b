/*
 * Tests COneLimitGroup, a row of five limits held as texts. They are stored from maximum down to
 * minimum, each as a length byte and its characters, and a record cut short must throw.
 */
#include <gtest/gtest.h>

#include <span>

#include "designer/model/OneLimitGroup.h"
#include "platform/Archive.h"
#include "platform/ArchiveGolden.h"

using test::Bytes;
using test::Hex;

namespace {

// Serialize works in both directions, so the group is passed as non-const.
Bytes Store(COneLimitGroup& group)
{
    platform::Archive archive;
    group.Serialize(archive);
    return archive.Bytes();
}

// Maximum "100", upper limit "90", preset "5", lower limit "-10", minimum "-20".
const Bytes kRow = Hex("03 31 30 30  02 39 30  01 35  03 2D 31 30  03 2D 32 30");

}  // namespace

TEST(OneLimitGroup, NewRowHoldsFiveZeros)
{
    COneLimitGroup group;
    // 01 30 is a text of length 1 holding "0": a new row has zeros, not empty texts.
    EXPECT_EQ(Store(group), Hex("01 30  01 30  01 30  01 30  01 30"));
}

TEST(OneLimitGroup, StoresAndLoadsTheTextsFromMaximumToMinimum)
{
    COneLimitGroup group;
    group.m_maximum = "100";
    group.m_upperLimit = "90";
    group.m_preset = "5";
    group.m_lowerLimit = "-10";
    group.m_minimum = "-20";
    EXPECT_EQ(Store(group), kRow);

    COneLimitGroup loaded;
    platform::Archive archive{std::span<const uint8_t>(kRow)};
    loaded.Serialize(archive);
    EXPECT_TRUE(archive.AtEnd());
    // Compares whole rows, so COneLimitGroup needs its equality operator to cover a newly added
    // field too.
    EXPECT_EQ(loaded, group);
}

TEST(OneLimitGroup, EveryCutThrows)
{
    // Stops one byte short of the full row, which would load without an exception.
    for (size_t cut = 0; cut < kRow.size(); ++cut) {
        const Bytes prefix(kRow.begin(), kRow.begin() + static_cast<std::ptrdiff_t>(cut));
        platform::Archive archive{std::span<const uint8_t>(prefix)};
        COneLimitGroup group;
        EXPECT_THROW(group.Serialize(archive), platform::ArchiveError) << "cut at " << cut;
    }
}
