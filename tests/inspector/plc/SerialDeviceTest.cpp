/*
 * Follows a serial device from its settings key through opening to closing: which hooks Open calls
 * and in what order, which status each outcome leaves, and when a port object exists. The device
 * under test overrides the hooks to record them and to choose the result of the connect. Each test
 * writes the connection into settings of its own before it calls Open, which looks it up there.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "PlcTestSupport.h"
#include "inspector/plc/SerialDevice.h"
#include "support/PtyPeer.h"

namespace {

// The trailing space belongs to the name. It goes into the settings key and the status texts,
// hence the two spaces in "SerialPrinter  is ready".
const std::string kName = "SerialPrinter ";

// A device that records the order of the steps Open takes.
class StepDevice : public CSerialDevice {
public:
    StepDevice() : CSerialDevice(kInspectorProgramKey, kName) {}
    bool Connect() override
    {
        steps.push_back("Connect");
        return connects;
    }
    void InitPort() override { steps.push_back("InitPort"); }
    void ReadSettings() override { steps.push_back("ReadSettings"); }
    bool HasPort() const { return Port() != nullptr; }
    using CSerialDevice::CreateSettingsKey;

    std::vector<std::string> steps;
    // The result Connect gives; set to false, it shows what Open does with a refusal on a port
    // that did open.
    bool connects = true;
};

class SerialDeviceFixture : public ::testing::Test {
protected:
    // Writes the connection alone, so the other settings are left to their defaults.
    void SetConnection(const std::string& connection)
    {
        test::WriteMachineStrings(test::InterfaceKey(kName), {{"Connection", connection}});
    }

    test::ScopedMachineSettings m_settings;
    test::PtyPeer m_peer;
};

}  // namespace

TEST(SerialDevice, TheSettingsKeyLiesBelowInterfaceWithTheNameAsItStands)
{
    EXPECT_EQ(CSerialDevice::BuildSettingsKey(kInspectorProgramKey, "DRAV 1.10 (COM) "),
              "SOFTWARE\\Zembrix AG\\Vantrel Project Inspector\\Interface\\DRAV 1.10 (COM) ");
}

TEST_F(SerialDeviceFixture, ANewDeviceIsReadyAndClosed)
{
    StepDevice device;
    EXPECT_EQ(device.GetStatusCode(), 0);
    EXPECT_EQ(device.GetStatusText(), "Connection to device SerialPrinter  is ready");
    EXPECT_EQ(device.GetDeviceName(), kName);
    EXPECT_EQ(device.GetSettingsKey(), test::InterfaceKey(kName));
    EXPECT_FALSE(device.IsOpen());
    EXPECT_FALSE(device.Close());
}

TEST_F(SerialDeviceFixture, OpenReadsTheSettingsOpensThePortThenInitialisesAndConnects)
{
    SetConnection(m_peer.Slave());
    StepDevice device;
    EXPECT_TRUE(device.Open(1, 3, 0, 3, 0, 0));
    EXPECT_TRUE(device.IsOpen());
    // ReadSettings runs before the port is opened, the other two hooks only once it is open; the
    // failed open below stops after the first.
    EXPECT_EQ(device.steps, (std::vector<std::string>{"ReadSettings", "InitPort", "Connect"}));
    // A second Open is refused before it reaches a hook, so the count stays at three.
    EXPECT_FALSE(device.Open(1, 3, 0, 3, 0, 0));
    EXPECT_EQ(device.steps.size(), 3u);
}

TEST_F(SerialDeviceFixture, OpenGivesTheResultOfConnect)
{
    SetConnection(m_peer.Slave());
    StepDevice device;
    device.connects = false;
    EXPECT_FALSE(device.Open(1, 3, 0, 3, 0, 0));
    // A false from Open doesn't mean the port is closed: when Connect fails, the port stays open
    // until someone closes it.
    EXPECT_TRUE(device.IsOpen());
}

TEST_F(SerialDeviceFixture, AFailedOpenSaysSoAndKeepsNoPort)
{
    SetConnection("None");
    StepDevice device;
    EXPECT_FALSE(device.Open(1, 3, 0, 3, 0, 0));
    EXPECT_EQ(device.GetStatusCode(), 100);
    EXPECT_EQ(device.GetStatusText(), "Could not open device SerialPrinter ");
    // A failed open and a close both leave code 100; the flag, 0 here and 1 after Close, and the
    // text tell them apart.
    EXPECT_EQ(device.GetStatus().GetFlag(), 0);
    EXPECT_FALSE(device.HasPort());
    EXPECT_EQ(device.steps, (std::vector<std::string>{"ReadSettings"}));
    // The same device opens once the setting names a real line, so a failure leaves nothing behind
    // that blocks the next try.
    SetConnection(m_peer.Slave());
    EXPECT_TRUE(device.Open(1, 3, 0, 3, 0, 0));
}

TEST_F(SerialDeviceFixture, CloseFreesThePortAndSaysNoConnection)
{
    SetConnection(m_peer.Slave());
    StepDevice device;
    ASSERT_TRUE(device.Open(1, 3, 0, 3, 0, 0));
    EXPECT_TRUE(device.Close());
    EXPECT_FALSE(device.IsOpen());
    EXPECT_FALSE(device.HasPort());
    EXPECT_EQ(device.GetStatusCode(), 100);
    EXPECT_EQ(device.GetStatusText(), "No connection to device SerialPrinter ");
    EXPECT_EQ(device.GetStatus().GetFlag(), 1);
    // A line can be held by one port at a time, so the second device opens only if Close really
    // released it.
    StepDevice other;
    EXPECT_TRUE(other.Open(1, 3, 0, 3, 0, 0));
}

TEST_F(SerialDeviceFixture, TheSettingsKeyIsCreatedWithItsDefaultsOnlyWhenMissing)
{
    StepDevice device;
    SerialSettingsDefaults defaults;
    defaults.connection = "None";
    defaults.parameters = "38400,n,8,1";
    defaults.rxTimeout = 500;
    defaults.txTimeout = 1000;
    // The queue sizes, the DSR timeout and the overlapped flag aren't set above, so the values
    // expected for them are the built-in defaults.
    ASSERT_TRUE(device.CreateSettingsKey(defaults));
    const std::string key = test::InterfaceKey(kName);
    EXPECT_EQ(test::ReadMachineString(key, "Connection"), "None");
    EXPECT_EQ(test::ReadMachineString(key, "Parameters"), "38400,n,8,1");
    EXPECT_EQ(test::ReadMachineString(key, "RxQueue"), "2048");
    EXPECT_EQ(test::ReadMachineString(key, "TxQueue"), "1024");
    EXPECT_EQ(test::ReadMachineString(key, "RxTimeout"), "500");
    EXPECT_EQ(test::ReadMachineString(key, "TxTimeout"), "1000");
    EXPECT_EQ(test::ReadMachineString(key, "DSRTimeout"), "3000");
    EXPECT_EQ(test::ReadMachineString(key, "Overlapped"), "1");
    // Once the key exists, new defaults are ignored and the call still succeeds: COM2: survives
    // the COM5: passed in.
    test::WriteMachineStrings(key, {{"Connection", "COM2:"}});
    defaults.connection = "COM5:";
    ASSERT_TRUE(device.CreateSettingsKey(defaults));
    EXPECT_EQ(test::ReadMachineString(key, "Connection"), "COM2:");
}
