/*
 * Checks the rules that turn the text of a number field into a value and a correction.
 * CheckEditNumber is run over a table of texts, limits and modes, and the result tells the value,
 * whether to beep and whether the text must be written back. The steps behind it are then tested
 * alone: gathering the minus signs, scanning a number with the character after it, and clamping
 * into the limits.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "designer/app/EditNumber.h"
#include "support/CaseNames.h"

namespace {

// One row: the first four fields are the input, the last three the expected result.
struct NumberCase {
    std::string text;
    int minimum;
    int maximum;
    // In the table, modes 0 and 1 replace an empty text by the minimum or the maximum with a beep,
    // while 2 and 3 leave it standing. Mode 3 also clamps a value out of range at once instead of
    // dropping its last character.
    int mode;
    int value;
    bool beep;
    bool writeBack;
};

// The text, the limits and the mode, which tell the cases apart.
std::string CaseName(const NumberCase& c)
{
    // GoogleTest needs a distinct name for each case, so two rows may not agree in text, limits
    // and mode together.
    return test::NamePart(c.text) + "_" + test::NamePart(c.minimum) + "To" + test::NamePart(c.maximum) + "_Mode" +
           test::NamePart(c.mode);
}

// GoogleTest finds this function by the argument's type and uses it to print the parameter of a
// failing case.
void PrintTo(const NumberCase& c, std::ostream* out)
{
    *out << "'" << c.text << "' in " << c.minimum << ".." << c.maximum << ", mode " << c.mode;
}

class EditNumberTest : public ::testing::TestWithParam<NumberCase> {};

TEST_P(EditNumberTest, GivesTheValueAndTheCorrection)
{
    const NumberCase& c = GetParam();
    const EditNumberCheck check = CheckEditNumber(c.text, c.minimum, c.maximum, c.mode);
    EXPECT_EQ(check.value, c.value) << "'" << c.text << "'";
    EXPECT_EQ(check.beep, c.beep) << "'" << c.text << "'";
    EXPECT_EQ(check.writeBack, c.writeBack) << "'" << c.text << "'";
}

// With limits 0 to 100, "150" in mode 0 loses its last digit and gives 15, whereas "1500" becomes
// 150, is still too large and is clamped to 100. "9" in 10 to 20 shortens to nothing, counts as 0
// and is raised to 10. A moved minus sign asks for writing back but not for a beep.
INSTANTIATE_TEST_SUITE_P(
    Cases, EditNumberTest,
    ::testing::Values(
        // Minus signs: moved to the front, pairs removed.
        NumberCase{"1-2-3", 0, 1000, 0, 123, false, true}, NumberCase{"--5", 0, 10, 0, 5, false, true},
        NumberCase{"-7", -10, 10, 0, -7, false, false}, NumberCase{"7-", -10, 10, 0, -7, false, true},
        NumberCase{"---3", -10, 10, 0, -3, false, true},
        // Out of range: the last keystroke taken back, or clamped in mode 3.
        NumberCase{"150", 0, 100, 0, 15, true, true}, NumberCase{"150", 0, 100, 3, 100, true, true},
        NumberCase{"-150", -100, 100, 3, -100, true, true}, NumberCase{"999", 0, 100, 1, 99, true, true},
        NumberCase{"1500", 0, 100, 0, 100, true, true},
        // The shortened text holds nothing: 0 put into the limits, never below the minimum.
        NumberCase{"9", 10, 20, 0, 10, true, true}, NumberCase{"5", 0, 4, 0, 0, true, true},
        NumberCase{"-5", 1, 4, 2, 1, true, true},
        // A character after the number.
        NumberCase{"12a", 0, 100, 0, 12, true, true}, NumberCase{"12 ", 0, 100, 2, 12, true, true},
        // No number.
        NumberCase{"", 5, 50, 0, 5, true, true}, NumberCase{"", 5, 50, 1, 50, true, true},
        NumberCase{"", 0, 50, 2, 0, false, false}, NumberCase{"", -5, 50, 3, 0, false, false},
        NumberCase{"", 5, 50, 2, 5, false, false}, NumberCase{"--", 0, 50, 2, 0, false, true},
        NumberCase{"x", 0, 50, 0, 0, true, true},
        // "%d" reading: blanks and a plus sign before the number.
        NumberCase{"  42", 0, 100, 0, 42, false, false}, NumberCase{"+42", 0, 100, 0, 42, false, false},
        // Beyond 32 bits: the nearer limit of int, then the field's rules.
        NumberCase{"99999999999999999999", INT_MIN, INT_MAX, 3, INT_MAX, false, false},
        NumberCase{"-99999999999999999999", INT_MIN, INT_MAX, 3, INT_MIN, false, false},
        NumberCase{"99999999999", 0, 1000, 3, 1000, true, true}),
    [](const auto& info) { return CaseName(info.param); });

TEST(EditNumberScan, ReadsNumberAndTrailingCharacter)
{
    // The field count works like that of sscanf: 0 for no number, 1 for a number alone, 2 when a
    // character follows it. A sign without digits is no number.
    EXPECT_EQ(ScanNumberAndCharacter("").fields, 0);
    EXPECT_EQ(ScanNumberAndCharacter("-").fields, 0);
    EXPECT_EQ(ScanNumberAndCharacter(" +").fields, 0);
    const ScannedNumber one = ScanNumberAndCharacter(" -17");
    EXPECT_EQ(one.fields, 1);
    EXPECT_EQ(one.value, -17);
    const ScannedNumber two = ScanNumberAndCharacter("8,3");
    EXPECT_EQ(two.fields, 2);
    EXPECT_EQ(two.value, 8);
    EXPECT_EQ(two.trailing, ',');
    // 4294967296 is 2 to the power of 32 and would wrap to 0 in 32 bits; the scan has to stop at
    // INT_MAX instead.
    EXPECT_EQ(ScanNumberAndCharacter("4294967296").value, INT_MAX);
}

TEST(EditNumberScan, ShufflesMinusSigns)
{
    // Starts as true, so the first check proves that the function also writes the flag when
    // nothing was altered.
    bool altered = true;
    EXPECT_EQ(ShuffleMinusSigns("-12", &altered), "-12");
    EXPECT_FALSE(altered);
    EXPECT_EQ(ShuffleMinusSigns("12-", &altered), "-12");
    EXPECT_TRUE(altered);
    // Minus signs cancel in pairs: the two in "1-2-3" vanish, while the three in "-1-2-3" leave
    // one at the front.
    EXPECT_EQ(ShuffleMinusSigns("1-2-3", &altered), "123");
    EXPECT_EQ(ShuffleMinusSigns("-1-2-3", &altered), "-123");
    EXPECT_EQ(ShuffleMinusSigns("1--", &altered), "1");
    EXPECT_EQ(ShuffleMinusSigns("-5-", &altered), "5");
}

TEST(EditNumberScan, ClampsIntoTheLimits)
{
    // One value inside the limits, one below and one above.
    EXPECT_EQ(ClampToLimits(5, 0, 10), 5);
    EXPECT_EQ(ClampToLimits(-5, 0, 10), 0);
    EXPECT_EQ(ClampToLimits(50, 0, 10), 10);
}

}  // namespace
