/*
 * Drives the text dialogs mostly through their widgets and checks the outcome in the fixture's
 * text lists, which the dialogs edit directly. Open() fills a dialog and returns, so a test can go
 * on step by step; EditTexts() runs it until it is closed, so the steps must be queued beforehand.
 * Byte strings are what is stored and the Shown constants are the same texts as Unicode. Some
 * tests save the project and read it again, to show that bytes and character sets survive the
 * file.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QPointer>
#include <QTimer>
#include <QToolButton>

#include "designer/model/TextExchange.h"
#include "designer/model/TextListOperations.h"
#include "designer/app/ui/TextRangeDlg.h"
#include "designer/tags/ui/ExportRangeDlg.h"
#include "designer/tags/ui/KeyBarFrame.h"
#include "designer/tags/ui/TextDefineDlg.h"
#include "designer/tags/ui/TextEditorsInstall.h"
#include "designer/tags/ui/TextListDlg.h"
#include "designer/tags/ui/TextRichEdit.h"
#include "platform/Charset.h"
#include "TextEditorsFixture.h"
#include "support/CaseNames.h"

namespace {

using namespace texteditors;

class TextDefineDlgTest : public TextEditorsTest {
protected:
    // The list's row of a number, -1 when not listed.
    int RowOf(CTextDefineDlg& dialog, int number)
    {
        int row = -1;
        dialog.List()->FindTextRow(number, nullptr, &row);
        return row;
    }
    // Makes the row of a text current without a real mouse click. The text must be listed: for a
    // hidden one RowOf() gives -1, topLevelItem() then gives null and no row becomes current.
    void ClickRow(CTextDefineDlg& dialog, int number)
    {
        dialog.List()->setCurrentItem(dialog.List()->topLevelItem(RowOf(dialog, number)));
    }
    // A Rich Text file of three texts numbered 21 to 23, one in each character set.
    std::string ExportedTexts(TextList& source)
    {
        source.push_back(std::make_unique<COneText>(kWestern, 21, 0));
        source.push_back(std::make_unique<COneText>(kCyrillic, 22, 1));
        source.push_back(std::make_unique<COneText>(kGreek, 23, 2));
        const std::string path = (m_dir.Path() / "texts.rtf").string();
        // The range 1 to 100 covers 21 to 23. This is an EXPECT because ASSERT macros need a
        // function that returns void.
        EXPECT_EQ(ExportTextList(path, 1, 100, source, nullptr), 1);
        return path;
    }
};

TEST_F(TextDefineDlgTest, TextsInThreeCharsetsAreShownEditedAndStoredUnchanged)
{
    // Needed for choosing a Greek set further down, since standard settings lock the character set
    // box.
    SetEnhanced(true);
    CTextDefineDlg dialog(nullptr, Context());
    int number = 2;
    dialog.Open(0, &number, nullptr);
    dialog.show();
    // The preselected Cyrillic text is shown in its set.
    EXPECT_EQ(dialog.Edit()->toPlainText(), kCyrillicShown);
    EXPECT_EQ(dialog.CharsetCombo()->currentIndex(), 1);
    EXPECT_EQ(dialog.List()->topLevelItem(RowOf(dialog, 3))->text(1), kGreekShown);
    EXPECT_EQ(dialog.List()->topLevelItem(RowOf(dialog, 1))->text(1), kWesternShown);
    // Apply stays disabled until the text has been edited.
    EXPECT_FALSE(dialog.ApplyButton()->isEnabled());

    // Apply a changed Cyrillic text.
    dialog.Edit()->setFocus();
    dialog.Edit()->selectAll();
    dialog.Edit()->insertPlainText(QString::fromUtf16(u"Насос"));
    EXPECT_TRUE(dialog.ApplyButton()->isEnabled());
    QTest::mouseClick(dialog.ApplyButton(), Qt::LeftButton);
    // The stored text is five bytes in code page 1251, one for each letter typed.
    EXPECT_EQ(FindTextByNumber(2, m_lists[0])->m_text, "\xCD\xE0\xF1\xEE\xF1");
    EXPECT_TRUE(m_model.IsProjectModified());

    // Add a Greek text from number 10 on.
    dialog.CharsetCombo()->setCurrentIndex(2);
    // setCurrentIndex() does not send activated(), which Qt keeps for a choice made by the user,
    // so the test sends it by hand.
    emit dialog.CharsetCombo()->activated(2);
    dialog.Edit()->selectAll();
    dialog.Edit()->insertPlainText(QString::fromUtf16(u"Ωμέγα"));
    // The number field gives the place where the search for a free number starts. Number 10 is
    // free, so the new text gets exactly that one.
    dialog.NumberField()->setValue(10);
    QTest::mouseClick(dialog.AddButton(), Qt::LeftButton);
    const COneText* added = FindTextByNumber(10, m_lists[0]);
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->m_text, "\xD9\xEC\xDD\xE3\xE1");
    EXPECT_EQ(added->m_charset, 2);
    EXPECT_EQ(dialog.List()->topLevelItem(RowOf(dialog, 10))->text(1), QString::fromUtf16(u"Ωμέγα"));
    dialog.accept();

    // From here on the checks look at texts read back from the saved project and no longer at the
    // lists in memory.
    const TextListSet read = SavedAndReloaded();
    EXPECT_EQ(FindTextByNumber(1, read[0])->m_text, kWestern);
    EXPECT_EQ(FindTextByNumber(2, read[0])->m_text, "\xCD\xE0\xF1\xEE\xF1");
    EXPECT_EQ(FindTextByNumber(2, read[0])->m_charset, 1);
    EXPECT_EQ(FindTextByNumber(3, read[0])->m_text, kGreek);
    EXPECT_EQ(FindTextByNumber(10, read[0])->m_charset, 2);
    EXPECT_EQ(FindTextByNumber(10, read[0])->m_text, "\xD9\xEC\xDD\xE3\xE1");
}

TEST_F(TextDefineDlgTest, OkGivesTheCurrentNumberAndCancelKeepsTheCallersNumberButNotTheAddedText)
{
    {
        CTextDefineDlg dialog(nullptr, Context());
        int number = 1;
        // The timer fires once EditTexts() runs its event loop. The steps must end by closing the
        // dialog, since the call returns only then.
        QTimer::singleShot(0, &dialog, [&dialog, this] {
            ClickRow(dialog, 3);
            dialog.accept();
        });
        EXPECT_EQ(dialog.EditTexts(0, &number, nullptr), QDialog::Accepted);
        // The caller's number follows the row that was current at OK, 3 instead of the 1 passed
        // in.
        EXPECT_EQ(number, 3);
    }
    CTextDefineDlg dialog(nullptr, Context());
    int number = 1;
    QTimer::singleShot(0, &dialog, [&dialog] {
        dialog.Edit()->selectAll();
        QTest::keyClicks(dialog.Edit(), QStringLiteral("new"));
        QTest::mouseClick(dialog.AddButton(), Qt::LeftButton);
        dialog.reject();
    });
    // Add writes into the list at once, so Cancel cannot take the new text back; it only leaves
    // the caller's number alone.
    EXPECT_EQ(dialog.EditTexts(0, &number, nullptr), QDialog::Rejected);
    EXPECT_EQ(number, 1);
    // Add starts at 1 (never at text 0) and takes the first free number.
    ASSERT_NE(FindTextByNumber(5, m_lists[0]), nullptr);
    EXPECT_EQ(FindTextByNumber(5, m_lists[0])->m_text, "new");
}

TEST_F(TextDefineDlgTest, AMissingNumberPreselectsTheSecondEntryAndStandardSettingsLockTheCharset)
{
    CTextDefineDlg dialog(nullptr, Context());
    // No text has this number, so the dialog falls back to the entry at index 1 of the list, which
    // is text 1.
    int number = 77;
    dialog.Open(0, &number, nullptr);
    EXPECT_EQ(dialog.CurrentRecord(), m_lists[0][1].get());
    EXPECT_EQ(dialog.Edit()->toPlainText(), kWesternShown);
    EXPECT_FALSE(dialog.CharsetCombo()->isEnabled());
    EXPECT_EQ(dialog.CharsetCombo()->currentIndex(), 0);
    // A selected Cyrillic text keeps its set when applied.
    ClickRow(dialog, 2);
    // The locked box does not force its set on existing texts: the charset follows the chosen
    // text.
    EXPECT_EQ(dialog.CurrentCharset(), 1);
    QTest::mouseClick(dialog.ApplyButton(), Qt::LeftButton);
    EXPECT_EQ(FindTextByNumber(2, m_lists[0])->m_charset, 1);
    EXPECT_EQ(FindTextByNumber(2, m_lists[0])->m_text, kCyrillic);
}

TEST_F(TextDefineDlgTest, ClearingAHiddenEmptyTextRemovesItsRowUntilEmptyTextsAreShown)
{
    CTextDefineDlg dialog(nullptr, Context());
    dialog.Open(0, nullptr, nullptr);
    // Texts 1 to 3 are listed; text 4 is empty and therefore hidden.
    ASSERT_EQ(dialog.List()->topLevelItemCount(), 3);
    ClickRow(dialog, 1);
    QTest::mouseClick(dialog.ClearButton(), Qt::LeftButton);
    EXPECT_EQ(FindTextByNumber(1, m_lists[0])->m_text, "");
    // Clear empties the text but keeps its record, and the row goes because empty texts are
    // hidden.
    EXPECT_EQ(RowOf(dialog, 1), -1);
    // The row that moved up is the current one.
    EXPECT_EQ(dialog.CurrentRecord(), FindTextByNumber(2, m_lists[0]));
    dialog.ShowEmptyBox()->click();
    // Now text 1, just cleared, and text 4 are listed too.
    EXPECT_EQ(dialog.List()->topLevelItemCount(), 4);
    EXPECT_EQ(dialog.List()->topLevelItem(RowOf(dialog, 1))->text(1), QString());
}

TEST_F(TextDefineDlgTest, NoFreeNumberAddsNothing)
{
    CTextDefineDlg dialog(nullptr, Context());
    dialog.Open(0, nullptr, nullptr);
    const size_t before = m_lists[0].size();
    // A search that starts at 65535 finds no free number, so Add must leave the list as it is and
    // report this once.
    dialog.NumberField()->setValue(65535);
    // Drops earlier messages, so that the count below is that of Add alone.
    m_sink.Clear();
    QTest::mouseClick(dialog.AddButton(), Qt::LeftButton);
    EXPECT_EQ(m_lists[0].size(), before);
    ASSERT_EQ(m_sink.Messages().size(), 1u);
    EXPECT_EQ(dialog.List()->topLevelItemCount(), 3);
}

TEST_F(TextDefineDlgTest, TheKeyboardBarTypesIntoTheEditInTheCurrentCharset)
{
    CTextDefineDlg dialog(nullptr, Context());
    int number = 2;
    dialog.Open(0, &number, nullptr);
    dialog.show();
    dialog.KeyboardBox()->click();
    CKeyBarFrame* bar = dialog.KeyBar();
    ASSERT_NE(bar, nullptr);
    // The Cyrillic text is current, so the bar starts with the upper half of the code page: button
    // i stands for code 128 + i.
    EXPECT_EQ(bar->Offset(), 128);
    EXPECT_TRUE(bar->SwitchButton()->isChecked());
    EXPECT_EQ(bar->CharButton(65)->size(), QSize(27, 26));
    EXPECT_EQ(bar->GlyphHeight(), 16);
    dialog.Edit()->moveCursor(QTextCursor::End);
    QTest::mouseClick(bar->CharButton(65), Qt::LeftButton);  // code 193, Cyrillic "Б"
    EXPECT_EQ(dialog.Edit()->toPlainText(), kCyrillicShown + QString::fromUtf16(u"Б"));
    // Switches to the lower half, where button 65 is code 65, the letter A.
    bar->OnCommand(2000);
    EXPECT_EQ(bar->Offset(), 0);
    const int renders = bar->RenderCount();
    bar->SetFont(bar->font(), 204, true);
    bar->SetFont(bar->font(), 204, true);
    // Two calls with the same font and character set may draw the buttons once at most; the
    // repeated call must not draw them again.
    EXPECT_LE(bar->RenderCount(), renders + 1);
    // Control codes never reach the text.
    for (int command : {1000, 1009, 1027, 1127})
        bar->OnCommand(command);
    QTest::mouseClick(bar->CharButton(65), Qt::LeftButton);  // "A"
    // The literal is split in two because a hex escape takes every hex digit that follows, and the
    // A would become part of it.
    EXPECT_EQ(dialog.Edit()->GetAllText(), kCyrillic + "\xC1" "A");
    bar->OnCommand(1008);
    // Unlike the four commands above, this one does change the text: it removes the last
    // character.
    EXPECT_EQ(dialog.Edit()->GetAllText(), kCyrillic + "\xC1");
    bar->move(40, 60);
    dialog.KeyboardBox()->click();
    EXPECT_EQ(dialog.KeyBar(), nullptr);
    dialog.KeyboardBox()->click();
    // The bar is fetched from the dialog again, as the earlier pointer belongs to the bar that was
    // closed.
    ASSERT_NE(dialog.KeyBar(), nullptr);
    EXPECT_EQ(dialog.KeyBar()->pos(), QPoint(40, 60));
    // The position is remembered, but the half is not: the new bar starts at 128 again although
    // the old one was left at 0.
    EXPECT_EQ(dialog.KeyBar()->Offset(), 128);
}

TEST_F(TextDefineDlgTest, ExportRangeStartsFromTheListAndRefusesABadRange)
{
    TextList empty;
    CExportRangeDlg dialog;
    std::vector<CExportRangeDlg::Sound> sounds;
    // Records the sounds in place of playing them, so a refusal can be seen as an entry in the
    // vector.
    dialog.SetSoundPlayer([&sounds](CExportRangeDlg::Sound sound) { sounds.push_back(sound); });
    const std::string path = (m_dir.Path() / "out.qvt").string();
    dialog.Setup("English", path, "qvt", empty);
    // An empty list gives a first number above the last one. OnExport() refuses such a range with
    // the error sound and creates no file.
    EXPECT_EQ(dialog.FirstField()->value(), 65535);
    EXPECT_EQ(dialog.LastField()->value(), 0);
    // The dialog is never shown, so isVisible() would be false in any case. isVisibleTo() tells
    // whether the label would appear along with its dialog.
    EXPECT_FALSE(dialog.ResultText()->isVisibleTo(&dialog));
    dialog.OnExport();
    EXPECT_EQ(sounds, std::vector<CExportRangeDlg::Sound>{CExportRangeDlg::Sound::Error});
    EXPECT_FALSE(std::filesystem::exists(path));

    TextList western;
    western.push_back(std::make_unique<COneText>(kWestern, 4, 0));
    western.push_back(std::make_unique<COneText>("two", 9, 0));
    // A second Setup() replaces the range with the lowest and highest number of the new list, 4
    // and 9.
    dialog.Setup("English", path, "qvt", western);
    EXPECT_EQ(dialog.FirstField()->value(), 4);
    EXPECT_EQ(dialog.LastField()->value(), 9);
    dialog.OnExport();
    EXPECT_TRUE(std::filesystem::exists(path));
    EXPECT_EQ(dialog.ResultText()->text(), QString::fromStdString(LoadResString(422)));
    // Still the one sound of the refused export; the successful one reports through the result
    // text alone.
    EXPECT_EQ(sounds.size(), 1u);
}

TEST_F(TextDefineDlgTest, ExportRangeHasOneButtonThatWritesAndAFieldThatShowsTheWholePath)
{
    TextList list;
    list.push_back(std::make_unique<COneText>("one", 1, 0));
    CExportRangeDlg dialog;
    dialog.SetSoundPlayer([](CExportRangeDlg::Sound) {});
    const std::string path = (m_dir.Path() / "out.qvt").string();
    dialog.Setup("English", path, "qvt", list);
    // Export and Close: no second button that looks as if it wrote.
    ASSERT_EQ(dialog.findChildren<QPushButton*>().size(), 2);
    EXPECT_TRUE(dialog.ExportButton()->isDefault());
    // Close comes first, while no file exists yet, so a file written by it would be noticed.
    dialog.CloseButton()->click();
    EXPECT_FALSE(std::filesystem::exists(path));
    dialog.ExportButton()->click();
    EXPECT_TRUE(std::filesystem::exists(path));
    const QString typical = QStringLiteral("/home/engineer/projects/Press/export/press_english.qvt");
    // Measured in the field's own font, so the check holds whatever font the machine uses.
    EXPECT_GE(dialog.FileField()->minimumWidth(), dialog.FileField()->fontMetrics().horizontalAdvance(typical));
}

TEST_F(TextDefineDlgTest, TextListDialogPicksAStandardTextOrNone)
{
    CTextListDlg dialog(nullptr, Context());
    dialog.m_nMode = 801;
    // Preselects text 3; after accept() the same member carries the result back to the caller.
    dialog.m_nNumber = 3;
    dialog.Open();
    EXPECT_EQ(dialog.windowTitle(), QString::fromStdString(LoadResString(324)));
    // Every standard text, empty ones too.
    EXPECT_EQ(dialog.List()->topLevelItemCount(), 4);
    EXPECT_EQ(dialog.SelectedNumber(), 3);
    dialog.OnNoText();
    dialog.accept();
    // OnNoText() overrides the selected text 3, and 0 is the number that means no text.
    EXPECT_EQ(dialog.m_nNumber, 0);
}

struct HelpCase {
    const char* name;
    int mode;
    unsigned context;
};
using test::PrintTo;

// Adds the parameter to the dialog fixture, so each mode runs as a test of its own with the same
// texts.
class TextListDlgHelp : public TextDefineDlgTest, public ::testing::WithParamInterface<HelpCase> {};

TEST_P(TextListDlgHelp, TheHelpButtonAndF1OpenTheTopicOfTheMode)
{
    CTextListDlg dialog(nullptr, Context());
    dialog.m_nMode = GetParam().mode;
    dialog.Open();
    std::vector<unsigned> opened;
    // Takes the place of the real help call and keeps the topic numbers in the order they were
    // asked for.
    dialog.SetHelpOpener([&opened](unsigned context) { opened.push_back(context); });
    ASSERT_NE(dialog.HelpButton(), nullptr);
    EXPECT_EQ(dialog.HelpButton()->text(), QString::fromStdString(LoadResString(166)));
    QTest::mouseClick(dialog.HelpButton(), Qt::LeftButton);
    QTest::keyClick(&dialog, Qt::Key_F1);
    // The button and F1 each open the topic once, and both must use the topic of the mode.
    EXPECT_EQ(opened, (std::vector<unsigned>{GetParam().context, GetParam().context}));
    // Help leaves the dialog open and its choice as it was.
    EXPECT_EQ(dialog.result(), 0);
}

INSTANTIATE_TEST_SUITE_P(Modes, TextListDlgHelp,
                         ::testing::Values(HelpCase{"Standard", 800, 0x20320u}, HelpCase{"UnitTexts", 801, 0x20321u}),
                         test::CaseName);

TEST_F(TextDefineDlgTest, EveryKeyboardButtonLiesInsideTheBarWhateverItsWidth)
{
    CTextDefineDlg dialog(nullptr, Context());
    dialog.Open(0, nullptr, nullptr);
    dialog.show();
    dialog.KeyboardBox()->click();
    CKeyBarFrame* bar = dialog.KeyBar();
    ASSERT_NE(bar, nullptr);
    QApplication::processEvents();
    // Checks the switch and all 128 character buttons against the bar's present size. A failed
    // ASSERT leaves only this lambda, and the test goes on with the next width.
    const auto expectInside = [bar](const char* when) {
        const QRect inside = bar->rect();
        EXPECT_TRUE(inside.contains(bar->SwitchButton()->geometry()))
            << when << ": switch at y " << bar->SwitchButton()->y() << ", bar height " << inside.height();
        for (int i = 0; i < 128; ++i)
            ASSERT_TRUE(inside.contains(bar->CharButton(i)->geometry())) << when << ": button " << i;
    };
    expectInside("opened");
    // 16 buttons fit 449 pixels: 8 rows of characters and the switch in a ninth.
    EXPECT_EQ(bar->SwitchButton()->pos(), QPoint(0, 8 * 26));
    // A width of 221 pixels holds 8 buttons of 27, so 128 buttons need 16 rows and the switch
    // moves to y = 16 * 26. The height passed is the old one, too low for that, so the bar has to
    // grow by itself.
    bar->resize(8 * 27 + 5, bar->height());
    QApplication::processEvents();
    expectInside("narrowed");
    EXPECT_EQ(bar->SwitchButton()->pos(), QPoint(0, 16 * 26));
}

TEST_F(TextDefineDlgTest, ApplyAndClearChangeNoTextWhenTheRowIsNoLongerSelected)
{
    // The text of row 1 is in the edit and changed, but its row is deselected before the buttons
    // are used. Neither button may then write to the text that was shown last.
    CTextDefineDlg dialog(nullptr, Context());
    dialog.Open(0, nullptr, nullptr);
    dialog.show();
    ClickRow(dialog, 1);
    dialog.Edit()->selectAll();
    dialog.Edit()->insertPlainText(QStringLiteral("changed"));
    // A Ctrl click takes the selection off the row.
    QTreeWidgetItem* item = dialog.List()->topLevelItem(RowOf(dialog, 1));
    QTest::mouseClick(dialog.List()->viewport(), Qt::LeftButton, Qt::ControlModifier,
                      dialog.List()->visualItemRect(item).center());
    // Makes sure that the Ctrl click worked; with the row still selected the checks below would
    // test something else.
    ASSERT_FALSE(item->isSelected());
    QTest::mouseClick(dialog.ApplyButton(), Qt::LeftButton);
    EXPECT_EQ(FindTextByNumber(1, m_lists[0])->m_text, kWestern);
    QTest::mouseClick(dialog.ClearButton(), Qt::LeftButton);
    EXPECT_EQ(FindTextByNumber(1, m_lists[0])->m_text, kWestern);
    // Clear did not empty the text, so it is still listed in its old place.
    EXPECT_EQ(RowOf(dialog, 1), 0);
}

TEST_F(TextDefineDlgTest, UnderStandardSettingsTheLockedCharsetBoxShowsTheSetOfTheChosenText)
{
    CTextDefineDlg dialog(nullptr, Context());
    dialog.Open(0, nullptr, nullptr);
    dialog.show();
    EXPECT_EQ(dialog.CharsetCombo()->currentIndex(), 0);
    ClickRow(dialog, 3);
    // The box is locked against the user only; the dialog still moves it to charset 2 of the Greek
    // text.
    EXPECT_EQ(dialog.CharsetCombo()->currentIndex(), 2);
    EXPECT_FALSE(dialog.CharsetCombo()->isEnabled());
    EXPECT_EQ(dialog.Edit()->toPlainText(), kGreekShown);
    // An added text takes the set of the text chosen last.
    dialog.Edit()->selectAll();
    dialog.Edit()->insertPlainText(QString::fromUtf16(u"Ωμέγα"));
    QTest::mouseClick(dialog.AddButton(), Qt::LeftButton);
    // Numbers 1 to 4 are taken, so the added text becomes number 5.
    ASSERT_NE(FindTextByNumber(5, m_lists[0]), nullptr);
    EXPECT_EQ(FindTextByNumber(5, m_lists[0])->m_charset, 2);
    EXPECT_EQ(FindTextByNumber(5, m_lists[0])->m_text, "\xD9\xEC\xDD\xE3\xE1");
}

TEST_F(TextDefineDlgTest, ClearingTheLastShownRowSelectsNothingAndKeepsTheEdit)
{
    CTextDefineDlg dialog(nullptr, Context());
    dialog.Open(0, nullptr, nullptr);
    dialog.show();
    ClickRow(dialog, 3);
    // Row 2 is the last one shown, because the empty text 4 is hidden. When it goes, no row moves
    // up into its place, unlike when the first row is cleared.
    ASSERT_EQ(RowOf(dialog, 3), 2);
    QTest::mouseClick(dialog.ClearButton(), Qt::LeftButton);
    EXPECT_EQ(RowOf(dialog, 3), -1);
    EXPECT_EQ(dialog.List()->GetSelectedText(), -1);
    // With nothing selected there is no new text to load, so the edit goes on showing the Greek
    // text although its record is now empty.
    EXPECT_EQ(dialog.Edit()->toPlainText(), kGreekShown);
    EXPECT_TRUE(m_model.IsProjectModified());
}

TEST_F(TextDefineDlgTest, ApplyOfAnUnchangedTextRewritesItsRowAndMarksTheProjectModified)
{
    CTextDefineDlg dialog(nullptr, Context());
    dialog.Open(0, nullptr, nullptr);
    dialog.show();
    ClickRow(dialog, 2);
    // Reset after the row was chosen, so that only Apply can set the flag again.
    m_model.SetProjectModified(false);
    // The same text typed again.
    dialog.Edit()->selectAll();
    dialog.Edit()->insertPlainText(kCyrillicShown);
    QTest::mouseClick(dialog.ApplyButton(), Qt::LeftButton);
    // Apply does not compare old and new text: typing enables the button, and using it counts as a
    // change even when the bytes are the same.
    EXPECT_TRUE(m_model.IsProjectModified());
    EXPECT_EQ(FindTextByNumber(2, m_lists[0])->m_text, kCyrillic);
    EXPECT_EQ(RowOf(dialog, 2), 1);
    EXPECT_TRUE(dialog.List()->topLevelItem(1)->isSelected());
    // The applied text counts as unedited again, so the button waits for the next change.
    EXPECT_FALSE(dialog.ApplyButton()->isEnabled());
}

TEST_F(TextDefineDlgTest, AfterApplyTheAppliedTextStaysTheCurrentOneForTheNextEditAndForOk)
{
    CTextDefineDlg dialog(nullptr, Context());
    int number = 1;
    QTimer::singleShot(0, &dialog, [&dialog, this] {
        ClickRow(dialog, 2);
        dialog.Edit()->selectAll();
        dialog.Edit()->insertPlainText(QStringLiteral("Pump"));
        QTest::mouseClick(dialog.ApplyButton(), Qt::LeftButton);
        // The edited row shows the applied text, alone selected, and stays the current text.
        EXPECT_EQ(dialog.Edit()->toPlainText(), QStringLiteral("Pump"));
        // Rewriting the row must not leave a second row selected beside it.
        EXPECT_EQ(dialog.List()->selectedItems().size(), 1);
        EXPECT_EQ(RowOf(dialog, 2), 1);
        EXPECT_TRUE(dialog.List()->topLevelItem(1)->isSelected());
        ASSERT_NE(dialog.CurrentRecord(), nullptr);
        EXPECT_EQ(dialog.CurrentRecord()->m_number, 2);
        // The next edit goes to the same text, not to its neighbour.
        dialog.Edit()->selectAll();
        dialog.Edit()->insertPlainText(QStringLiteral("Pump 2"));
        QTest::mouseClick(dialog.ApplyButton(), Qt::LeftButton);
        dialog.accept();
    });
    EXPECT_EQ(dialog.EditTexts(0, &number, nullptr), QDialog::Accepted);
    EXPECT_EQ(number, 2);
    // Both edits went to text 2, the second replacing the first, and its neighbours 1 and 3 are
    // untouched.
    EXPECT_EQ(FindTextByNumber(2, m_lists[0])->m_text, "Pump 2");
    EXPECT_EQ(FindTextByNumber(1, m_lists[0])->m_text, kWestern);
    EXPECT_EQ(FindTextByNumber(3, m_lists[0])->m_text, kGreek);
}

TEST_F(TextDefineDlgTest, OkKeepsAPreselectedTextThatIsNotListed)
{
    // Text 4 is empty, and empty texts are hidden.
    CTextDefineDlg dialog(nullptr, Context());
    int number = 4;
    QTimer::singleShot(0, &dialog, [&dialog] {
        EXPECT_EQ(dialog.List()->GetSelectedText(), -1);
        EXPECT_EQ(dialog.Edit()->toPlainText(), QString());
        dialog.accept();
    });
    EXPECT_EQ(dialog.EditTexts(0, &number, nullptr), QDialog::Accepted);
    // No row is selected, so OK has nothing to take a number from and must keep the one passed in,
    // neither -1 nor that of another text.
    EXPECT_EQ(number, 4);
}

TEST_F(TextDefineDlgTest, AListOfOneTextPreselectsNothing)
{
    // A list set of its own replaces the fixture's. It is declared before the dialog and so
    // outlives it.
    TextListSet lists;
    lists[0].push_back(std::make_unique<COneText>(kWestern, 1, 0));
    TextEditContext context = Context();
    context.lists = &lists;
    CTextDefineDlg dialog(nullptr, context);
    // Number 9 does not exist, and the fallback to the entry at index 1 needs at least two texts.
    // With one text nothing is current and the edit stays empty.
    int number = 9;
    dialog.Open(0, &number, nullptr);
    EXPECT_EQ(dialog.CurrentRecord(), nullptr);
    EXPECT_EQ(dialog.Edit()->toPlainText(), QString());
    EXPECT_EQ(dialog.List()->GetSelectedText(), -1);
}

}  // namespace

namespace {

using namespace texteditors;

// Imports the file twice. The first time the texts are taken over and the main dialog is destroyed
// with the range dialog still there; the second time the range dialog is closed without an import.
TEST_F(TextDefineDlgTest, ImportedRichTextKeepsEachTextsCharsetAndTheRangeDialogClosesWithTheDialog)
{
    TextList source;
    const std::string path = ExportedTexts(source);

    auto dialog = std::make_unique<CTextDefineDlg>(nullptr, Context());
    dialog->Open(0, nullptr, nullptr);
    dialog->ImportFile(path);
    // A QPointer turns null when its object is destroyed, which lets the test see the end of the
    // range dialog without touching freed memory.
    QPointer<CTextRangeDlg> range = dialog->ImportDialog();
    ASSERT_NE(range, nullptr);
    // The texts read from the file wait here and enter the list only with OnImport().
    EXPECT_EQ(dialog->PendingImport().size(), 3u);
    // Answers yes to any conflict without asking, so the test cannot stop at a question.
    range->SetConflictConfirmer([](const std::vector<const COneText*>&) { return true; });
    range->OnImport();
    // The three texts shown before and the three imported ones, 21 to 23.
    EXPECT_EQ(dialog->List()->topLevelItemCount(), 6);
    for (const auto& text : source) {
        const COneText* imported = FindTextByNumber(text->m_number, m_lists[0]);
        ASSERT_NE(imported, nullptr) << text->m_number;
        EXPECT_EQ(imported->m_text, text->m_text);
        EXPECT_EQ(imported->m_charset, text->m_charset);
    }
    dialog.reset();
    QApplication::processEvents();
    EXPECT_TRUE(range.isNull());
    // The range dialog closing by itself drops the pending texts and is forgotten.
    dialog = std::make_unique<CTextDefineDlg>(nullptr, Context());
    dialog->Open(0, nullptr, nullptr);
    dialog->ImportFile(path);
    ASSERT_NE(dialog->ImportDialog(), nullptr);
    EXPECT_EQ(dialog->PendingImport().size(), 3u);
    dialog->ImportDialog()->close();
    EXPECT_EQ(dialog->ImportDialog(), nullptr);
    EXPECT_TRUE(dialog->PendingImport().empty());
    dialog.reset();
    // The second import was dropped, so texts 22 and 23 in the saved project come from the first
    // one.
    const TextListSet read = SavedAndReloaded();
    EXPECT_EQ(FindTextByNumber(23, read[0])->m_text, kGreek);
    EXPECT_EQ(FindTextByNumber(22, read[0])->m_charset, 1);
}

TEST_F(TextDefineDlgTest, TheImportRangeDialogListsItsTextsInTheTextListControl)
{
    TextList source;
    const std::string path = ExportedTexts(source);

    // Must come before ImportFile(), which creates the range dialog; the list control in it is
    // chosen at that time.
    InstallTextListControl(&m_funcs);
    auto dialog = std::make_unique<CTextDefineDlg>(nullptr, Context());
    dialog->Open(0, nullptr, nullptr);
    dialog->ImportFile(path);
    ASSERT_NE(dialog->ImportDialog(), nullptr);
    auto* list = dialog->ImportDialog()->findChild<CTextListCtrl*>(QStringLiteral("1095"));
    // The installed control is a setting shared beyond this dialog, so it is taken back before the
    // list is checked and a failure there cannot leave it to later tests.
    InstallTextListControl(nullptr);
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->topLevelItemCount(), 3);
    // Asked from the list itself, so the loop does not depend on a fixed column order.
    const int textColumn = list->ColumnOrder().m_text;
    const std::vector<QString> shown = {kWesternShown, kCyrillicShown, kGreekShown};
    for (int row = 0; row < 3; ++row) {
        EXPECT_EQ(list->topLevelItem(row)->text(textColumn), shown[static_cast<size_t>(row)]) << row;
        int number = 0;
        int charset = -1;
        // GetRowText() takes the row by pointer, so it gets a copy and the loop counter stays out
        // of its reach.
        int at = row;
        std::string text;
        list->GetRowText(&at, &number, &text, &charset);
        // Rows follow the numbers: row 0 is text 21 with charset 0, row 2 is text 23 with charset
        // 2.
        EXPECT_EQ(number, 21 + row);
        EXPECT_EQ(charset, row);
    }
    dialog.reset();
}

}  // namespace
