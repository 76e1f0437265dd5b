/*
 * Tests the workshop's main frame with a project of three languages in three scripts: moving
 * through the texts, editing and saving, character sets, creating and deleting languages, and
 * printing. The fixture writes the language files, opens the project and leaves the frame in list
 * mode with one view per language. Most tests send numbered commands through RunCommand and then
 * look at three places that must agree: the views, the documents behind them and the files on
 * disk. Questions are answered in advance through m_sink, and modal dialogs are handled by a step
 * queued with WhenDialogOpens before the command that opens them.
 */
#include "workshop/ui/KRTFrame.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <filesystem>
#include <string>

#include "designer/model/LanguageData.h"
#include "designer/model/LanguageTextFile.h"
#include "designer/model/ReportPrinterTestSupport.h"
#include "designer/model/OneLanguage.h"
#include "designer/model/TextListOperations.h"
#include "designer/tags/ui/LangPropertySheet.h"
#include "designer/tags/ui/KeyBarFrame.h"
#include "designer/tags/ui/TextListCtrl.h"
#include "designer/tags/ui/TextRichEdit.h"
#include "platform/Charset.h"
#include "support/ScriptedMessageSink.h"
#include "support/TempDir.h"
#include "workshop/KRTApp.h"
#include "workshop/ui/CCreateLanguageDlg.h"
#include "workshop/ui/COpenLanguageDlg.h"
#include "workshop/ui/CSetCharsetDlg.h"
#include "workshop/ui/KRTView.h"

namespace {

// Rows count from 0, so row r shows text r + 1: there are 29 rows, and the last one is row 28 with
// text 29.
constexpr int kTexts = 30;  // numbers 0 to 29; number 0 has no row

// Types the characters one key event each, as a keyboard of that script sends them.
void TypeText(QWidget* widget, const QString& text)
{
    for (QChar c : text) {
        // The key code is unknown and the character travels as the event's text, so Greek and
        // Cyrillic work without a matching keyboard layout. sendEvent delivers at once, so the
        // widget has handled the text when the function returns.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(widget, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(widget, &release);
    }
}

// The catalogue index of the character set of that Windows number.
int CharsetIndex(const CFuncs& funcs, int windowsCharset)
{
    for (int i = 0; i < static_cast<int>(funcs.GetCharsets().size()); ++i) {
        if (funcs.GetCharsetNumber(i) == windowsCharset)
            return i;
    }
    // No character set has that number; SetUp checks for this before it uses the index.
    return -1;
}

// A project "Plant.prj" with languages 0 to 2 open in a frame, and the catalogue indexes of their
// character sets. Texts store such an index, not the Windows number, so the tests compare with
// m_western, m_greek and m_cyrillic.
class WorkshopFrame : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_app.InitInstance(std::string(VANTREL_PROGRAM_DIR) + "/"));
        m_western = CharsetIndex(m_app.Funcs(), 0);
        m_greek = CharsetIndex(m_app.Funcs(), 161);
        m_cyrillic = CharsetIndex(m_app.Funcs(), 204);
        ASSERT_GE(m_western, 0);
        ASSERT_GE(m_greek, 0);
        ASSERT_GE(m_cyrillic, 0);
        m_dir.Write("Plant.prj", "project");
        // Language 0 Western, 1 Cyrillic, 2 Greek: "Text n" in each script.
        WriteLanguage(0, m_western, "Text ");
        // The prefix is converted to the language's own character set first, because a text holds
        // bytes of that set and not UTF-8.
        WriteLanguage(1, m_cyrillic, platform::Utf8ToCharset("Текст ", 204));
        WriteLanguage(2, m_greek, platform::Utf8ToCharset("Κείμενο ", 161));
        m_frame = std::make_unique<CKRTFrame>(m_app);
        // Takes all the languages on offer, so opening the project shows no dialog and gives three
        // views.
        m_frame->SetLanguageChooser([](const std::vector<int>& available) { return available; });
        m_frame->show();
        ASSERT_TRUE(m_app.OpenProject(Dir(), "Plant.prj"));
        ASSERT_EQ(m_frame->Views().size(), 3u);
    }
    void TearDown() override
    {
        // The frame is destroyed while the application it was built with still exists.
        m_frame.reset();
    }

    std::string Dir() const { return m_dir.Path().string() + "/"; }
    // Writes one language's files: thirty standard texts in list 0, a single help text with number
    // 1 in list 1, and nothing in list 2. Tests rely on all three sizes, for instance the one row
    // of help texts and the empty list of error texts.
    void WriteLanguage(int language, int charset, const std::string& prefix)
    {
        TextListSet lists;
        // Number and position agree, so List(0)[1] is text 1 throughout these tests.
        for (int n = 0; n < kTexts; ++n)
            lists[0].push_back(std::make_unique<COneText>(prefix + std::to_string(n), n, charset));
        lists[1].push_back(std::make_unique<COneText>(prefix + "help", 1, charset));
        ASSERT_EQ(SaveLanguageTexts(0, Dir(), "Plant.prj", language, lists[0], lists[1], lists[2]), 1);
    }
    CKRTView* ViewOfLanguage(int language) const
    {
        for (CKRTView* view : m_frame->Views()) {
            if (view->Document().Language() == language)
                return view;
        }
        return nullptr;
    }
    int SelectedRow(CKRTView* view) const
    {
        // Starts at a value no row has, so a control that reports nothing cannot pass for row 0.
        int row = -1;
        view->ListCtrl()->GetSelectedText(&row);
        return row;
    }

    test::TempDir m_dir;
    test::ScriptedMessageSink m_sink;
    CKRTApp m_app;
    std::unique_ptr<CKRTFrame> m_frame;
    int m_western = -1;
    int m_greek = -1;
    int m_cyrillic = -1;
};

