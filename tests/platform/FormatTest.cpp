#include <gtest/gtest.h>

#include "platform/Format.h"

using platform::FormatText;

struct FormatCase {
    const char* format;
    std::string expected;
};

TEST(FormatText, FillsConversionsFromTypedArguments)
{
    EXPECT_EQ(FormatText("File '%s' could not be copied to '%s'.", {"a.txt", "b/c.txt"}),
              "File 'a.txt' could not be copied to 'b/c.txt'.");
    EXPECT_EQ(FormatText("%s: %d.%02d, accepted %d.%02d", {"FUNCS.CFG", 1, 9, 1, 40}),
              "FUNCS.CFG: 1.09, accepted 1.40");
    EXPECT_EQ(FormatText("%04X %u %c", {0xBEEF, 7u, 'x'}), "BEEF 7 x");
    EXPECT_EQ(FormatText("%-4s|%5s|", {"ab", "cd"}), "ab  |   cd|");
}

TEST(FormatText, LeavesWhatItCannotFillAsWritten)
{
    // A translator's extra conversion or an unknown one never reads a missing argument.
    EXPECT_EQ(FormatText("%s and %s", {"one"}), "one and %s");
    EXPECT_EQ(FormatText("%n%q %d", {5}), "%n%q 5");
    EXPECT_EQ(FormatText("100%% sure", {}), "100% sure");
    EXPECT_EQ(FormatText("trailing %", {}), "trailing %");
}

TEST(FormatText, ArgumentTextIsNeverAFormat)
{
    EXPECT_EQ(FormatText("'%s'", {"50%s%d%n"}), "'50%s%d%n'");
}
