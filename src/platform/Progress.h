#pragma once

#include <string>

namespace platform {

// A long operation's progress window as core code sees it: a bar, a status line with
// an optional log, and a cancel request that the worker polls.
class Progress {
public:
    virtual ~Progress() = default;
    virtual void SetRange(int lower, int upper) = 0;
    // How far one Step moves the bar; a window without a bar of its own keeps none.
    virtual void SetStep(int step) { (void)step; }
    virtual void SetPosition(int position) = 0;
    virtual void Step() = 0;
    // mode 0 shows the text in the status line, 1 adds it to the log, 2 does both.
    virtual void SetStatusText(const std::string& text, int mode) = 0;
    // True once the user asked to cancel; also lets waiting window events through.
    virtual bool CheckCancel() = 0;
};

// One step of a worker that may run without a window: the bar moves on, and true when
// the user asked to cancel. Without a window nothing is cancelled.
inline bool CancelledAfterStep(Progress* progress)
{
    if (!progress)
        return false;
    progress->Step();
    return progress->CheckCancel();
}

}  // namespace platform
