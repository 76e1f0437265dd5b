#include <gtest/gtest.h>

#include <string>

#include "designer/model/DataBlockHelpers.h"
#include "support/CaseNames.h"

// A block entry counts as a use of the tag of its name in the list of the block type's
// tags; the other lists and the blocks without tags of their own count nothing.

namespace {

struct BlockTagCase {
    const char* name;
    int blockType;
    // The data type of the block's tags: 0 byte, 1 word, 2 double word, 3 error bit, 4 bit;
    // -1 none.
    int dataType;
};

void PrintTo(const BlockTagCase& c, std::ostream* out) { *out << c.name; }

class ResolveBlockTagTest : public ::testing::TestWithParam<BlockTagCase> {
protected:
    // A tag named "T" in each of the three lists.
    void SetUp() override
    {
        for (TagList& list : m_lists) {
            auto tag = std::make_unique<COneTagInfo>();
            tag->m_name = "T";
            list.push_back(std::move(tag));
        }
    }
    int UsesInList(int list) const { return m_lists[static_cast<size_t>(list)].front()->m_blockUses; }
    TagLists m_lists;
};

TEST_P(ResolveBlockTagTest, RaisesAndLowersTheBlockUsesOfTheTagInTheListOfItsType)
{
    const BlockTagCase& c = GetParam();
    EXPECT_EQ(BlockTagDataType(c.blockType), c.dataType);
    ResolveBlockTag(m_lists, "T", +1, c.blockType);
    ResolveBlockTag(m_lists, "T", +1, c.blockType);
    ResolveBlockTag(m_lists, "Unknown", +1, c.blockType);
    const int list = c.dataType < 0 ? -1 : TagListOfDataType(c.dataType);
    for (int other = 0; other < 3; ++other)
        EXPECT_EQ(UsesInList(other), other == list ? 2 : 0) << other;
    ResolveBlockTag(m_lists, "T", -1, c.blockType);
    if (list >= 0) {
        EXPECT_EQ(UsesInList(list), 1);
    }
}

INSTANTIATE_TEST_SUITE_P(BlockTypes, ResolveBlockTagTest,
                         ::testing::Values(BlockTagCase{"Message0", 0, 3}, BlockTagCase{"Message2", 2, 3},
                                           BlockTagCase{"Bits3", 3, 4}, BlockTagCase{"Bits4", 4, 4},
                                           BlockTagCase{"Bytes5", 5, 0}, BlockTagCase{"Bytes6", 6, 0},
                                           BlockTagCase{"Words7", 7, 1}, BlockTagCase{"Words8", 8, 1},
                                           BlockTagCase{"DoubleWords9", 9, 2}, BlockTagCase{"DoubleWords10", 10, 2},
                                           BlockTagCase{"Obsolete11", 11, 1}, BlockTagCase{"Obsolete12", 12, 1},
                                           BlockTagCase{"Recipe13", 13, -1}, BlockTagCase{"Control14", 14, -1},
                                           BlockTagCase{"PlcToPlc17", 17, -1}, BlockTagCase{"Unknown18", 18, -1},
                                           BlockTagCase{"Negative", -1, -1}),
                         test::CaseName);

TEST(ResolveBlockTag, ACopiedTagStartsWithoutBlockUses)
{
    COneTagInfo tag;
    tag.m_blockUses = 3;
    const COneTagInfo copy(tag);
    EXPECT_EQ(copy.m_blockUses, 0);
}

}  // namespace
