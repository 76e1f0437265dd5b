/*
 * Answers a modal yes/no box from a zero-delay timer and checks its buttons, captions, results and
 * memory, first on the dialog itself and at the end through the platform message sink. WhenShown
 * has to be called before exec, Ask or AskQuestion, because those block until the box ends; its
 * callback fills a Seen with what was on screen and then runs the action that ends the box. The
 * button ids double as results: 1 is yes, 2 no, 3 no to all and 4 yes to all. Captions and the
 * default title come from the string table that the fixture installs.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <functional>
#include <vector>

#include "designer/app/ui/MessageDlg.h"
#include "designer/app/ui/MessageDlgSink.h"
#include "designer/base/TextResources.h"
#include "platform/MessageSink.h"
#include "platform/StringTable.h"

namespace {

// What a shown box looked like, taken while it ran.
struct Seen {
    // Stays false when the timer fires and finds no box, so a test can tell that a question was
    // answered without asking.
    bool shown = false;
    QString title;
    QString text;
    // The shown buttons from left to right, by id, and their captions.
    std::vector<int> order;
    std::vector<QString> captions;
    std::vector<int> widths;
};

// Runs the action once the modal box is up: it records the box and then acts on it.
void WhenShown(Seen& seen, std::function<void(CMessageDlg&)> act)
{
    // The zero timeout fires once an event loop runs, normally the one inside exec, when the box
    // is already up. seen is captured by reference and must outlive the timer; act is copied.
    QTimer::singleShot(0, [&seen, act] {
        auto* dialog = qobject_cast<CMessageDlg*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        seen.shown = true;
        seen.title = dialog->windowTitle();
        seen.text = dialog->findChild<QLabel*>(QStringLiteral("messageText"))->text();
        std::vector<QPushButton*> buttons;
        for (int id : {1, 2, 3, 4})
            if (dialog->GetButton(id)->isVisible())
                buttons.push_back(dialog->GetButton(id));
        // The buttons were gathered by id, which says nothing about their place, so x decides.
        // With all four shown, 1, 2, 3, 4 becomes 4, 3, 1, 2.
        std::sort(buttons.begin(), buttons.end(),
                  [](QPushButton* a, QPushButton* b) { return a->x() < b->x(); });
        for (QPushButton* button : buttons) {
            for (int id : {1, 2, 3, 4})
                if (dialog->GetButton(id) == button)
                    seen.order.push_back(id);
            seen.captions.push_back(button->text());
            seen.widths.push_back(button->width());
        }
        // The action comes last because it normally ends the box, after which the buttons would no
        // longer count as visible.
        act(*dialog);
    });
}

void Press(CMessageDlg& dialog, int id)
{
    QTest::mouseClick(dialog.GetButton(id), Qt::LeftButton);
}

// The box is left with Escape when the button asked for is not shown, so no test hangs.
std::function<void(CMessageDlg&)> Pressing(int id)
{
    // id is captured by value, since the lambda runs after Pressing has returned.
    return [id](CMessageDlg& dialog) {
        if (dialog.GetButton(id)->isVisible())
            Press(dialog, id);
        else
            QTest::keyClick(&dialog, Qt::Key_Escape);
    };
}

class MessageDlgTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_texts.Set(41500, "Yes");
        m_texts.Set(41501, "No");
        m_texts.Set(41502, "Yes to all");
        m_texts.Set(41503, "No to all");
        m_texts.Set(41504, "Question");
        SetResourceTable(&m_texts);
    }
    // The table was installed by address, so it is taken out before the member m_texts is
    // destroyed.
    void TearDown() override { SetResourceTable(nullptr); }

    platform::StringTable m_texts;
};

TEST_F(MessageDlgTest, MaskPicksTheButtonsInTheirOrder)
{
    struct Case {
        // The mask bits differ from the button ids: 1 shows button 1, 2 shows button 4, 4 shows
        // button 2 and 8 shows button 3. So 7 = 1 + 2 + 4 gives buttons 4, 1, 2 from left to
        // right, and 12 = 4 + 8 gives 3, 2.
        int mask;
        std::vector<int> order;
    };
    const Case cases[] = {
        {15, {4, 3, 1, 2}},
        {7, {4, 1, 2}},
        {5, {1, 2}},
        {1, {1}},
        {3, {4, 1}},
        {12, {3, 2}},
    };
    for (const Case& c : cases) {
        CMessageDlg dialog;
        dialog.m_nMask = c.mask;
        Seen seen;
        WhenShown(seen, [](CMessageDlg& d) { QTest::keyClick(&d, Qt::Key_Escape); });
        dialog.exec();
        EXPECT_EQ(seen.order, c.order) << c.mask;
    }
}

TEST_F(MessageDlgTest, NoButtonLeavesOnlyEscapeAndTheCloseBoxWhichAnswerNo)
{
    CMessageDlg dialog;
    dialog.m_nMask = 0;
    Seen seen;
    WhenShown(seen, [](CMessageDlg& d) { QTest::keyClick(&d, Qt::Key_Escape); });
    // Escape yields the id of the no button, 2, and not QDialog::Rejected, which is 0. It does so
    // even though no such button is shown.
    EXPECT_EQ(dialog.exec(), 2);
    EXPECT_TRUE(seen.order.empty());

    Seen closed;
    WhenShown(closed, [](CMessageDlg& d) { d.close(); });
    EXPECT_EQ(dialog.exec(), 2);
    EXPECT_TRUE(closed.shown);
}

TEST_F(MessageDlgTest, EachButtonEndsWithItsId)
{
    for (int id : {1, 2, 3, 4}) {
        CMessageDlg dialog;
        dialog.m_nMask = 15;
        Seen seen;
        // Were a button hidden, Pressing would send Escape and exec would return 2, so ids 1, 3
        // and 4 would fail here.
        WhenShown(seen, Pressing(id));
        EXPECT_EQ(dialog.exec(), id);
    }
}

TEST_F(MessageDlgTest, ReturnPressesYes)
{
    CMessageDlg dialog;
    Seen seen;
    WhenShown(seen, [](CMessageDlg& d) { QTest::keyClick(&d, Qt::Key_Return); });
    EXPECT_EQ(dialog.exec(), 1);
}

TEST_F(MessageDlgTest, CaptionsOfTheBoxAndGivenOnes)
{
    CMessageDlg dialog;
    int remembered = 0;
    int yes = -1;
    Seen seen;
    WhenShown(seen, Pressing(1));
    // The empty title falls back to text 41504, and the captions not given fall back to 41500 to
    // 41503.
    dialog.Ask(QString(), 15, QStringLiteral("Overwrite mask1?"), remembered, yes);
    EXPECT_EQ(seen.title, QStringLiteral("Question"));
    EXPECT_EQ(seen.text, QStringLiteral("Overwrite mask1?"));
    EXPECT_EQ(seen.captions, (std::vector<QString>{"Yes to all", "No to all", "Yes", "No"}));

    CMessageDlg other;
    Seen given;
    WhenShown(given, Pressing(2));
    // The captions are passed in the order yes, no, yes to all, no to all, which differs from the
    // order on screen. The empty last one keeps "No to all" from the table.
    other.Ask(QStringLiteral("Upload"), 15, QStringLiteral("Send?"), remembered, yes, QStringLiteral("Send"),
              QStringLiteral("Skip"), QStringLiteral("Send all"), QString());
    EXPECT_EQ(given.title, QStringLiteral("Upload"));
    EXPECT_EQ(given.captions, (std::vector<QString>{"Send all", "No to all", "Send", "Skip"}));
    // The loop below would pass on an empty list, so the count is fixed first.
    ASSERT_EQ(given.widths.size(), 4u);
    for (int width : given.widths)
        EXPECT_EQ(width, given.widths[0]);
}

TEST_F(MessageDlgTest, AskSetsTheYesFlagAndRemembersToAllAnswers)
{
    struct Case {
        int press;
        int result;
        int remembered;
        int yes;
    };
    // The yes flag is 1 for answers 1 and 4 and 0 for 2 and 3. Just the two to-all answers are
    // remembered, under their own ids; 1 and 2 leave remembered at 0.
    const Case cases[] = {
        {1, 1, 0, 1},
        {2, 2, 0, 0},
        {4, 4, 4, 1},
        {3, 3, 3, 0},
    };
    for (const Case& c : cases) {
        CMessageDlg dialog;
        int remembered = 0;
        // Starting at -1 makes both 0 and 1 proof that Ask wrote the flag.
        int yes = -1;
        Seen seen;
        WhenShown(seen, Pressing(c.press));
        EXPECT_EQ(dialog.Ask(QStringLiteral("Copy"), 15, QStringLiteral("Copy?"), remembered, yes), c.result);
        EXPECT_EQ(remembered, c.remembered) << c.press;
        EXPECT_EQ(yes, c.yes) << c.press;
    }
}

TEST_F(MessageDlgTest, RememberedAnswerReturnsAtOnceAndLeavesTheYesFlag)
{
    CMessageDlg dialog;
    int remembered = 0;
    int yes = 0;
    Seen first;
    WhenShown(first, Pressing(4));
    EXPECT_EQ(dialog.Ask(QString(), 15, QStringLiteral("first"), remembered, yes), 4);
    EXPECT_EQ(yes, 1);

    Seen second;
    WhenShown(second, Pressing(2));
    EXPECT_EQ(dialog.Ask(QString(), 15, QStringLiteral("second"), remembered, yes), 4);
    EXPECT_FALSE(second.shown);
    EXPECT_EQ(yes, 1);
    // The text is stored even when the remembered answer keeps the box from showing.
    EXPECT_EQ(dialog.m_strText, QStringLiteral("second"));
    // No event loop ran in the second Ask, so its timer is still pending. Letting it fire now,
    // with no box up, keeps it from answering the fourth question and recording that box in
    // second.
    QCoreApplication::processEvents();

    remembered = 3;
    // 7 is a value Ask would not write, so finding it afterwards shows that the remembered path
    // leaves the flag alone.
    yes = 7;
    EXPECT_EQ(dialog.Ask(QString(), 15, QStringLiteral("third"), remembered, yes), 3);
    EXPECT_EQ(yes, 7);

    // A remembered yes is not kept: the box asks again.
    remembered = 1;
    Seen fourth;
    WhenShown(fourth, Pressing(2));
    EXPECT_EQ(dialog.Ask(QString(), 15, QStringLiteral("fourth"), remembered, yes), 2);
    EXPECT_TRUE(fourth.shown);
    EXPECT_EQ(yes, 0);
}

TEST_F(MessageDlgTest, EscapeAnswersNo)
{
    CMessageDlg dialog;
    int remembered = 0;
    int yes = 1;
    Seen seen;
    WhenShown(seen, [](CMessageDlg& d) { QTest::keyClick(&d, Qt::Key_Escape); });
    EXPECT_EQ(dialog.Ask(QString(), 15, QStringLiteral("q"), remembered, yes), 2);
    EXPECT_EQ(yes, 0);
    EXPECT_EQ(remembered, 0);
}

TEST_F(MessageDlgTest, QuestionButtonsMapToTheMask)
{
    using namespace platform::QuestionButtons;
    // The platform flags are translated bit by bit: Yes to 1, YesToAll to 2, No to 4 and NoToAll
    // to 8, so Yes | No becomes 1 + 4 = 5.
    EXPECT_EQ(MessageDlgMaskOf(All), 15);
    EXPECT_EQ(MessageDlgMaskOf(Yes | No), 5);
    EXPECT_EQ(MessageDlgMaskOf(Yes), 1);
    EXPECT_EQ(MessageDlgMaskOf(YesToAll), 2);
    EXPECT_EQ(MessageDlgMaskOf(NoToAll), 8);
    EXPECT_EQ(MessageDlgMaskOf(0), 0);
}

TEST_F(MessageDlgTest, SinkAsksCoreQuestionsInTheBox)
{
    CMessageDlgSink sink(QStringLiteral("Designer"));
    platform::InstallMessageSink(&sink);
    struct Case {
        int press;
        int answer;
    };
    for (const Case& c : {Case{1, platform::QuestionAnswer::Yes}, Case{2, platform::QuestionAnswer::No},
                          Case{3, platform::QuestionAnswer::NoToAll}, Case{4, platform::QuestionAnswer::YesToAll}}) {
        Seen seen;
        WhenShown(seen, Pressing(c.press));
        platform::Question question;
        question.caption = "Import";
        question.text = "Replace text 12?";
        question.buttons = platform::QuestionButtons::All;
        EXPECT_EQ(platform::AskQuestion(question), c.answer) << c.press;
        EXPECT_EQ(seen.title, QStringLiteral("Import"));
        EXPECT_EQ(seen.text, QStringLiteral("Replace text 12?"));
        EXPECT_EQ(seen.order, (std::vector<int>{4, 3, 1, 2}));
    }
    Seen twoButtons;
    WhenShown(twoButtons, Pressing(1));
    platform::AskQuestion({"Import", "Replace?", platform::QuestionButtons::Yes | platform::QuestionButtons::No});
    EXPECT_EQ(twoButtons.order, (std::vector<int>{1, 2}));
    // The sink is a local object installed by address, so it is taken out before it goes out of
    // scope.
    platform::InstallMessageSink(nullptr);
}

}  // namespace
