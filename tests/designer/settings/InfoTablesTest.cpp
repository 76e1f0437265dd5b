/*
 * Checks the tables behind the tag and data-block lists, as columns with a heading and a box and
 * as rows of text cells. BuildTagInfoTable makes a row for each tag of the chosen lists, while
 * BuildBlockInfoTable makes rows for the blocks on one connection. A choice mixes boxes that
 * select rows with boxes that select columns. The tests change the fixture's project and build the
 * table again to see the effect, mostly through the helper Column.
 */
#include <gtest/gtest.h>

#include <ostream>

#include "designer/settings/InfoTables.h"
#include "designer/settings/SettingsFixture.h"

// The tag and data-block lists of the project information: the columns the check boxes
// choose and the cells of each row.

using namespace settings_test;

namespace {

class InfoTablesTest : public ::testing::Test {
protected:
    // One tag goes into each list: index 0 holds value tags, 1 error tags and 2 bit tags. Fault
    // refers to error text 5 and help text 6, but neither text is added here, so a test can see
    // the cells for missing texts first.
    void SetUp() override
    {
        AddTag(m_project, 0, "Level", TagDataType::Word, 1);
        AddTag(m_project, 2, "Pump", TagDataType::Bit, 0);
        COneTagInfo& fault = AddTag(m_project, 1, "Fault", TagDataType::ErrorBit, 2);
        fault.m_errorNumber = 17;
        fault.m_errorTextNumber = 5;
        fault.m_helpTextNumber = 6;
    }

    // Builds a new table on each call, so changes made to the project since the last call are
    // seen. The cells come back in row order, and the result is empty when the choice leaves the
    // column out or yields no rows.
    std::vector<std::string> Column(const InfoChoice& choice, int box)
    {
        const InfoTable table = BuildTagInfoTable(m_project, nullptr, choice);
        std::vector<std::string> cells;
        for (size_t c = 0; c < table.columns.size(); ++c)
            if (table.columns[c].box == box)
                for (const auto& row : table.rows)
                    cells.push_back(row[c]);
        return cells;
    }

    // Declared before the project, so the context is constructed first and destroyed last.
    EnglishContext m_context;
    CProjectData m_project;
};

// Adds the given columns to the three boxes that select the tag lists, so that each tag of the
// fixture gets a row.
InfoChoice AllLists(std::initializer_list<int> columns)
{
    InfoChoice choice{InfoBox::ValueTags, InfoBox::BitTags, InfoBox::ErrorTags};
    choice.insert(columns.begin(), columns.end());
    return choice;
}

}  // namespace

// The choice shows up as two columns: the type under heading 1328 comes first, then the name under
// 1637. Of the three tags only Level is a value tag, hence the single row.
TEST_F(InfoTablesTest, TheDefaultListShowsTheTypeAndTheNamesOfTheValueTags)
{
    const InfoTable table = BuildTagInfoTable(m_project, nullptr, DefaultTagChoice());
    ASSERT_EQ(table.columns.size(), 2u);
    EXPECT_EQ(table.columns[0].headingId, 1328u);
    EXPECT_EQ(table.columns[1].headingId, 1637u);
    ASSERT_EQ(table.rows.size(), 1u);
    EXPECT_EQ(table.rows[0][1], "Level");
    // A word tag of class 1: entry 7 of the type table.
    EXPECT_EQ(table.rows[0][0], LoadResString(1305));
}

// The row order does not follow the list indices: it is list 0, then 2, then 1. The expected cells
// in the tests below rely on it.
TEST_F(InfoTablesTest, RowsComeValueTagsThenBitTagsThenErrorTags)
{
    EXPECT_EQ(Column(AllLists({InfoBox::Name}), InfoBox::Name), (std::vector<std::string>{"Level", "Pump", "Fault"}));
}

// The name box alone still gives its column but selects no tags, so there are no rows. The type
// column depends on a tag list being chosen and not on a box of its own.
TEST_F(InfoTablesTest, WithoutAnyTagListTheTypeColumnGoesAndWithoutColumnsTheListIsEmpty)
{
    const InfoTable noLists = BuildTagInfoTable(m_project, nullptr, {InfoBox::Name});
    ASSERT_EQ(noLists.columns.size(), 1u);
    EXPECT_EQ(noLists.columns[0].box, InfoBox::Name);
    EXPECT_TRUE(noLists.rows.empty());
    const InfoTable nothing = BuildTagInfoTable(m_project, nullptr, {});
    EXPECT_TRUE(nothing.columns.empty());
    EXPECT_TRUE(nothing.rows.empty());
}