TEST_F(WorkshopFrame, EveryLanguageWindowMovesWithTheCurrentRow)
{
    EXPECT_EQ(m_frame->RowCount(), kTexts - 1);
    m_frame->RunCommand(32786);  // next page
    // A page is 12 rows, so the step from row 0 ends at row 12, which is text 13.
    EXPECT_EQ(m_frame->CurrentRow(), 12);
    for (CKRTView* view : m_frame->Views()) {
        EXPECT_EQ(SelectedRow(view), 12) << view->Document().Language();
        EXPECT_EQ(view->CurrentNumber(), 13);
    }
    m_frame->RunCommand(1620);  // last text
    EXPECT_EQ(m_frame->CurrentRow(), kTexts - 2);
    m_frame->RunCommand(32786);
    EXPECT_EQ(m_frame->CurrentRow(), kTexts - 2) << "the last row at most";
    // At the last row the command for the next text is switched off as well.
    EXPECT_FALSE(m_frame->Command(1622)->isEnabled());
    m_frame->RunCommand(1619);
    m_frame->RunCommand(32787);  // previous page from row 0
    EXPECT_EQ(m_frame->CurrentRow(), 0);
    // The pane pads the number with blanks on the left; five of them stand before the 1.
    EXPECT_NE(m_frame->TextNumberPane()->text().indexOf(QStringLiteral("     1")), -1)
        << m_frame->TextNumberPane()->text().toStdString();
    for (const auto& document : m_app.Documents())
        EXPECT_FALSE(document->IsModified()) << "navigating changes nothing";
}

TEST_F(WorkshopFrame, ListKeysNavigateEveryWindowOnce)
{
    CKRTView* greek = ViewOfLanguage(2);
    m_app.Documents();
    m_frame->ActivateDocument(greek->Document());
    // The key goes to the Greek list alone. Row 1 in all the views shows that the frame passed the
    // move on, and a row of 2 would mean that the key had been handled twice.
    QTest::keyClick(greek->ListCtrl(), Qt::Key_Down);
    EXPECT_EQ(m_frame->CurrentRow(), 1);
    for (CKRTView* view : m_frame->Views())
        EXPECT_EQ(SelectedRow(view), 1);
}

TEST_F(WorkshopFrame, TextsShowInTheirOwnScripts)
{
    m_frame->RunCommand(1611);  // edit mode
    ASSERT_EQ(m_app.GetViewMode(), 0);
    // The current row is 0 after opening, so the editors show text 1 and not text 0.
    EXPECT_EQ(ViewOfLanguage(0)->RichEdit()->toPlainText(), QStringLiteral("Text 1"));
    EXPECT_EQ(ViewOfLanguage(1)->RichEdit()->toPlainText(), QStringLiteral("Текст 1"));
    EXPECT_EQ(ViewOfLanguage(2)->RichEdit()->toPlainText(), QStringLiteral("Κείμενο 1"));
    EXPECT_EQ(ViewOfLanguage(1)->CharsetCombo()->currentIndex(), m_cyrillic);
    EXPECT_EQ(ViewOfLanguage(2)->CharsetCombo()->currentIndex(), m_greek);
    for (const auto& document : m_app.Documents())
        EXPECT_FALSE(document->IsModified()) << "showing a text changes nothing";
}

TEST_F(WorkshopFrame, TheEditorTakesTheWidthBesideTheCharsetCombo)
{
    m_frame->RunCommand(1611);
    CKRTView* view = ViewOfLanguage(0);
    // The layout has to settle first, otherwise the widths measured below could be those from
    // before the editor was shown.
    QApplication::processEvents();
    const int character = view->RichEdit()->fontMetrics().averageCharWidth();
    EXPECT_GE(view->RichEdit()->width(), 40 * character) << view->RichEdit()->width();
    EXPECT_GT(view->RichEdit()->width(), view->CharsetCombo()->width());
}

