/*
 * Tests the dialog that copies a range of imported texts into a target list, and the conflict
 * dialog and file import that go with it. Open() builds the dialog on the fixture's two lists and
 * replaces progress, conflict question, beep and details viewer with lambdas that record calls and
 * answer from the fixture's flags. A test fills the lists, sets controls found by their number,
 * starts the import and then checks the target list, status line and recorded calls.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>
#include <memory>
#include <string>
#include <vector>

#include "designer/app/ui/TextConflictDlg.h"
#include "designer/app/ui/TextExchangeCommands.h"
#include "designer/app/ui/TextRangeDlg.h"
#include "designer/base/TextResources.h"
#include "designer/model/Funcs.h"
#include "designer/model/ModelContext.h"
#include "designer/model/TextListSupport.h"
#include "platform/Progress.h"
#include "platform/StringTable.h"
#include "support/ScriptedMessageSink.h"
#include "support/TempDir.h"

using texttest::Texts;
using texttest::Numbers;

namespace {

// Supplies a catalogue of four charsets. A text refers to one by its position: position 3 is
// number 161, the Windows Greek charset, which decides how the bytes of a text are shown.
class GreekContext : public ModelContext {
public:
    GreekContext()
    {
        for (int number : {0, 238, 204, 161}) {
            auto charset = std::make_unique<COneCharset>();
            charset->m_number = number;
            charset->m_fontFace = "Arial";
            m_funcs.m_charsets.push_back(std::move(charset));
        }
    }
    const CFuncs* GetFuncs() const override { return &m_funcs; }

private:
    CFuncs m_funcs;
};

// Reports a cancel at the first question, so an import that uses it stops as soon as it asks.
class CancellingProgress : public platform::Progress {
public:
    void SetRange(int, int) override {}
    void SetPosition(int) override {}
    void Step() override {}
    void SetStatusText(const std::string&, int) override {}
    bool CheckCancel() override { return true; }
};

class TextRangeDlgTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_texts.Set(107, "The file '%s' could not be opened for reading.");
        m_texts.Set(121, "Standard texts");
        m_texts.Set(122, "Help texts");
        m_texts.Set(411, "Invalid number range!");
        m_texts.Set(413, "Import texts - %s");
        m_texts.Set(418, "The texts were imported.");
        m_texts.Set(438, "The texts were not imported.");
        m_texts.Set(885, "The import was cancelled.");
        m_texts.Set(21517, "No.");
        SetResourceTable(&m_texts);
        SetModelContext(&m_context);
        m_owner = std::make_unique<QWidget>();
    }
    void TearDown() override
    {
        // The dialogs are children of this widget and hold pointers to the fixture's lists,
        // context and lambdas. As a member it would be destroyed after the lists, so it goes here
        // first, while the context and the string table are still installed.
        m_owner.reset();
        // Carries out deletions that closed dialogs have only queued, because no event loop runs
        // here to do it.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        SetModelContext(nullptr);
        SetResourceTable(nullptr);
    }

    // A dialog on the source and target lists with scripted helpers.
    CTextRangeDlg* Open(bool richText = false, int kind = 0)
    {
        // The owner widget deletes the dialog, so tests keep a plain pointer and need no cleanup.
        auto* dialog = new CTextRangeDlg(m_owner.get());
        dialog->Create();
        dialog->SetFile("/tmp/texts.rtf", richText);
        dialog->SetLists(&m_source, &m_target);
        // The literal is split because the "a" after \xE7 would otherwise be read as another hex
        // digit. The byte is ç in the Western code page, and the title shows it as such.
        dialog->SetLanguageName("Fran\xE7" "ais");
        // The flag is read when an import asks for its progress, not when the dialog opens, so a
        // test can switch to cancelling between two imports.
        dialog->SetProgressFactory([this](unsigned) -> std::unique_ptr<platform::Progress> {
            if (m_cancel)
                return std::make_unique<CancellingProgress>();
            // A null progress is allowed: the import then runs through without one.
            return nullptr;
        });
        dialog->SetConflictConfirmer([this](const std::vector<const COneText*>& conflicts) {
            // Only the numbers are kept, so the record stays valid even when the import replaces
            // the texts.
            for (const COneText* text : conflicts)
                m_conflicts.push_back(text->m_number);
            return m_confirm;
        });
        dialog->SetBeeper([this](CTextRangeDlg::Beep beep) { m_beeps.push_back(beep); });
        dialog->SetDetailsViewer([this](const std::string& path) { m_viewed.push_back(path); });
        QObject::connect(dialog, &CTextRangeDlg::TextsImported, [this] { ++m_refreshes; });
        QObject::connect(dialog, &CTextRangeDlg::Closing, [this] { ++m_closings; });
        dialog->SetTextKind(kind);
        dialog->show();
        return dialog;
    }

    template <class T>
    static T* Control(QWidget* dialog, const char* id)
    {
        T* control = dialog->findChild<T*>(QString::fromLatin1(id));
        // ASSERT_NE cannot be used in a function that returns a value, hence the EXPECT with the
        // id in its message.
        EXPECT_NE(control, nullptr) << id;
        return control;
    }

    static QString Status(QWidget* dialog) { return Control<QLabel>(dialog, "1014")->text(); }

    platform::StringTable m_texts;
    GreekContext m_context;
    test::ScriptedMessageSink m_sink;
    std::unique_ptr<QWidget> m_owner;
    TextList m_source;
    TextList m_target;
    // These two flags are the scripted answers; the fields below them collect what the dialog did
    // and are not reset between imports of one test.
    bool m_confirm = true;
    bool m_cancel = false;
    std::vector<int> m_conflicts;
    std::vector<CTextRangeDlg::Beep> m_beeps;
    std::vector<std::string> m_viewed;
    int m_refreshes = 0;
    int m_closings = 0;
};

}  // namespace

TEST_F(TextRangeDlgTest, ShowsTheImportedTextsAndTheirBounds)
{
    // The numbers 9, 5, 7 are out of order on purpose: rows keep the list order, so number 5 is
    // row 1, while the bounds must be found by looking at all the texts.
    m_source = Texts({{"nine", 9, 0}, {"\xC1\xE8\r\n\xDE", 5, 3}, {"seven", 7, 0}});
    CTextRangeDlg* dialog = Open();
    EXPECT_EQ(dialog->windowTitle(), QString::fromUtf8("Import texts - Français"));
    auto* list = Control<QTreeWidget>(dialog, "1095");
    ASSERT_EQ(list->topLevelItemCount(), 3);
    EXPECT_EQ(list->headerItem()->text(0), "No.");
    EXPECT_EQ(list->headerItem()->text(1), "Standard texts");
    EXPECT_EQ(list->topLevelItem(1)->text(0), "5");
    // The bytes C1 E8 and DE are read in the Greek charset at position 3, and the line break
    // between them is shown as a single bar.
    EXPECT_EQ(list->topLevelItem(1)->text(1), QString::fromUtf8("Αθ|ή"));
    EXPECT_EQ(list->topLevelItem(1)->data(0, Qt::UserRole + 1).toInt(), 3);
    // the real bounds of an unsorted list
    EXPECT_EQ(dialog->Minimum(), 5);
    EXPECT_EQ(dialog->Maximum(), 9);
    EXPECT_EQ(Control<QLineEdit>(dialog, "1018")->text(), "5");
    EXPECT_EQ(Control<QLineEdit>(dialog, "1019")->text(), "9");
    // All texts and no offset are preselected, so the fields for range and offset start disabled.
    EXPECT_TRUE(Control<QRadioButton>(dialog, "1017")->isChecked());
    EXPECT_TRUE(Control<QRadioButton>(dialog, "1022")->isChecked());
    EXPECT_FALSE(Control<QLineEdit>(dialog, "1018")->isEnabled());
    EXPECT_FALSE(Control<QLineEdit>(dialog, "1020")->isEnabled());
    EXPECT_FALSE(Control<QLabel>(dialog, "1014")->isVisible());
    EXPECT_FALSE(Control<QPushButton>(dialog, "1727")->isVisible());

    // Choosing a range and an offset is what unlocks the three entry fields.
    Control<QRadioButton>(dialog, "1016")->setChecked(true);
    Control<QRadioButton>(dialog, "1021")->setChecked(true);
    EXPECT_TRUE(Control<QLineEdit>(dialog, "1018")->isEnabled());
    EXPECT_TRUE(Control<QLineEdit>(dialog, "1019")->isEnabled());
    EXPECT_TRUE(Control<QLineEdit>(dialog, "1020")->isEnabled());
}

TEST_F(TextRangeDlgTest, AnEmptyListKeepsTheDefaultBounds)
{
    CTextRangeDlg* dialog = Open(false, 1);
    // With no texts to take bounds from, the full range 1 to 65535 stays.
    EXPECT_EQ(dialog->Minimum(), 1);
    EXPECT_EQ(dialog->Maximum(), 65535);
    EXPECT_EQ(Control<QTreeWidget>(dialog, "1095")->headerItem()->text(1), "Help texts");
}

TEST_F(TextRangeDlgTest, AllTextsReplaceConfirmedConflictsAndAddTheRest)
{
    m_source = Texts({{"5", 5, 0}, {"6", 6, 0}, {"7", 7, 0}, {"8", 8, 0}, {"9", 9, 0}});
    // Numbers 7 and 8 are in both lists. They are replaced where they stand and 5, 6 and 9 are
    // appended, which gives the order 7, 8, 5, 6, 9.
    m_target = Texts({{"old 7", 7, 0}, {"old 8", 8, 0}});
    CTextRangeDlg* dialog = Open();
    Control<QPushButton>(dialog, "1376")->click();
    // The conflicts are asked about in one call or several, but each number is recorded once.
    EXPECT_EQ(m_conflicts, (std::vector<int>{7, 8}));
    EXPECT_EQ(Numbers(m_target), (std::vector<int>{7, 8, 5, 6, 9}));
    EXPECT_EQ(m_target[0]->m_text, "7");
    EXPECT_EQ(Status(dialog), "The texts were imported.");
    EXPECT_TRUE(Control<QLabel>(dialog, "1014")->isVisible());
    EXPECT_EQ(m_beeps, std::vector<CTextRangeDlg::Beep>{CTextRangeDlg::Beep::Default});
    EXPECT_EQ(m_refreshes, 1);
}

TEST_F(TextRangeDlgTest, ASingleNumberImportIsReportedAsDone)
{
    m_source = Texts({{"5", 5, 0}, {"6", 6, 0}});
    CTextRangeDlg* dialog = Open();
    Control<QRadioButton>(dialog, "1016")->setChecked(true);
    // From and to may be equal: 6 to 6 takes just the text 6 and leaves out 5.
    Control<QLineEdit>(dialog, "1018")->setText("6");
    Control<QLineEdit>(dialog, "1019")->setText("6");
    dialog->OnImport();
    EXPECT_EQ(Numbers(m_target), std::vector<int>{6});
    EXPECT_EQ(Status(dialog), "The texts were imported.");
}

TEST_F(TextRangeDlgTest, RefusedEntriesShowTheMessageAndImportNothing)
{
    m_source = Texts({{"3", 3, 0}, {"9", 9, 0}});
    // The source holds 3 and 9, so a range must lie within 3 to 9. Offset -4 would turn 3 into -1,
    // and 65530 would turn 9 into 65539. A null offset leaves the offset choice untouched, and
    // from and to are used in range mode only.
    const struct {
        const char* name;
        bool rangeMode;
        const char* from;
        const char* to;
        const char* offset;
        // Entries that are numbers but out of range beep; the unreadable "--" gives the same
        // message without a beep.
        bool beep;
    } cases[] = {
        {"range from 0", true, "0", "9", nullptr, true},
        {"range to above the maximum", true, "3", "10", nullptr, true},
        {"offset -4 with from 3", false, "", "", "-4", true},
        {"offset beyond 65534", false, "", "", "65530", true},
        {"unreadable offset", false, "", "", "--", false},
    };
    for (const auto& c : cases) {
        m_beeps.clear();
        // Each case gets a fresh dialog, so no entry or status carries over, while the shared
        // target list must stay empty throughout.
        CTextRangeDlg* dialog = Open();
        Control<QRadioButton>(dialog, c.rangeMode ? "1016" : "1017")->setChecked(true);
        if (c.rangeMode) {
            Control<QLineEdit>(dialog, "1018")->setText(c.from);
            Control<QLineEdit>(dialog, "1019")->setText(c.to);
        }
        if (c.offset) {
            Control<QRadioButton>(dialog, "1021")->setChecked(true);
            Control<QLineEdit>(dialog, "1020")->setText(c.offset);
        }
        dialog->OnImport();
        EXPECT_EQ(Status(dialog), "Invalid number range!") << c.name;
        EXPECT_EQ(m_beeps.size(), c.beep ? 1u : 0u) << c.name;
        EXPECT_TRUE(m_target.empty()) << c.name;
        if (c.rangeMode) {
            // The refused entry stays in its field instead of being reset to the bound.
            EXPECT_EQ(Control<QLineEdit>(dialog, "1018")->text(), c.from) << c.name;
        }
        dialog->close();
    }
    EXPECT_EQ(m_refreshes, 0);
}

TEST_F(TextRangeDlgTest, RefusedConflictsAndCancelsAreReportedWithTheErrorBeep)
{
    m_source = Texts({{"7", 7, 0}});
    m_target = Texts({{"old 7", 7, 0}});
    CTextRangeDlg* dialog = Open();
    // Works although the dialog is already open, since the confirmer reads the flag when it is
    // called.
    m_confirm = false;
    dialog->OnImport();
    EXPECT_EQ(Status(dialog), "The texts were not imported.");
    EXPECT_EQ(m_target[0]->m_text, "old 7");
    // The conflict would still be refused, yet the status below names the cancel, so the cancel
    // takes precedence.
    m_cancel = true;
    dialog->OnImport();
    EXPECT_EQ(Status(dialog), "The import was cancelled.");
    EXPECT_EQ(m_beeps, (std::vector<CTextRangeDlg::Beep>{CTextRangeDlg::Beep::Error, CTextRangeDlg::Beep::Error}));
    EXPECT_EQ(m_target[0]->m_text, "old 7");
}

TEST_F(TextRangeDlgTest, DetailsAreOfferedForRichTextFilesOnly)
{
    CTextRangeDlg* dialog = Open(true);
    auto* details = Control<QPushButton>(dialog, "1727");
    ASSERT_TRUE(details->isVisible());
    details->click();
    EXPECT_EQ(m_viewed, std::vector<std::string>{"/tmp/texts.rtf"});
}

TEST_F(TextRangeDlgTest, ClosingTellsTheOwnerAndDeletesTheDialog)
{
    // The guarded pointer turns null when the dialog is destroyed, which is how the test sees the
    // deletion.
    QPointer<CTextRangeDlg> dialog = Open();
    Control<QPushButton>(dialog, "2")->click();
    EXPECT_EQ(m_closings, 1);
    // Closing only queues the deletion; this call performs it, and without it the pointer would
    // still be set.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(dialog.isNull());
}

TEST_F(TextRangeDlgTest, ConflictDialogListsTheTextsAndAnswers)
{
    // The list owns the texts and the dialogs below get plain pointers to them, so it has to
    // outlive both.
    const TextList texts = Texts({{"\xC1", 7, 3}, {"eight", 8, 0}});
    for (const char* button : {"1", "2"}) {
        CTextConflictDlg dialog({texts[0].get(), texts[1].get()}, "Title", "Help texts");
        dialog.show();
        EXPECT_EQ(dialog.windowTitle(), "Title");
        ASSERT_EQ(dialog.TextList()->topLevelItemCount(), 2);
        // Byte C1 with charset position 3 is the Greek capital alpha, which looks like a Latin A
        // but is another character.
        EXPECT_EQ(dialog.TextList()->topLevelItem(0)->text(1), QString::fromUtf8("Α"));
        EXPECT_EQ(dialog.TextList()->headerItem()->text(1), "Help texts");
        Control<QPushButton>(&dialog, button)->click();
        // Button 1 accepts the replacement and button 2 rejects it.
        EXPECT_EQ(dialog.result(), std::string(button) == "1" ? QDialog::Accepted : QDialog::Rejected);
    }
}

TEST_F(TextRangeDlgTest, FileImportFillsAndShowsTheDialog)
{
    test::TempDir dir;
    // One text per line: the number between two # signs, a tab, then the text. The lines are out
    // of order to show that the file order is kept.
    const std::string path = dir.Write("texts.qvt", "#4#\tfour\r\n#2#\ttwo\r\n").string();
    // The stale entry must be gone after the import, so the list is replaced and not added to.
    TextList temporary = Texts({{"stale", 1, 0}});
    CTextRangeDlg* dialog = RunTextFileImport(nullptr, m_owner.get(), 0, path, temporary, m_target, "Deutsch");
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(Numbers(temporary), (std::vector<int>{4, 2}));
    EXPECT_EQ(Control<QTreeWidget>(dialog, "1095")->topLevelItemCount(), 2);
    EXPECT_FALSE(Control<QPushButton>(dialog, "1727")->isVisible());
    EXPECT_EQ(dialog->windowTitle(), "Import texts - Deutsch");

    const std::string missing = (dir.Path() / "missing.txt").string();
    // The earlier dialog is handed in and must not be used after this call. A missing file gives a
    // message and no dialog, and the temporary list is emptied as well.
    EXPECT_EQ(RunTextFileImport(dialog, m_owner.get(), 0, missing, temporary, m_target, "Deutsch"), nullptr);
    EXPECT_EQ(m_sink.Texts(), std::vector<std::string>{"The file '" + missing + "' could not be opened for reading."});
    EXPECT_TRUE(temporary.empty());
}
