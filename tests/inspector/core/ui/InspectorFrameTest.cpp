/*
 * Drives the panel window with synthetic Qt events and with OnTimer called by hand, then checks
 * the input queue, the stored position and the window itself. Mouse and key handlers put
 * InputEvents into g_inputQueue, which Taken empties. The first OnTimer starts the runtime and a
 * later one runs a cycle, which CountingParts counts. Queue, parts and runtime state are globals,
 * so the fixture resets them around its tests. The about box and the closing of an open dialog are
 * tested without the fixture.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QDialog>
#include <QLabel>
#include <QMenu>
#include <QTest>
#include <QTimer>

#include <string>
#include <vector>

#include "inspector/core/InputEventQueue.h"
#include "inspector/core/PanelBoard.h"
#include "inspector/core/RuntimeObjects.h"
#include "inspector/core/RuntimeParts.h"
#include "inspector/core/RuntimeTexts.h"
#include "inspector/core/ui/InspectorAboutDlg.h"
#include "inspector/core/ui/InspectorFrame.h"
#include "inspector/core/ui/SystemCommands.h"
#include "platform/RegistryKey.h"
#include "platform/RegistryRoot.h"
#include "support/ScriptedMessageSink.h"

namespace {

// The tests write and read the position here themselves, so a frame that used another key or other
// value names would fail them.
constexpr char kSettingsKey[] = "Software\\Zembrix AG\\Vantrel Project Inspector\\Settings";

// Lets queued closes run; true once the window is hidden.
bool ClosedSoon(QWidget& window)
{
    // Bounded to 100 rounds of up to 10 ms of event handling, so a window that stays open gives
    // false instead of a hanging test.
    for (int i = 0; i < 100 && window.isVisible(); ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    return !window.isVisible();
}

// Stands in for the real parts: showEntryMask = false makes the runtime's start fail, and
// exchanges tells how many cycles ran. The starting tick does not count as one.
struct CountingParts : CRuntimeParts {
    int exchanges = 0;
    bool showEntryMask = true;
    bool ShowEntryMask() override { return showEntryMask; }
    void ExchangeAndRefresh() override { ++exchanges; }
};

class InspectorFrame : public testing::Test {
protected:
    void SetUp() override
    {
        ResetRuntimeState();
        g_inputQueue.Clear();
        InstallRuntimeParts(&parts);
    }
    void TearDown() override
    {
        // Takes the pointer to parts out of the global while the member still exists.
        InstallRuntimeParts(nullptr);
        g_inputQueue.Clear();
        ResetRuntimeState();
    }
    // Empties the queue, so a second call returns just what came in after the first.
    std::vector<InputEvent> Taken()
    {
        std::vector<InputEvent> events;
        while (!g_inputQueue.IsEmpty())
            events.push_back(g_inputQueue.Take());
        return events;
    }
    void StorePosition(uint32_t x, uint32_t y)
    {
        CRegistryKey key(platform::RegistryRoot::CurrentUser());
        // A failed ASSERT leaves this helper but not the calling test, which goes on and is marked
        // as failed.
        ASSERT_TRUE(key.Open(kSettingsKey));
        key.WriteDword("DisplayPosX", x);
        key.WriteDword("DisplayPosY", y);
        key.Close();
    }
    // Gives 0 when the key cannot be opened, a value that none of the tests expects as a position.
    uint32_t StoredX()
    {
        CRegistryKey key(platform::RegistryRoot::CurrentUser());
        uint32_t x = 0;
        if (key.Open(kSettingsKey)) {
            key.ReadDword("DisplayPosX", x, 0);
            key.Close();
        }
        return x;
    }

    ScopedTestClock clock{0};
    CountingParts parts;
};

TEST_F(InspectorFrame, HasTheFixedSizeOfThePanel)
{
    CInspectorFrame frame("x", 320, 240);
    EXPECT_EQ(frame.size(), QSize(320, 240));
    // Equal minimum and maximum sizes are what keeps a Qt window from being resized.
    EXPECT_EQ(frame.minimumSize(), frame.maximumSize());
}

TEST_F(InspectorFrame, MouseClicksBecomeTouchesInPanelPixels)
{
    CInspectorFrame frame("x", 320, 240);
    frame.show();
    // A move with no button held, which must queue nothing; its x of 5 is what the last loop looks
    // for.
    QTest::mouseMove(&frame, QPoint(5, 5));
    QTest::mousePress(&frame, Qt::LeftButton, {}, QPoint(10, 20));
    // Built by hand to carry the held left button in the buttons argument, while the button
    // argument stays NoButton as for any Qt move. The x of -4 lies left of the window and has to
    // arrive as 0.
    QMouseEvent move(QEvent::MouseMove, QPointF(-4, 30), QPointF(-4, 30), Qt::NoButton, Qt::LeftButton, {});
    QCoreApplication::sendEvent(&frame, &move);
    QTest::mouseRelease(&frame, Qt::LeftButton, {}, QPoint(0, 30));
    QTest::mouseDClick(&frame, Qt::LeftButton, {}, QPoint(7, 8));
    const std::vector<InputEvent> events = Taken();
    // A lower bound, because the double click adds several events of its own behind the first
    // three.
    ASSERT_GE(events.size(), 4u);
    EXPECT_EQ(events[0].kind, InputEvent::Press);
    EXPECT_EQ(events[0].first, 10);
    EXPECT_EQ(events[0].second, 20);
    EXPECT_EQ(events[1].kind, InputEvent::Move);
    EXPECT_EQ(events[1].first, 0) << "clamped";
    EXPECT_EQ(events[1].second, 30);
    EXPECT_EQ(events[2].kind, InputEvent::Release);
    // A release carries -1 in place of a position.
    EXPECT_EQ(events[2].first, -1);
    // The double click: press, release, then the double click as a second press.
    bool secondPress = false;
    // Press, move and release take indices 0 to 2, so the search for the double click's x of 7
    // starts at 3.
    for (size_t i = 3; i < events.size(); ++i)
        secondPress |= events[i].kind == InputEvent::Press && events[i].first == 7;
    EXPECT_TRUE(secondPress);
    for (const InputEvent& event : events)
        EXPECT_FALSE(event.kind == InputEvent::Move && event.first == 5) << "no move without the button";
}

TEST_F(InspectorFrame, TypedCharactersBecomePanelKeysAndArrowsNothing)
{
    CInspectorFrame frame("x", 320, 240);
    frame.show();
    QTest::keyClick(&frame, Qt::Key_A, Qt::NoModifier);
    QTest::keyClick(&frame, Qt::Key_Return);
    QTest::keyClick(&frame, Qt::Key_Backspace);
    QTest::keyClick(&frame, Qt::Key_Escape);
    QTest::keyClick(&frame, Qt::Key_Left);
    // Has no key code, just a text: the two UTF-8 bytes form the single character U+00E4, which
    // must arrive as the code 0xE4.
    QKeyEvent umlaut(QEvent::KeyPress, 0, Qt::NoModifier, QString::fromUtf8("\xC3\xA4"));
    QCoreApplication::sendEvent(&frame, &umlaut);
    const std::vector<InputEvent> events = Taken();
    std::vector<int> codes;
    for (const InputEvent& event : events) {
        EXPECT_EQ(event.kind, InputEvent::Character);
        // A character event holds its code in second, where a touch holds its y.
        codes.push_back(event.second);
    }
    // Six keys give five codes, since the left arrow queues nothing.
    EXPECT_EQ(codes, (std::vector<int>{'a', 13, 8, 27, 0xE4}));
}

TEST_F(InspectorFrame, FunctionKeysTouchTheirKeyOfTheMaskWhileTheyAreHeld)
{
    CInspectorFrame frame("x", 320, 240);
    std::vector<int> asked;
    // Answers for keys 1 to 3, F2 being at (10 * 2, 20) = (20, 20), and returns false for a higher
    // number, as if the mask had no such key. It records each number it is asked for.
    frame.SetFunctionKeyLocator([&asked](int number, QPoint& at) {
        asked.push_back(number);
        if (number > 3)
            return false;
        at = QPoint(10 * number, 20);
        return true;
    });
    frame.show();
    QTest::keyPress(&frame, Qt::Key_F2);
    // The keyboard's own repeat adds nothing: the held touch repeats by its own rules.
    QKeyEvent repeat(QEvent::KeyPress, Qt::Key_F2, Qt::NoModifier, QString(), true);
    QCoreApplication::sendEvent(&frame, &repeat);
    QTest::keyRelease(&frame, Qt::Key_F2);
    // F12 is looked up, not found and gives no touch; F13 is not even looked up.
    QTest::keyClick(&frame, Qt::Key_F12);
    QTest::keyClick(&frame, Qt::Key_F13);
    const std::vector<InputEvent> events = Taken();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].kind, InputEvent::Press);
    EXPECT_EQ(events[0].first, 20);
    EXPECT_EQ(events[0].second, 20);
    EXPECT_EQ(events[1].kind, InputEvent::Release);
    // The 2 stands once, so neither the repeat nor the release looked the key up again.
    EXPECT_EQ(asked, (std::vector<int>{2, 12}));
}

TEST_F(InspectorFrame, TheCloseButtonFirstOnlySetsTheQuitCharacter)
{
    CInspectorFrame frame("x", 320, 240);
    frame.show();
    frame.OnTimer();  // the first tick starts the runtime
    ASSERT_TRUE(frame.IsCycleTimerRunning());
    // The close is refused while the runtime runs: it leaves the window open and sets the quit
    // request, which the next cycle acts on.
    EXPECT_FALSE(frame.close());
    EXPECT_TRUE(frame.isVisible());
    EXPECT_TRUE(IsQuitRequested());
    frame.OnTimer();  // the cycle returns false and closes the window
    EXPECT_TRUE(ClosedSoon(frame));
    EXPECT_FALSE(frame.IsCycleTimerRunning());
}

TEST_F(InspectorFrame, AFailedFirstTickClosesTheWindowBeforeAnyCycle)
{
    // Has to be set before the first OnTimer, which asks for the entry mask.
    parts.showEntryMask = false;
    CInspectorFrame frame("x", 320, 240);
    frame.show();
    frame.OnTimer();
    EXPECT_TRUE(ClosedSoon(frame));
    EXPECT_EQ(parts.exchanges, 0);
}

TEST_F(InspectorFrame, ACloseRequestFromOutsideClosesByTheNextCycle)
{
    CInspectorFrame frame("x", 320, 240);
    frame.show();
    frame.OnTimer();
    // Like the close button, this leaves the window open until a cycle has run. The first OnTimer
    // started the runtime and the second ran that one cycle, hence the count of 1.
    frame.RequestClose();
    EXPECT_TRUE(frame.isVisible());
    frame.OnTimer();
    EXPECT_TRUE(ClosedSoon(frame));
    EXPECT_EQ(parts.exchanges, 1) << "the last cycle ran";
}

TEST_F(InspectorFrame, OpensAtTheStoredPositionAndStoresItOnlyWhenMoved)
{
    StorePosition(30, 40);
    {
        CInspectorFrame frame("x", 320, 240);
        // Read before show(), so the constructor itself has to place the window.
        EXPECT_EQ(frame.pos(), QPoint(30, 40));
        frame.show();
        // With the quit already requested, close() need not be turned into a request first. The
        // block then destroys the frame before the stored value is read.
        RequestQuit();
        frame.close();
    }
    EXPECT_EQ(StoredX(), 30u);
    ResetRuntimeState();
    {
        CInspectorFrame frame("x", 320, 240);
        frame.show();
        frame.move(50, 40);
        RequestQuit();
        frame.close();
    }
    EXPECT_EQ(StoredX(), 50u);
    // Stored as the unsigned value 4294967291. One negative coordinate discards the whole
    // position: the window opens at (0, 0) and not at (0, 10).
    StorePosition(static_cast<uint32_t>(-5), 10);
    CInspectorFrame frame("x", 320, 240);
    EXPECT_EQ(frame.pos(), QPoint(0, 0));
}

TEST_F(InspectorFrame, FullScreenDropsTheFrameAndComesBack)
{
    CInspectorFrame frame("x", 320, 240);
    frame.show();
    frame.ToggleFullScreen();
    EXPECT_TRUE(frame.IsFullScreenMode());
    EXPECT_TRUE(frame.windowFlags() & Qt::FramelessWindowHint);
    // Full screen drops the window's frame but keeps the panel's pixel size.
    EXPECT_EQ(frame.size(), QSize(320, 240));
    frame.ToggleFullScreen();
    EXPECT_FALSE(frame.IsFullScreenMode());
    EXPECT_FALSE(frame.windowFlags() & Qt::FramelessWindowHint);
}

}  // namespace

TEST_F(InspectorFrame, TheWindowMenuOpensOnTheRightButtonAndGivesItsCommands)
{
    CInspectorFrame frame("menu", 64, 48);
    std::vector<int> commands;
    frame.SetSystemCommandHandler([&](int command) { commands.push_back(command); });
    const QList<QAction*> items = frame.SystemMenu()->actions();
    // The separator counts as an action, so the three commands sit at 0, 2 and 3.
    ASSERT_EQ(items.size(), 4);
    EXPECT_EQ(items[0]->text(), "Communication...");
    EXPECT_TRUE(items[1]->isSeparator());
    EXPECT_EQ(items[2]->text(), "Help Topics");
    EXPECT_EQ(items[3]->text(), "About TKV...");

    QContextMenuEvent click(QContextMenuEvent::Mouse, QPoint(5, 5), frame.mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(&frame, &click);
    // Checked right after sendEvent, so the menu has to open without an event loop of its own;
    // otherwise sendEvent would not return before the menu closed.
    EXPECT_TRUE(frame.SystemMenu()->isVisible());
    frame.SystemMenu()->hide();
    // trigger() runs an action without the menu being open. The commands are then expected in this
    // order, from the last entry to the first.
    items[3]->trigger();
    items[2]->trigger();
    items[0]->trigger();

    EXPECT_EQ(commands, (std::vector<int>{CInspectorFrame::kAboutCommand, CInspectorFrame::kHelpTopicsCommand,
                                          CInspectorFrame::kCommunicationCommand}));
    EXPECT_TRUE(Taken().empty()) << "the right button is no touch";
}

TEST(InspectorAbout, TheAboutBoxShowsTheVersionTheFirmAndTheProjectWithItsState)
{
    test::ScriptedMessageSink sink;
    std::string caption;
    std::string version;
    std::string firm;
    std::string project;
    std::string legal;
    // The box is modal: it is read and closed from inside its own event loop.
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<CInspectorAboutDlg*>(QApplication::activeModalWidget());
        if (box == nullptr) {
            // Some other modal window is closed, so that its loop ends and the checks below fail
            // on empty strings instead of the test hanging.
            if (QWidget* other = QApplication::activeModalWidget())
                other->close();
            return;
        }
        caption = box->windowTitle().toStdString();
        version = box->VersionField()->text().toStdString();
        firm = box->FirmField()->text().toStdString();
        project = box->ProjectField()->text().toStdString();
        legal = box->LegalField()->text().toStdString();
        // Ends the box's event loop, which lets RunSystemCommand return.
        box->accept();
    });
    // Blocks until the timer's function has closed the box, so the timer must be set before this
    // call.
    RunSystemCommand(CInspectorFrame::kAboutCommand, "Press", true);
    EXPECT_EQ(caption, "About TKV");
    EXPECT_EQ(version, "3.12.8");
    EXPECT_EQ(firm, "Zembrix AG");
    EXPECT_EQ(project, "Press - (online)");
    EXPECT_EQ(legal, RuntimeText(rtext::LegalWarning));
    EXPECT_EQ(AboutProjectText("Press", false), "Press - (offline)");
    EXPECT_TRUE(sink.Messages().empty());
    // Commands the menu does not have do nothing.
    RunSystemCommand(999, "Press", true);
    EXPECT_TRUE(sink.Messages().empty());
}

TEST(InspectorAbout, TheEditionCodeChoosesTheFirmLine)
{
    // The temporary box lives to the end of its statement, and toStdString has copied the text by
    // then.
    EXPECT_EQ(CInspectorAboutDlg(4, "Press - (online)").FirmField()->text().toStdString(), "Halvorn GmbH");
    EXPECT_EQ(CInspectorAboutDlg(0, "Press - (online)").FirmField()->text().toStdString(), "Zembrix AG");
    CInspectorAboutDlg box(1, "Press - (offline)");
    // Qt returns -1 here for a font sized in points, so the size must have been set in pixels.
    EXPECT_EQ(box.LegalField()->font().pixelSize(), 12);
    EXPECT_EQ(box.LegalField()->font().family().toStdString(), "Arial");
}

TEST(InspectorAbout, TheVersionFollowsTheProgramLineAndTheWordVersionStandsOnce)
{
    CInspectorAboutDlg box(0, "Press - (online)");
    // Shown before the labels are measured, because Qt may settle a layout's geometry as late as
    // this.
    box.show();
    int versionWords = 0;
    QLabel* programLine = nullptr;
    for (QLabel* label : box.findChildren<QLabel*>()) {
        // The legal text is left out, so its wording does not affect the count.
        if (label == box.LegalField())
            continue;
        const QString text = label->text();
        versionWords += static_cast<int>(text.count(QStringLiteral("Version")));
        if (text.startsWith(QStringLiteral("Vantrel Project Inspector")))
            programLine = label;
    }
    // The version field is among the counted labels, so it must hold the bare number when the
    // program line already has the word.
    EXPECT_EQ(versionWords, 1);
    ASSERT_NE(programLine, nullptr);
    // The number reads on the program line, right of it.
    EXPECT_EQ(box.VersionField()->geometry().center().y(), programLine->geometry().center().y());
    EXPECT_GT(box.VersionField()->geometry().left(), programLine->geometry().right());
}

TEST(InspectorFrameClose, ACloseRequestCancelsAnOpenDialogOfTheWindow)
{
    CInspectorFrame frame("x", 320, 240);
    frame.show();
    // Declared after its parent, so it is destroyed first and leaves the frame's children; the
    // frame would otherwise delete an object on the stack.
    QDialog dialog(&frame);
    dialog.show();
    // The dialog has to go at once, with no OnTimer call in between.
    frame.RequestClose();
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
}