TEST_F(WorkshopFrame, ATextChangeLeavesTheLanguageSettingsUnmarkedAndSaveAllClearsEveryMark)
{
    // The shared text operations (an import adds texts this way) report a change.
    CKRTDoc& document = ViewOfLanguage(0)->Document();
    EXPECT_FALSE(m_frame->Command(57603)->isEnabled()) << "nothing to save";
    EXPECT_FALSE(m_frame->Command(1621)->isEnabled()) << "nothing to save";
    // Number 40 lies outside the existing 0 to 29, so the text is added and replaces nothing.
    AddTextToList(40, "added", 0, document.List(0), 0, nullptr, nullptr);
    // The change went straight into the list and past the view, so the document has to be told
    // about it.
    document.SetModifiedFlag(true);
    EXPECT_TRUE(m_frame->Command(1621)->isEnabled());
    // The star in the frame's title belongs to the language settings. A changed text enables Save
    // All but leaves that title alone.
    EXPECT_EQ(m_frame->windowTitle().indexOf(QStringLiteral("*")), -1) << m_frame->windowTitle().toStdString();
    // The answer has to be ready before the command, which asks while it runs.
    m_sink.Answer(platform::QuestionAnswer::YesToAll);
    m_frame->RunCommand(1621);
    EXPECT_FALSE(document.IsModified());
    EXPECT_EQ(m_frame->windowTitle().indexOf(QStringLiteral("*")), -1) << m_frame->windowTitle().toStdString();
    EXPECT_FALSE(m_frame->Command(1621)->isEnabled());
    EXPECT_FALSE(m_frame->Command(57603)->isEnabled());
}

TEST_F(WorkshopFrame, TypedTextIsStoredInItsCharsetAndMarksOnlyItsLanguage)
{
    m_frame->RunCommand(1611);
    CKRTView* cyrillic = ViewOfLanguage(1);
    m_frame->ActivateDocument(cyrillic->Document());
    // With everything selected, the first key replaces the old text, so the result is the typed
    // word alone.
    cyrillic->RichEdit()->selectAll();
    TypeText(cyrillic->RichEdit(), QStringLiteral("Насос"));
    EXPECT_TRUE(cyrillic->Document().IsModified());
    EXPECT_EQ(cyrillic->windowTitle().right(1), QStringLiteral("*"));
    m_frame->RunCommand(1622);  // next text stores the edit
    // Typing had already marked the document; the list itself is checked after the move to the
    // next text, which takes over the editor's content.
    EXPECT_EQ(cyrillic->Document().List(0)[1]->m_text, platform::Utf8ToCharset("Насос", 204));
    EXPECT_FALSE(ViewOfLanguage(0)->Document().IsModified());
    EXPECT_FALSE(ViewOfLanguage(2)->Document().IsModified());

    m_frame->RunCommand(57603);  // save the active language
    EXPECT_FALSE(cyrillic->Document().IsModified());
    EXPECT_EQ(cyrillic->windowTitle().right(1) == QStringLiteral("*"), false);
    // Read back from disk into fresh lists, so the check does not depend on what the open document
    // holds.
    TextListSet read;
    ASSERT_EQ(LoadLanguageTexts(0, Dir(), "Plant.prj", 1, read[0], read[1], read[2]), 1);
    EXPECT_EQ(read[0][1]->m_text, platform::Utf8ToCharset("Насос", 204));
    EXPECT_EQ(read[0][1]->m_charset, m_cyrillic);
}

TEST_F(WorkshopFrame, KeyboardButtonTypesTheCharacterOfTheActiveCharset)
{
    m_frame->RunCommand(1611);
    CKRTView* greek = ViewOfLanguage(2);
    m_frame->ActivateDocument(greek->Document());
    m_frame->RunCommand(32789);
    ASSERT_NE(m_frame->KeyboardBar(), nullptr);
    EXPECT_TRUE(m_frame->Command(32789)->isChecked());
    greek->RichEdit()->moveCursor(QTextCursor::End);
    m_frame->KeyboardBar()->OnCommand(1065);  // offset 128: code 193
    // Code 193 is a capital alpha, U+0391, in character set 161, but a capital A with acute in the
    // Western set. The check therefore shows that the button used the set of the active language.
    EXPECT_TRUE(greek->RichEdit()->toPlainText().endsWith(QChar(0x0391))) << greek->RichEdit()->toPlainText().toStdString();
    EXPECT_TRUE(greek->Document().IsModified());
}

TEST_F(WorkshopFrame, KeyboardButtonsAreDisabledInListMode)
{
    m_frame->RunCommand(32789);
    ASSERT_NE(m_frame->KeyboardBar(), nullptr);
    // The frame starts in list mode, where there is no editor to type into, so the bar can be
    // shown but its buttons are off.
    EXPECT_FALSE(m_frame->KeyboardBar()->CharButton(65)->isEnabled());
}

TEST_F(WorkshopFrame, HelpTextsKeepTheRowWithinTheirList)
{
    m_frame->RunCommand(32786);
    m_frame->RunCommand(1613);  // help texts: one row
    EXPECT_EQ(m_app.GetTextKind(), 1);
    EXPECT_EQ(m_frame->RowCount(), 1);
    // Row 12 was current among the standard texts and does not exist in a list of one row, so the
    // change of kind brings the row back into range.
    EXPECT_EQ(m_frame->CurrentRow(), 0);
    EXPECT_TRUE(m_frame->Command(1613)->isChecked());
}

