/*
 * Tests how touches act on an open popup window: repeating and releasing keys, sliding off a key,
 * feedback sounds, dragging and closing. Each test opens a window, sends Press and Release at key
 * centres, and checks the entry value, the window or the recorded beeps. Holding a key is
 * simulated by Tick100ms, which advances the global repeat state and touches the key again when a
 * repeat is due.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "PopupTestSupport.h"
#include "inspector/core/RuntimeCycle.h"

using namespace screentest;

namespace {

class PopupTouchTest : public PopupTest {
protected:
    // One cycle of the host's repeat timer on a 100 ms tick; a held key is touched again
    // at its last position when the tick is due.
    void Tick100ms(int x, int y)
    {
        // The flag has to be set before AdvanceTouchRepeat runs. Without a repeating key held
        // down, the tick sends no touch.
        g_tick100ms = true;
        if (g_autoRepeat)
            AdvanceTouchRepeat();
        if (g_autoRepeat && g_repeatTick)
            Press(x, y);
    }
    void Centre(const std::string& label, int& x, int& y)
    {
        const int index = KeyOf(label);
        // A failed check leaves only this helper, and x and y keep the caller's values.
        ASSERT_GE(index, 0) << label;
        KeyCentre(index, x, y);
    }
    int Beeps(int hertz, int ms) const
    {
        // The list is not cleared within a test, so counts include the beeps of earlier steps.
        return static_cast<int>(std::count(host.beeps.begin(), host.beeps.end(), std::make_pair(hertz, ms)));
    }
    void Feedback(uint8_t mode)
    {
        // Starts from the current settings so that the popup colours survive the change of mode.
        SPopupSettings settings = Popup().Settings();
        settings.touchFeedback = mode;
        Popup().SetSettings(settings);
    }
};

TEST_F(PopupTouchTest, HoldingTheStepKeyAddsAtOnceAfterOneAndTwoSecondsThenEveryTenth)
{
    OpenEntry(6);
    int x = 0;
    int y = 0;
    Centre(">", x, y);
    Press(x, y);
    EXPECT_EQ(manager.Entry().value, 1) << "at once";
    // Nine ticks stay short of a second; the tenth brings the second step. After twenty ticks each
    // further one adds a step, so five more lead from 3 to 8.
    for (int i = 0; i < 9; ++i)
        Tick100ms(x, y);
    EXPECT_EQ(manager.Entry().value, 1);
    Tick100ms(x, y);
    EXPECT_EQ(manager.Entry().value, 2) << "after 1 s";
    for (int i = 0; i < 9; ++i)
        Tick100ms(x, y);
    EXPECT_EQ(manager.Entry().value, 2);
    Tick100ms(x, y);
    EXPECT_EQ(manager.Entry().value, 3) << "after 2 s";
    for (int i = 0; i < 5; ++i)
        Tick100ms(x, y);
    EXPECT_EQ(manager.Entry().value, 8) << "every 100 ms";
    Release();
    EXPECT_EQ(manager.Entry().value, 8) << "a repeating key does not fire on release";
    EXPECT_FALSE(g_autoRepeat);
    EXPECT_EQ(Popup().Kind(), 6);
}

TEST_F(PopupTouchTest, ANumberKeyFiresOnReleaseOnly)
{
    OpenEntry(1);
    int x = 0;
    int y = 0;
    Centre("5", x, y);
    Press(x, y);
    EXPECT_EQ(manager.Entry().value, 0);
    EXPECT_EQ(Popup().PressedKey(), KeyOf("5"));
    Release();
    EXPECT_EQ(manager.Entry().value, 5);
    EXPECT_EQ(Popup().PressedKey(), CPopupWindow::kNoKey);
}

TEST_F(PopupTouchTest, PressingFiveSlidingOntoSixAndReleasingEntersNothing)
{
    OpenEntry(1);
    // Mode 3 clicks on press and on release, so both kinds of sound can be checked in one pass.
    Feedback(3);
    int x5 = 0;
    int y5 = 0;
    int x6 = 0;
    int y6 = 0;
    Centre("5", x5, y5);
    Centre("6", x6, y6);
    Press(x5, y5);
    Press(x6, y6);
    // Staying on the second key must neither click again nor press it; the touch still belongs to
    // the key it started on.
    Press(x6, y6);
    Release();
    EXPECT_EQ(manager.Entry().value, 0);
    EXPECT_EQ(Beeps(600, 80), 2) << "the press click and the slide-off click";
    EXPECT_EQ(Beeps(800, 100), 0) << "no key was released";
    Press(x6, y6);
    Release();
    EXPECT_EQ(manager.Entry().value, 6) << "a new touch presses the key";
}

TEST_F(PopupTouchTest, TheFeedbackModesClickOnPressOnReleaseOrBeepOnAKey)
{
    OpenEntry(1);
    int x = 0;
    int y = 0;
    Centre("1", x, y);
    Feedback(1);
    Press(x, y);
    Release();
    EXPECT_EQ(Beeps(600, 80), 1);
    EXPECT_EQ(Beeps(800, 100), 0);
    Feedback(2);
    Press(x, y);
    Release();
    // Still the one click from mode 1: mode 2 sounds on release only.
    EXPECT_EQ(Beeps(600, 80), 1);
    EXPECT_EQ(Beeps(800, 100), 1);
    Feedback(4);
    Press(x, y);
    Release();
    EXPECT_EQ(Beeps(1000, 100), 1) << "the executed key";
    // Each of the three taps appended a digit, 1, 11, 111, whatever the feedback mode.
    EXPECT_EQ(manager.Entry().value, 111);
}

TEST_F(PopupTouchTest, DraggingTheTextKeyboardPastTheRightEdgeKeepsItOnThePageAfterARestart)
{
    Show({}, {});
    Popup().SetTextLimit(8);
    Popup().OpenPopupWindow(4, 1, true);
    int x = 0;
    int y = 0;
    // Key 3 is the part of the window that starts a drag, as IsDragging confirms below.
    KeyCentre(3, x, y);
    Press(x, y);
    EXPECT_TRUE(manager.PopupTouch().IsDragging());
    Press(x + 100, y + 50);
    Release();
    EXPECT_FALSE(manager.PopupTouch().IsDragging());
    ASSERT_EQ(Popup().Kind(), 4) << "reopened";
    // The window covers 20 to 639, which is 620 pixels, so 20 is the furthest left edge that keeps
    // it on a page 640 wide. The vertical move of 50 fits and is taken in full.
    EXPECT_EQ(Popup().Rect().x2, 639) << "its right edge on the page edge";
    EXPECT_EQ(Popup().Rect().x1, 20);
    EXPECT_EQ(Popup().Rect().y1, 50);
    EXPECT_EQ(Popup().Origin(CPopupWindow::Text).x, 20);
    // The release stores the origin of the text family, x at 552 and y at 554; the numeric family
    // has its own pair at 544 and 546.
    EXPECT_EQ(params.Word(552), 20);
    EXPECT_EQ(params.Word(554), 50);
    EXPECT_EQ(params.Word(544), 0) << "the numeric keyboards keep theirs";
    // After a restart the family's origin comes back from the retentive parameters.
    CMaskManager restarted;
    restarted.Popup().SetOrigin(CPopupWindow::Text, params.Word(552), params.Word(554));
    EXPECT_EQ(restarted.Popup().WindowRect(4).x1, 20);
    EXPECT_EQ(restarted.Popup().WindowRect(4).y1, 50);
}

TEST_F(PopupTouchTest, DraggingPastTheTopLeftCornerStopsAtTheCorner)
{
    Show({}, {});
    Popup().SetOrigin(CPopupWindow::Numeric, 100, 100);
    Popup().OpenPopupWindow(1, 1, true);
    int x = 0;
    int y = 0;
    KeyCentre(3, x, y);
    Press(x, y);
    // The window starts at (100, 100) and is gripped inside, so the move to (0, 0) would push its
    // corner to negative coordinates; both are held at 0.
    Press(0, 0);
    Release();
    EXPECT_EQ(Popup().Rect().x1, 0);
    EXPECT_EQ(Popup().Rect().y1, 0);
    EXPECT_EQ(params.Word(544), 0);
    EXPECT_EQ(params.Word(546), 0);
}

TEST_F(PopupTouchTest, ATouchInsideTheInformationPageClosesItOnReleaseAndOneOutsideAtOnce)
{
    Show({}, {});
    Popup().OpenInfoWindow(PanelRect{100, 100, 300, 300}, 0, 23, 24, 101);
    // A press inside leaves the window open until the release, while the press at (500, 400) below
    // is outside and closes it without one.
    Press(200, 200);
    EXPECT_EQ(Popup().Kind(), 101);
    Release();
    EXPECT_EQ(Popup().Kind(), 0);
    Popup().OpenInfoWindow(PanelRect{100, 100, 300, 300}, 0, 23, 24, 101);
    Press(500, 400);
    EXPECT_EQ(Popup().Kind(), 0);
}

TEST_F(PopupTouchTest, WhileAKeyboardIsOpenTheMaskUnderItIsNotTouched)
{
    OpenEntry(1);
    // The same point that opened the keyboard. The kind stays 1 because the popup gets the touch
    // first, and the object that opened it remains the pressed one.
    Press(450, 370);
    Release();
    EXPECT_EQ(Popup().Kind(), 1) << "the touch on the value object went to the popup";
    EXPECT_NE(manager.PressedObject(), nullptr);
}

}  // namespace
