#include <gtest/gtest.h>

#include <algorithm>

#include <QTimer>

#include "inspector/core/PanelBoard.h"
#include "inspector/core/RuntimeObjects.h"
#include "inspector/core/RuntimeTicker.h"
#include "inspector/core/SystemMessages.h"
#include "inspector/core/ui/HostRuntimeParts.h"
#include "inspector/plc/PlcClock.h"
#include "inspector/plc/PlcDriver.h"

namespace {

// A cycle whose PLC exchange waits inside a driver, as a DRAV pause or an OQE log-on does.
class WaitingParts : public CHostRuntimeParts {
public:
    void ExchangeAndRefresh() override
    {
        ++depth;
        deepest = std::max(deepest, depth);
        ++cycles;
        CPlcDriver::WaitMs(20);
        --depth;
    }

    int depth = 0;
    int deepest = 0;
    int cycles = 0;
};

class PlcWaitPumpTest : public testing::Test {
protected:
    void SetUp() override
    {
        ResetRuntimeState();
        InstallSystemMessageLog([](const std::string&) {});
        InstallRuntimeParts(&parts);
    }
    void TearDown() override
    {
        InstallRuntimeParts(nullptr);
        InstallSystemMessageLog({});
        ResetRuntimeState();
    }

    ScopedTestClock clock{0};
    platform::SteppingClock plcClock{std::chrono::milliseconds(5)};
    ScopedPlcClock installed{plcClock};
    WaitingParts parts;
    CRuntimeTicker ticker;
};

TEST_F(PlcWaitPumpTest, AWaitInsideADriverHandlesTheEventsButRunsNoCycleInsideTheCycle)
{
    ASSERT_TRUE(ticker.Tick());  // the start
    bool fired = false;
    // The cycle timer's tick that comes due while the driver waits.
    QTimer::singleShot(0, [&] {
        fired = true;
        EXPECT_TRUE(ticker.Tick());
    });
    clock.Advance(50);
    ASSERT_TRUE(ticker.Tick());
    EXPECT_TRUE(fired);
    EXPECT_EQ(parts.cycles, 1);
    EXPECT_EQ(parts.deepest, 1);
}

}  // namespace