TEST_F(WorkshopFrame, CancelAtTheLanguageSettingsQuestionKeepsTheWindowOpen)
{
    m_app.SetLanguageSettingsModified(true);
    EXPECT_NE(m_frame->windowTitle().indexOf(QStringLiteral("Plant.prj*")), -1) << m_frame->windowTitle().toStdString();
    // Cancel must stop the whole close: close() reports false, and both the project and its three
    // views stay.
    m_sink.Answer(platform::MessageResult::Cancel);
    EXPECT_FALSE(m_frame->close());
    EXPECT_TRUE(m_app.IsProjectOpen());
    EXPECT_EQ(m_frame->Views().size(), 3u);
}

TEST_F(WorkshopFrame, NoToAllAtTheSaveQuestionClosesWithoutWriting)
{
    m_frame->RunCommand(1611);
    CKRTView* western = ViewOfLanguage(0);
    m_frame->ActivateDocument(western->Document());
    TypeText(western->RichEdit(), QStringLiteral("x"));
    m_sink.Answer(platform::QuestionAnswer::NoToAll);
    EXPECT_TRUE(m_frame->close());
    EXPECT_FALSE(m_app.IsProjectOpen());
    // Only one language was edited, and closing asks exactly once.
    ASSERT_EQ(m_sink.Questions().size(), 1u);
    // The file is read again to show that the typed x never reached the disk.
    TextListSet read;
    ASSERT_EQ(LoadLanguageTexts(0, Dir(), "Plant.prj", 0, read[0], read[1], read[2]), 1);
    EXPECT_EQ(read[0][1]->m_text, "Text 1");
}

TEST_F(WorkshopFrame, ChangedCharsetReinterpretsTheBytesAndMarksTheLanguage)
{
    m_frame->RunCommand(1611);
    CKRTView* western = ViewOfLanguage(0);
    m_frame->ActivateDocument(western->Document());
    western->CharsetCombo()->setCurrentIndex(m_greek);
    // Setting the index from code does not emit activated, which Qt sends only for a choice by the
    // user, so the test emits it itself.
    emit western->CharsetCombo()->activated(m_greek);
    EXPECT_TRUE(western->Document().IsModified());
    // The text is marked with the new set, but its bytes are not converted. For "Text 1" nothing
    // changes on screen either, since both sets agree on ASCII.
    EXPECT_EQ(western->Document().List(0)[1]->m_charset, m_greek);
    EXPECT_EQ(western->Document().List(0)[1]->m_text, "Text 1") << "the bytes stay";
}

}  // namespace

namespace {

TEST_F(WorkshopFrame, TheCloseBoxOfAModifiedLanguageAsksAndCancelKeepsIt)
{
    m_frame->RunCommand(1611);
    CKRTView* western = ViewOfLanguage(0);
    m_frame->ActivateDocument(western->Document());
    TypeText(western->RichEdit(), QStringLiteral("x"));
    m_sink.Answer(platform::MessageResult::Cancel);
    // The view sits inside a child window; closing the parent is what the close box does.
    western->parentWidget()->close();
    // Lets work that the close left in the event queue run before the views are counted.
    QCoreApplication::processEvents();
    ASSERT_EQ(m_sink.Messages().size(), 1u);
    EXPECT_EQ(m_frame->Views().size(), 3u);
    EXPECT_TRUE(western->Document().IsModified());

    m_sink.Answer(platform::MessageResult::No);
    western->parentWidget()->close();
    QCoreApplication::processEvents();
    // After No the view may be gone, so from here on the test asks the frame and the application
    // and no longer touches western.
    EXPECT_EQ(m_frame->Views().size(), 2u);
    EXPECT_EQ(m_app.Documents().size(), 2u);
}

TEST_F(WorkshopFrame, AnUnmodifiedLanguageClosesWithoutAQuestion)
{
    ViewOfLanguage(2)->parentWidget()->close();
    QCoreApplication::processEvents();
    EXPECT_TRUE(m_sink.Messages().empty());
    // The document goes together with its window, so both counts fall from three to two.
    EXPECT_EQ(m_app.Documents().size(), 2u);
}

}  // namespace

#include <QMenuBar>

namespace {

TEST_F(WorkshopFrame, NoMenuTitleTakesTheAltKeyOfACommand)
{
    for (QAction* menu : m_frame->menuBar()->actions()) {
        const QString title = menu->text();
        const int amp = title.indexOf(QLatin1Char('&'));
        ASSERT_GE(amp, 0) << title.toStdString();
        // Builds the key sequence from the letter after the ampersand: a title "&File" would give
        // Alt+F. If a command had the same sequence, Qt would find the key ambiguous.
        const QKeySequence mnemonic(QStringLiteral("Alt+") + title.mid(amp + 1, 1).toUpper());
        for (int id : {1615, 1611})
            EXPECT_NE(m_frame->Command(id)->shortcut(), mnemonic) << title.toStdString();
    }
}

}  // namespace

#include "designer/app/VantrelApp.h"

