/*
 * Checks the operations on a tag: its type range, limits, scaling, comparison with another tag,
 * uses in masks and data blocks, and the conversion of old scalings. The tests set a tag's fields,
 * call one operation and compare its result and the fields it changed. Operations that need the
 * rest of a project reach it through the ProjectView interface, answered here by FakeProject from
 * plain maps and lists. Texts come from a resource table that the fixture installs before a test
 * and removes after it.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "designer/base/TextResources.h"
#include "designer/model/OneTagInfo.h"
#include "platform/CompileLog.h"
#include "platform/StringTable.h"

namespace {

COneTagInfo MakeValueTag(int dataType, int format)
{
    COneTagInfo tag;
    tag.m_name = "Level";
    tag.m_dataType = dataType;
    tag.m_format = format;
    return tag;
}

// The array order, from maximum down to minimum, is the same in Values and in the tables below.
// GetLimitText counts the other way, with index 0 for the minimum.
void SetValues(COneTagInfo& tag, const std::array<int64_t, 5>& values)
{
    tag.m_maximum = values[0];
    tag.m_upperLimit = values[1];
    tag.m_preset = values[2];
    tag.m_lowerLimit = values[3];
    tag.m_minimum = values[4];
}

std::array<int64_t, 5> Values(const COneTagInfo& tag)
{
    return {tag.m_maximum, tag.m_upperLimit, tag.m_preset, tag.m_lowerLimit, tag.m_minimum};
}

class RecordingLog : public platform::CompileLog {
public:
    // Keeps the lines in the order of the calls, so a test can check the sequence as well as the
    // texts.
    void AddErrorLine(const std::string& text) override { lines.push_back(text); }
    std::vector<std::string> lines;
};

// A project of a few tags, masks and data blocks.
class FakeProject : public COneTagInfo::ProjectView {
public:
    // Gives a pointer into the map, which stays valid while the entry exists, or null for an
    // unknown name.
    const COneTagInfo* FindTagByName(const std::string& name) const override
    {
        auto found = tags.find(name);
        return found == tags.end() ? nullptr : &found->second;
    }
    // For an unknown number the result is false and name is left as it was.
    bool GetMaskNameByNumber(uint16_t number, std::string& name) const override
    {
        auto found = masks.find(number);
        if (found == masks.end())
            return false;
        name = found->second;
        return true;
    }
    int CountDataBlocks() const override { return static_cast<int>(blocks.size()); }
    // The index is not checked, so callers have to stay below CountDataBlocks.
    DataBlock GetDataBlock(int index) const override { return blocks[static_cast<size_t>(index)]; }
    // Writes its arguments into the text so that a test can see what was passed:
    // "DB1.DBW0+1/4@0#8" is element 1 of 4 on connection 0 with block type 8. The start address
    // "bad" plays one that cannot be formatted.
    std::string FormatLinkElementAddress(const std::string& startAddress, int connection, int blockType,
                                         int elementCount, int elementIndex) const override
    {
        if (startAddress == "bad")
            return "";
        return startAddress + "+" + std::to_string(elementIndex) + "/" + std::to_string(elementCount) + "@" +
               std::to_string(connection) + "#" + std::to_string(blockType);
    }

    std::map<std::string, COneTagInfo> tags;
    std::map<uint16_t, std::string> masks;
    std::vector<DataBlock> blocks;
};

class TagTextsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_table.Set(138, "signed");
        m_table.Set(139, "unsigned");
        m_table.Set(161, "Byte");
        m_table.Set(162, "Word");
        m_table.Set(163, "DWord");
        // The four places take the value, the type name, the tag name and the sign word, in that
        // order: "max 300 Byte Tank unsigned". The first word shows which message was chosen.
        m_table.Set(33180, "max %s %s %s %s");
        m_table.Set(33181, "upper %s %s %s %s");
        m_table.Set(33182, "preset %s %s %s %s");
        m_table.Set(33183, "lower %s %s %s %s");
        m_table.Set(33184, "min %s %s %s %s");
        m_table.Set(33134, "no address");
        m_table.Set(33135, "no mask");
        SetResourceTable(&m_table);
    }
    // The table is a member of the fixture, so it is taken out of use before the fixture is
    // destroyed.
    void TearDown() override { SetResourceTable(nullptr); }

    platform::StringTable m_table;
};

}  // namespace

// The format decides between signed and unsigned for bytes and words: a byte has -128 to 127 with
// format 0 and 0 to 255 with formats 1 and 5. A double word keeps its signed range with formats 0,
// 2 and 5 alike, and types 3 and 4 have 0 to 1.
TEST(OneTagInfoOperations, TypeRangeFollowsTheUnsignedRuleOfTheFormat)
{
    struct Case {
        int dataType;
        int format;
        int64_t maximum;
        int64_t minimum;
    };
    for (const Case& c : std::vector<Case>{{0, 0, 127, -128},
                                           {0, 1, 255, 0},
                                           {0, 5, 255, 0},
                                           {1, 0, 32767, -32768},
                                           {1, 2, 65535, 0},
                                           {2, 0, 2147483647, -2147483648LL},
                                           {2, 2, 2147483647, -2147483648LL},
                                           {2, 5, 2147483647, -2147483648LL},
                                           {3, 0, 1, 0},
                                           {4, 3, 1, 0}}) {
        COneTagInfo tag = MakeValueTag(c.dataType, c.format);
        int64_t maximum = 0;
        int64_t minimum = 0;
        tag.GetTypeRange(maximum, minimum);
        EXPECT_EQ(maximum, c.maximum) << c.dataType << "/" << c.format;
        EXPECT_EQ(minimum, c.minimum) << c.dataType << "/" << c.format;
    }
    // An explicit format overrides the tag's own.
    COneTagInfo byte = MakeValueTag(0, 0);
    int64_t maximum = 0;
    int64_t minimum = 0;
    byte.GetTypeRange(maximum, minimum, 1);
    EXPECT_EQ(maximum, 255);
    EXPECT_TRUE(byte.IsUnsigned(1));
    EXPECT_FALSE(byte.IsUnsigned());
}

// Maximum and upper limit go to the top of the type, lower limit and minimum to the bottom, and
// the preset to 0. Format 5 is BCD, so the top is the largest value made of decimal digits: 0x99
// for a byte instead of 255. For a double word it is 0x79999999, which still fits a signed 32-bit
// value.
TEST(OneTagInfoOperations, ResetLimitsToType)
{
    struct Case {
        int dataType;
        int format;
        std::array<int64_t, 5> values;
    };
    for (const Case& c : std::vector<Case>{{0, 0, {127, 127, 0, -128, -128}},
                                           {0, 5, {0x99, 0x99, 0, 0, 0}},
                                           {0, 2, {255, 255, 0, 0, 0}},
                                           {1, 0, {32767, 32767, 0, -32768, -32768}},
                                           {1, 5, {0x9999, 0x9999, 0, 0, 0}},
                                           {1, 4, {65535, 65535, 0, 0, 0}},
                                           {2, 0, {2147483647, 2147483647, 0, -2147483648LL, -2147483648LL}},
                                           {2, 2, {2147483647, 2147483647, 0, -2147483648LL, -2147483648LL}},
                                           {2, 5, {0x79999999, 0x79999999, 0, 0, 0}}}) {
        COneTagInfo tag = MakeValueTag(c.dataType, c.format);
        // Five different start values make a field that was not reset stand out.
        SetValues(tag, {1, 2, 3, 4, 5});
        tag.ResetLimitsToType();
        EXPECT_EQ(Values(tag), c.values) << c.dataType << "/" << c.format;
    }
    // Bit types have their own preset, and that alone is reset; the five numeric fields keep their
    // values.
    for (int bitType : {3, 4}) {
        COneTagInfo bit = MakeValueTag(bitType, 0);
        SetValues(bit, {1, 2, 3, 4, 5});
        bit.m_bitPreset = 1;
        bit.ResetLimitsToType();
        EXPECT_EQ(bit.m_bitPreset, 0);
        EXPECT_EQ(Values(bit), (std::array<int64_t, 5>{1, 2, 3, 4, 5}));
    }
}

// Maximum and minimum are held against the type's range, here -128 to 127, and such a fault names
// one field and kNoField. Faults in the order of two values name both, the one that should be
// larger first: with upper limit 40 and lower limit 60 the pair is kUpperLimit, kLowerLimit. Equal
// neighbours pass.
TEST(OneTagInfoOperations, ValidateLimitFieldsNamesTheFirstFault)
{
    using F = COneTagInfo;
    struct Case {
        std::array<int64_t, 5> values;  // maximum, upper, preset, lower, minimum
        int result;
        int first;
        int second;
    };
    for (const Case& c : std::vector<Case>{{{100, 90, 50, 10, 0}, 1, 7, 7},
                                           {{100, 100, 0, 0, 0}, 1, 7, 7},
                                           {{128, 90, 50, 10, 0}, 0, F::kMaximum, F::kNoField},
                                           {{100, 90, 50, 10, -129}, 0, F::kMinimum, F::kNoField},
                                           {{100, 90, 50, 10, 20}, 0, F::kLowerLimit, F::kMinimum},
                                           {{100, 90, 5, 10, 8}, 0, F::kPreset, F::kMinimum},
                                           {{100, 90, 101, 10, 0}, 0, F::kMaximum, F::kPreset},
                                           {{100, 101, 50, 10, 0}, 0, F::kMaximum, F::kUpperLimit},
                                           {{100, 40, 50, 60, 0}, 0, F::kUpperLimit, F::kLowerLimit},
                                           // the first check in order wins
                                           {{200, 300, 50, 10, -200}, 0, F::kMaximum, F::kNoField}}) {
        COneTagInfo tag = MakeValueTag(0, 0);
        SetValues(tag, c.values);
        // The 7 is a marker: when all checks pass, both output values are left untouched.
        int first = 7;
        int second = 7;
        EXPECT_EQ(tag.ValidateLimitFields(first, second), c.result);
        EXPECT_EQ(first, c.first) << c.values[0] << " " << c.values[4];
        EXPECT_EQ(second, c.second) << c.values[0] << " " << c.values[4];
    }
}

// Unlike ValidateLimitFields, this check goes on after a fault and logs one line for each,
// returning 0 if there was any.
TEST_F(TagTextsTest, CheckLimitsForCompileLogsEveryFaultInItsOrder)
{
    COneTagInfo tag = MakeValueTag(0, 1);  // unsigned byte 0 to 255
    tag.m_name = "Tank";
    // The minimum -1 and maximum 300 leave the type's range, and the upper limit 310 is above the
    // maximum. The lower limit 260 and preset 290 are not reported although they exceed 255,
    // because they lie between the tag's own minimum and maximum.
    SetValues(tag, {300, 310, 290, 260, -1});
    RecordingLog log;
    EXPECT_EQ(tag.CheckLimitsForCompile(log), 0);
    EXPECT_EQ(log.lines, (std::vector<std::string>{"min -1 Byte Tank unsigned", "max 300 Byte Tank unsigned",
                                                   "upper 310 Byte Tank unsigned"}));

    COneTagInfo word = MakeValueTag(1, 0);
    word.m_name = "W";
    // The lower limit 60 is above the upper limit 50, and the preset 200 is above the maximum 100.
    // The lower limit is logged before the preset.
    SetValues(word, {100, 50, 200, 60, 0});
    RecordingLog wordLog;
    EXPECT_EQ(word.CheckLimitsForCompile(wordLog), 0);
    EXPECT_EQ(wordLog.lines,
              (std::vector<std::string>{"lower 60 Word W signed", "preset 200 Word W signed"}));

    SetValues(word, {100, 50, 20, 10, 0});
    RecordingLog cleanLog;
    EXPECT_EQ(word.CheckLimitsForCompile(cleanLog), 1);
    EXPECT_TRUE(cleanLog.lines.empty());

    // When the limits come from other tags, the tag's own numbers are not judged: even values in
    // reversed order give 1 and no line.
    word.m_limitMode = COneTagInfo::kLimitsFromTags;
    SetValues(word, {1, 2, 3, 4, 5});
    EXPECT_EQ(word.CheckLimitsForCompile(cleanLog), 1);
    EXPECT_TRUE(cleanLog.lines.empty());
}

// A 0 in either place is first replaced by 1, so 0/5 becomes 1/5, and then the common divisor is
// taken out: 12/18 becomes 2/3. The flag tells whether the result differs from 1/1, not whether
// the numbers were altered: 1000000/1 stays as it is and gives true, 5/5 becomes 1/1 and gives
// false.
TEST(OneTagInfoOperations, ReduceScaleFraction)
{
    struct Case {
        uint32_t numerator;
        uint32_t denominator;
        uint32_t reducedNumerator;
        uint32_t reducedDenominator;
        bool changed;
    };
    for (const Case& c : std::vector<Case>{{0, 0, 1, 1, false},
                                           {6, 4, 3, 2, true},
                                           {8, 2, 4, 1, true},
                                           {2, 8, 1, 4, true},
                                           {5, 5, 1, 1, false},
                                           {7, 0, 7, 1, true},
                                           {0, 5, 1, 5, true},
                                           {12, 18, 2, 3, true},
                                           {0xFFFFFFFFu, 0xFFFFFFFFu, 1, 1, false},
                                           {1000000, 1, 1000000, 1, true}}) {
        uint32_t n = c.numerator;
        uint32_t d = c.denominator;
        // Starts as the opposite of the expected answer, so the call has to write the flag in both
        // cases.
        bool changed = !c.changed;
        COneTagInfo::ReduceScaleFraction(n, d, changed);
        EXPECT_EQ(n, c.reducedNumerator) << c.numerator << "/" << c.denominator;
        EXPECT_EQ(d, c.reducedDenominator) << c.numerator << "/" << c.denominator;
        EXPECT_EQ(changed, c.changed) << c.numerator << "/" << c.denominator;
    }
}

// Codes 2 to 5 stand for mode, numerator, denominator and offset of the first scaling, 6 to 9 for
// those of the second, and 1 for the unit set. A different mode is reported ahead of a different
// unit set. The second scaling counts with unit set 2 but not with 0, and decimals and format are
// not compared.
TEST(OneTagInfoOperations, CompareDefinitionGivesTheFirstDifference)
{
    struct Case {
        void (*change)(COneTagInfo&);
        int unitSet;
        int code;
    };
    for (const Case& c : std::vector<Case>{
             {[](COneTagInfo&) {}, 0, 0},
             {[](COneTagInfo& t) { t.m_scale1Mode = 1; }, 0, 2},
             {[](COneTagInfo& t) { t.m_unitSet = 4; }, 0, 1},
             {[](COneTagInfo& t) { t.m_unitSet = 4; t.m_scale1Mode = 2; }, 0, 2},
             {[](COneTagInfo& t) { t.m_scale1Numerator = 3; }, 0, 3},
             {[](COneTagInfo& t) { t.m_scale1Denominator = 3; }, 0, 4},
             {[](COneTagInfo& t) { t.m_scale1Offset = -3; }, 0, 5},
             {[](COneTagInfo& t) { t.m_scale2Mode = 1; }, 0, 0},
             {[](COneTagInfo& t) { t.m_scale2Numerator = 9; }, 0, 0},
             {[](COneTagInfo& t) { t.m_scale2Mode = 1; }, 2, 6},
             {[](COneTagInfo& t) { t.m_scale2Numerator = 9; }, 2, 7},
             {[](COneTagInfo& t) { t.m_scale2Denominator = 9; }, 2, 8},
             {[](COneTagInfo& t) { t.m_scale2Offset = 9; }, 2, 9},
             {[](COneTagInfo& t) { t.m_decimals1 = 3; t.m_format = 2; }, 2, 0}}) {
        COneTagInfo left = MakeValueTag(1, 0);
        left.m_unitSet = c.unitSet;
        COneTagInfo right = MakeValueTag(1, 0);
        right.m_unitSet = c.unitSet;
        c.change(right);
        EXPECT_EQ(left.CompareDefinition(right), c.code);
    }
}

// The same type gives 0. The result depends on the direction: a byte against a word gives 1, a
// word against a byte gives 2. A double word against a bit gives 1, but a bit against a double
// word gives 2.
TEST(OneTagInfoOperations, CompareDataWidth)
{
    // Rows: this tag's data type; columns: the other tag's.
    const int expected[5][5] = {
        {0, 1, 2, 1, 1},
        {2, 0, 2, 1, 1},
        {2, 2, 0, 1, 1},
        {1, 1, 2, 0, 1},
        {1, 1, 2, 1, 0},
    };
    for (int self = 0; self < 5; ++self) {
        for (int other = 0; other < 5; ++other) {
            EXPECT_EQ(MakeValueTag(self, 0).CompareDataWidth(MakeValueTag(other, 0)), expected[self][other])
                << self << " against " << other;
        }
    }
}

// The first match is taken out, the order of the rest is kept, and the result tells whether there
// was one.
TEST(OneTagInfoOperations, RemoveMaskUseTakesOneOccurrence)
{
    COneTagInfo tag;
    tag.m_usage = {5, 7, 5};
    EXPECT_EQ(tag.RemoveMaskUse(5), 1);
    EXPECT_EQ(tag.m_usage, (std::vector<uint16_t>{7, 5}));
    EXPECT_EQ(tag.RemoveMaskUse(9), 0);
    EXPECT_EQ(tag.m_usage, (std::vector<uint16_t>{7, 5}));
}

// Mask 5 is unknown to the project. The lists put stale entries side by side and at both ends,
// where a loop that erases and then steps on would skip one. Repeated entries of known masks stay,
// as in 8, 7, 8.
TEST(OneTagInfoOperations, PurgeMaskUsesRemovesEveryStaleEntry)
{
    FakeProject project;
    project.masks = {{7, "main"}, {8, "alarms"}};
    struct Case {
        std::vector<uint16_t> usage;
        std::vector<uint16_t> left;
    };
    for (const Case& c : std::vector<Case>{{{5, 5, 7}, {7}},
                                           {{5, 7, 5, 5, 8, 5}, {7, 8}},
                                           {{5, 5}, {}},
                                           {{}, {}},
                                           {{8, 7, 8}, {8, 7, 8}}}) {
        COneTagInfo tag;
        tag.m_usage = c.usage;
        tag.PurgeMaskUses(project);
        EXPECT_EQ(tag.m_usage, c.left);
    }
}

TEST_F(TagTextsTest, ListDataBlocksListsBlocksAddressesAndMasks)
{
    FakeProject project;
    project.masks = {{1, "main"}, {2, "alarms"}};
    using Block = COneTagInfo::ProjectView::DataBlock;
    Block first;
    first.name = "DB1";
    first.type = 8;
    // The tag stands at positions 1 and 3, so the block is listed twice, and the element index in
    // the addresses is 1 and then 3.
    first.tagNames = {"A", "Level", "B", "Level"};
    // 0xFFFF marks a slot without a connection; its start address "X" does not appear in the
    // result.
    first.connections = {0, 0xFFFF, 2, 1};
    first.startAddresses = {"DB1.DBW0", "X", "", "bad"};
    Block other;
    other.name = "DB2";
    other.tagNames = {"C"};
    Block second;
    second.name = "DB3";
    second.type = 6;
    second.tagNames = {"Level"};
    second.connections = {0xFFFF, 1, 0xFFFF, 0xFFFF};
    second.startAddresses = {"", "MB10", "", ""};
    project.blocks = {first, other, second};

    COneTagInfo tag = MakeValueTag(1, 0);
    tag.m_usage = {2, 1, 2, 9};
    std::vector<std::string> blocks;
    std::vector<std::string> addresses;
    std::vector<std::string> masks;
    tag.ListDataBlocks(project, blocks, addresses, masks);
    EXPECT_EQ(blocks, (std::vector<std::string>{"DB1", "DB1", "DB3"}));
    // For each place of the tag in DB1, slot 0 gives a formatted address. Slot 2 has no start
    // address and slot 3 has "bad", and together they add a single "no address". DB3 uses slot 1
    // alone and adds one line.
    EXPECT_EQ(addresses, (std::vector<std::string>{"DB1.DBW0+1/4@0#8", "no address", "DB1.DBW0+3/4@0#8",
                                                   "no address", "MB10+0/1@1#6"}));
    // Names follow the order of first use: the second 2 is not listed again, and mask 9, unknown
    // to the project, is left out.
    EXPECT_EQ(masks, (std::vector<std::string>{"alarms", "main"}));

    // A tag found nowhere still gets one placeholder in each list, so none of them stays empty.
    COneTagInfo unused = MakeValueTag(1, 0);
    unused.m_name = "Nowhere";
    blocks.clear();
    addresses.clear();
    masks.clear();
    unused.ListDataBlocks(project, blocks, addresses, masks);
    EXPECT_EQ(blocks, std::vector<std::string>{"---"});
    EXPECT_EQ(addresses, std::vector<std::string>{"no address"});
    EXPECT_EQ(masks, std::vector<std::string>{"no mask"});
}

// Mode 1 multiplies and rounds before adding the offset, while mode 2 adds the offset first.
// Halves round away from zero, so 2.5 becomes 3 and -2.5 becomes -3. Results beyond 64 bits stop
// at INT64_MAX or INT64_MIN instead of wrapping around.
TEST(OneTagInfoOperations, ScaleValueInEveryMode)
{
    struct Case {
        int mode;
        uint32_t numerator;
        uint32_t denominator;
        int32_t offset;
        int64_t value;
        int64_t scaled;
    };
    for (const Case& c : std::vector<Case>{{0, 3, 2, 5, 7, 7},
                                           {1, 3, 2, 5, 7, 16},    // round(10.5) + 5
                                           {1, 3, 2, 5, -7, -6},   // round(-10.5) + 5
                                           {2, 3, 2, 5, 7, 18},    // (7 + 5) x 3 / 2
                                           {2, 1, 4, 0, 10, 3},    // round(2.5)
                                           {2, 1, 4, 0, -10, -3},  // round(-2.5)
                                           {1, 7, 0, 0, 3, 21},    // a stored 0 denominator scales as 1
                                           {1, 4000000000u, 1, 5, INT64_C(9000000000000000000), INT64_MAX},
                                           {2, 1, 1, 5, INT64_MAX, INT64_MAX},
                                           {1, 4000000000u, 1, -5, INT64_MIN, INT64_MIN}}) {
        COneTagInfo tag = MakeValueTag(1, 0);
        tag.m_scale2Mode = c.mode;
        tag.m_scale2Numerator = c.numerator;
        tag.m_scale2Denominator = c.denominator;
        tag.m_scale2Offset = c.offset;
        EXPECT_EQ(tag.ScaleValue(c.value, 2), c.scaled) << "mode " << c.mode << " value " << c.value;
        // Representation 1 uses the first scaling, which was left at its defaults, so the value
        // comes back unchanged.
        EXPECT_EQ(tag.ScaleValue(c.value, 1), c.value);
    }
}

// The index runs from 0 for the minimum to 4 for the maximum, and 5 gives the maximum as well. The
// value is scaled first and then the point is set: -1000 / 2 = -500 becomes "-50.0" with one
// decimal. Zero padding fills up to the 5 digits of m_digits1 without counting sign or point,
// hence "-0050.0".
TEST(OneTagInfoOperations, GetLimitTextScalesFormatsAndPlacesThePoint)
{
    COneTagInfo tag = MakeValueTag(1, 0);
    SetValues(tag, {1000, 900, 5, -900, -1000});
    tag.m_scale1Mode = 1;
    tag.m_scale1Numerator = 1;
    tag.m_scale1Denominator = 2;
    tag.m_decimals1 = 1;
    tag.m_digits1 = 5;
    struct Case {
        int index;
        bool noWidth;
        bool zeroPad;
        const char* text;
    };
    for (const Case& c : std::vector<Case>{{0, true, false, "-50.0"},
                                           {1, true, false, "-45.0"},
                                           {2, true, false, "0.3"},   // round(2.5) = 3
                                           {3, true, false, "45.0"},
                                           {4, true, false, "50.0"},
                                           {5, true, false, "50.0"},
                                           {2, false, true, "0000.3"},
                                           {0, false, true, "-0050.0"},
                                           {0, false, false, "-50.0"}})
        EXPECT_EQ(tag.GetLimitText(c.index, 1, c.noWidth, c.zeroPad), c.text) << c.index;

    // 1000 is 0x3E8. No point is set in hexadecimal, although m_decimals1 is still 1.
    tag.m_format = TagFormat::Hexadecimal;
    tag.m_scale1Mode = 0;
    EXPECT_EQ(tag.GetLimitText(5, 1, true, false), "3E8");
    EXPECT_EQ(tag.GetLimitText(5, 1, false, true), "003E8");
}

// In this mode each limit is looked up by its own tag name, and the same limit of the found tag is
// used: the maximum of Src is 500, its minimum 100. If the name is unknown or no project is
// passed, the tag's own value is shown.
TEST(OneTagInfoOperations, GetLimitTextTakesLimitsFromTheNamedTags)
{
    FakeProject project;
    COneTagInfo source = MakeValueTag(1, 0);
    SetValues(source, {500, 400, 300, 200, 100});
    project.tags.emplace("Src", source);

    COneTagInfo tag = MakeValueTag(1, 0);
    SetValues(tag, {9, 8, 7, 6, 5});
    tag.m_limitMode = COneTagInfo::kLimitsFromTags;
    tag.m_maxTagName = "Src";
    tag.m_upperTagName = "Src";
    tag.m_lowerTagName = "Missing";
    tag.m_minTagName = "Src";
    EXPECT_EQ(tag.GetLimitText(5, 1, true, false, &project), "500");
    EXPECT_EQ(tag.GetLimitText(3, 1, true, false, &project), "400");
    EXPECT_EQ(tag.GetLimitText(2, 1, true, false, &project), "7");  // the preset is always the tag's own
    EXPECT_EQ(tag.GetLimitText(1, 1, true, false, &project), "6");  // unknown tag: own value
    EXPECT_EQ(tag.GetLimitText(0, 1, true, false, &project), "100");
    EXPECT_EQ(tag.GetLimitText(0, 1, true, false), "5");

    // The tag names are still set, but outside that mode they are ignored.
    tag.m_limitMode = 0;
    EXPECT_EQ(tag.GetLimitText(5, 1, true, false, &project), "9");
}

// The digits needed come from the longest of the formatted limits, and the result is also written
// back to the digits of that representation.
TEST(OneTagInfoOperations, CalcDisplayDigits)
{
    COneTagInfo tag = MakeValueTag(2, 0);
    SetValues(tag, {99999, 0, 0, 0, -1234567});
    tag.m_decimals1 = 2;
    tag.m_digits1 = 20;
    // "-12345.67": nine characters less the sign and the point.
    EXPECT_EQ(tag.CalcDisplayDigits(1, false), 7);
    EXPECT_EQ(tag.m_digits1, 7);
    tag.m_digits1 = 20;
    // With true, the 20 digits already set are kept although 7 would be enough.
    EXPECT_EQ(tag.CalcDisplayDigits(1, true), 20);
    EXPECT_EQ(tag.m_digits1, 20);

    // Representation 2 with a scaling: 99999 x 10 = 999990 in six digits.
    tag.m_scale2Mode = 1;
    tag.m_scale2Numerator = 10;
    // Without this the minimum would scale to -12345670 and need eight digits.
    tag.m_minimum = 0;
    EXPECT_EQ(tag.CalcDisplayDigits(2, false), 6);
    EXPECT_EQ(tag.m_digits2, 6);
    // A small value padded by its decimals: 0.05 counts three digits.
    COneTagInfo small = MakeValueTag(0, 0);
    SetValues(small, {5, 0, 0, 0, 0});
    small.m_decimals1 = 2;
    EXPECT_EQ(small.CalcDisplayDigits(1, false), 3);
}

TEST(OneTagInfoOperations, ConvertOldScalingLeavesBitsAlone)
{
    COneTagInfo bit = MakeValueTag(4, 0);
    bit.m_sample1 = "50";
    // The offset shows that the call leaves at once for a bit type; for other types it would be
    // reset to 0.
    bit.m_scale1Offset = 3;
    bit.ConvertOldScaling(10);
    EXPECT_EQ(bit.m_scale1Numerator, 1u);
    EXPECT_EQ(bit.m_scale1Mode, 0);
    EXPECT_EQ(bit.m_scale1Offset, 3);

    COneTagInfo word = MakeValueTag(1, 0);
    // With the point removed the sample reads 50. Against the old value 20 that is 50/20, reduced
    // to 5/2, and because this is not 1/1 the mode becomes 1.
    word.m_sample1 = "5.0";
    word.m_sample2 = "20";
    word.m_unitSet = 0;
    word.m_scale2Mode = 2;
    word.m_scale1Offset = 4;
    word.ConvertOldScaling(0x1234567800000014ULL);  // low 32 bits: 20
    EXPECT_EQ(word.m_scale1Numerator, 5u);
    EXPECT_EQ(word.m_scale1Denominator, 2u);
    EXPECT_EQ(word.m_scale1Mode, 1);
    EXPECT_EQ(word.m_scale1Offset, 0);
    // Without a unit set, representation 2 is 1/1 and keeps its mode.
    EXPECT_EQ(word.m_scale2Numerator, 1u);
    EXPECT_EQ(word.m_scale2Denominator, 1u);
    EXPECT_EQ(word.m_scale2Mode, 2);

    COneTagInfo unreadable = MakeValueTag(1, 0);
    // A sample that cannot be read is replaced by the old value as text, so sample and value agree
    // and the scaling is 1/1 with mode 0.
    unreadable.m_sample1 = "abc";
    unreadable.ConvertOldScaling(20);
    EXPECT_EQ(unreadable.m_scale1Numerator, 1u);
    EXPECT_EQ(unreadable.m_scale1Denominator, 1u);
    EXPECT_EQ(unreadable.m_scale1Mode, 0);
    EXPECT_EQ(unreadable.m_sample1, "20");
}

// The scaling is the sample, read in the tag's format, divided by the old value 32. BCD 64 is 100,
// and 100/32 reduces to 25/8; the same digits in decimal give 64/32 = 2/1. A sample with digits
// the format does not know, such as 102 in binary, counts as the old value and gives 1/1.
TEST(OneTagInfoOperations, ConvertOldScalingReadsSamplesInTheTagsFormat)
{
    struct Case {
        int format;
        const char* sample;
        uint32_t numerator;
        uint32_t denominator;
    };
    // The old value is 0x20 = 32 in every case.
    for (const Case& c : std::vector<Case>{{5, "64", 25, 8},      // BCD 64 is 0x64 = 100
                                           {5, "6A", 1, 1},       // not BCD: the old value itself
                                           {5, "80000000", 1, 1}, // above the largest BCD double word
                                           {2, "40", 2, 1},       // hexadecimal 0x40 = 64
                                           {4, "100", 2, 1},      // octal 0100 = 64
                                           {3, "1000000", 2, 1},  // binary 64
                                           {3, "102", 1, 1},
                                           {0, "64", 2, 1},
                                           {0, "6.4", 2, 1},      // the point is removed first
                                           {1, "nan", 1, 1}}) {
        COneTagInfo tag = MakeValueTag(2, c.format);
        tag.m_sample1 = c.sample;
        tag.ConvertOldScaling(0x20);
        EXPECT_EQ(tag.m_scale1Numerator, c.numerator) << c.format << " " << c.sample;
        EXPECT_EQ(tag.m_scale1Denominator, c.denominator) << c.format << " " << c.sample;
    }
}
