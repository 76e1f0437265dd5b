/*
 * Checks FormatText, which fills printf-style conversions in a text from a list of typed
 * arguments, and ConversionKinds, which reduces a text to the kinds of its conversions. Most tests
 * pass a table of format, arguments and expected text to ExpectCases, which formats each row and
 * compares. Besides ordinary printf results, the rows fix the integer widths and what happens when
 * text and arguments do not match.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/Format.h"

using platform::FormatArg;
using platform::FormatText;

namespace {

struct FormatCase {
    const char* format;
    std::vector<FormatArg> args;
    std::string expected;
};

void ExpectCases(const std::vector<FormatCase>& cases)
{
    // EXPECT_EQ lets the remaining rows run after a failure, and the format in the message tells
    // which row failed.
    for (const auto& c : cases)
        EXPECT_EQ(FormatText(c.format, c.args), c.expected) << "format: \"" << c.format << "\"";
}

}  // namespace

TEST(FormatText, FillsConversionsFromTypedArguments)
{
    ExpectCases({
        {"File '%s' could not be copied to '%s'.", {"a.txt", "b/c.txt"},
         "File 'a.txt' could not be copied to 'b/c.txt'."},
        {"%s: %d.%02d, accepted %d.%02d", {"FUNCS.CFG", 1, 9, 1, 40}, "FUNCS.CFG: 1.09, accepted 1.40"},
        {"%d|%i|%u", {-5, 42, 7u}, "-5|42|7"},
        {"%x %X %04X %o", {255, 255, 0xBEEF, 8}, "ff FF BEEF 10"},
        {"%c%c", {'o', 'k'}, "ok"},
        {"%-10s|", {"left"}, "left      |"},
        {"%10s|", {"right"}, "     right|"},
        {"%.3s|%-5.2s|", {"abcdef", "xyz"}, "abc|xy   |"},
        {"%5d|%-5d|%05d|%+d", {42, 42, -42, 3}, "   42|42   |-0042|+3"},
        {"%.2f %e", {3.14159, 1500.0}, "3.14 1.500000e+03"},
        {"100%% of %d", {3}, "100% of 3"},
        {"no conversions", {}, "no conversions"},
    });
}

TEST(FormatText, IntegersHaveTheWindowsWidths)
{
    // The value is cut to the width the conversion names: 70000 - 65536 = 4464 for %hd, 257 - 256
    // = 1 for %hhu.
    ExpectCases({
        {"%d", {4294967295u}, "-1"},                  // an int is 32 bits
        {"%u", {-1}, "4294967295"},
        {"%x", {-1}, "ffffffff"},
        {"%ld", {0x100000001LL}, "1"},                // long is 32 bits too
        {"%lld", {0x100000001LL}, "4294967297"},
        {"%I64d", {0x100000001LL}, "4294967297"},
        {"%I64u", {-1LL}, "18446744073709551615"},
        {"%hd", {70000}, "4464"},
        {"%hu", {-1}, "65535"},
        {"%hhu", {257}, "1"},
        {"%llu", {18446744073709551615ull}, "18446744073709551615"},
    });
}

// A conversion left as written uses up no argument: in "%n%q %d" the 5 goes to %d, and after an
// oversized width or precision the 1 still reaches the last %d.
TEST(FormatText, LeavesWhatItCannotFillAsWritten)
{
    // A translator's extra or unknown conversion never reads a missing argument.
    ExpectCases({
        {"%s and %s", {"one"}, "one and %s"},
        {"%n%q %d", {5}, "%n%q 5"},
        {"%p %*d %S %d", {7}, "%p %*d %S 7"},
        {"%1$s", {"x"}, "%1$s"},
        {"trailing %", {}, "trailing %"},
        {"trailing %-0", {}, "trailing %-0"},
        {"%d", {}, "%d"},
        {"%99999d|%.99999s|%d", {1}, "%99999d|%.99999s|1"},
        {"50% done", {}, "50% done"},  // "% d" with no argument stays as it is
    });
}

TEST(FormatText, ArgumentTextIsNeverAFormat)
{
    // Inserted text is not scanned again, so a "%%" that comes from an argument keeps both its
    // characters.
    ExpectCases({
        {"'%s'", {"50%s%d%n"}, "'50%s%d%n'"},
        {"%s|%s", {"/home/ann/100%/x.prj", "%%"}, "/home/ann/100%/x.prj|%%"},
    });
}

// Text given to a numeric conversion is read as a number where it is one: "255" under %04x gives
// 00ff. %c takes the first whole character, which is two bytes for \xC3\xA4.
TEST(FormatText, MismatchedArgumentsLoseNothing)
{
    // A translation that swapped "%s" and "%d" still shows both values.
    ExpectCases({
        {"%d / %s", {"PLCSETUP.CFG", 30}, "PLCSETUP.CFG / 30"},
        {"%d|%04x", {"12", "255"}, "12|00ff"},
        {"%c", {"xyz"}, "x"},
        {"%c", {"\xC3\xA4z"}, "\xC3\xA4"},
        {"%f", {"inf"}, "inf"},
        {"%d", {2.9}, "2"},
        {"%.1f", {2}, "2.0"},
    });
}

TEST(FormatText, TextWidthsCountUtf8Characters)
{
    // The name is seven bytes but six characters, so a width of 6 adds no space and a width of 7
    // adds one.
    ExpectCases({
        {"%-6s|", {"M\xC3\xBCller"}, "M\xC3\xBCller|"},
        {"%-7s|", {"M\xC3\xBCller"}, "M\xC3\xBCller |"},
        {"%.2s|", {"\xC3\xBC\xC3\xBC\xC3\xBC"}, "\xC3\xBC\xC3\xBC|"},
        {"%.2s|", {"\xFC\xFC\xFC"}, "\xFC\xFC|"},  // 8-bit text: bytes
    });
}

TEST(FormatText, AcceptsArgumentsOfEveryIntegralType)
{
    std::filesystem::path path = "/tmp/a b.txt";
    EXPECT_EQ(FormatText("%s %s %d %d %u", {path, std::string_view("v"), static_cast<short>(-2), 5L, 6UL}),
              "/tmp/a b.txt v -2 5 6");
}

TEST(ConversionKinds, ListsTheConversionsThatAreFilled)
{
    struct Case {
        const char* format;
        const char* kinds;
    };
    // Flags, widths and size prefixes are dropped and %i is reported as d; "%%", unknown
    // conversions and a lone % add nothing.
    for (const Case& c : std::vector<Case>{
             {"File '%s' could not be copied to '%s'.", "ss"},
             {"%s (%d.%02d), accepted %d.%02d", "sdddd"},
             {"%i %I64u %-10s %c %%", "dusc"},
             {"100%% %q %n %", ""},
             {"", ""},
         })
        EXPECT_EQ(platform::ConversionKinds(c.format), c.kinds) << c.format;
}
