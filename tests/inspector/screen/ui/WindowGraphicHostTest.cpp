/*
 * Checks how the window host serves the graphics interface: waits, closing the window and fatal
 * errors. The tests use real Qt widgets and timers, so the order of events matters: the host stops
 * the cycle timer during a wait, and the window closes only when the event loop runs again.
 */
#include <gtest/gtest.h>

#include <array>

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include "inspector/screen/GdiGraphicInterface.h"
#include "inspector/screen/ui/WindowGraphicHost.h"
#include "platform/MessageSink.h"
#include "support/ScriptedMessageSink.h"

namespace {

TEST(WindowGraphicHostTest, DelayStopsTheCycleTimerAndStartsItAgain)
{
    QWidget window;
    QTimer timer;
    timer.setInterval(50);
    timer.start();
    int cycles = 0;
    QObject::connect(&timer, &QTimer::timeout, [&] { ++cycles; });
    CWindowGraphicHost host(&window, &timer);
    CGdiGraphicInterface graphic(&host);
    // At an interval of 50 ms the timer would fire twice within 120 ms if it kept running.
    EXPECT_EQ(graphic.Delay(120), 1);
    EXPECT_EQ(cycles, 0) << "no cycle runs inside a wait";
    EXPECT_TRUE(timer.isActive());
}

TEST(WindowGraphicHostTest, AQuitDuringTheWaitEndsItWithTheTimerStopped)
{
    QWidget window;
    QTimer timer;
    timer.setInterval(50);
    timer.start();
    // The callback reports a quit at once, so Delay returns 0 instead of 1 and leaves the timer
    // stopped.
    CWindowGraphicHost host(&window, &timer, [] { return true; });
    CGdiGraphicInterface graphic(&host);
    EXPECT_EQ(graphic.Delay(5000), 0);
    EXPECT_FALSE(timer.isActive());
}

TEST(WindowGraphicHostTest, CloseWindowClosesItFromTheEventLoop)
{
    QWidget window;
    window.show();
    CWindowGraphicHost host(&window, nullptr);
    host.CloseWindow();
    EXPECT_TRUE(window.isVisible()) << "closed only once the current event is done";
    QApplication::processEvents();
    EXPECT_FALSE(window.isVisible());
}

TEST(WindowGraphicHostTest, TheFatalBoxIsAnsweredByTheProgramsMessageSinkAndClosesTheWindow)
{
    QWidget window;
    window.show();
    QTimer timer;
    timer.setInterval(50);
    timer.start();
    CWindowGraphicHost host(&window, &timer);
    CGdiGraphicInterface graphic(&host);
    const std::array<PaletteEntry, 256> palette{};
    ASSERT_EQ(graphic.Init(64, 32, palette.data(), 256, nullptr, 3, &host, "Arial", 8), 1);
    test::ScriptedMessageSink sink;
    // A box of its own would wait for a click that never comes: it is closed and counted.
    bool ownBox = false;
    // The zero timer fires in the next event loop to run. If FatalError opened a modal box, that
    // would be the box's own loop, and the box could be closed from there.
    QTimer::singleShot(0, [&] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            ownBox = true;
            modal->close();
        }
    });

    graphic.FatalError("Project entry mask (7.MVF) not found !");

    EXPECT_FALSE(ownBox);
    ASSERT_EQ(sink.Messages().size(), 1u);
    EXPECT_EQ(sink.Messages()[0].text, "Project entry mask (7.MVF) not found !");
    EXPECT_EQ(sink.Messages()[0].style, platform::MessageStyle::Ok | platform::MessageStyle::IconError);
    // After a fatal error the cycle stays stopped, unlike after an ordinary wait.
    EXPECT_FALSE(timer.isActive());
    QApplication::processEvents();
    EXPECT_FALSE(window.isVisible());
}

}  // namespace
