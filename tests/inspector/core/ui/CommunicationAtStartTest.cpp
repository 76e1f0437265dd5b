// A start whose PLC channel cannot open its port leads to the communication dialog: the
// window's command 101 comes once the first tick has returned, never inside it.

#include <gtest/gtest.h>

#include <QCoreApplication>

#include <string>
#include <vector>

#include "inspector/core/ui/ExampleRuntimeFixture.h"
#include "inspector/core/ui/InspectorFrame.h"
#include "inspector/plc/DriverManager.h"
#include "inspector/plc/PlcTestSupport.h"
#include "programs/CompiledExample.h"
#include "sim/DravPlcSimulator.h"

namespace {

// The example with its DRAV channel, whose "Connection" names a port or none.
class CommunicationAtStart : public test::ExampleRuntime {
protected:
    void SetUp() override
    {
        UseExample(test::CopyOfCompiledWordExample);
        test::ExampleRuntime::SetUp();
        parts->SetFrame(&frame);
        frame.SetSystemCommandHandler([this](int command) {
            commands.push_back(command);
            duringTick.push_back(inTick);
        });
    }
    void TearDown() override
    {
        parts->SetFrame(nullptr);
        test::ExampleRuntime::TearDown();
    }
    void SetDravConnection(const std::string& connection)
    {
        test::WriteMachineStrings(test::InterfaceKey(kProtocolSlotNames[kSlotDrav]), {{"Connection", connection}});
    }
    void StartAndLetTheWindowRun()
    {
        inTick = true;
        Start();
        inTick = false;
        EXPECT_TRUE(commands.empty()) << "nothing opens inside the tick";
        QCoreApplication::processEvents();
    }

    CInspectorFrame frame{"x", 320, 240};
    std::vector<int> commands;
    std::vector<bool> duringTick;
    bool inTick = false;
};

}  // namespace

TEST_F(CommunicationAtStart, AChannelWithoutAPortOpensTheCommunicationDialogAfterTheFirstTick)
{
    SetDravConnection("None");
    StartAndLetTheWindowRun();
    EXPECT_EQ(commands, std::vector<int>{CInspectorFrame::kCommunicationCommand});
    EXPECT_EQ(duringTick, std::vector<bool>{false});
    EXPECT_NE(Joined().find("Can't find HLT"), std::string::npos) << Joined();
    // The run goes on meanwhile.
    EXPECT_TRUE(Tick());
    QCoreApplication::processEvents();
    EXPECT_EQ(commands.size(), 1u) << "only the start opens it";
}

TEST_F(CommunicationAtStart, AChannelThatOpensItsPortStartsWithoutTheDialog)
{
    sim::DravPlcSimulator plc;
    SetDravConnection(plc.Slave());
    StartAndLetTheWindowRun();
    EXPECT_TRUE(commands.empty()) << Joined();
}
