#pragma once

#include <cstdint>
#include <string>

// What the graphics interface needs of the program around it: the window that shows page
// 0, the 50 ms cycle timer that waits hold, the message pump, a monotonic clock, the
// speaker and the fatal error box. The host window gives its own; tests give one that
// records and advances a clock of its own, so nothing sleeps or beeps. The defaults are
// those of a program without a window.
class CGraphicHost {
public:
    virtual ~CGraphicHost() = default;

    // Page 0 changed; the window shows it at its next paint.
    virtual void RequestRepaint() {}
    virtual void StopCycleTimer() {}
    virtual void StartCycleTimer() {}
    // Milliseconds of a monotonic clock.
    virtual int64_t MonotonicMs();
    // Processes the waiting window messages, waiting at most the given time for one;
    // false when the program is quitting.
    virtual bool ProcessMessages(int longestWaitMs);
    // Sounds a tone without blocking; a program without a speaker stays silent.
    virtual void Beep(int /*frequency*/, int /*durationMs*/) {}
    // Shows the fatal error box; owned is false before page 0 exists (no owner window).
    virtual void ShowFatalErrorBox(const std::string& text, const std::string& caption, bool owned);
    // Asks the main window to close.
    virtual void CloseWindow() {}
};

// The host of a graphics interface that was given none.
CGraphicHost& DefaultGraphicHost();
