// The window's probe of COM1 to COM8 at its creation and question 32777, against a
// simulated controller on a pseudo-terminal and the program's message sink.

#include <gtest/gtest.h>

#include <string>

#include "inspector/core/RuntimeTexts.h"
#include "inspector/core/ui/SerialPortProbe.h"
#include "inspector/plc/PlcTestSupport.h"
#include "platform/MessageSink.h"
#include "platform/SerialPort.h"
#include "sim/DravPlcSimulator.h"
#include "support/ScriptedMessageSink.h"

namespace {

// The machine settings key that gives the probe its ports. A test that writes nothing here runs as
// on a machine without serial ports.
constexpr char kSerialPorts[] = "SOFTWARE\\Zembrix AG\\Vantrel Project Inspector\\Serial Ports";

class SerialPortProbeTest : public ::testing::Test {
protected:
    // COM3 stands for the line of the simulated controller.
    void MapController() { test::WriteMachineStrings(kSerialPorts, {{"COM3", m_plc.Slave()}}); }

    // Members are built in this order and destroyed in reverse, so the settings scope is in place
    // before the simulator starts and outlasts it.
    test::ScopedMachineSettings m_settings;
    test::ScriptedMessageSink m_sink;
    sim::DravPlcSimulator m_plc;
};

}  // namespace

TEST_F(SerialPortProbeTest, APresentPortLetsTheStartGoOnWithoutAQuestion)
{
    MapController();
    EXPECT_TRUE(ProbeSerialPorts(true));
    EXPECT_TRUE(m_sink.Messages().empty());
}

TEST_F(SerialPortProbeTest, WithoutAnyPortAnOnlineProjectAsksWhetherToExitAndYesEndsTheStart)
{
    m_sink.Answer(platform::MessageResult::Yes);
    // MapController was not called, so the probe finds no port. The false result comes from the
    // scripted Yes, which must be set before the probe asks.
    EXPECT_FALSE(ProbeSerialPorts(true));
    ASSERT_EQ(m_sink.Messages().size(), 1u);
    EXPECT_EQ(m_sink.Messages()[0].text, RuntimeText(rtext::NoSerialPorts));
    EXPECT_NE(m_sink.Messages()[0].text.find("Do you want to exit TKV?"), std::string::npos);
    EXPECT_EQ(m_sink.Messages()[0].style, platform::MessageStyle::YesNo | platform::MessageStyle::IconError);
}

TEST_F(SerialPortProbeTest, NoToTheQuestionLetsTheStartGoOn)
{
    m_sink.Answer(platform::MessageResult::No);
    // True alone would also fit a port that was found; the single message shows that the question
    // was put and answered with No.
    EXPECT_TRUE(ProbeSerialPorts(true));
    EXPECT_EQ(m_sink.Messages().size(), 1u);
}

TEST_F(SerialPortProbeTest, AnOfflineProjectStartsWithoutPortsAndWithoutTheQuestion)
{
    EXPECT_TRUE(ProbeSerialPorts(false));
    EXPECT_TRUE(m_sink.Messages().empty());
}

TEST_F(SerialPortProbeTest, APortHeldByAnotherProgramDoesNotCount)
{
    MapController();
    platform::SerialPort holder;
    // While the holder has the line open, the mapped port counts as missing and the question
    // appears. After Close the same mapping is enough again.
    ASSERT_EQ(holder.Open(m_plc.Slave()), platform::SerialResult::Ok);
    m_sink.Answer(platform::MessageResult::No);
    EXPECT_TRUE(ProbeSerialPorts(true));
    EXPECT_EQ(m_sink.Messages().size(), 1u);
    holder.Close();
    // The question of the first probe is still in the sink and would fail the last check.
    m_sink.Clear();
    EXPECT_TRUE(ProbeSerialPorts(true));
    EXPECT_TRUE(m_sink.Messages().empty());
}