namespace {

TEST_F(WorkshopFrame, TheDesignersSharedControlsKeepTheirSettingsAndFontsInTheWorkshop)
{
    EXPECT_NE(CVantrelApp::CurrentProfile().ApplicationKey().find("Vantrel Workshop - Rev. 3.0"), std::string::npos);
    // The default is 0, so a positive size proves that the setting is really stored in the
    // workshop's profile.
    EXPECT_GT(CVantrelApp::CurrentProfile().GetProfileInt("TextListCtrl", "font Size", 0), 0);
    const CTextListCtrl::FontList fonts = CTextListCtrl::ApplicationFonts(m_app.Funcs());
    // There is one font entry for each character set of the catalogue, and the loop checks that
    // none of them is empty.
    ASSERT_EQ(fonts.size(), m_app.Funcs().GetCharsets().size());
    for (const auto& font : fonts)
        EXPECT_TRUE(font.has_value());
}

}  // namespace

namespace {

TEST_F(WorkshopFrame, AnImportGivesEveryLanguageItsNewNumbersAndKeepsTheOthers)
{
    CKRTDoc& greek = ViewOfLanguage(2)->Document();
    // Puts the texts into the Greek list directly, as an import would, and leaves it to
    // OnTextsImported to bring the other languages into line.
    for (int n : {100, 101, 102})
        greek.List(0).push_back(std::make_unique<COneText>("Imported", n, m_greek));
    m_frame->OnTextsImported(greek, 0);
    for (const auto& document : m_app.Documents()) {
        // Each language now has 33 texts, the 30 from before and the numbers 100 to 102, although
        // only the Greek list was filled by hand.
        ASSERT_EQ(document->List(0).size(), static_cast<size_t>(kTexts + 3)) << document->Language();
        EXPECT_TRUE(document->IsModified());
        EXPECT_EQ(document->List(0)[1]->m_number, 1);
        EXPECT_FALSE(document->List(0)[1]->m_text.empty()) << "an import never empties a text it lacks";
    }
    EXPECT_EQ(m_frame->RowCount(), kTexts - 1 + 3);
    EXPECT_TRUE(m_frame->Command(1612)->isEnabled());
}

// An import that only replaces texts the languages share leaves the others unmodified:
// they have nothing new to save.
TEST_F(WorkshopFrame, AnImportOfKnownNumbersMarksOnlyTheLanguageItWentInto)
{
    CKRTDoc& greek = ViewOfLanguage(2)->Document();
    // Replaces an existing text in place, so no language is short of a number afterwards.
    greek.List(0)[1]->m_text = "Imported";
    m_frame->OnTextsImported(greek, 0);
    for (const auto& document : m_app.Documents())
        EXPECT_EQ(document->IsModified(), document.get() == &greek) << document->Language();
}

}  // namespace

namespace {

// Runs the modal dialog of that class that opens next, once it is up.
template <typename Dialog, typename Step>
void WhenDialogOpens(Step step)
{
    // The timer cannot fire before an event loop runs, and the next one is that of the modal
    // dialog, so this must be called before the command. The step is copied, but variables it
    // captures by reference have to live until the dialog is closed. If a dialog of another class
    // is active, the step is not run.
    QTimer::singleShot(0, [step] {
        auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget());
        if (dialog)
            step(*dialog);
    });
}

std::string FileBytes(const std::filesystem::path& path)
{
    return test::ReadFile(path);
}

TEST_F(WorkshopFrame, LanguageCommandsAndSetCharsetAreEnabledWithAProjectAndAWindow)
{
    EXPECT_TRUE(m_frame->Command(32792)->isEnabled());
    EXPECT_TRUE(m_frame->Command(32793)->isEnabled());
}

TEST_F(WorkshopFrame, TheOpenLanguageDialogListsTheTableAndGivesTheLastPickedRowFirst)
{
    COpenLanguageDlg dialog(m_app, false, m_frame.get());
    EXPECT_EQ(dialog.windowTitle(), "Open Language");
    EXPECT_EQ(dialog.OkButton()->text(), "Open");
    // Opening offers the whole table of 100 languages, whether or not their files exist, so a
    // row's index is also its language number.
    ASSERT_EQ(dialog.List()->count(), 100);
    EXPECT_TRUE(dialog.List()->item(7)->text().startsWith("07:"));
    for (int row : {1, 4, 7})
        dialog.List()->item(row)->setSelected(true);
    dialog.accept();
    // The order is from the bottom row up, not the order of selection, and callers get the
    // languages in just this order.
    EXPECT_EQ(dialog.ChosenLanguages(), (std::vector<int>{7, 4, 1}));
}

TEST_F(WorkshopFrame, InDeleteModeTheLanguageDialogSaysDelete)
{
    COpenLanguageDlg dialog(m_app, true, m_frame.get());
    EXPECT_EQ(dialog.windowTitle(), "Delete Language");
    EXPECT_EQ(dialog.OkButton()->text(), "Delete");
}

TEST_F(WorkshopFrame, DeleteListsOnlyTheLanguagesWhoseFilesAreThere)
{
    COpenLanguageDlg dialog(m_app, true, m_frame.get());
    // Delete mode shows the three languages that have files. Here they are 0 to 2, so row and
    // language number still agree.
    ASSERT_EQ(dialog.List()->count(), 3);
    EXPECT_TRUE(dialog.List()->item(2)->text().startsWith("02:"));
    for (int row : {0, 2})
        dialog.List()->item(row)->setSelected(true);
    dialog.accept();
    EXPECT_EQ(dialog.ChosenLanguages(), (std::vector<int>{2, 0}));
}

