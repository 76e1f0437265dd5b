#pragma once

#include <string>

#include "inspector/plc/OqeDriverFixture.h"
#include "sim/OqePlcSimulator.h"

namespace oqetest {

// The driver on the line of a simulated controller, opened and ready.
class OqeSimulatorTest : public OqeDriverTest {
protected:
    void SetUp() override { OpenOn(m_plc.Slave(), m_channel); }

    static sim::OqeArea AreaOf(const OqeRequestHead& head) { return sim::OqeArea{head.low2, head.low1, head.word3}; }

    // A whole write or read, run to its end as a synchronous transfer does.
    void Write(const OqeRequestHead& head, const std::string& data)
    {
        SetRequest(head, static_cast<uint8_t>(data.size()), data);
        m_driver.StartWrite(kChannel, 0);
        m_driver.Complete(kChannel);
    }

    void Read(const OqeRequestHead& head, uint8_t count)
    {
        SetRequest(head, count);
        m_driver.StartRead(kChannel, 0);
        m_driver.Complete(kChannel);
    }

    // The result of a finished transfer; -1 while none has finished.
    static int Result() { return State().transferState == kTransferFinished ? State().result : -1; }

    // Whether any frame the controller received so far was a fetch of read data.
    bool FetchWasSent() const
    {
        for (const std::string& frame : m_plc.Frames())
            if (frame.size() > 2 && frame[0] == 0x02 && frame[2] == 0x40)
                return true;
        return false;
    }

    OqeChannel m_channel{0x24, 105, 1, 87, 0x07, 0x08, 0x06, 0x0A};
    sim::OqePlcSimulator m_plc;
};

}  // namespace oqetest
