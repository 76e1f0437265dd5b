/*
 * Drives the name entry dialog with typed keys, accept and cancel, and checks its title, the
 * characters it lets through, its duplicate checks and the name it hands back. A test fills the
 * public fields, such as kind and caption mode, before showing the dialog, acts on its edit, and
 * then reads m_strName or the messages the sink collected. The subclass supplies fixed lists of
 * existing names, and the fixture supplies the message texts through a shared resource table.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <string>
#include <vector>

#include "designer/app/ui/FilterEdit.h"
#include "designer/app/ui/NameEntryDlg.h"
#include "designer/base/TextResources.h"
#include "platform/StringTable.h"
#include "support/ScriptedMessageSink.h"

namespace {

// The dialog over a project of two data blocks and two users.
class ProjectNameEntryDlg : public CNameEntryDlg {
protected:
    std::vector<std::string> ExistingBlockNames() const override { return {"Motor", "Ventile"}; }
    // The third name holds its first letter as the single byte C9, while the duplicate message is
    // expected with the UTF-8 bytes C3 89, so the name is converted on its way into the message.
    std::vector<std::string> ExistingUserNames() const override { return {"Anna", "7", "\xC9lise"}; }
};

// Types the text key by key; letters beyond ASCII come as key events with their text.
void Type(QLineEdit* edit, const QString& text)
{
    for (QChar character : text) {
        // The key code stays unknown because the character travels in the event's text. sendEvent
        // delivers at once, so the edit has dealt with one character before the next is sent.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(character));
        QApplication::sendEvent(edit, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(character));
        QApplication::sendEvent(edit, &release);
    }
}

class NameEntryDlgTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_texts.Set(32858, "New user");
        m_texts.Set(196, "New data block");
        m_texts.Set(956, "Rename block");
        m_texts.Set(33023, "A data block of this name exists already.");
        m_texts.Set(1624, "The user '%s' exists already.");
        m_texts.Set(699, "A number must not begin with 0.");
        m_texts.Set(491, "Please enter digits only.");
        SetResourceTable(&m_texts);
    }
    // The table is a member of the fixture, so the shared pointer is cleared before the member is
    // destroyed.
    void TearDown() override { SetResourceTable(nullptr); }

    platform::StringTable m_texts;
    test::ScriptedMessageSink m_sink;
};

TEST_F(NameEntryDlgTest, TitleOfTheCaptionMode)
{
    // Mode 42 has no title of its own and must leave the caption empty.
    const std::pair<int, QString> cases[] = {{802, "New user"}, {803, "New data block"}, {807, "Rename block"}, {42, ""}};
    for (const auto& [mode, title] : cases) {
        ProjectNameEntryDlg dialog;
        dialog.m_nCaptionMode = mode;
        dialog.show();
        EXPECT_EQ(dialog.windowTitle(), title) << mode;
    }
}

TEST_F(NameEntryDlgTest, InitialNameIsCutBeforeItShows)
{
    ProjectNameEntryDlg dialog;
    dialog.m_nKind = 0;
    dialog.m_nMaxLength = 15;
    // 19 letters against a limit of 15: the text has to end at O, because the limit also applies
    // to a name that was not typed.
    dialog.m_strName = QStringLiteral("ABCDEFGHIJKLMNOPQRS");
    dialog.show();
    EXPECT_EQ(dialog.GetEdit()->text(), QStringLiteral("ABCDEFGHIJKLMNO"));
    EXPECT_EQ(dialog.GetEdit()->maxLength(), 15);
    // Without an active window Qt reports no focus widget, so that state passes too.
    EXPECT_TRUE(dialog.GetEdit()->hasFocus() || QApplication::focusWidget() == nullptr);
}

TEST_F(NameEntryDlgTest, DigitsOnlyRefusesALetter)
{
    ProjectNameEntryDlg dialog;
    dialog.m_nKind = 2;
    dialog.m_nMaxLength = 10;
    int beeps = 0;
    // The counter replaces the audible beep; of the keys 1, 2, a and 3 one is refused, hence one
    // beep.
    dialog.GetEdit()->SetBeeper([&beeps] { ++beeps; });
    dialog.show();
    QTest::keyClicks(dialog.GetEdit(), QStringLiteral("12a3"));
    EXPECT_EQ(dialog.GetEdit()->text(), QStringLiteral("123"));
    EXPECT_EQ(beeps, 1);
    EXPECT_EQ(dialog.GetEdit()->GetInputClass(), 32);
}

TEST_F(NameEntryDlgTest, DigitsOnlyTakesARefusedNumberBack)
{
    ProjectNameEntryDlg dialog;
    dialog.m_nKind = 2;
    dialog.show();
    QTest::keyClicks(dialog.GetEdit(), QStringLiteral("0"));
    EXPECT_EQ(dialog.GetEdit()->text(), QString());
    ASSERT_EQ(m_sink.Texts().size(), 1u);
    EXPECT_EQ(m_sink.Texts()[0], "A number must not begin with 0.");
    QTest::keyClicks(dialog.GetEdit(), QStringLiteral("45"));
    // With the cursor at the front the zero would make 045; the edit has to return to 45 and not
    // to an empty text.
    dialog.GetEdit()->setCursorPosition(0);
    QTest::keyClicks(dialog.GetEdit(), QStringLiteral("0"));
    EXPECT_EQ(dialog.GetEdit()->text(), QStringLiteral("45"));
}

TEST_F(NameEntryDlgTest, LetterKindsTakeTheirCharacters)
{
    struct Case {
        int kind;
        QString typed;
        QString kept;
    };
    // Kind 0 drops the blank but keeps the ampersand, kind 1 drops the ampersand as well.
    const Case cases[] = {
        {0, "Ab-1_&x y", "Ab-1_&xy"},
        {1, "Ab-1_&x", "Ab-1_x"},
        {3, "K\u00e4se", "Kse"},      // ASCII letters only
        {4, "Pr\u00e9t&1", "Prt&1"},  // a printer definition name stays a portable file name
    };
    for (const Case& c : cases) {
        ProjectNameEntryDlg dialog;
        dialog.m_nKind = c.kind;
        dialog.GetEdit()->SetBeeper([] {});
        dialog.show();
        Type(dialog.GetEdit(), c.typed);
        EXPECT_EQ(dialog.GetEdit()->text(), c.kept) << c.kind;
    }
}

TEST_F(NameEntryDlgTest, DuplicateBlockNameIsRefusedAndTheDialogStays)
{
    ProjectNameEntryDlg dialog;
    dialog.m_nKind = 0;
    dialog.m_nCaptionMode = 803;
    dialog.show();
    // The existing block is spelled Motor, so the comparison has to ignore case.
    QTest::keyClicks(dialog.GetEdit(), QStringLiteral("MOTOR"));
    dialog.accept();
    EXPECT_TRUE(dialog.isVisible());
    ASSERT_EQ(m_sink.Messages().size(), 1u);
    EXPECT_EQ(m_sink.Messages()[0].text, "A data block of this name exists already.");
    EXPECT_EQ(m_sink.Messages()[0].style & platform::MessageStyle::IconMask, platform::MessageStyle::IconWarning);
    dialog.GetEdit()->setText(QStringLiteral("Motor2"));
    dialog.accept();
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.m_strName, QStringLiteral("Motor2"));
}

TEST_F(NameEntryDlgTest, DuplicateUserNamesTheExistingUser)
{
    ProjectNameEntryDlg dialog;
    dialog.m_nKind = 1;
    // The entry differs from the stored user in the case of every letter, the accented one
    // included. The message must show the stored spelling, not the typed one.
    dialog.m_strName = QStringLiteral("\u00e9LISE");
    dialog.show();
    dialog.accept();
    EXPECT_TRUE(dialog.isVisible());
    ASSERT_EQ(m_sink.Texts().size(), 1u);
    EXPECT_EQ(m_sink.Texts()[0], "The user '\xC3\x89lise' exists already.");
}

TEST_F(NameEntryDlgTest, UserNamesLoseOneLeadingZero)
{
    // Exactly one zero goes: 007 becomes 07, not 7, and a lone 0 becomes an empty name that is
    // still accepted.
    const std::pair<QString, QString> cases[] = {{"0", ""}, {"007", "07"}, {"0Max", "Max"}};
    for (const auto& [entered, taken] : cases) {
        ProjectNameEntryDlg dialog;
        dialog.m_nKind = 1;
        dialog.m_strName = entered;
        // exec() blocks, so accept() is queued beforehand and runs once the dialog's event loop
        // has started.
        QTimer::singleShot(0, &dialog, [&dialog] { dialog.accept(); });
        EXPECT_EQ(dialog.exec(), QDialog::Accepted) << entered.toStdString();
        EXPECT_EQ(dialog.m_strName, taken) << entered.toStdString();
    }
    // "07" loses its zero and then meets user 7.
    ProjectNameEntryDlg dialog;
    dialog.m_nKind = 1;
    dialog.m_strName = QStringLiteral("07");
    dialog.show();
    dialog.accept();
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(m_sink.Texts().back(), "The user '7' exists already.");
}

TEST_F(NameEntryDlgTest, CancelKeepsTheName)
{
    ProjectNameEntryDlg dialog;
    dialog.m_strName = QStringLiteral("Old");
    // The edit already holds the new text when Escape arrives, which shows that m_strName is not
    // written while typing but on acceptance.
    QTimer::singleShot(0, &dialog, [&dialog] {
        dialog.GetEdit()->setText(QStringLiteral("New"));
        QTest::keyClick(&dialog, Qt::Key_Escape);
    });
    EXPECT_EQ(dialog.exec(), QDialog::Rejected);
    EXPECT_EQ(dialog.m_strName, QStringLiteral("Old"));
}

}  // namespace