TEST_F(WorkshopFrame, YesToANewLanguageOpensItWithTheRowsOfLanguage00AndEmptyTexts)
{
    // Language 5 has no file yet, which makes the open command ask whether to create it.
    m_frame->SetLanguageChooser([](const std::vector<int>&) { return std::vector<int>{5}; });
    QString question;
    // Accepting without choosing a copy first creates a language with empty texts.
    WhenDialogOpens<CCreateLanguageDlg>([&question](CCreateLanguageDlg& dialog) {
        question = dialog.Question()->text();
        dialog.accept();
    });
    m_frame->RunCommand(57601);
    EXPECT_TRUE(question.startsWith("The Language '"));
    ASSERT_TRUE(std::filesystem::exists(m_dir.Path() / "Plant.g05"));
    CKRTView* view = ViewOfLanguage(5);
    ASSERT_NE(view, nullptr);
    // The file was written when the language was created, so there is nothing left to save.
    EXPECT_FALSE(view->Document().IsModified());
    // The numbers come from language 00, including text 0, while the texts themselves stay empty.
    ASSERT_EQ(view->Document().List(0).size(), static_cast<size_t>(kTexts));
    EXPECT_EQ(view->Document().List(0)[3]->m_number, 3);
    EXPECT_EQ(view->Document().List(0)[3]->m_text, "");
    EXPECT_EQ(view->RowCount(), kTexts - 1);
}

TEST_F(WorkshopFrame, NoInTheCreateDialogMakesNoFile)
{
    CCreateLanguageDlg dialog(m_app, 5, m_frame.get());
    // A source can be chosen only after the copy button has been pressed, as the next test shows.
    EXPECT_FALSE(dialog.SourceCombo()->isEnabled());
    dialog.reject();
    EXPECT_FALSE(std::filesystem::exists(m_dir.Path() / "Plant.g05"));
    EXPECT_TRUE(m_sink.Messages().empty());
}

TEST_F(WorkshopFrame, ACopyWithoutAChosenSourceCopiesLanguage00)
{
    CCreateLanguageDlg dialog(m_app, 5, m_frame.get());
    QTest::mouseClick(dialog.CopyButton(), Qt::LeftButton);
    EXPECT_EQ(dialog.GetKind(), CCreateLanguageDlg::CopyOfLanguage);
    EXPECT_TRUE(dialog.SourceCombo()->isEnabled());
    ASSERT_EQ(dialog.SourceCombo()->count(), 3);
    // Pressing the button selects no source, so accept falls back to language 00; the files must
    // then match byte for byte.
    EXPECT_EQ(dialog.SourceCombo()->currentIndex(), -1);
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(FileBytes(m_dir.Path() / "Plant.g05"), FileBytes(m_dir.Path() / "Plant.g00"));
}

TEST_F(WorkshopFrame, ACopyOfTheChosenSourceTakesItsFile)
{
    CCreateLanguageDlg dialog(m_app, 5, m_frame.get());
    QTest::mouseClick(dialog.CopyButton(), Qt::LeftButton);
    // The entries stand for languages 00 to 02 in that order, which the next line makes sure of.
    dialog.SourceCombo()->setCurrentIndex(2);
    ASSERT_TRUE(dialog.SourceCombo()->currentText().startsWith("02:"));
    dialog.accept();
    EXPECT_EQ(FileBytes(m_dir.Path() / "Plant.g05"), FileBytes(m_dir.Path() / "Plant.g02"));
}

TEST_F(WorkshopFrame, SetCharsetGivesTheCharsetToTheRangeAndMarksTheLanguage)
{
    CKRTView* view = ViewOfLanguage(0);
    ASSERT_NE(view, nullptr);
    // The dialog works on the document's own list, so its changes are in the open language at once
    // and need not be carried over.
    CSetCharsetDlg dialog(m_app, 0, view->Document().List(0), *view, m_frame.get());
    EXPECT_EQ(dialog.windowTitle(), "Set Charset (Standard Text)");
    EXPECT_EQ(dialog.FromEdit()->text(), "0");
    // The fields start with the lowest and the highest number in the list, here 0 and 29.
    EXPECT_EQ(dialog.ToEdit()->text(), QString::number(kTexts - 1));
    EXPECT_EQ(dialog.CharsetCombo()->count(), static_cast<int>(m_app.Funcs().GetCharsets().size()));
    dialog.FromEdit()->setText("10");
    dialog.ToEdit()->setText("20");
    dialog.CharsetCombo()->setCurrentIndex(m_greek);
    QTest::mouseClick(dialog.SetButton(), Qt::LeftButton);
    int changed = 0;
    for (const auto& text : view->Document().List(0)) {
        // Both ends belong to the range: 10 to 20 covers 11 texts, and 9 and 21 keep the Western
        // set.
        const bool inRange = text->m_number >= 10 && text->m_number <= 20;
        EXPECT_EQ(text->m_charset, inRange ? m_greek : m_western) << text->m_number;
        changed += inRange ? 1 : 0;
    }
    // Makes sure the list really holds those 11 numbers; without them the comparison in the loop
    // would prove little.
    EXPECT_EQ(changed, 11);
    EXPECT_TRUE(view->Document().IsModified());
    EXPECT_EQ(view->RowCount(), kTexts - 1);
    // The other languages keep their charsets.
    EXPECT_EQ(ViewOfLanguage(1)->Document().List(0)[15]->m_charset, m_cyrillic);
}

