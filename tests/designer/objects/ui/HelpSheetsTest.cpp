/*
 * Checks the property sheets of the help button and the help window against the records they edit.
 * Both objects stand in the one mask of the fixture. An edit helper builds a sheet, gives it the
 * mask number and runs it modally, while a step queued beforehand works the controls and ends the
 * run with OK or Cancel. The tests then read the records again: OK has to store what was changed,
 * Cancel has to leave the record as it was. After an OK that changed something, the whole mask is
 * compiled and may not log an error.
 */
#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>

#include "StateSheetSupport.h"
#include "designer/model/VfHelpBtn.h"
#include "designer/model/VfHelpWnd.h"
#include "designer/objects/ui/HelpBtnDlg.h"
#include "designer/objects/ui/HelpButtonPage.h"
#include "designer/objects/ui/HelpTextPage.h"
#include "designer/objects/ui/HelpWndDlg.h"
#include "designer/objects/ui/HelpWndPage.h"
#include "designer/tags/ui/TextSelectPage.h"

namespace {

using sheet_fixture::SheetFixture;

class HelpSheetsTest : public SheetFixture {
protected:
    // The base fixture has set up the document by the time these initialisers run. The button
    // covers x 10 to 110 and the window x 200 to 300, so the two do not overlap.
    HelpSheetsTest() : button(AddObject(ObjectKind::HelpButton)), window(AddObject(ObjectKind::HelpWindow, 200, -200))
    {
        // The states of new objects show text 0, which the compile looks up.
        project.m_textLists[0].push_back(std::make_unique<COneText>("Start", 0, 0));
    }

    CVfHelpBtn& ButtonRecord() { return *button->PropertiesAs<CVfHelpBtn>(); }
    CVfHelpWnd& WindowRecord() { return *window->PropertiesAs<CVfHelpWnd>(); }

    // The sheet is created inside the run callable and lives just as long as the modal run. The
    // result is that of EditObject, which the tests compare with the QDialog codes.
    int EditButton(const std::function<void(CHelpBtnDlg&)>& step)
    {
        return RunWith(
            [this] {
                CHelpBtnDlg sheet;
                sheet.SetMaskNumber(maskNumber);
                return sheet.EditObject(ButtonRecord());
            },
            [step](CMyPropSheet& sheet) { step(dynamic_cast<CHelpBtnDlg&>(sheet)); });
    }
    int EditWindow(const std::function<void(CHelpWndDlg&)>& step)
    {
        return RunWith(
            [this] {
                CHelpWndDlg sheet;
                sheet.SetMaskNumber(maskNumber);
                return sheet.EditObject(WindowRecord());
            },
            [step](CMyPropSheet& sheet) { step(dynamic_cast<CHelpWndDlg&>(sheet)); });
    }

    CDrawObj* button;
    CDrawObj* window;
};

TEST_F(HelpSheetsTest, HelpButtonOkWritesTheChangesAndNoHelpTextStoresZero)
{
    ButtonRecord().m_helpText = 5;
    const int result = EditButton([](CHelpBtnDlg& sheet) {
        // Button, help text and condition pages, then the state page of the display mode.
        ASSERT_EQ(sheet.GetPageCount(), 4);
        EXPECT_EQ(sheet.GetPage(1), &sheet.HelpText());
        EXPECT_EQ(sheet.GetPage(3), &sheet.TextPage());
        CHelpButtonPage& general = sheet.General();
        // The ids of the group match the stored style: button 1 ends up as m_headStyle 1.
        general.FrameGroup()->button(1)->click();
        general.DoubleBox()->click();
        // QComboBox emits activated for a choice by the user, not for setCurrentIndex, so the test
        // emits it itself. The switch to mode 1 takes the state page away and the count falls from
        // 4 to 3.
        general.DisplayModeCombo()->setCurrentIndex(1);
        emit general.DisplayModeCombo()->activated(1);
        EXPECT_EQ(sheet.GetPageCount(), 3);
        // The help text page has to be shown before its button counts: a page that was not shown
        // leaves its value alone, as the next test checks.
        sheet.SetActivePage(1);
        sheet.HelpText().NoTextButton()->click();
        PressOk(sheet);
    });
    EXPECT_EQ(result, QDialog::Accepted);
    EXPECT_EQ(ButtonRecord().m_helpText, 0);
    EXPECT_EQ(ButtonRecord().m_headStyle, 1);
    EXPECT_EQ(ButtonRecord().m_frameSwitchB, 1);
    EXPECT_EQ(ButtonRecord().m_displayMode, 1);
    EXPECT_EQ(ButtonRecord().m_states.size(), 1u);
    // A named object, so that it lives until the compile below is done.
    const sheet_fixture::CompileLanguage language;
    // The help button needs the help window of its mask, so both compile together.
    EXPECT_EQ(CompileErrors(doc), std::vector<std::string>{});
}

TEST_F(HelpSheetsTest, HelpButtonKeepsItsHelpTextWhenTheTextPageWasNotShown)
{
    ButtonRecord().m_helpText = 5;
    // The help text page stays unvisited here, so OK has to leave the stored 5 in place.
    EditButton([](CHelpBtnDlg& sheet) { PressOk(sheet); });
    EXPECT_EQ(ButtonRecord().m_helpText, 5);
}

TEST_F(HelpSheetsTest, HelpButtonCancelChangesNothing)
{
    ButtonRecord().m_helpText = 5;
    EditButton([](CHelpBtnDlg& sheet) {
        sheet.General().FrameGroup()->button(2)->click();
        sheet.SetActivePage(1);
        sheet.HelpText().NoTextButton()->click();
        PressCancel(sheet);
    });
    EXPECT_EQ(ButtonRecord().m_helpText, 5);
    EXPECT_EQ(ButtonRecord().m_headStyle, 0);
    EXPECT_EQ(ButtonRecord().m_states.size(), 1u);
}

TEST_F(HelpSheetsTest, HelpWindowOkWritesTheFrameAndCompiles)
{
    // Style 3 has no radio of its own. Clicking button 1 replaces it, so the record goes from 3 to
    // 1.
    WindowRecord().m_headStyle = 3;
    const int result = EditWindow([](CHelpWndDlg& sheet) {
        // A stored sunken frame reads as the first radio.
        EXPECT_TRUE(sheet.General().FrameGroup()->button(0)->isChecked());
        sheet.General().FrameGroup()->button(1)->click();
        PressOk(sheet);
    });
    EXPECT_EQ(result, QDialog::Accepted);
    EXPECT_EQ(WindowRecord().m_headStyle, 1);
    EXPECT_EQ(WindowRecord().m_states.size(), 1u);
    const sheet_fixture::CompileLanguage language;
    EXPECT_EQ(CompileErrors(doc), std::vector<std::string>{});
}

TEST_F(HelpSheetsTest, HelpWindowCancelChangesNothing)
{
    // Read before the run, so the test does not depend on which font a new state starts with.
    const int font = WindowRecord().m_states.front()->m_font;
    EditWindow([](CHelpWndDlg& sheet) {
        sheet.General().FrameGroup()->button(2)->click();
        // Changes the state behind the page directly, without a control. After Cancel the record
        // has to show its old font again.
        sheet.General().State()->m_font = 4;
        PressCancel(sheet);
    });
    EXPECT_EQ(WindowRecord().m_headStyle, 0);
    EXPECT_EQ(WindowRecord().m_states.front()->m_font, font);
}

}  // namespace
