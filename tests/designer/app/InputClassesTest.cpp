/*
 * Feeds InputClassAccepts characters that must pass and characters that must fail, so that each
 * listed input class is tested from both sides. A table drives the checks per class. Separate
 * tests hold the rules that cut across classes, namely how the class number is masked and how
 * control characters are treated, and the letter test IsCodePageLetter is checked by itself.
 */
#include <gtest/gtest.h>

#include <string>

#include "designer/app/InputClasses.h"

namespace {

struct ClassCase {
    int inputClass;
    std::u32string accepted;
    // May be empty: the refusal loop then runs zero times, so classes 0 and 200 are checked for
    // acceptance alone.
    std::u32string refused;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// ClassCase.
void PrintTo(const ClassCase& c, std::ostream* out)
{
    *out << "class " << c.inputClass;
}

class InputClassesTest : public ::testing::TestWithParam<ClassCase> {};

TEST_P(InputClassesTest, AcceptsItsCharactersAndRefusesOthers)
{
    const ClassCase& c = GetParam();
    for (char32_t ch : c.accepted)
        EXPECT_TRUE(InputClassAccepts(c.inputClass, ch)) << "class " << c.inputClass << " char " << uint32_t(ch);
    for (char32_t ch : c.refused)
        EXPECT_FALSE(InputClassAccepts(c.inputClass, ch)) << "class " << c.inputClass << " char " << uint32_t(ch);
}

INSTANTIATE_TEST_SUITE_P(
    Classes, InputClassesTest,
    ::testing::Values(ClassCase{1, U"0123456789-", U"+.a ,"}, ClassCase{2, U"0123456789ABCDEFabcdef", U"gG- x"},
                      ClassCase{4, U"01", U"23a-"}, ClassCase{8, U"01234567", U"89a-"},
                      ClassCase{16, U"0123456789-.", U",+e"}, ClassCase{32, U"0123456789", U"-.,+ a"},
                      ClassCase{64, U"0123456789ABCDEFabcdef ", U"g-_"},
                      ClassCase{128, U"AZaz09&-_", U"\u00E4\u00E9 .@=$"},
                      ClassCase{129, U"Az09_=@[]^ !\"#$%&'()*+,-.\u00E4\u00DF\u0160", U"/:;<>?{}~\\|`\u03B1"},
                      ClassCase{130, U"Az09_-\u00E9", U" .&=\u0416"}, ClassCase{131, U"Az09_\u00FF\u00B5", U"- .\u00D7"},
                      ClassCase{132, U"Az09_<=>\u0153", U"- !"}, ClassCase{133, U"0123456789,", U"-. ;a"},
                      ClassCase{0, U"a-\u00E4\u03B1 /", U""}, ClassCase{200, U"a-\u00E4\u03B1 /", U""}),
    [](const auto& info) { return "Class" + std::to_string(info.param.inputClass); });

TEST(InputClasses, ClassTakesTheLowByteOnly)
{
    // 0x100 | 32 is 288, whose low byte is 32, the class of plain digits. The refused '-' shows
    // that class 32 is still enforced and not merely skipped.
    EXPECT_TRUE(InputClassAccepts(0x100 | 32, U'5'));
    EXPECT_FALSE(InputClassAccepts(0x100 | 32, U'-'));
}

TEST(InputClasses, ControlCharactersAlwaysPass)
{
    for (int inputClass : {1, 2, 4, 8, 16, 32, 64, 128, 129, 130, 131, 132, 133})
        for (char32_t ch : {U'\b', U'\t', U'\r', U'\x1B', U'\x01', U'\x1F'})
            EXPECT_TRUE(InputClassAccepts(inputClass, ch)) << inputClass << " " << uint32_t(ch);
}

TEST(InputClasses, Class133AcceptsANumberList)
{
    for (char32_t ch : std::u32string(U"1,5,7"))
        EXPECT_TRUE(InputClassAccepts(133, ch));
}

TEST(InputClasses, CodePageLettersAreTheLettersOfTheWesternPage)
{
    // U+0178 and U+0192 lie above 0xFF in Unicode but have places in Windows-1252, so a plain
    // range test up to 0xFF would miss them. U+0391 is a letter too, yet has no place in that
    // page.
    EXPECT_TRUE(IsCodePageLetter(U'\u00C0'));
    EXPECT_TRUE(IsCodePageLetter(U'\u00AA'));
    EXPECT_TRUE(IsCodePageLetter(U'\u0178'));
    EXPECT_TRUE(IsCodePageLetter(U'\u0192'));
    EXPECT_FALSE(IsCodePageLetter(U'\u00D7'));
    EXPECT_FALSE(IsCodePageLetter(U'\u00F7'));
    EXPECT_FALSE(IsCodePageLetter(U'\u00B2'));
    EXPECT_FALSE(IsCodePageLetter(U'\u20AC'));
    EXPECT_FALSE(IsCodePageLetter(U'\u0391'));
}

}  // namespace
