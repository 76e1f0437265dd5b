#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <vector>

#include <QObject>
#include <QString>

#include "platform/MonotonicClock.h"

class CInspectorFrame;

// The clock of a stepped run: the cycle moves it on by its cycle time; a wait for the line
// moves it on by what it really waits, so a peer on the line has its real time to answer;
// any other wait (a message's display time, a driver's pause) passes at once.
class CSteppedClock : public platform::MonotonicClock {
public:
    std::chrono::milliseconds Now() override { return std::chrono::milliseconds(m_now.load()); }
    std::chrono::milliseconds WaitSlice(std::chrono::milliseconds remaining) override;
    void Sleep(std::chrono::milliseconds duration) override;
    void Advance(int64_t milliseconds) { m_now += milliseconds; }

private:
    std::atomic<int64_t> m_now{0};
};

// Test hook: with TKV_STEPPED_RUN naming a length of time in milliseconds, the program runs
// that long on its own stepped clock instead of the system's and then quits, so a test of
// the real program never depends on how fast the machine is. TKV_STEPPED_TOUCHES lists
// touches as "time:x,y" separated by ";", each pressed at its time and released two
// cycles later; TKV_STEPPED_PICTURE names a file the window is drawn into before it quits.
class CSteppedRun : public QObject {
public:
    // A stepped run when the environment asks for one, else null. Its clock is installed
    // for the runtime, its ticks and the drivers at once, before the runtime starts.
    static std::unique_ptr<CSteppedRun> FromEnvironment();
    ~CSteppedRun() override;

    // The window's cycles move the clock and end the run.
    void Attach(CInspectorFrame& frame);
    // The clock the graphics' waits go by as well.
    platform::MonotonicClock& Clock() { return m_clock; }

private:
    struct Touch {
        int64_t at = 0;
        int x = 0;
        int y = 0;
        bool pressed = false;
        bool released = false;
    };

    CSteppedRun(int64_t lengthMs, std::vector<Touch> touches, QString picture);
    void AfterCycle();

    CSteppedClock m_clock;
    const int64_t m_lengthMs;
    std::vector<Touch> m_touches;
    const QString m_picture;
    CInspectorFrame* m_frame = nullptr;
    bool m_ending = false;
};
