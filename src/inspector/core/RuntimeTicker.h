#pragma once

// The 50 ms timer's work: the first tick starts the runtime, every later one runs a
// cycle. Tests call Tick() directly with the clock they installed.
class CRuntimeTicker {
public:
    // False ends the runtime; the quit character is set then.
    bool Tick();
    // The first tick is done (it runs with the timer held).
    bool IsStarted() const { return m_started; }

private:
    bool m_started = false;
    bool m_inTick = false;
};
