#include <gtest/gtest.h>

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include "inspector/screen/GdiGraphicInterface.h"
#include "inspector/screen/ui/WindowGraphicHost.h"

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

}  // namespace
