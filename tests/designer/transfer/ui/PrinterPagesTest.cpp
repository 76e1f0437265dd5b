/*
 * Operates the two printer pages through their controls, found by object name, as a user would.
 * The files page lists the definitions and runs the commands on them; loading one fills both it
 * and the values page, which the fixture owns and hands to it. Names come from a queue instead of
 * dialogs, and answers to questions from the message sink, so both must be prepared before the
 * click that needs them. Definitions start in the installed folder and are saved to the user's
 * folder, so the tests can tell from the files there whether something was written.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <deque>
#include <filesystem>
#include <string>
#include <vector>

#include "designer/base/PrinterFolders.h"
#include "designer/editor/EnglishTexts.h"
#include "designer/transfer/ui/PrtGeneral.h"
#include "designer/transfer/ui/PrtIniPage.h"
#include "platform/MessageSink.h"
#include "support/ScriptedMessageSink.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using testing::HasSubstr;

// Printer: 0 is loaded as noPrinter 1. The rate of 9600, against 19200 in the other definition,
// tells the tests which of the two is loaded.
const std::string kDefault =
    "#S00# Printer: 0\r\n#S01# Baud: 9600\r\n#S02# Option: 0\r\n#S03# Layout: 0\r\n#S04# Line: 79\r\n"
    "#S05# Text: 40\r\n#S06# Value: 21\r\n#S07# Unit: 18\r\n#I00# Leading: \r\n#I01# Trailing: \r\n";
// Begins with a name line, which the default lacks. Option: 750 is loaded as two values, option 1
// and number 750, and the empty trailing sequence leaves its check box off.
const std::string kEpson =
    "Epson\r\n#S00# Printer: 1\r\n#S01# Baud: 19200\r\n#S02# Option: 750\r\n#S03# Layout: 1\r\n#S04# Line: 80\r\n"
    "#S05# Text: 40\r\n#S06# Value: 20\r\n#S07# Unit: 10\r\n#I00# Leading: 1B 40\r\n#I01# Trailing: \r\n";

// The files page with scripted names for the new and save-as commands.
class ScriptedPrtGeneral : public CPrtGeneral {
public:
    using CPrtGeneral::CPrtGeneral;
    std::deque<std::string> names;
    // Counts the requests for a name, including those that found the queue empty.
    int asked = 0;

protected:
    bool AskNewName(std::string* name) override { return Next(name); }
    bool AskSaveAsFile(std::string* path) override { return Next(path); }

private:
    // An empty queue acts like a dialog closed with Cancel. The request is counted before that
    // check, so a cancelled one is counted too.
    bool Next(std::string* text)
    {
        ++asked;
        if (names.empty())
            return false;
        *text = names.front();
        names.pop_front();
        return true;
    }
};

class PrinterPagesTest : public testing::Test {
protected:
    // The definitions have to be on disk before Open creates the page that lists them.
    PrinterPagesTest()
    {
        dir.Write("installed/default.prv", kDefault);
        dir.Write("installed/epson.prv", kEpson);
    }
    std::string Path(const std::string& relative) const { return (dir.Path() / relative).string(); }
    // Creates the page on the fixture's values page, so loading a definition changes that page as
    // well. Names passed on by the use command are collected in "used".
    ScriptedPrtGeneral& Open(const std::string& projectDefinition)
    {
        general = std::make_unique<ScriptedPrtGeneral>(
            values, platform::PrinterFolders(Path("user"), Path("installed")), projectDefinition,
            [this](const std::string& name) { used.push_back(name); });
        general->Start();
        return *general;
    }
    // The search matches the widget's type as well as its name, so a control of another type is
    // reported as missing.
    template <class Widget>
    Widget* Control(QWidget& page, const char* id)
    {
        auto* control = page.findChild<Widget*>(id);
        EXPECT_NE(control, nullptr) << id;
        return control;
    }
    std::vector<std::string> Texts() const { return sink.Texts(); }

    // Declared ahead of the values page, so the English texts are in place before that page is
    // constructed.
    test::EnglishTexts texts;
    test::TempDir dir;
    test::ScriptedMessageSink sink;
    CPrtIniPage values;
    // Comes after "values", so it is destroyed first; it works on that page until its end.
    std::unique_ptr<ScriptedPrtGeneral> general;
    std::vector<std::string> used;
};

// The project's spelling "EPSON" finds epson.prv whatever the case, and the page then shows the
// name as the file has it.
TEST_F(PrinterPagesTest, TheProjectsDefinitionIsLoadedIntoBothPages)
{
    ScriptedPrtGeneral& page = Open("EPSON");
    EXPECT_EQ(page.CurrentName(), "epson");
    EXPECT_EQ(Control<QComboBox>(page, "1583")->currentText(), "epson");
    EXPECT_EQ(Control<QLineEdit>(page, "1572")->text(), "1B 40");
    EXPECT_TRUE(Control<QCheckBox>(page, "1607")->isChecked());
    EXPECT_FALSE(Control<QCheckBox>(page, "1608")->isChecked());
    EXPECT_FALSE(Control<QLineEdit>(page, "1573")->isEnabled());
    EXPECT_EQ(values.m_values.baudRate, 19200);
    EXPECT_EQ(values.m_values.option, 1);
    EXPECT_EQ(values.m_values.number, 750);
    EXPECT_EQ(Control<QComboBox>(values, "1593")->currentText(), "19200");
    EXPECT_TRUE(Control<QLineEdit>(values, "1590")->isEnabled());
    EXPECT_FALSE(page.IsModified());
}

// With nothing selected there is nothing to save, check or edit. The button for a new definition
// stays on because it does not need a loaded one.
TEST_F(PrinterPagesTest, ADefinitionNotInTheFolderLeavesTheFileCommandsOff)
{
    ScriptedPrtGeneral& page = Open("missing");
    EXPECT_EQ(Control<QComboBox>(page, "1583")->currentIndex(), -1);
    for (const char* id : {"1569", "1586", "1607", "1608", "1572", "1573", "1574"})
        EXPECT_FALSE(page.findChild<QWidget*>(id)->isEnabled()) << id;
    EXPECT_TRUE(Control<QPushButton>(page, "1464")->isEnabled());
}

TEST_F(PrinterPagesTest, SaveWritesIntoTheUsersFolder)
{
    ScriptedPrtGeneral& page = Open("epson");
    Control<QLineEdit>(values, "1577")->setText("100");
    // QLineEdit sends textEdited for typing but not for setText, so the signal is sent by hand to
    // let the page notice the change.
    emit Control<QLineEdit>(values, "1577")->textEdited("100");
    Control<QCheckBox>(page, "1607")->click();
    EXPECT_TRUE(Control<QLineEdit>(page, "1572")->text().isEmpty()) << "a cleared box empties its sequence";
    Control<QPushButton>(page, "1569")->click();
    // The installed file must keep its bytes; the changed copy goes to the user's folder under the
    // same name.
    EXPECT_EQ(test::ReadFile(Path("installed/epson.prv")), kEpson);
    const std::string saved = test::ReadFile(Path("user/epson.prv"));
    EXPECT_THAT(saved, HasSubstr("#S04# Line: 100\r\n"));
    EXPECT_THAT(saved, HasSubstr("#I00# Leading: \r\n"));
    // One save covers both pages, so the change marks of both are cleared.
    EXPECT_FALSE(page.IsModified());
    EXPECT_FALSE(values.m_bModified);
}

TEST_F(PrinterPagesTest, AnInvalidSequenceIsShownAndNothingIsSaved)
{
    ScriptedPrtGeneral& page = Open("epson");
    auto* leading = Control<QLineEdit>(page, "1572");
    // The second blank makes the sequence invalid.
    leading->setText("1B  40");
    emit leading->textEdited("1B  40");
    Control<QPushButton>(page, "1569")->click();
    EXPECT_FALSE(fs::exists(dir.Path() / "user/epson.prv"));
    ASSERT_EQ(sink.Messages().size(), 1u);
    EXPECT_EQ(sink.Messages()[0].text, LoadResString(476));
    // The first blank of "1B  40" is at index 2, and three places further is index 5.
    EXPECT_EQ(leading->selectionStart(), 5) << "three places after the first blank";
    // The change is still unsaved, so the page must go on asking about it.
    EXPECT_TRUE(page.IsModified());
}

TEST_F(PrinterPagesTest, CheckAnnouncesValidSequences)
{
    ScriptedPrtGeneral& page = Open("epson");
    Control<QPushButton>(page, "1574")->click();
    ASSERT_EQ(sink.Messages().size(), 1u);
    EXPECT_THAT(sink.Messages()[0].text, HasSubstr(LoadResString(477)));
}

// The new file is a byte-for-byte copy of the default, not of the definition that was open.
TEST_F(PrinterPagesTest, NewMakesACopyOfTheDefaultAndShowsIt)
{
    ScriptedPrtGeneral& page = Open("epson");
    page.names = {"star"};
    Control<QPushButton>(page, "1464")->click();
    EXPECT_EQ(test::ReadFile(Path("user/star.prv")), kDefault);
    EXPECT_EQ(page.CurrentName(), "star");
    EXPECT_EQ(Control<QComboBox>(page, "1583")->currentText(), "star");
    // Follows from Printer: 0 in the default.
    EXPECT_EQ(values.m_values.noPrinter, 1);
    EXPECT_EQ(values.m_name, "star");
}

// epson.prv exists in the installed folder, and that is enough for the overwrite question. After
// No the page asks for a name again and receives "star", so it has asked twice.
TEST_F(PrinterPagesTest, NewAsksAgainAfterNoToTheOverwrite)
{
    ScriptedPrtGeneral& page = Open("epson");
    page.names = {"epson", "star"};
    sink.Answer(platform::MessageResult::No);
    Control<QPushButton>(page, "1464")->click();
    EXPECT_EQ(page.asked, 2);
    EXPECT_THAT(sink.Messages().at(0).text, HasSubstr("epson.prv"));
    EXPECT_TRUE(fs::exists(dir.Path() / "user/star.prv"));
    EXPECT_FALSE(fs::exists(dir.Path() / "user/epson.prv"));
}

// After Yes the file starts from the default again, so the rate drops from 19200 to 9600 and the
// leading sequence is empty. The copy in the user's folder now takes the place of the installed
// one of the same name.
TEST_F(PrinterPagesTest, NewWithAnExistingNameAndYesStartsItAnew)
{
    ScriptedPrtGeneral& page = Open("epson");
    page.names = {"epson"};
    sink.Answer(platform::MessageResult::Yes);
    Control<QPushButton>(page, "1464")->click();
    EXPECT_EQ(test::ReadFile(Path("user/epson.prv")), kDefault);
    EXPECT_EQ(values.m_values.baudRate, 9600);
    EXPECT_TRUE(Control<QLineEdit>(page, "1572")->text().isEmpty());
}

TEST_F(PrinterPagesTest, NewWithChangesAndYesSavesAndEnds)
{
    ScriptedPrtGeneral& page = Open("epson");
    // Just the signal is sent, which marks the page as changed; the field keeps its valid "1B 40",
    // so the save that follows can succeed.
    emit Control<QLineEdit>(page, "1572")->textEdited("1B");
    page.names = {"star"};
    sink.Answer(platform::MessageResult::Yes);
    Control<QPushButton>(page, "1464")->click();
    // Yes saves the open definition and ends the command, so the prepared name is never requested.
    EXPECT_EQ(page.asked, 0);
    EXPECT_TRUE(fs::exists(dir.Path() / "user/epson.prv"));
    EXPECT_FALSE(fs::exists(dir.Path() / "user/star.prv"));
}

TEST_F(PrinterPagesTest, AnotherSelectionWithChangesAndCancelStaysOnTheOldOne)
{
    ScriptedPrtGeneral& page = Open("epson");
    emit Control<QLineEdit>(page, "1572")->textEdited("1B");
    sink.Answer(platform::MessageResult::Cancel);
    auto* combo = Control<QComboBox>(page, "1583");
    // Changing the index makes the page ask at once, inside this call, so the answer had to be set
    // before. After Cancel the page puts the old selection back.
    combo->setCurrentIndex(combo->findText("default"));
    EXPECT_EQ(combo->currentText(), "epson");
    EXPECT_EQ(page.CurrentName(), "epson");
    EXPECT_TRUE(page.IsModified());
    // No drops the change and lets the selection through, without writing a file.
    sink.Answer(platform::MessageResult::No);
    combo->setCurrentIndex(combo->findText("default"));
    EXPECT_EQ(page.CurrentName(), "default");
    EXPECT_EQ(values.m_values.baudRate, 9600);
    EXPECT_FALSE(fs::exists(dir.Path() / "user/epson.prv"));
}

TEST_F(PrinterPagesTest, SaveAsTakesOnlyTheNameAndWritesIntoThePrinterFolder)
{
    ScriptedPrtGeneral& page = Open("epson");
    // The folder in the chosen path is ignored and not even created; the name keeps its capital
    // letter.
    page.names = {Path("elsewhere/Laser.prv")};
    Control<QPushButton>(page, "1586")->click();
    EXPECT_FALSE(fs::exists(dir.Path() / "elsewhere"));
    EXPECT_THAT(test::ReadFile(Path("user/Laser.prv")), HasSubstr("#S01# Baud: 19200\r\n"));
    EXPECT_EQ(page.CurrentName(), "Laser");
    EXPECT_EQ(Control<QComboBox>(page, "1583")->currentText(), "Laser");
    // This name is refused with a message. It is the single message of the test, so the successful
    // save before it showed none.
    page.names = {"much_too_long"};
    Control<QPushButton>(page, "1586")->click();
    EXPECT_FALSE(fs::exists(dir.Path() / "user/much_too_long.prv"));
    EXPECT_EQ(sink.Messages().size(), 1u);
}

// Passes on the name alone; the definition itself is not copied or saved.
TEST_F(PrinterPagesTest, UseHandsTheCurrentNameToTheProject)
{
    ScriptedPrtGeneral& page = Open("epson");
    Control<QPushButton>(page, "1501")->click();
    EXPECT_EQ(used, std::vector<std::string>{"epson"});
    EXPECT_FALSE(fs::exists(dir.Path() / "user/epson.prv"));
}

TEST_F(PrinterPagesTest, OkWithChangesAsksAndCancelKeepsTheSheet)
{
    ScriptedPrtGeneral& page = Open("epson");
    // Without changes there is no question, so no answer is prepared for this call.
    EXPECT_TRUE(page.OnApply());
    emit Control<QLineEdit>(page, "1572")->textEdited("1B");
    sink.Answer(platform::MessageResult::Cancel);
    EXPECT_FALSE(page.OnApply());
    // No lets the sheet close but keeps the change mark: the next call asks again, and Yes then
    // writes the file.
    sink.Answer(platform::MessageResult::No);
    EXPECT_TRUE(page.OnApply());
    EXPECT_FALSE(fs::exists(dir.Path() / "user/epson.prv"));
    sink.Answer(platform::MessageResult::Yes);
    EXPECT_TRUE(page.OnApply());
    EXPECT_TRUE(fs::exists(dir.Path() / "user/epson.prv"));
}

// OnKillActive returns false to hold the user on the page. A width of 256 is refused with text
// 490, while 40 is accepted.
TEST_F(PrinterPagesTest, TheValuesPageKeepsInvalidWidthsFromBeingLeft)
{
    Open("epson");
    values.OnSetActive();
    auto* line = Control<QLineEdit>(values, "1577");
    line->setText("256");
    emit line->textEdited("256");
    EXPECT_FALSE(values.OnKillActive());
    EXPECT_EQ(Texts(), std::vector<std::string>{LoadResString(490)});
    line->setText("40");
    emit line->textEdited("40");
    EXPECT_TRUE(values.OnKillActive()) << "two lines: 40 >= 40 and 20 + 10 <= 40";
    // The widths stay as they were, but with this box switched they no longer pass, and a
    // different message says so.
    Control<QCheckBox>(values, "1587")->click();
    // Removes the first message, so the comparison below sees just the new one.
    sink.Clear();
    EXPECT_FALSE(values.OnKillActive());
    EXPECT_EQ(Texts(), std::vector<std::string>{LoadResString(399)});
}

// The click takes effect in the values at once, marks the page as changed and disables the
// controls that describe a printer.
TEST_F(PrinterPagesTest, NoPrinterSwitchesTheValuesOff)
{
    Open("epson");
    values.OnSetActive();
    Control<QCheckBox>(values, "1729")->click();
    EXPECT_EQ(values.m_values.noPrinter, 1);
    EXPECT_TRUE(values.m_bModified);
    for (const char* id : {"1587", "1588", "1589", "1575", "1577", "1594", "1576", "1593", "1574", "1590"})
        EXPECT_FALSE(values.findChild<QWidget*>(id)->isEnabled()) << id;
}

}  // namespace
