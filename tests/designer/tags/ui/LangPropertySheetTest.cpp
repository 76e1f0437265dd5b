/*
 * Drives the language sheet, its pages and the single-language settings dialog through their
 * widgets and handlers, then checks the language table they work on. The tests prepare m_languages
 * first, then build a sheet from Context() and act on it; the settings dialog gets its entry
 * directly. Edits go straight into the shared table, so the expectations read m_languages and not
 * a result of the sheet. Qt combo boxes emit activated for user choices alone, so tests that rely
 * on it emit it by hand.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTimer>
#include <QTreeWidget>
#include <fstream>

#include "designer/tags/ui/LangFontPage.h"
#include "designer/tags/ui/LangPropertySheet.h"
#include "designer/tags/ui/LanguagePage.h"
#include "designer/tags/ui/LanguageSettingsDlg.h"
#include "designer/tags/ui/TabbedRows.h"
#include "TextEditorsFixture.h"

namespace {

using namespace texteditors;

class LangPropertySheetTest : public TextEditorsTest {
protected:
    void ShowSheet(CLangPropertySheet& sheet)
    {
        // show() returns at once, unlike exec(), so the test keeps control; processing the events
        // lets pending show and layout work run before the widgets are read.
        sheet.show();
        QApplication::processEvents();
    }
};

TEST_F(LangPropertySheetTest, StandardSettingsShowTextModeEverywhereAndOnePage)
{
    CLangPropertySheet sheet(nullptr, Context());
    ShowSheet(sheet);
    CLanguagePage* page = sheet.LanguagePage();
    ASSERT_EQ(page->LanguageList()->topLevelItemCount(), 100);
    EXPECT_EQ(page->LanguageList()->topLevelItem(7)->text(0), QStringLiteral("g07:"));
    EXPECT_EQ(page->LanguageList()->topLevelItem(7)->text(1), QStringLiteral("Language 7"));
    EXPECT_EQ(page->LanguageList()->topLevelItem(7)->text(2), QString::fromStdString(LoadResString(836)));
    // isVisibleTo tells whether the header itself is hidden, whatever the state of the page's own
    // window.
    EXPECT_FALSE(page->FontHeader()->isVisibleTo(page));
    EXPECT_EQ(sheet.GetPageCount(), 1);
    EXPECT_EQ(page->ModeText()->text(), QString::fromStdString(LoadResString(852)));
}

TEST_F(LangPropertySheetTest, ResetAllNamesEveryLanguageAndKeepsItsSlots)
{
    m_languages.m_languages[7]->m_name = "Seven";
    m_languages.m_languages[7]->m_flags = 1;
    m_languages.m_languages[7]->m_fontSize = 20;
    CLangPropertySheet sheet(nullptr, Context());
    ShowSheet(sheet);
    sheet.LanguagePage()->OnResetAll();
    const COneLanguage& seven = *m_languages.m_languages[7];
    EXPECT_EQ(seven.m_name, FormatResString(1600, {7}));
    EXPECT_EQ(seven.m_flags, 0);
    EXPECT_EQ(seven.m_fontSlot, 0);
    EXPECT_EQ(seven.m_fontSize, 12);
    // The slot list survives the reset, while the chosen slot and size return to 0 and 12.
    EXPECT_EQ(seven.m_fontNumbers, (std::vector<uint16_t>{10, 20, 10}));
    EXPECT_TRUE(m_model.IsProjectModified());
}

TEST_F(LangPropertySheetTest, TheChosenLanguageIsEditedAtOnceEvenWhenTheSheetIsClosed)
{
    // The extensions decide which languages the combo offers: g00 and G03 give 0 and 3 in either
    // letter case, hence the two entries.
    for (const char* name : {"Press.g00", "PRESS.G03"})
        std::ofstream(m_dir.Path() / name) << "x";
    m_languages.m_languages[3]->m_name = "Ellinika";
    CLangPropertySheet sheet(nullptr, Context());
    ShowSheet(sheet);
    QComboBox* current = sheet.LanguagePage()->CurrentCombo();
    ASSERT_EQ(current->count(), 2);
    EXPECT_EQ(current->itemText(1), QStringLiteral("03:    Ellinika"));
    EXPECT_EQ(current->currentIndex(), 0);
    current->setCurrentIndex(1);
    emit current->activated(1);
    sheet.reject();
    // The language number is kept, not the combo index: index 1 stands for language 3, and
    // rejecting the sheet does not undo it.
    EXPECT_EQ(m_editLanguage, 3);
}

TEST_F(LangPropertySheetTest, TheSettingsDialogRefusesALongNameAndStoresGraphicMode)
{
    SetEnhanced(true);
    COneLanguage& entry = *m_languages.m_languages[2];
    CLanguageSettingsDlg dialog(entry, 2, true, m_languages, &m_funcs);
    EXPECT_FALSE(dialog.SlotCombo()->isEnabled());
    // 21 letters are refused: accept() reports one message, leaves the entry as it was and does
    // not finish the dialog, so result() stays 0.
    dialog.NameField()->setText(QStringLiteral("abcdefghijklmnopqrstu"));
    dialog.accept();
    EXPECT_EQ(entry.m_name, "Language 2");
    ASSERT_EQ(m_sink.Messages().size(), 1u);
    EXPECT_EQ(dialog.result(), 0);
    dialog.NameField()->setText(QString::fromUtf16(u"Français"));
    dialog.GraphicMode()->click();
    EXPECT_TRUE(dialog.SlotCombo()->isEnabled());
    dialog.SlotCombo()->setCurrentIndex(1);
    emit dialog.SlotCombo()->activated(1);
    // Slot 1 holds the font of sizes 14, 16, 18: 12 is compiled with its smallest size.
    EXPECT_EQ(dialog.SizeCombo()->currentText(), QStringLiteral("14"));
    dialog.accept();
    // The literal is split because the a after \xE7 would otherwise be read as another hex digit.
    EXPECT_EQ(entry.m_name, "Fran\xE7" "ais");
    EXPECT_EQ(entry.m_flags, 1);
    EXPECT_EQ(entry.m_fontSlot, 1);
    EXPECT_EQ(entry.m_fontSize, 14);
}

TEST_F(LangPropertySheetTest, EnhancedSettingsAddTheFontPageWhoseSlotsGoToEveryLanguage)
{
    SetEnhanced(true);
    m_languages.m_languages[5]->m_flags = 1;
    m_languages.m_languages[5]->m_fontSlot = 1;
    m_languages.m_languages[5]->m_fontSize = 16;
    CLangPropertySheet sheet(nullptr, Context());
    ShowSheet(sheet);
    EXPECT_EQ(sheet.LanguagePage()->LanguageList()->topLevelItem(5)->text(2), QStringLiteral("Courier 20: 16"));
    ASSERT_EQ(sheet.GetPageCount(), 2);
    auto* fonts = dynamic_cast<CLangFontPage*>(sheet.GetPage(1));
    ASSERT_NE(fonts, nullptr);
    EXPECT_EQ(fonts->SlotList(CLangFontPage::A)->topLevelItem(1)->text(1), QStringLiteral("Courier 20"));
    fonts->StepLanguage(CLangFontPage::A, 3);
    // The steps count from where the two sides start, languages 0 and 1: 0 + 3 = 3 and 1 + 7 = 8.
    fonts->StepLanguage(CLangFontPage::B, 7);
    EXPECT_EQ(fonts->Language(CLangFontPage::A), 3);
    EXPECT_EQ(fonts->Language(CLangFontPage::B), 8);
    fonts->FontCombo(CLangFontPage::A)->setCurrentIndex(0);
    fonts->FontCombo(CLangFontPage::B)->setCurrentIndex(1);
    // A new slot is appended to the whole table: language 8, chosen on side B, gets font 20, and
    // the other 99 get side A's font 10, language 3 included.
    fonts->OnAdd();
    for (int i = 0; i < 100; ++i)
        ASSERT_EQ(m_languages.m_languages[i]->m_fontNumbers.back(), i == 8 ? 20 : 10) << i;
    // Slot 0 is never deleted; the middle slot cannot be.
    SelectRowQuietly(fonts->SlotList(CLangFontPage::A), 1);
    fonts->OnSlotSelected(CLangFontPage::A);
    EXPECT_FALSE(fonts->DeleteButton()->isEnabled());
    // Row 3 is the slot just added, the last one, so it can be deleted and the lists shrink from
    // four to three.
    SelectRowQuietly(fonts->SlotList(CLangFontPage::A), 3);
    fonts->OnSlotSelected(CLangFontPage::A);
    EXPECT_TRUE(fonts->DeleteButton()->isEnabled());
    fonts->OnDelete();
    EXPECT_EQ(m_languages.m_languages[50]->m_fontNumbers.size(), 3u);

    // The table as changed is written as the default and reads back unchanged.
    const std::string path = (m_dir.Path() / "default" / "LANGUAGE.CFG").string();
    sheet.LanguagePage()->SetDefaultTablePath(path);
    sheet.LanguagePage()->OnSetAsDefault();
    // A separate object is loaded so that the values come from the file and not from the table in
    // memory.
    CLanguageData read;
    read.LoadLanguages(path);
    ASSERT_EQ(read.m_languages.size(), 100u);
    EXPECT_EQ(read.m_languages[5]->m_fontSize, 16);
    EXPECT_EQ(read.m_languages[8]->m_fontNumbers, m_languages.m_languages[8]->m_fontNumbers);
}

}  // namespace
