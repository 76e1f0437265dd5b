#pragma once

#include <functional>
#include <string>

#include <QPointer>
#include <QTimer>
#include <QWidget>

#include "inspector/screen/GraphicHost.h"
#include "platform/MonotonicClock.h"

// The graphics interface's host in the program: the window that shows page 0, the cycle
// timer that waits stop, the speaker and the fatal error box.
class CWindowGraphicHost : public CGraphicHost {
public:
    // Quitting tells whether the program is ending (a close was requested); it may be empty.
    CWindowGraphicHost(QWidget* window, QTimer* cycleTimer, std::function<bool()> quitting = {});

    // Waits and the monotonic time go by this clock instead of the system's (a stepped
    // run of the program); null returns to the system's.
    void SetClock(platform::MonotonicClock* clock) { m_clock = clock; }

    void RequestRepaint() override;
    int64_t MonotonicMs() override;
    void StopCycleTimer() override;
    void StartCycleTimer() override;
    bool ProcessMessages(int longestWaitMs) override;
    void Beep(int frequency, int durationMs) override;
    void CloseWindow() override;

private:
    QPointer<QWidget> m_window;
    QPointer<QTimer> m_cycleTimer;
    std::function<bool()> m_quitting;
    platform::MonotonicClock* m_clock = nullptr;
};
