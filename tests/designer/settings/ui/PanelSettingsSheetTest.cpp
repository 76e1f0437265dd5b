/*
 * Opens the panel settings sheet through the frame's command, works on its eight pages by index
 * and compares the project, the messages and the printed report afterwards. RunSheet runs a test's
 * action while the sheet is modal, and PickColor does the same one level deeper for a colour
 * popup. Page changes can reach the project while the sheet is still open, so tests clear the
 * modified flag just before opening it. The button places differ from their names here: Ok opens
 * the page setup, Cancel prints, and Apply closes the sheet. SaveAndReopen then shows what really
 * got into the file.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabBar>
#include <QTest>
#include <QTimer>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "ExamplePressFrame.h"
#include "SheetDriving.h"
#include "designer/app/FrameCommands.h"
#include "designer/app/ui/FilterEdit.h"
#include "designer/app/ui/InfoSheet.h"
#include "designer/app/ui/PaletteColorButton.h"
#include "designer/app/ui/PaletteColorPopup.h"
#include "designer/model/LanguageData.h"
#include "designer/model/MaskData.h"
#include "designer/model/OneLanguage.h"
#include "designer/model/ProjectData.h"
#include "designer/model/ReportPrinterTestSupport.h"
#include "designer/settings/ui/ErrorPage.h"
#include "designer/settings/ui/KeyboardPage.h"
#include "designer/settings/ui/PrjCompSetPage.h"
#include "designer/settings/ui/PrjEnhancedSet.h"
#include "designer/settings/ui/PrjSysMsgPage.h"
#include "designer/settings/ui/ProjSetMasks.h"
#include "designer/settings/ui/PswNumberField.h"
#include "designer/settings/ui/SysColPage.h"
#include "designer/settings/ui/TouchPage.h"
#include "platform/MessageSink.h"

// The panel settings sheet of the designer on the example project, driven as the user
// drives it: every page's change reaches the saved project, opening and closing it without a
// change changes nothing, and what it refuses it refuses with its message and no change.

namespace {

using settingstest::WhenModal;
using settingstest::Type;
using settingstest::Choose;

namespace fs = std::filesystem;

// Clicks the colour button and picks that index in its popup.
void PickColor(CPaletteColorButton* button, int index)
{
    ASSERT_NE(button, nullptr);
    // The handler is registered before the click, because the click opens the popup and does not
    // return until it is closed.
    WhenModal([index](QWidget* window) {
        auto* popup = qobject_cast<CPaletteColorPopup*>(window);
        ASSERT_NE(popup, nullptr);
        popup->SetSelectedIndex(index);
        popup->accept();
    });
    button->click();
}

// Returns the page at that index as the expected type. A wrong type is recorded with EXPECT, since
// ASSERT cannot be used in a function that returns a value, and the result is then null.
template <typename Page>
Page* PageOf(CInfoSheet& sheet, int index)
{
    auto* page = qobject_cast<Page*>(sheet.GetPage(index));
    EXPECT_NE(page, nullptr) << "page " << index;
    return page;
}

class PanelSettingsSheetTest : public ExamplePressFrame {
protected:
    CProjectData& Project() { return m_app->GetProjectData(); }
    CProjInfo& Info() { return Project().m_projInfo; }
    // The sheet is rejected if the action leaves it open, also when a failed assertion ended the
    // action early; otherwise the command below would not return.
    void RunSheet(std::function<void(CInfoSheet&)> action)
    {
        bool ran = false;
        WhenModal([&](QWidget* window) {
            auto* sheet = qobject_cast<CInfoSheet*>(window);
            ASSERT_NE(sheet, nullptr);
            ran = true;
            action(*sheet);
            if (sheet->isVisible())
                sheet->reject();
        });
        Frame()->OnCommand(FrameCommand::PanelSettings);
        EXPECT_TRUE(ran);
    }
    // Finds the part anywhere in a message shown since the sink was last cleared. Tests that
    // expect silence or a new message clear the sink first.
    bool ShownContaining(const std::string& part) const
    {
        for (const std::string& text : m_sink.Texts())
            if (text.find(part) != std::string::npos)
                return true;
        return false;
    }
    // Takes the project through the file and back. Afterwards Info() and mask positions have to be
    // fetched again, as the values to check are the newly loaded ones. A failed assertion here
    // ends only this helper, not the test that called it.
    void SaveAndReopen()
    {
        Frame()->OnCommand(FrameCommand::ProjectSave);
        ASSERT_FALSE(m_app->IsProjectModified()) << ::testing::PrintToString(m_sink.Texts());
        Frame()->OnCommand(FrameCommand::ProjectClose);
        ASSERT_FALSE(m_app->IsProjectOpen());
        OpenPress();
    }
    // Gives the position in the project's mask list, not the mask's number, and -1 if there is
    // none. Callers check for that before using it as an index.
    int MaskIndex(const std::string& name)
    {
        for (size_t i = 0; i < Project().m_masks.size(); ++i)
            if (Project().m_masks[i]->m_fileName == name)
                return static_cast<int>(i);
        return -1;
    }

    test::PdfReportDialogs m_pdf{m_dir.Path()};
};

TEST_F(PanelSettingsSheetTest, TheCommandIsEnabledWithAProjectAndTheSheetHasItsEightPages)
{
    Frame()->UpdateCommands();
    EXPECT_TRUE(Frame()->Action(FrameCommand::PanelSettings)->isEnabled());
    RunSheet([](CInfoSheet& sheet) {
        ASSERT_EQ(sheet.GetPageCount(), 8);
        EXPECT_EQ(sheet.windowTitle(), QStringLiteral("Panel Settings"));
        PageOf<CErrorPage>(sheet, 0);
        PageOf<CTouchPage>(sheet, 1);
        PageOf<CKeyboardPage>(sheet, 2);
        PageOf<CSysColPage>(sheet, 3);
        PageOf<CProjSetMasks>(sheet, 4);
        PageOf<CPrjCompSetPage>(sheet, 5);
        PageOf<CPrjEnhancedSet>(sheet, 6);
        PageOf<CPrjSysMsgPage>(sheet, 7);
        EXPECT_TRUE(sheet.GetButton(CMyPropSheet::Place::Help)->isVisible());
        EXPECT_EQ(sheet.HelpContext(), 0x20000u + 33159u);
        // Every tab shows without scrolling.
        QApplication::processEvents();
        auto* tabs = sheet.findChild<QTabBar*>();
        ASSERT_NE(tabs, nullptr);
        // Tab 7 is the last of the eight. If its right edge lies within the bar, the ones before
        // it fit too.
        EXPECT_LE(tabs->tabRect(7).right(), tabs->width()) << "the last tab is cut";
    });
    Frame()->OnCommand(FrameCommand::ProjectClose);
    Frame()->UpdateCommands();
    EXPECT_FALSE(Frame()->Action(FrameCommand::PanelSettings)->isEnabled());
}

TEST_F(PanelSettingsSheetTest, OpeningEveryPageAndClosingWithoutAChangeChangesNothing)
{
    // Values no page can show stay as stored: a keyboard size the font lacks, a touch value
    // beyond the range, a compile word beyond the list, messages above 98, an unknown tag.
    Info().m_keyboardFontSize = 13;
    Info().m_touchValue1 = 140;
    Info().m_compileOption = 5;
    Info().m_systemMessageTag = "NoSuchTag";
    Info().m_systemMessageSet[15] = 0x80;
    // This has to be a copy: Info() returns a reference, and a second reference would only compare
    // the project with itself.
    const CProjInfo before = Info();
    const int32_t languageOptions = m_app->m_languages.m_options;
    // The values above were written straight into the project, so the flag is cleared here and can
    // only be set again by the sheet.
    m_app->SetProjectModified(false);
    RunSheet([](CInfoSheet& sheet) {
        // Each page is made active in turn, so that it loads its values and gives them back when
        // left. A page that wrote back what it displays in place of an odd stored value would show
        // up below.
        for (int page = 0; page < sheet.GetPageCount(); ++page) {
            sheet.SetActivePage(page);
            ASSERT_EQ(sheet.GetActiveIndex(), page);
        }
        // The button in the Apply place closes the sheet.
        sheet.PressButton(CMyPropSheet::Place::Apply);
        EXPECT_FALSE(sheet.isVisible());
    });
    EXPECT_TRUE(ShownContaining("NoSuchTag")) << "the unknown tag is reported";
    EXPECT_FALSE(m_app->IsProjectModified());
    const CProjInfo& after = Info();
    EXPECT_EQ(after.m_keyboardFontSize, 13);
    EXPECT_EQ(after.m_keyboardFont, before.m_keyboardFont);
    EXPECT_EQ(after.m_touchValue1, 140);
    EXPECT_EQ(after.m_touchValue2, before.m_touchValue2);
    EXPECT_EQ(after.m_touchChoice, before.m_touchChoice);
    EXPECT_EQ(after.m_compileOption, 5);
    EXPECT_EQ(after.m_systemMessageTag, "NoSuchTag");
    EXPECT_EQ(after.m_systemMessageSet, before.m_systemMessageSet);
    EXPECT_EQ(after.m_startMask, before.m_startMask);
    EXPECT_EQ(after.m_errorFlags, before.m_errorFlags);
    EXPECT_EQ(after.m_keyboardColors, before.m_keyboardColors);
    EXPECT_EQ(after.m_systemColors, before.m_systemColors);
    EXPECT_EQ(m_app->m_languages.m_options, languageOptions);
}

TEST_F(PanelSettingsSheetTest, EveryPageEditedIsPrintedSavedAndReadBack)
{
    const int alarms = MaskIndex("alarms.msk");
    ASSERT_GE(alarms, 0);
    int keyboardSize = -1;
    m_app->SetProjectModified(false);
    RunSheet([&](CInfoSheet& sheet) {
        auto* error = PageOf<CErrorPage>(sheet, 0);
        // The colours picked in this test are 41, 42, 43 and 44, each used once, so two mixed-up
        // fields would be noticed after reading back.
        PickColor(error->ColorButton(1216), 41);
        PickColor(error->ColorButton(1154), 42);
        EXPECT_TRUE(m_app->IsProjectModified()) << "a picked colour changes the project at once";
        error->Radio(1)->click();

        sheet.SetActivePage(1);
        auto* touch = PageOf<CTouchPage>(sheet, 1);
        // The third digit would take the value out of range and is dropped as it is typed, which
        // leaves 15. The report prints that as 1.5 s, so the unit is a tenth of a second.
        Type(touch->ValueA(), QStringLiteral("150"));
        EXPECT_EQ(touch->ValueA()->text(), QStringLiteral("15")) << "out of range: the last digit is dropped";
        Type(touch->ValueB(), QStringLiteral("7"));
        if (touch->Choice()->isEnabled())
            Choose(touch->Choice(), 2);

        sheet.SetActivePage(2);
        auto* keyboard = PageOf<CKeyboardPage>(sheet, 2);
        ASSERT_GT(keyboard->SizeCombo()->count(), 0);
        Choose(keyboard->SizeCombo(), 0);
        // The sizes on offer depend on the font, so the test takes the first one and remembers its
        // number for the comparison after reopening.
        keyboardSize = keyboard->SizeCombo()->itemText(0).toInt();
        PickColor(keyboard->ColorButton(1439), 43);

        sheet.SetActivePage(3);
        PickColor(PageOf<CSysColPage>(sheet, 3)->ColorButton(1512), 44);

        sheet.SetActivePage(4);
        auto* masks = PageOf<CProjSetMasks>(sheet, 4);
        // The rows follow the project's mask list, so the position found by name can be used as a
        // row.
        masks->MaskList()->setCurrentRow(alarms);
        EXPECT_EQ(masks->NameField()->text(), QStringLiteral("alarms.msk"));
        Type(masks->NumberField(), QStringLiteral("77"));
        ASSERT_TRUE(masks->SetButton()->isEnabled());
        // The typed number is taken over by this button, which goes off again once there is
        // nothing left to set. The row then ends in a tab and the new number.
        masks->SetButton()->click();
        EXPECT_FALSE(masks->SetButton()->isEnabled());
        EXPECT_TRUE(masks->MaskList()->item(alarms)->text().endsWith(QStringLiteral("\t77")));
        // The list is chosen by position but the project stores the mask's number, so 77 and not
        // the position is expected later.
        Choose(masks->StartMask(), alarms);

        sheet.SetActivePage(5);
        Choose(PageOf<CPrjCompSetPage>(sheet, 5)->Choice(), 0);
        EXPECT_EQ(Info().m_compileOption, 0);

        sheet.SetActivePage(6);
        auto* enhanced = PageOf<CPrjEnhancedSet>(sheet, 6);
        // A click toggles the box, so it is clicked only when it is off; otherwise it would switch
        // the setting off.
        if (!enhanced->Switch()->isChecked())
            enhanced->Switch()->click();
        EXPECT_TRUE(enhanced->Switch()->isChecked());

        sheet.SetActivePage(7);
        auto* messages = PageOf<CPrjSysMsgPage>(sheet, 7);
        if (!messages->OutputCheck()->isChecked())
            messages->OutputCheck()->click();
        // The entry may carry more text after the tag, hence the search by its beginning. Only the
        // tag itself is stored, as the check after reopening shows.
        const int operatorTag = messages->TagCombo()->findText(QStringLiteral("LevelOperator"), Qt::MatchStartsWith);
        ASSERT_GE(operatorTag, 0);
        Choose(messages->TagCombo(), operatorTag);
        // Out of order, with an empty place and one number too high: 3, 7 and 98 are kept, the gap
        // is skipped and 99 is dropped.
        Type(messages->Numbers(), QStringLiteral("7,3,,98,99"));

        // Page setup and print act on the panel settings report from every page, and the
        // report shows what the active page holds.
        sheet.PressButton(CMyPropSheet::Place::Ok);
        EXPECT_EQ(m_pdf.pageSetups, 1);
        ASSERT_TRUE(m_pdf.seenLayout);
        EXPECT_EQ(m_pdf.seenLayout->orientation(), QPageLayout::Landscape);
        // Typed on the active page and not yet taken: the print takes it first.
        sheet.SetActivePage(1);
        Type(touch->ValueB(), QStringLiteral("8"));
        // The step makes 9 of the typed 8. The report must show 0.9 s, which proves that printing
        // takes the field's value before the page is left.
        touch->FieldB()->Spin()->stepUp();
        EXPECT_EQ(touch->ValueB()->text(), QStringLiteral("9"));
        sheet.PressButton(CMyPropSheet::Place::Cancel);
        // Cancel printed and left the sheet open, so it still has to be closed from the Apply
        // place.
        sheet.PressButton(CMyPropSheet::Place::Apply);
        EXPECT_FALSE(sheet.isVisible());
    });
    EXPECT_TRUE(m_app->IsProjectModified());
    ASSERT_EQ(m_pdf.Files().size(), 1u);
    const std::string report = test::PdfText(m_pdf.LastFile());
    for (const char* part : {"Panel Settings", "Error display", "1.5 s", "0.9 s", "77:", "alarms.msk", "Start mask"})
        EXPECT_NE(report.find(part), std::string::npos) << part << "\n" << report;

    SaveAndReopen();
    const CProjInfo& info = Info();
    EXPECT_EQ(info.m_errorColor1, 41);
    EXPECT_EQ(info.m_errorBackColor, 42);
    EXPECT_EQ(info.m_errorFlags & 1, 1);
    EXPECT_EQ(info.m_touchValue1, 15);
    EXPECT_EQ(info.m_touchValue2, 9);
    EXPECT_EQ(info.m_keyboardFontSize, keyboardSize);
    EXPECT_EQ(info.m_keyboardColors[2], 43);
    EXPECT_EQ(info.m_systemColors[5], 44);
    // The position is looked up again because the mask list has been loaded anew.
    const int reopenedAlarms = MaskIndex("alarms.msk");
    ASSERT_GE(reopenedAlarms, 0);
    EXPECT_EQ(Project().m_masks[static_cast<size_t>(reopenedAlarms)]->m_maskId, 77);
    EXPECT_EQ(info.m_startMask, 77);
    EXPECT_EQ(info.m_compileOption, 0);
    EXPECT_TRUE((m_app->m_languages.m_options & CLanguageData::kEnhancedSettings) != 0);
    EXPECT_EQ(info.m_systemMessageTag, "LevelOperator");
    // Goes through 0 to 98, so a message set by mistake fails just like one that is missing.
    for (int number = 0; number < 99; ++number)
        EXPECT_EQ(info.HasSystemMessage(number), number == 3 || number == 7 || number == 98) << number;

    // The reopened page shows the messages as stored.
    RunSheet([](CInfoSheet& sheet) {
        sheet.SetActivePage(7);
        auto* messages = PageOf<CPrjSysMsgPage>(sheet, 7);
        // The text is rebuilt from the stored set and therefore comes out sorted and without the
        // gap.
        EXPECT_EQ(messages->Numbers()->text(), QStringLiteral("3,7,98"));
        EXPECT_TRUE(messages->OutputCheck()->isChecked());
        // Output off empties the tag and every message.
        messages->OutputCheck()->click();
        sheet.PressButton(CMyPropSheet::Place::Apply);
    });
    EXPECT_EQ(Info().m_systemMessageTag, "");
    EXPECT_EQ(Info().m_systemMessageSet, (std::array<uint8_t, 16>{}));
}

TEST_F(PanelSettingsSheetTest, ANumberAnotherMaskHasOrOneOutOfRangeIsRefusedAndTheOldNumberStays)
{
    const int start = MaskIndex("start.msk");
    const int alarms = MaskIndex("alarms.msk");
    ASSERT_GE(start, 0);
    ASSERT_GE(alarms, 0);
    // Both numbers are noted before the sheet opens, as they have to be the same at the end.
    const int startNumber = Project().m_masks[static_cast<size_t>(start)]->m_maskId;
    const int alarmsNumber = Project().m_masks[static_cast<size_t>(alarms)]->m_maskId;
    m_app->SetProjectModified(false);
    RunSheet([&](CInfoSheet& sheet) {
        sheet.SetActivePage(4);
        auto* masks = PageOf<CProjSetMasks>(sheet, 4);
        masks->MaskList()->setCurrentRow(alarms);
        Type(masks->NumberField(), QString::number(startNumber));
        masks->SetButton()->click();
        EXPECT_TRUE(ShownContaining("The mask 'start.msk' already has this number."));
        // After a refusal the field goes back to the mask's own number, so the rejected one cannot
        // be set by a second click.
        EXPECT_EQ(masks->NumberField()->text(), QString::number(alarmsNumber));

        m_sink.Clear();
        // There are two limits. 65001 lies above the highest number allowed but within 16 bits and
        // is dropped without a word, while 70000 exceeds 65535 and brings the range message.
        Type(masks->NumberField(), QStringLiteral("65001"));
        masks->SetButton()->click();
        EXPECT_TRUE(m_sink.Texts().empty()) << "above 65000 the old number stays without a message";
        EXPECT_EQ(masks->NumberField()->text(), QString::number(alarmsNumber));

        Type(masks->NumberField(), QStringLiteral("70000"));
        masks->SetButton()->click();
        EXPECT_TRUE(ShownContaining("between 0 and 65535"));

        // Its own number again is no conflict.
        m_sink.Clear();
        Type(masks->NumberField(), QString::number(alarmsNumber));
        masks->SetButton()->click();
        EXPECT_TRUE(m_sink.Texts().empty());

        // Escape in the number field moves the focus and leaves the sheet open.
        masks->NumberField()->setFocus();
        // Escape would normally reject a dialog. The sheet must still be visible, or the edits on
        // it would be lost with one key.
        QTest::keyClick(masks->NumberField(), Qt::Key_Escape);
        EXPECT_TRUE(sheet.isVisible());
        sheet.PressButton(CMyPropSheet::Place::Apply);
    });
    EXPECT_EQ(Project().m_masks[static_cast<size_t>(alarms)]->m_maskId, alarmsNumber);
    EXPECT_EQ(Project().m_masks[static_cast<size_t>(start)]->m_maskId, startNumber);
    EXPECT_FALSE(m_app->IsProjectModified());
}

TEST_F(PanelSettingsSheetTest, AStartMaskNoMaskHasIsReportedAndKeptUntilTheUserChoosesOne)
{
    // No mask has the number 999, so the start list has nothing to select and the page can only
    // mention the number in its note.
    Info().m_startMask = 999;
    m_app->SetProjectModified(false);
    RunSheet([](CInfoSheet& sheet) {
        sheet.SetActivePage(4);
        auto* masks = PageOf<CProjSetMasks>(sheet, 4);
        EXPECT_EQ(masks->StartMask()->currentIndex(), -1);
        EXPECT_EQ(masks->NumberField()->text(), QStringLiteral("-1"));
        EXPECT_FALSE(masks->OrphanNote()->isHidden());
        EXPECT_TRUE(masks->OrphanNote()->text().contains(QStringLiteral("999")));
        // Leaving the page makes it hand back its values. The empty selection must not overwrite
        // the stored 999.
        sheet.SetActivePage(0);
        sheet.PressButton(CMyPropSheet::Place::Apply);
    });
    EXPECT_EQ(Info().m_startMask, 999);
    EXPECT_FALSE(m_app->IsProjectModified());
}

TEST_F(PanelSettingsSheetTest, SwitchingTheEnhancedSettingsOffClearsEveryLanguagesChoice)
{
    m_app->m_languages.m_options |= CLanguageData::kEnhancedSettings;
    ASSERT_GT(m_app->m_languages.m_languages.size(), 4u);
    // A single language gets the flag, so the loop at the end has something to find if clearing is
    // left out. The size check before it keeps index 4 valid.
    m_app->m_languages.m_languages[4]->m_flags |= 1;
    m_app->SetProjectModified(false);
    RunSheet([](CInfoSheet& sheet) {
        sheet.SetActivePage(6);
        auto* enhanced = PageOf<CPrjEnhancedSet>(sheet, 6);
        ASSERT_TRUE(enhanced->Switch()->isChecked());
        // Switching off has to clear the project's option bit and bit 0 in each language's flags;
        // otherwise a language would keep a choice that the project no longer offers.
        enhanced->Switch()->click();
        sheet.PressButton(CMyPropSheet::Place::Apply);
    });
    EXPECT_EQ(m_app->m_languages.m_options & CLanguageData::kEnhancedSettings, 0);
    for (const auto& language : m_app->m_languages.m_languages)
        EXPECT_EQ(language->m_flags & 1, 0) << language->m_name;
    EXPECT_TRUE(m_app->IsProjectModified());
}

}  // namespace
