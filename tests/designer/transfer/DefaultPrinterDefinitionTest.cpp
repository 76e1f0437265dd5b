#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "designer/transfer/PrinterDefFile.h"
#include "designer/transfer/PrinterPageValues.h"
#include "platform/FileBytes.h"
#include "support/TempDir.h"

namespace {

const std::string kDefaultFile = std::string(VANTREL_SOURCE_DIR) + "/data/printer/default.prv";

std::vector<std::string> Lines()
{
    const std::string text = test::ReadFile(kDefaultFile);
    const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
    return platform::SplitTextLines({bytes, text.size()});
}

TEST(DefaultPrinterDefinition, EveryLineEndsInCrLf)
{
    const std::string text = test::ReadFile(kDefaultFile);
    ASSERT_FALSE(text.empty());
    EXPECT_EQ(text.substr(text.size() - 2), "\r\n");
    for (size_t i = 0; i < text.size(); ++i)
        if (text[i] == '\n') {
            EXPECT_TRUE(i > 0 && text[i - 1] == '\r') << "line feed without CR at " << i;
        }
}

// The panel refuses the whole file for a line that begins with "#" and is no entry, for
// a value in U, a colon in a value or a bad sequence; the designer's write pass needs an
// entry line for every value it writes.
TEST(DefaultPrinterDefinition, IsAFileThePanelAccepts)
{
    CPrinterDefFile file(kDefaultFile, {});
    for (std::string line : Lines()) {
        if (line.empty() || line[0] != '#')
            continue;
        EXPECT_EQ(file.ProcessLine(false, line), 0) << line;
        ASSERT_GE(line.size(), 6u) << line;
        EXPECT_EQ(line[5], ' ') << line;
        const char section = line[1];
        const std::string value = file.GetValue(section, std::stoi(line.substr(2, 2)));
        if (section == 'U') {
            EXPECT_TRUE(value.empty()) << line;
        }
        if (section == 'I' || section == 'G' || section == 'P') {
            EXPECT_EQ(CheckHexSequence(value, nullptr, nullptr), 1) << line;
        }
        if (section == 'R' && !value.empty()) {
            EXPECT_EQ(ParsePrintFormat(value, nullptr, nullptr, 1, nullptr), 1) << line;
            EXPECT_EQ(value.find('\t'), std::string::npos) << line;
        }
    }
}

TEST(DefaultPrinterDefinition, HoldsEveryValueTheDesignerWrites)
{
    test::TempDir dir;
    const std::filesystem::path copy = dir.Path() / "copy.prv";
    std::filesystem::copy_file(kDefaultFile, copy);
    CPrinterDefFile file(copy.string(), {});
    // Marked values, written and read back: a value without its entry line would be lost.
    platform::PrinterPageValues page;
    page.noPrinter = 0;
    page.baudRate = 4800;
    page.option = 1;
    page.number = 3;
    page.twoLine = 1;
    page.lineWidth = 101;
    page.textWidth = 102;
    page.valueWidth = 103;
    page.unitWidth = 104;
    std::string leading = "01";
    std::string trailing = "02";
    file.ExchangeValues(true, page, leading, trailing);
    ASSERT_EQ(file.ProcessFile(copy.string(), true), 1);
    CPrinterDefFile reread(copy.string(), {});
    platform::PrinterPageValues back;
    std::string backLeading;
    std::string backTrailing;
    reread.ExchangeValues(false, back, backLeading, backTrailing);
    EXPECT_EQ(back, page);
    EXPECT_EQ(backLeading, "01");
    EXPECT_EQ(backTrailing, "02");
    std::vector<std::string> formats;
    reread.GetPrintFormats(formats);
    EXPECT_FALSE(formats.empty());
}

}  // namespace
