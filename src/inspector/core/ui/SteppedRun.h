#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <QObject>
#include <QString>

#include "inspector/core/ui/SteppedClock.h"

class CInspectorFrame;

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