TEST_F(WorkshopFrame, SetCharsetOnARangeWithoutTextsStillMarksTheLanguage)
{
    CKRTView* view = ViewOfLanguage(0);
    CSetCharsetDlg dialog(m_app, 0, view->Document().List(0), *view, m_frame.get());
    dialog.FromEdit()->setText("100");
    dialog.ToEdit()->setText("200");
    dialog.CharsetCombo()->setCurrentIndex(m_greek);
    // No number from 100 to 200 exists, so no text changes, yet the document counts as modified:
    // the mark follows the action and not its effect.
    dialog.OnSet();
    for (const auto& text : view->Document().List(0))
        EXPECT_EQ(text->m_charset, m_western);
    EXPECT_TRUE(view->Document().IsModified());
}

TEST_F(WorkshopFrame, AnInvalidRangeIsRefusedAndChangesNothing)
{
    CKRTView* view = ViewOfLanguage(0);
    // Three ways to be invalid: the start lies above the end, the end is one over the highest
    // number 65535, and the start is not a number.
    for (auto [from, to] : {std::pair{"20", "10"}, std::pair{"0", "65536"}, std::pair{"ten", "20"}}) {
        // Cleared in each round, so the count of one message below belongs to the current pair.
        m_sink.Clear();
        CSetCharsetDlg dialog(m_app, 0, view->Document().List(0), *view, m_frame.get());
        dialog.FromEdit()->setText(from);
        dialog.ToEdit()->setText(to);
        dialog.CharsetCombo()->setCurrentIndex(m_greek);
        dialog.OnSet();
        ASSERT_EQ(m_sink.Messages().size(), 1u) << from << " " << to;
        EXPECT_EQ(m_sink.Messages()[0].text, "Please enter valid numbers !!!");
        for (const auto& text : view->Document().List(0))
            EXPECT_EQ(text->m_charset, m_western);
        EXPECT_FALSE(view->Document().IsModified());
    }
}

TEST_F(WorkshopFrame, SetCharsetOpenedAndClosedChangesNothing)
{
    CKRTView* view = ViewOfLanguage(0);
    WhenDialogOpens<CSetCharsetDlg>([](CSetCharsetDlg& dialog) { dialog.reject(); });
    m_frame->RunCommand(32793);
    EXPECT_FALSE(view->Document().IsModified());
    for (const auto& text : view->Document().List(0))
        EXPECT_EQ(text->m_charset, m_western);
    // Even when nothing was set, the view must come back with the frame's current row selected.
    EXPECT_EQ(SelectedRow(view), m_frame->CurrentRow());
}

TEST_F(WorkshopFrame, SetCharsetOnAnEmptyListProposesTheWholeRangeDownwards)
{
    CKRTView* view = ViewOfLanguage(0);
    CSetCharsetDlg dialog(m_app, 2, view->Document().List(2), *view, m_frame.get());
    EXPECT_EQ(dialog.windowTitle(), "Set Charset (Error Text)");
    // With texts in the list the fields show its lowest and highest number; with none they show
    // the ends of the whole range, the higher one first.
    EXPECT_EQ(dialog.FromEdit()->text(), "65535");
    EXPECT_EQ(dialog.ToEdit()->text(), "0");
}

TEST_F(WorkshopFrame, AfterSetCharsetTheCurrentTextIsShownInItsNewCharset)
{
    m_frame->RunCommand(1611);  // edit mode
    // Fourteen steps from text 1 lead to text 15, which lies inside the range 10 to 20 set below.
    for (int step = 0; step < 14; ++step)
        m_frame->Navigate(CKRTFrame::NextText);
    CKRTView* view = ViewOfLanguage(0);
    ASSERT_EQ(view->CurrentNumber(), 15);
    WhenDialogOpens<CSetCharsetDlg>([this](CSetCharsetDlg& dialog) {
        dialog.FromEdit()->setText("10");
        dialog.ToEdit()->setText("20");
        dialog.CharsetCombo()->setCurrentIndex(m_greek);
        // Set takes effect at once, so the reject that follows only closes the dialog and does not
        // undo it.
        dialog.OnSet();
        dialog.reject();
    });
    // The command works on the active language, so the Western one is activated first.
    m_frame->ActivateDocument(view->Document());
    m_frame->RunCommand(32793);
    // The text was already in the editor when its set changed, so the view has to load it again.
    // With the old set still in the combo, the display would contradict the stored text.
    EXPECT_EQ(view->CurrentCharset(), m_greek);
    EXPECT_EQ(view->CharsetCombo()->currentIndex(), m_greek);
    EXPECT_EQ(SelectedRow(view), m_frame->CurrentRow());
}

}  // namespace

