#include "inspector/core/ui/HostRuntimeParts.h"

#include <QCoreApplication>
#include <QDeadlineTimer>

#include "inspector/core/PanelBoard.h"
#include "inspector/core/RuntimeObjects.h"
#include "inspector/core/RuntimeTexts.h"
#include "inspector/core/ui/InspectorFrame.h"
#include "platform/MessageSink.h"

void CHostRuntimeParts::ToggleFullScreen()
{
    if (m_frame != nullptr)
        m_frame->ToggleFullScreen();
}

void CHostRuntimeParts::Delay(uint16_t milliseconds)
{
    // The window stays responsive, and no cycle runs meanwhile.
    const bool running = m_frame != nullptr && m_frame->IsCycleTimerRunning();
    if (m_frame != nullptr)
        m_frame->StopCycleTimer();
    const uint64_t end = RtGetTickCount() + milliseconds;
    while (RtGetTickCount() < end) {
        const auto rest = static_cast<int>(end - RtGetTickCount());
        QCoreApplication::processEvents(QEventLoop::AllEvents, rest);
        if (rest > 0)
            RtSleep(static_cast<uint32_t>(std::min(rest, 10)));
    }
    if (running)
        m_frame->StartCycleTimer();
}

void CHostRuntimeParts::ShowVersionMismatch()
{
    platform::ShowMessage(RuntimeText(rtext::VersionMismatch), platform::MessageStyle::Ok);
}