// Each expected vector reads Level, Pump, Fault. The format belongs to value tags and the error
// number to error tags, while the kind text is filled for bit and error tags alike. The number is
// shown here as plain 17, without the leading zeros of the printed report.
TEST_F(InfoTablesTest, ValueAndErrorCellsAreFilledOnlyForTheirKindOfTag)
{
    EXPECT_EQ(Column(AllLists({InfoBox::Format}), InfoBox::Format),
              (std::vector<std::string>{LoadResString(138), "", ""}));
    EXPECT_EQ(Column(AllLists({InfoBox::ErrorNumber}), InfoBox::ErrorNumber),
              (std::vector<std::string>{"", "", "17"}));
    EXPECT_EQ(Column(AllLists({InfoBox::KindText}), InfoBox::KindText),
              (std::vector<std::string>{"", LoadResString(33174), LoadResString(33174)}));
}

TEST_F(InfoTablesTest, AMissingHelpTextShowsNoAddressTextAndAMissingErrorTextStaysEmpty)
{
    // Error tags come last, so back() is the cell of Fault.
    EXPECT_EQ(Column(AllLists({InfoBox::HelpText}), InfoBox::HelpText).back(), LoadResString(33092));
    EXPECT_EQ(Column(AllLists({InfoBox::ErrorText}), InfoBox::ErrorText).back(), "");
    // Help texts are in text list 1 and error texts in list 2; the numbers 6 and 5 are those SetUp
    // gave to Fault.
    AddText(m_project, 1, 6, "Call the shift leader");
    AddText(m_project, 2, 5, "Motor overload");
    EXPECT_EQ(Column(AllLists({InfoBox::HelpText}), InfoBox::HelpText).back(), "Call the shift leader");
    EXPECT_EQ(Column(AllLists({InfoBox::ErrorText}), InfoBox::ErrorText).back(), "Motor overload");
}

// The cell runs from the minimum over the lower limit, the preset and the upper limit to the
// maximum. Both large values exceed 2147483647 and must not wrap, and the negative ones keep their
// sign although the format is unsigned.
TEST_F(InfoTablesTest, LimitsAreListedLastFirstWithTheirFullWidth)
{
    COneTagInfo& level = *m_project.m_tagLists[0][0];
    level.m_dataType = TagDataType::DoubleWord;
    level.m_format = TagFormat::UnsignedDecimal;
    level.m_maximum = 4000000000;
    level.m_upperLimit = 3000000000;
    level.m_preset = 5;
    level.m_lowerLimit = -2;
    level.m_minimum = -3;
    EXPECT_EQ(Column({InfoBox::ValueTags, InfoBox::Limits}, InfoBox::Limits),
              std::vector<std::string>{"-3  -2  5  3000000000  4000000000"});
    // The mode alone decides between numbers and tag names: the numbers set above are still stored
    // but no longer shown. The preset has no tag name, so four parts are left of five.
    level.m_limitMode = COneTagInfo::kLimitsFromTags;
    level.m_maxTagName = "Max";
    level.m_upperTagName = "High";
    level.m_lowerTagName = "Low";
    level.m_minTagName = "Min";
    EXPECT_EQ(Column({InfoBox::ValueTags, InfoBox::Limits}, InfoBox::Limits),
              std::vector<std::string>{"Min  Low  High  Max"});
}

// The tag carries values for two formats, but the second counts only once m_unitSet is set. Before
// that the decimals cell is a plain "2"; afterwards both are shown with their letters, as in "A:2
// B:1".
TEST_F(InfoTablesTest, FormatBCellsPairBothFormatsOnlyWhenTheTagHasOne)
{
    COneTagInfo& level = *m_project.m_tagLists[0][0];
    level.m_decimals1 = 2;
    level.m_decimals2 = 1;
    level.m_scale1Numerator = 3;
    // Above the signed 32-bit range, so the multiplier cell also shows that the value is formatted
    // as unsigned.
    level.m_scale2Numerator = 4000000000u;
    EXPECT_EQ(Column({InfoBox::ValueTags, InfoBox::Decimals}, InfoBox::Decimals), std::vector<std::string>{"2"});
    level.m_unitSet = 1;
    EXPECT_EQ(Column({InfoBox::ValueTags, InfoBox::Decimals}, InfoBox::Decimals),
              std::vector<std::string>{"A:2  B:1"});
    EXPECT_EQ(Column({InfoBox::ValueTags, InfoBox::Multiplier}, InfoBox::Multiplier),
              std::vector<std::string>{"A:3  B:4000000000"});
}

// Values written straight into the tag, one case above and one below the ranges that have a text.
struct RangeCase {
    const char* name;
    int tagClass;
    int format;
    int limitMode;
};

// Cases print by their names.
inline void PrintTo(const RangeCase& c, std::ostream* os)
{
    *os << c.name;
}

class InfoTablesRange : public InfoTablesTest, public ::testing::WithParamInterface<RangeCase> {};

