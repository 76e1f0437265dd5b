/*
 * Runs the program on simulated time driven by the window's cycle timer. Each timeout, 5 ms apart
 * in real time, moves the clock on by one full cycle, feeds the touches that are due into the
 * input queue and, once the length is reached, draws the picture and asks the window to close. The
 * installed tick source and sleeper refer to this object's clock, so the object has to live as
 * long as they are in use; its destructor takes them out again.
 */
#include "inspector/core/ui/SteppedRun.h"

#include <QStringList>

#include "inspector/core/InputEventQueue.h"
#include "inspector/core/PanelBoard.h"
#include "inspector/core/ui/InspectorFrame.h"
#include "inspector/plc/PlcClock.h"
#include "platform/ui/WidgetPicture.h"

namespace {

using std::chrono::milliseconds;

// The real time of one cycle of a stepped run.
constexpr int kRealCycleMs = 5;
constexpr int kReleaseCycles = 2;

}  // namespace

std::unique_ptr<CSteppedRun> CSteppedRun::FromEnvironment()
{
    bool ok = false;
    const int64_t length = qEnvironmentVariable("TKV_STEPPED_RUN").toLongLong(&ok);
    // An unset variable reads as empty text, which fails the conversion and so means no stepped
    // run.
    if (!ok || length <= 0)
        return nullptr;
    std::vector<Touch> touches;
    for (const QString& entry : qEnvironmentVariable("TKV_STEPPED_TOUCHES").split(u';', Qt::SkipEmptyParts)) {
        const QStringList timeAndPlace = entry.split(u':');
        // value() gives empty text for a missing part, so "1500:40" fails on y instead of reading
        // past the list.
        const QStringList place = timeAndPlace.value(1).split(u',');
        bool timeOk = false;
        bool xOk = false;
        bool yOk = false;
        Touch touch;
        touch.at = timeAndPlace.value(0).toLongLong(&timeOk);
        touch.x = place.value(0).toInt(&xOk);
        touch.y = place.value(1).toInt(&yOk);
        if (!timeOk || !xOk || !yOk || place.size() != 2) {
            qWarning("TKV_STEPPED_TOUCHES: \"%s\" is not time:x,y", qPrintable(entry));
            continue;
        }
        touches.push_back(touch);
    }
    return std::unique_ptr<CSteppedRun>(
        new CSteppedRun(length, std::move(touches), qEnvironmentVariable("TKV_STEPPED_PICTURE")));
}

CSteppedRun::CSteppedRun(int64_t lengthMs, std::vector<Touch> touches, QString picture)
    : m_lengthMs(lengthMs), m_touches(std::move(touches)), m_picture(std::move(picture))
{
    InstallPlcClock(&m_clock);
    InstallTickSource([this] { return static_cast<uint64_t>(m_clock.Now().count()); });
    InstallSleeper([this](uint32_t ms) { m_clock.Sleep(milliseconds(ms)); });
}

CSteppedRun::~CSteppedRun()
{
    InstallPlcClock(nullptr);
    InstallTickSource({});
    InstallSleeper({});
}

void CSteppedRun::Attach(CInspectorFrame& frame)
{
    m_frame = &frame;
    frame.CycleTimer().setInterval(kRealCycleMs);
    // Connected after the window's own cycle: the time moves on once that cycle is done.
    connect(&frame.CycleTimer(), &QTimer::timeout, this, &CSteppedRun::AfterCycle);
}

void CSteppedRun::AfterCycle()
{
    // Timeouts before the runtime has started do not advance the time.
    if (!m_frame || !m_frame->IsRuntimeStarted())
        return;
    m_clock.Advance(CInspectorFrame::kCycleMs);
    const int64_t now = m_clock.Now().count();
    // With a cycle of 100 ms and nothing else moving the clock, a touch at 250 is pressed at 300
    // and released at 500, the first cycle past 450. The else keeps press and release in separate
    // cycles, even when the clock has jumped past both times.
    for (Touch& touch : m_touches) {
        if (!touch.pressed && now >= touch.at) {
            touch.pressed = true;
            g_inputQueue.PushPress(touch.x, touch.y);
        } else if (touch.pressed && !touch.released &&
                   now >= touch.at + int64_t{kReleaseCycles} * CInspectorFrame::kCycleMs) {
            touch.released = true;
            g_inputQueue.PushRelease();
        }
    }
    if (m_ending || now < m_lengthMs)
        return;
    // The timer may fire again before the window is gone; the mark keeps the picture and the close
    // request to one each.
    m_ending = true;
    if (!m_picture.isEmpty() && !platform::SaveWidgetPicture(*m_frame, m_picture))
        qWarning("Cannot write the picture %s", qPrintable(m_picture));
    m_frame->RequestClose();
}
