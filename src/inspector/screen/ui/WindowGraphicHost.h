#pragma once

#include <functional>
#include <string>

#include <QPointer>
#include <QTimer>
#include <QWidget>

#include "inspector/screen/GraphicHost.h"

// The graphics interface's host in the program: the window that shows page 0, the cycle
// timer that waits stop, the speaker and the fatal error box.
class CWindowGraphicHost : public CGraphicHost {
public:
    // Quitting tells whether the program is ending (a close was requested); it may be empty.
    CWindowGraphicHost(QWidget* window, QTimer* cycleTimer, std::function<bool()> quitting = {});

    void RequestRepaint() override;
    void StopCycleTimer() override;
    void StartCycleTimer() override;
    bool ProcessMessages(int longestWaitMs) override;
    void Beep(int frequency, int durationMs) override;
    void ShowFatalErrorBox(const std::string& text, const std::string& caption, bool owned) override;
    void CloseWindow() override;

private:
    QPointer<QWidget> m_window;
    QPointer<QTimer> m_cycleTimer;
    std::function<bool()> m_quitting;
};
