/*
 * Splits a log line for printing into the part that fits and one continuation, with a
 * caller-supplied test deciding what fits. The continuation starts with one tab more than the line
 * had.
 */
#include <gtest/gtest.h>

#include <string>

#include "designer/compiler/LogPrintWrap.h"
#include "support/CaseNames.h"

namespace {

struct WrapCase {
    const char* name;
    std::string line;
    size_t width;  // bytes that fit
    std::string printed;
    std::string continuation;
};
using test::PrintTo;

class LogPrintWrapTest : public testing::TestWithParam<WrapCase> {};

TEST_P(LogPrintWrapTest, SplitsOnceAtTheWidth)
{
    const WrapCase& c = GetParam();
    // Width is counted in bytes here, so a tab counts as one: "\tabcd" fills a width of 5.
    const PrintedLogLine result =
        WrapLogLineForPrint(c.line, [&](const std::string& text) { return text.size() <= c.width; });
    EXPECT_EQ(result.line, c.printed);
    EXPECT_EQ(result.continuation, c.continuation);
}

// A continuation is not measured again: nine letters stay together at width 4.
INSTANTIATE_TEST_SUITE_P(
    Lines, LogPrintWrapTest,
    testing::Values(WrapCase{"Fits", "Masks", 5, "Masks", ""}, WrapCase{"Empty", "", 0, "", ""},
                    WrapCase{"HeadingWrapsAfterOneTab", "abcdefgh", 5, "abcde", "\tfgh"},
                    WrapCase{"DetailWrapsAfterTwoTabs", "\tabcdefg", 5, "\tabcd", "\t\tefg"},
                    WrapCase{"ContinuationNotWrappedAgain", "abcdefghijklm", 4, "abcd", "\tefghijklm"},
                    WrapCase{"WholeUtf8Characters", "ab\xC3\xA4\xC3\xB6", 4, "ab\xC3\xA4", "\t\xC3\xB6"},
                    WrapCase{"NothingFits", "abc", 0, "", "\tabc"}),
    test::CaseName);

}  // namespace
