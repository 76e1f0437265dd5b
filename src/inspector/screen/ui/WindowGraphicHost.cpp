#include "inspector/screen/ui/WindowGraphicHost.h"

#include <QApplication>

#include <algorithm>
#include <chrono>


CWindowGraphicHost::CWindowGraphicHost(QWidget* window, QTimer* cycleTimer, std::function<bool()> quitting)
    : m_window(window), m_cycleTimer(cycleTimer), m_quitting(std::move(quitting))
{
}

void CWindowGraphicHost::RequestRepaint()
{
    // Coalesced by Qt, so one repaint per cycle however much was drawn.
    if (m_window)
        m_window->update();
}

void CWindowGraphicHost::StopCycleTimer()
{
    if (m_cycleTimer)
        m_cycleTimer->stop();
}

void CWindowGraphicHost::StartCycleTimer()
{
    if (m_cycleTimer)
        m_cycleTimer->start();
}

int64_t CWindowGraphicHost::MonotonicMs()
{
    return m_clock ? m_clock->Now().count() : CGraphicHost::MonotonicMs();
}

bool CWindowGraphicHost::ProcessMessages(int longestWaitMs)
{
    // On a clock of its own the wait passes on that clock; the messages are served at once.
    if (m_clock)
        m_clock->Sleep(std::chrono::milliseconds(std::max(longestWaitMs, 0)));
    const bool running = CGraphicHost::ProcessMessages(m_clock ? 0 : longestWaitMs);
    return running && !(m_quitting && m_quitting());
}

void CWindowGraphicHost::Beep(int, int)
{
    // The desktop has no tone of a given pitch; its bell stands for every beep.
    QApplication::beep();
}

void CWindowGraphicHost::CloseWindow()
{
    if (m_window)
        QMetaObject::invokeMethod(m_window.data(), &QWidget::close, Qt::QueuedConnection);
}