// A stored value outside its range never picks an unrelated library text.
TEST_P(InfoTablesRange, AValueOutOfRangeLeavesItsCellEmpty)
{
    // The only tag in the value list, and so the only row of the table built below.
    COneTagInfo& level = *m_project.m_tagLists[0][0];
    level.m_class = GetParam().tagClass;
    level.m_format = GetParam().format;
    level.m_limitMode = GetParam().limitMode;
    const InfoChoice choice{InfoBox::ValueTags, InfoBox::Direction, InfoBox::Format, InfoBox::LimitMode};
    const InfoTable table = BuildTagInfoTable(m_project, nullptr, choice);
    ASSERT_EQ(table.rows.size(), 1u);
    // Starts at 1 because column 0 holds the tag type, which this test does not check.
    for (size_t c = 1; c < table.columns.size(); ++c)
        EXPECT_EQ(table.rows[0][c], "") << table.columns[c].box;
}

INSTANTIATE_TEST_SUITE_P(Cases, InfoTablesRange,
                         ::testing::Values(RangeCase{"AboveTheRanges", 3, 6, 3}, RangeCase{"BelowTheRanges", -1, -1, -1}),
                         [](const auto& info) { return std::string(info.param.name); });

// The project has a block but no connection, and the index -1 selects none. The columns are still
// built, so the list keeps its heading although it has no rows.
TEST_F(InfoTablesTest, AProjectWithoutConnectionsShowsNoBlocks)
{
    AddBlock(m_project, "Tank", 8);
    const InfoTable table = BuildBlockInfoTable(m_project, nullptr, DefaultBlockChoice(), -1);
    EXPECT_EQ(table.columns.size(), 1u);
    EXPECT_TRUE(table.rows.empty());
}

TEST_F(InfoTablesTest, TheBlockListHoldsTheBlocksOfTheChosenConnection)
{
    AddLink(m_project, 77);
    AddLink(m_project, 78);
    COneBlockInfo& tank = AddBlock(m_project, "Tank", 8);
    // The position is the slot and the value the connection index: Tank uses connection 1 in slot
    // 0 and connection 0 in slot 2. It therefore appears in the lists of both connections.
    tank.m_links = {1, COneBlockInfo::kNoLink, 0, COneBlockInfo::kNoLink};
    tank.m_startAddresses = {"DB10", "", "", ""};
    tank.m_tagNames = {"Level", "", "Pump"};
    COneBlockInfo& other = AddBlock(m_project, "Other", 8);
    other.m_links = {1, COneBlockInfo::kNoLink, COneBlockInfo::kNoLink, COneBlockInfo::kNoLink};

    const InfoChoice choice{InfoBox::BlockName, InfoBox::Slots, InfoBox::PlcType, InfoBox::AddressText,
                            InfoBox::Entries, InfoBox::UsedEntries};
    const InfoTable first = BuildBlockInfoTable(m_project, nullptr, choice, 0);
    ASSERT_EQ(first.rows.size(), 1u);
    // The slot column names both used slots, although only slot 2 is on the chosen connection. The
    // type text is made from 77, the number of connection 0, and the address is not the DB10 of
    // slot 0, since that slot is on connection 1.
    EXPECT_EQ(first.rows[0],
              (std::vector<std::string>{"Tank", "0, 2", FormatResString(33000, {77}), LoadResString(33092), "3", "2"}));
    const InfoTable second = BuildBlockInfoTable(m_project, nullptr, choice, 1);
    // Connection 1 is used by both blocks, in slot 0 each, and they keep the order in which they
    // were added. Column 3 is the address text, now taken from slot 0 of Tank.
    ASSERT_EQ(second.rows.size(), 2u);
    EXPECT_EQ(second.rows[0][3], "DB10");
    EXPECT_EQ(second.rows[1][0], "Other");
}

// The address text of a slot is the block's start address there; the formatted address is
// that of its last element: the headings say so (the check boxes carry them too).
TEST_F(InfoTablesTest, TheAddressColumnsAreHeadedStartAddressAndEndAddress)
{
    AddLink(m_project, 77);
    COneBlockInfo& tank = AddBlock(m_project, "Tank", 8);
    tank.m_links = {0, COneBlockInfo::kNoLink, COneBlockInfo::kNoLink, COneBlockInfo::kNoLink};
    tank.m_startAddresses = {"DB10", "", "", ""};
    const InfoTable table =
        BuildBlockInfoTable(m_project, nullptr, {InfoBox::BlockName, InfoBox::AddressText, InfoBox::Address}, 0);
    ASSERT_EQ(table.columns.size(), 3u);
    ASSERT_EQ(table.rows.size(), 1u);
    EXPECT_EQ(table.rows[0][1], "DB10");
    // Comparing with literal English words works because the fixture's EnglishContext supplies the
    // texts.
    EXPECT_EQ(LoadResString(table.columns[1].headingId), "Start address");
    EXPECT_EQ(LoadResString(table.columns[2].headingId), "End address");
}
