#include "platform/FileBytes.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

std::vector<uint8_t> Bytes(const std::string& text)
{
    return {text.begin(), text.end()};
}

TEST(FileBytes, SplitTextLinesAtLineFeedsWithoutTheirCarriageReturns)
{
    using Lines = std::vector<std::string>;
    struct Case {
        const char* what;
        std::string text;
        Lines lines;
    };
    for (const Case& c : std::vector<Case>{
             {"empty", "", {}},
             {"one line feed", "\n", {""}},
             {"unix", "a\nb\n", {"a", "b"}},
             {"windows", "a\r\nb\r\n", {"a", "b"}},
             {"last line open", "a\nb", {"a", "b"}},
             {"last line open with CR", "a\r\nb\r", {"a", "b"}},
             {"blank lines kept", "a\n\n\r\nb\n", {"a", "", "", "b"}},
             {"only one CR goes", "a\r\r\n", {"a\r"}},
             {"CR inside stays", "a\rb\n", {"a\rb"}},
         })
        EXPECT_EQ(platform::SplitTextLines(Bytes(c.text)), c.lines) << c.what;
}

}  // namespace
