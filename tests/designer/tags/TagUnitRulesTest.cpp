/*
 * Checks the rules that turn typed text and numbers into a tag's scaling, display format and error
 * number, and into the unit set names of a project. The fixture gives each test a fresh project
 * and Word tag and installs the English string table while the test runs. Refused input has to
 * leave stored data as it was, so the number tests preset a marker value and look for it after the
 * call.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>

#include "designer/base/TextResources.h"
#include "designer/model/ModelContext.h"
#include "designer/model/ProjectData.h"
#include "designer/tags/TagUnitRules.h"
#include "platform/StringTable.h"
#include "support/CaseNames.h"
#include "support/ScriptedMessageSink.h"

namespace {

class TagUnitRulesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A failed load ends SetUp and skips the test body, so no message text is compared without
        // its table.
        ASSERT_EQ(m_english.Load(std::filesystem::path(VANTREL_PROGRAM_DIR) / "VanEng.str"),
                  platform::StringTable::LoadResult::Ok);
        // The table is handed over as a pointer to a member, so TearDown has to withdraw it before
        // the fixture is destroyed.
        SetResourceTable(&m_english);
        tag.m_name = "Level";
        tag.m_dataType = TagDataType::Word;
        // Has to follow the data type, because the limits are derived from it.
        tag.ResetLimitsToType();
        // The model context is not a fixture member, so a flag raised by an earlier test could
        // still be set here.
        GetModelContext().SetProjectModified(false);
    }
    void TearDown() override { SetResourceTable(nullptr); }

    CProjectData project;
    COneTagInfo tag;
    test::ScriptedMessageSink messages;
    platform::StringTable m_english;
};

struct FactorCase {
    const char* text;
    bool valid;
    uint32_t value;
};

// GoogleTest finds this overload through the argument's namespace; without it a failing case would
// be printed as raw bytes.
void PrintTo(const FactorCase& c, std::ostream* os)
{
    *os << c.text;
}

class ScaleFactorCases : public ::testing::TestWithParam<FactorCase> {};

TEST_P(ScaleFactorCases, TakesDigitsUpToTheLargestInt)
{
    // No case expects 77, so finding it afterwards shows that a refused text wrote nothing to the
    // output.
    uint32_t value = 77;
    EXPECT_EQ(ParseScaleFactorText(GetParam().text, value), GetParam().valid);
    EXPECT_EQ(value, GetParam().valid ? GetParam().value : 77u);
}

// Empty text counts as 0. 2147483648 would fit the uint32_t but is refused, because the limit is
// that of a signed int.
INSTANTIATE_TEST_SUITE_P(Texts, ScaleFactorCases,
                         ::testing::Values(FactorCase{"", true, 0}, FactorCase{"5", true, 5},
                                           FactorCase{"2147483647", true, 2147483647u},
                                           FactorCase{"2147483648", false, 0}, FactorCase{"-1", false, 0},
                                           FactorCase{"1x", false, 0}, FactorCase{"99999999999999999999", false, 0}),
                         [](const ::testing::TestParamInfo<FactorCase>& info) {
                             // GoogleTest names may hold letters, digits and underscores, so a
                             // text like "-1" cannot serve as a name unchanged.
                             return test::NamePart(info.param.text);
                         });

TEST(TagUnitRules, AFactorOfZeroIsStoredAsOne)
{
    EXPECT_EQ(ScaleFactorOf(0), 1u);
    EXPECT_EQ(ScaleFactorOf(15), 15u);
}

TEST(TagUnitRules, OffsetsSpanTheSignedRange)
{
    int32_t value = 0;
    EXPECT_TRUE(ParseScaleOffsetText("-2147483648", value));
    // Written as a subtraction because 2147483648 does not fit an int, so the negated literal
    // would have a wider type.
    EXPECT_EQ(value, -2147483647 - 1);
    // A lone minus sign is accepted as 0; the output still held the smallest int, so the call
    // itself must write the 0.
    EXPECT_TRUE(ParseScaleOffsetText("-", value));
    EXPECT_EQ(value, 0);
    EXPECT_FALSE(ParseScaleOffsetText("2147483648", value));
}

TEST_F(TagUnitRulesTest, ScalingModesRoundHalfAwayFromZero)
{
    tag.m_maximum = 1000;
    // The fields are mode, numerator, denominator and offset. Mode 1 scales first and then adds:
    // 1000 * 1 / 10 + 5 = 105.
    SetScaling(tag, 1, {1, 1, 10, 5});
    EXPECT_EQ(tag.GetLimitText(COneTagInfo::kValueMaximum, 1, true, false), "105");
    // Mode 2 adds the offset before scaling: (1000 + 5) * 1 / 10 = 100.5, which rounds to 101.
    SetScaling(tag, 1, {2, 1, 10, 5});
    EXPECT_EQ(tag.GetLimitText(COneTagInfo::kValueMaximum, 1, true, false), "101");
    EXPECT_TRUE(GetModelContext().IsProjectModified());
}

TEST_F(TagUnitRulesTest, ModeZeroAndZeroFactorsStoreOne)
{
    SetScaling(tag, 2, {1, 0, 0, 3});
    EXPECT_EQ(tag.m_scale2Numerator, 1u);
    EXPECT_EQ(tag.m_scale2Denominator, 1u);
    EXPECT_EQ(tag.m_scale2Offset, 3);
    // Mode 0 discards the values passed with it: numerator 7 becomes 1 and offset 3 becomes 0.
    SetScaling(tag, 2, {0, 7, 9, 3});
    EXPECT_EQ(tag.m_scale2Numerator, 1u);
    EXPECT_EQ(tag.m_scale2Offset, 0);
}

TEST_F(TagUnitRulesTest, DecimalsAtOrAboveTheWidthRaiseIt)
{
    // Arguments are the format's number, the decimals and the width. Four decimals do not fit a
    // width of 3, so the width becomes 4 + 1 = 5.
    SetDisplayFormat(tag, 1, 4, 3);
    EXPECT_EQ(tag.m_decimals1, 4);
    EXPECT_EQ(tag.m_digits1, 5);
    // Both values are capped separately, decimals 20 to 10 and width 40 to 32.
    SetDisplayFormat(tag, 1, 20, 40);
    EXPECT_EQ(tag.m_decimals1, 10);
    EXPECT_EQ(tag.m_digits1, 32);
}

TEST_F(TagUnitRulesTest, HexadecimalTagsKeepNoDecimals)
{
    tag.m_format = TagFormat::Hexadecimal;
    tag.m_decimals1 = 2;
    tag.m_decimals2 = 3;
    ClearDecimalsForFormat(tag);
    EXPECT_EQ(tag.m_decimals1, 0);
    EXPECT_EQ(tag.m_decimals2, 0);
    // The format also governs later changes: the 3 decimals asked for here are stored as 0.
    SetDisplayFormat(tag, 2, 3, 8);
    EXPECT_EQ(tag.m_decimals2, 0);
}

struct UnitNameCase {
    const char* label;
    const char* name;
    const char* message;  // "" when taken
};

void PrintTo(const UnitNameCase& c, std::ostream* os)
{
    *os << c.label;
}

// WithParamInterface adds just the parameter; TestWithParam would bring in a second
// ::testing::Test base beside the fixture's.
class UnitSetNameCases : public TagUnitRulesTest, public ::testing::WithParamInterface<UnitNameCase> {};

TEST_P(UnitSetNameCases, NamesFitTwelveBytesOfTheProjectCodePage)
{
    const bool renamed = RenameUnitSet(project, 3, GetParam().name);
    const std::string expected = GetParam().message;
    if (expected.empty()) {
        EXPECT_TRUE(renamed);
        // Naming set 3 fills the whole list of 11 names, and sets without a name of their own,
        // such as 1, show a numbered default.
        ASSERT_EQ(project.m_unitSetNames.size(), 11u);
        EXPECT_EQ(UnitSetNamesForDisplay(project)[3], GetParam().name);
        EXPECT_EQ(UnitSetNamesForDisplay(project)[1], "Unit set 1");
        return;
    }
    EXPECT_FALSE(renamed);
    EXPECT_TRUE(project.m_unitSetNames.empty());
    // Must be an ASSERT, since the next line indexes the first message.
    ASSERT_EQ(messages.Messages().size(), 1u);
    EXPECT_EQ(messages.Messages()[0].text, expected);
}

// The length counts code page bytes: twelve accented letters take 24 bytes in UTF-8 but 12 when
// stored, so they fit. The Cyrillic and Greek names are short enough and fail on their characters
// alone.
INSTANTIATE_TEST_SUITE_P(
    Names, UnitSetNameCases,
    ::testing::Values(UnitNameCase{"Western", "Druck bar \xC3\xA4\xC3\xB6", ""},
                      UnitNameCase{"TwelveAccented", "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9", ""},
                      UnitNameCase{"Thirteen", "ABCDEFGHIJKLM", "A format name may have at most 12 characters."},
                      UnitNameCase{"Cyrillic", "\xD0\x94\xD0\xB0\xD0\xB2",
                                   "\"\xD0\x94\xD0\xB0\xD0\xB2\" holds characters that the project's character set "
                                   "cannot store."},
                      UnitNameCase{"Greek", "\xCE\xA0\xCE\xAF\xCE\xB5\xCF\x83\xCE\xB7",
                                   "\"\xCE\xA0\xCE\xAF\xCE\xB5\xCF\x83\xCE\xB7\" holds characters that the project's "
                                   "character set cannot store."}),
    [](const ::testing::TestParamInfo<UnitNameCase>& info) { return std::string(info.param.label); });

struct ErrorNumberCase {
    const char* text;
    bool taken;
    uint32_t number;
};

void PrintTo(const ErrorNumberCase& c, std::ostream* os)
{
    *os << c.text;
}

class ErrorNumberCases : public TagUnitRulesTest, public ::testing::WithParamInterface<ErrorNumberCase> {};

TEST_P(ErrorNumberCases, AcceptsZeroTo65535)
{
    tag.m_errorNumber = 42;
    EXPECT_EQ(SetErrorNumberText(tag, GetParam().text), GetParam().taken);
    EXPECT_EQ(tag.m_errorNumber, GetParam().taken ? GetParam().number : 42u);
    EXPECT_EQ(messages.Messages().size(), GetParam().taken ? 0u : 1u);
}

// Unlike a scale factor, an empty error number is refused instead of being read as 0.
INSTANTIATE_TEST_SUITE_P(Texts, ErrorNumberCases,
                         ::testing::Values(ErrorNumberCase{"0", true, 0}, ErrorNumberCase{"65535", true, 65535},
                                           ErrorNumberCase{"65536", false, 0}, ErrorNumberCase{"", false, 0},
                                           ErrorNumberCase{"-1", false, 0}, ErrorNumberCase{"12a", false, 0}),
                         [](const ::testing::TestParamInfo<ErrorNumberCase>& info) {
                             return test::NamePart(info.param.text);
                         });

}  // namespace
