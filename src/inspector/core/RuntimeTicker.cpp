#include "inspector/core/RuntimeTicker.h"

#include "inspector/core/RuntimeCycle.h"
#include "inspector/core/RuntimeObjects.h"

bool CRuntimeTicker::Tick()
{
    // A wait inside the runtime that let a timer tick through runs no cycle inside it.
    if (m_inTick)
        return true;
    m_inTick = true;
    bool running = true;
    if (!m_started) {
        m_started = true;
        running = RuntimeInit();
        if (!running)
            RequestQuit();
    } else {
        running = RuntimeCycle();
    }
    m_inTick = false;
    return running;
}