namespace {

TEST_F(WorkshopFrame, TheLanguageDialogsCancelledChangeNothing)
{
    // Without a chooser the frame opens its real language dialog.
    m_frame->SetLanguageChooser(nullptr);
    for (int command : {57601, 32792}) {
        QString title;
        WhenDialogOpens<COpenLanguageDlg>([&title](COpenLanguageDlg& dialog) {
            title = dialog.windowTitle();
            // A row is selected on purpose: cancelling has to discard a choice that was already
            // made.
            dialog.List()->item(1)->setSelected(true);
            dialog.reject();
        });
        m_frame->RunCommand(command);
        // The title is filled in only by the queued step, so this also proves that the right
        // dialog opened.
        EXPECT_EQ(title, command == 57601 ? "Open Language" : "Delete Language");
        EXPECT_EQ(m_frame->Views().size(), 3u);
        EXPECT_TRUE(std::filesystem::exists(m_dir.Path() / "Plant.g01"));
        EXPECT_TRUE(m_sink.Messages().empty());
    }
}

TEST_F(WorkshopFrame, DeleteLanguageClosesTheWindowOfTheDeletedLanguage)
{
    // The delete command asks the same chooser as the open command, so no dialog appears, only the
    // question answered on the next line.
    m_frame->SetLanguageChooser([](const std::vector<int>&) { return std::vector<int>{2}; });
    m_sink.Answer(platform::QuestionAnswer::Yes);
    m_frame->RunCommand(32792);
    EXPECT_FALSE(std::filesystem::exists(m_dir.Path() / "Plant.g02"));
    EXPECT_EQ(ViewOfLanguage(2), nullptr);
    // The window has to go with the file; an open view could otherwise save the deleted language
    // again.
    EXPECT_EQ(m_frame->Views().size(), 2u);
}

}  // namespace

TEST_F(WorkshopFrame, TheLanguageSheetMarksTheSettingsOnlyWhenTheTableChanged)
{
    // Accepting the sheet without a change must not mark the settings, so the mark comes from
    // comparing the table and not from the OK button.
    WhenDialogOpens<CLangPropertySheet>([](CLangPropertySheet& sheet) { sheet.accept(); });
    m_frame->RunCommand(1616);
    EXPECT_FALSE(m_app.IsLanguageSettingsModified());
    EXPECT_EQ(m_frame->windowTitle().indexOf(QStringLiteral("*")), -1);
    WhenDialogOpens<CLangPropertySheet>([this](CLangPropertySheet& sheet) {
        // Changes the table directly while the sheet is open, in place of typing into its
        // controls.
        m_app.Languages().m_languages[3]->m_name = "Plant floor";
        sheet.accept();
    });
    m_frame->RunCommand(1616);
    EXPECT_TRUE(m_app.IsLanguageSettingsModified());
    EXPECT_NE(m_frame->windowTitle().indexOf(QStringLiteral("Plant.prj*")), -1);
}

TEST_F(WorkshopFrame, PrintSetupShowsThePrinterSetUpOnTheWorkshopsPrinter)
{
    test::PdfReportDialogs dialogs(m_dir.Path());
    ASSERT_NE(m_frame->Command(57606), nullptr);
    EXPECT_TRUE(m_frame->Command(57606)->isEnabled());
    EXPECT_EQ(m_frame->Command(57606)->text(), QStringLiteral("P&rint Setup..."));
    m_frame->RunCommand(57606);
    EXPECT_EQ(dialogs.printerSetups, 1);
    // Compares addresses: the setup has to work on the application's own printer, so that later
    // printing uses what was chosen there.
    EXPECT_EQ(dialogs.setupPrinter, &m_app.Printer().Printer());
    EXPECT_EQ(dialogs.printDialogs, 0);
}

// Print sends the active language's texts, in their own script, with the language's name.
TEST_F(WorkshopFrame, PrintGivesThePagesOfTheActiveLanguageInItsScript)
{
    test::PdfReportDialogs dialogs(m_dir.Path());
    // Printing follows the active language, so the Greek one is made active first.
    m_frame->ActivateDocument(ViewOfLanguage(2)->Document());
    ASSERT_TRUE(m_frame->Command(57607)->isEnabled());
    m_frame->RunCommand(57607);
    ASSERT_EQ(dialogs.printDialogs, 1);
    const std::string text = test::PdfText(dialogs.LastFile());
    EXPECT_NE(text.find(m_app.LanguageName(2)), std::string::npos) << text;
    // The first and the last row, so the printout covers the list from end to end.
    for (const char* expected : {"Κείμενο 1", "Κείμενο 29"})
        EXPECT_NE(text.find(expected), std::string::npos) << expected << "\n" << text;
    // The word stands in each Cyrillic text, so finding it would mean that another language was
    // printed too.
    EXPECT_EQ(text.find("Текст"), std::string::npos) << "only the active language";
    for (const auto& document : m_app.Documents())
        EXPECT_FALSE(document->IsModified()) << "printing changes nothing";
}
