/*
 * Checks NearestColorIndex, which returns the position of the palette entry with the smallest
 * squared distance to a colour. A table of palettes runs as one parameterized test, and a separate
 * test searches a whole PictureColors table.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/IndexedPicture.h"
#include "support/CaseNames.h"

using platform::MakePictureColor;
using platform::NearestColorIndex;

namespace {

struct NearestCase {
    const char* name;
    std::vector<uint32_t> palette;
    uint32_t color;
    int index;
};

// GoogleTest finds this overload through the argument's namespace and prints the name instead of
// the struct's raw bytes.
void PrintTo(const NearestCase& c, std::ostream* os)
{
    *os << c.name;
}

const uint32_t kBlack = MakePictureColor(0, 0, 0);
const uint32_t kWhite = MakePictureColor(255, 255, 255);
const uint32_t kRed = MakePictureColor(255, 0, 0);
const uint32_t kGrey = MakePictureColor(128, 128, 128);

// An empty palette also yields 0, so a result of 0 alone does not show that an entry exists.
const NearestCase kCases[] = {
    {"Exact", {kBlack, kRed, kWhite}, kRed, 1},
    {"Nearest", {kBlack, kRed, kWhite}, MakePictureColor(200, 10, 20), 1},
    // 100 is 100 from 0 and 100 from 200 in red alone: the first of the two wins.
    {"TieGoesToTheLowestIndex", {MakePictureColor(0, 0, 0), MakePictureColor(200, 0, 0)}, MakePictureColor(100, 0, 0),
     0},
    {"TieOfEqualEntries", {kWhite, kGrey, kGrey}, kGrey, 1},
    // Squared distance: one channel 30 away (900) is farther than three 17 away (867).
    {"SquaredNotSummed", {MakePictureColor(30, 0, 0), MakePictureColor(17, 17, 17)}, kBlack, 1},
    {"WidestDistance", {kWhite}, kBlack, 0},
    {"NoColours", {}, kRed, 0},
};

class NearestColorTest : public ::testing::TestWithParam<NearestCase> {};

}  // namespace

TEST_P(NearestColorTest, SquaredDistanceAndTheLowestIndexOnATie)
{
    const NearestCase& c = GetParam();
    EXPECT_EQ(NearestColorIndex(c.palette, c.color), c.index);
}

INSTANTIATE_TEST_SUITE_P(Table, NearestColorTest, ::testing::ValuesIn(kCases),
                         test::CaseName);

TEST(NearestColor, AFullPictureColourTableIsSearchedWhole)
{
    platform::PictureColors colors{};
    colors.fill(kWhite);
    // The only red entry is at index 255, so a search that stopped earlier would return 0, the
    // first white entry.
    colors[255] = kRed;
    EXPECT_EQ(NearestColorIndex(colors, MakePictureColor(250, 5, 5)), 255);
    EXPECT_EQ(NearestColorIndex(colors, kWhite), 0);
}
