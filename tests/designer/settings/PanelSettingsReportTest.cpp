/*
 * Prints a small project through the report printer into a PDF and reads the words back, so the
 * checks rest on what reaches the page and not on how the report builds it. The fixture gives the
 * colours different numbers, so a value printed in the wrong row shows up as a mismatch. A test
 * changes the project first, then prints, then reads the last file the dialogs handed out. Because
 * the PDF yields words with coordinates and no table, Row puts a printed line together again from
 * word positions.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "SettingsFixture.h"
#include "designer/model/MaskData.h"
#include "designer/settings/PanelSettingsReport.h"

// The panel settings report printed to PDF: the error display, keyboard, system colour,
// touch, mask list and start mask settings of the project record, and nothing of the
// compile, enhanced or system message settings.

namespace {

using settings_test::Contains;

class PanelSettingsReportTest : public settings_test::PrintingTest {
protected:
    void SetUp() override
    {
        CProjInfo& info = m_project.m_projInfo;
        info.m_errorColor1 = 11;
        // The value beside a message colour picks the effect text: 1 prints "flashing", 2 prints
        // "flashing fast", and 3 is past the texts and leaves the cell empty.
        info.m_errorValue1 = 1;
        info.m_errorColor2 = 12;
        info.m_errorValue2 = 2;
        info.m_errorColor3 = 13;
        info.m_errorValue3 = 0;
        info.m_keyboardFontSize = 14;
        // The index decides the row: 0 is the text colour, 2 the key frame, 3 the key text and 4
        // the key background.
        info.m_keyboardColors = {21, 22, 23, 24, 25};
        info.m_systemColors = {31, 32, 33, 34, 35, 36};
        // Both touch times are stored in tenths of a second: 15 prints as "1.5 s", 9 as "0.9 s".
        info.m_touchValue1 = 15;
        info.m_touchValue2 = 9;
        info.m_touchChoice = 3;
        // Filled on purpose: without a tag in the record, the check that the report leaves it out
        // could not fail.
        info.m_systemMessageTag = "SysMsgTag";
        info.m_compileOption = 0;
        AddMask("start.msk", 4, 7);
        AddMask("alarms.msk", 5, 8);
        // Refers to the mask's number, not its key: 8 is the number of alarms.msk, and no mask
        // here has the key 8.
        info.m_startMask = 8;
    }
    // The member names mislead here: the key goes into m_maskNumber and the number into m_maskId.
    // Swapping them would break the start mask lookup and the "7:" and "8:" labels of the mask
    // list.
    void AddMask(const std::string& name, int key, int number)
    {
        auto mask = std::make_unique<CMaskData>();
        mask->m_fileName = name;
        mask->m_maskNumber = static_cast<uint16_t>(key);
        mask->m_maskId = static_cast<uint16_t>(number);
        m_project.m_masks.push_back(std::move(mask));
    }
    // Holds a pointer to the fixture's project, so changes a test makes before printing reach the
    // report. The two null pointers and the 0 show that these sections need nothing but the
    // project.
    PanelSettingsReport::Sources Sources() const { return {&m_project, nullptr, nullptr, 0}; }
    std::vector<test::PdfWord> PrintedWords()
    {
        // EXPECT and not ASSERT, because a fatal assertion can only return from a void function
        // and this one returns the words.
        EXPECT_TRUE(PanelSettingsReport::Print(m_job, Sources()));
        EXPECT_EQ(m_dialogs.Files().size(), 1u);
        return test::PdfWords(m_dialogs.LastFile());
    }
    // The words of the line on which the first word is followed by the second, left to right.
    static std::vector<std::string> Row(const std::vector<test::PdfWord>& words, const std::string& first,
                                        const std::string& second)
    {
        for (const test::PdfWord& anchor : words) {
            if (anchor.text != first)
                continue;
            std::vector<const test::PdfWord*> line;
            // Words belong to one line when they are on the same page and their tops differ by
            // less than 2.0; without the page check, lines at equal height on two pages would
            // merge.
            for (const test::PdfWord& word : words)
                if (word.page == anchor.page && std::abs(word.yMin - anchor.yMin) < 2.0)
                    line.push_back(&word);
            std::sort(line.begin(), line.end(), [](auto* a, auto* b) { return a->xMin < b->xMin; });
            std::vector<std::string> row;
            for (const test::PdfWord* word : line)
                row.push_back(word->text);
            // The anchor itself is in the line, so the search always finds something and at + 1 is
            // at most the end. It finds the leftmost match, which may be another copy of the same
            // word than the anchor.
            const auto at = std::find(row.begin(), row.end(), first);
            if (at + 1 < row.end() && *(at + 1) == second)
                return row;
        }
        // An empty row differs from each expected row, so a label that was not printed fails the
        // comparison.
        return {};
    }
};

TEST_F(PanelSettingsReportTest, ListsEverySectionOfTheSheetButNotTheCompileOrMessageSettings)
{
    ASSERT_TRUE(PanelSettingsReport::Print(m_job, Sources()));
    ASSERT_EQ(m_dialogs.Files().size(), 1u);
    const std::string text = test::PdfText(m_dialogs.LastFile());
    for (const char* part : {"Panel Settings", "Error display", "Keyboard", "System colours of frames",
                             "System colours of pressed frames", "Touch signal", "Hold time", "Masks",
                             "start.msk", "alarms.msk", "Start mask"})
        EXPECT_TRUE(Contains(text, part)) << part << "\n" << text;
    EXPECT_FALSE(Contains(text, "SysMsgTag")) << text;
    EXPECT_FALSE(Contains(text, "Compile")) << text;
    EXPECT_EQ(test::PdfPages(m_dialogs.LastFile()).size(), 1u);
    const QSizeF page = test::PdfPageSize(m_dialogs.LastFile());
    EXPECT_GT(page.width(), page.height()) << "landscape";
}

TEST_F(PanelSettingsReportTest, EachRowShowsItsStoredValue)
{
    const std::vector<test::PdfWord> words = PrintedWords();
    // Message line colours with the choice texts the page never shows (317 + choice).
    EXPECT_EQ(Row(words, "Message", "line"), (std::vector<std::string>{"Message", "line", "colour", "1", "11",
                                                                        "flashing"}));
    // Looks for "2" followed by "12" because "Message line" starts several rows and Row returns
    // the first that fits. The result still holds the whole line, including the words left of the
    // anchor.
    EXPECT_EQ(Row(words, "2", "12"), (std::vector<std::string>{"Message", "line", "colour", "2", "12", "flashing",
                                                                 "fast"}));
    EXPECT_EQ(Row(words, "Font", "size"), (std::vector<std::string>{"Font", "size", "14"}));
    // Keyboard colours E, D and C under rows 331, 332 and 333.
    EXPECT_EQ(Row(words, "Key", "background"), (std::vector<std::string>{"Key", "background", "25"}));
    EXPECT_EQ(Row(words, "Key", "text"), (std::vector<std::string>{"Key", "text", "24"}));
    EXPECT_EQ(Row(words, "Key", "frame"), (std::vector<std::string>{"Key", "frame", "23"}));
    EXPECT_EQ(Row(words, "Text", "colour"), (std::vector<std::string>{"Text", "colour", "21"}));
    EXPECT_EQ(Row(words, "Hold", "time"), (std::vector<std::string>{"Hold", "time", "1.5", "s"}));
    EXPECT_EQ(Row(words, "Double", "touch"), (std::vector<std::string>{"Double", "touch", "time", "0.9", "s"}));
    EXPECT_EQ(Row(words, "Touch", "signal"),
              (std::vector<std::string>{"Touch", "signal", "beep", "on", "touch", "and", "release"}));
    EXPECT_EQ(Row(words, "Start", "mask"), (std::vector<std::string>{"Start", "mask", "alarms.msk"}));
    // The mask list by mask number (the compiled file's), not by key.
    EXPECT_EQ(Row(words, "7:", "start.msk"), (std::vector<std::string>{"7:", "start.msk"}));
    EXPECT_EQ(Row(words, "8:", "alarms.msk"), (std::vector<std::string>{"8:", "alarms.msk"}));
}

TEST_F(PanelSettingsReportTest, ChoicesOutsideTheirTextsAndNoStartMaskPrintEmptyCells)
{
    CProjInfo& info = m_project.m_projInfo;
    // The effect and signal choices are past their last texts, and the hold time is negative. The
    // choices leave their cells empty, while the time is clamped and prints as "0.0 s".
    info.m_errorValue1 = 3;
    info.m_touchChoice = 5;
    info.m_touchValue1 = -5;
    info.m_startMask = 65000;
    // A mask numbered 65000 is still no start mask.
    AddMask("parked.msk", 6, 65000);
    const std::vector<test::PdfWord> words = PrintedWords();
    EXPECT_EQ(Row(words, "Message", "line"), (std::vector<std::string>{"Message", "line", "colour", "1", "11"}));
    EXPECT_EQ(Row(words, "Touch", "signal"), (std::vector<std::string>{"Touch", "signal"}));
    EXPECT_EQ(Row(words, "Hold", "time"), (std::vector<std::string>{"Hold", "time", "0.0", "s"}));
    EXPECT_EQ(Row(words, "Start", "mask"), (std::vector<std::string>{"Start", "mask"}));
}

TEST_F(PanelSettingsReportTest, AMaskListLongerThanAPageGoesOnWithItsHeadingOnEveryPage)
{
    // Keys and numbers run from 100 to 219, clear of the two fixture masks, which makes 122 list
    // entries.
    for (int i = 0; i < 120; ++i)
        AddMask("m" + std::to_string(i) + ".msk", 100 + i, 100 + i);
    ASSERT_TRUE(PanelSettingsReport::Print(m_job, Sources()));
    const std::vector<std::string> pages = test::PdfPages(m_dialogs.LastFile());
    ASSERT_GE(pages.size(), 3u);
    // Starts at index 1, the second page, because only the continued pages are in question here;
    // the message adds 1 to give the page number a reader would count.
    for (size_t page = 1; page < pages.size(); ++page) {
        EXPECT_TRUE(Contains(pages[page], "Masks")) << "page " << page + 1;
        EXPECT_TRUE(Contains(pages[page], "Panel Settings")) << "page " << page + 1;
    }
    const std::string all = test::PdfText(m_dialogs.LastFile());
    for (const char* mask : {"m0.msk", "m60.msk", "m119.msk", "Start mask"})
        EXPECT_TRUE(Contains(all, mask)) << mask;
}

TEST_F(PanelSettingsReportTest, ACancelledPrintDialogPrintsNothing)
{
    m_dialogs.acceptPrint = false;
    EXPECT_FALSE(PanelSettingsReport::Print(m_job, Sources()));
    // The dialog still records the one path it was asked for, so the cancel shows in the missing
    // file and not in an empty list.
    ASSERT_EQ(m_dialogs.Files().size(), 1u);
    EXPECT_FALSE(std::filesystem::exists(m_dialogs.LastFile()));
}

}  // namespace
