// The serial devices present, found in a fake device tree with the kernel's tty view
// beside it, and the port names COM1 to COM8 that stand for them where the settings map
// no device.

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/SerialDevices.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;

// A temporary folder with a dev and a sys branch, new for each test. The listing takes both roots
// as arguments, so no real device of the machine has a part in the results.
class SerialDeviceTree : public ::testing::Test {
protected:
    std::string Dev() const { return (m_root.Path() / "dev").string(); }
    std::string Sys() const { return (m_root.Path() / "sys").string(); }
    std::string Node(const std::string& name) const { return Dev() + "/" + name; }

    // An empty plain file does for a device node here, as the listing goes by the names and the
    // sys entries.
    void AddNode(const std::string& name) const { m_root.Write("dev/" + name, ""); }
    // A USB adapter: its node and its by-id name linking to it, as udev makes them.
    void AddAdapter(const std::string& node, const std::string& id) const
    {
        AddNode(node);
        fs::create_directories(fs::path(Dev()) / "serial/by-id");
        // The target is relative to the link's own folder: two steps up from dev/serial/by-id is
        // dev, so the link leads to the node just added.
        fs::create_symlink("../../" + node, fs::path(Dev()) / "serial/by-id" / id);
    }
    // A built-in port; type is the kernel's UART type (0: no chip found), -1 for none.
    void AddBuiltIn(const std::string& node, bool hasDevice, int type) const
    {
        AddNode(node);
        const std::string tty = "sys/class/tty/" + node + "/";
        if (hasDevice)
            m_root.Write(tty + "device/uevent", "");
        if (type >= 0)
            m_root.Write(tty + "type", std::to_string(type) + "\n");
    }
    // Scans the tree anew on each call, so devices have to be added before it. Tests that ask for
    // several port names keep one result and pass it on.
    std::vector<std::string> Present() const { return platform::ListPresentSerialDevices(Dev(), Sys()); }
    std::string ById(const std::string& id) const { return Dev() + "/serial/by-id/" + id; }

    test::TempDir m_root;
};

platform::SerialSettingLookup LookupOf(const std::map<std::string, std::string>& settings)
{
    // The map is captured by copy, since callers pass a temporary that is gone before the lookup
    // runs. An empty string means that the name has no setting.
    return [settings](const std::string& name) {
        const auto found = settings.find(name);
        return found == settings.end() ? std::string() : found->second;
    };
}

}  // namespace

TEST_F(SerialDeviceTree, AdaptersComeFirstByTheirByIdNamesThenTheBuiltInUarts)
{
    AddBuiltIn("ttyS1", true, 4);
    AddBuiltIn("ttyS0", true, 4);
    AddBuiltIn("ttyS10", true, 4);
    // The node numbers run against the by-id names: ttyUSB1 is Alpha and ttyUSB0 is Beta. Alpha
    // has to come first, so the by-id name decides and not the node.
    AddAdapter("ttyUSB1", "usb-Alpha_Cable_A1-if00-port0");
    AddAdapter("ttyUSB0", "usb-Beta_Cable_B7-if00-port0");
    AddAdapter("ttyACM0", "usb-Gamma_Modem_G2-if00");

    EXPECT_EQ(Present(), (std::vector<std::string>{ById("usb-Alpha_Cable_A1-if00-port0"),
                                                   ById("usb-Beta_Cable_B7-if00-port0"),
                                                   ById("usb-Gamma_Modem_G2-if00"), Node("ttyS0"), Node("ttyS1"),
                                                   Node("ttyS10")}));
}

TEST_F(SerialDeviceTree, AdaptersWithoutAByIdNameFollowThoseWithOne)
{
    // ttyACM3 is added first but expected after ttyUSB2, so nodes without a by-id name are not
    // listed in the order they were made. ttyUSB0 appears once, under its by-id name, and not
    // again as a node.
    AddNode("ttyACM3");
    AddNode("ttyUSB2");
    AddAdapter("ttyUSB0", "usb-Beta_Cable_B7-if00-port0");
    AddBuiltIn("ttyS0", true, 4);

    EXPECT_EQ(Present(), (std::vector<std::string>{ById("usb-Beta_Cable_B7-if00-port0"), Node("ttyUSB2"),
                                                   Node("ttyACM3"), Node("ttyS0")}));
}

TEST_F(SerialDeviceTree, OnlyBuiltInPortsWithAKnownUartArePresent)
{
    AddBuiltIn("ttyS0", true, 4);
    // A type of 0 rules ttyS1 out and the missing device entry rules out ttyS2. ttyS3 has a device
    // but no type file, which is not the same as type 0, and it stays in the list.
    AddBuiltIn("ttyS1", true, 0);
    AddBuiltIn("ttyS2", false, 4);
    AddBuiltIn("ttyS3", true, -1);
    AddNode("ttySX");
    AddNode("tty1");
    AddNode("console");

    EXPECT_EQ(Present(), (std::vector<std::string>{Node("ttyS0"), Node("ttyS3")}));
}

TEST_F(SerialDeviceTree, AMissingTreeHasNoDevices)
{
    EXPECT_TRUE(platform::ListPresentSerialDevices(Dev() + "/none", Sys()).empty());
}

TEST_F(SerialDeviceTree, UnmappedNamesTakeThePresentDevicesInOrder)
{
    AddBuiltIn("ttyS0", true, 4);
    AddAdapter("ttyUSB0", "usb-Beta_Cable_B7-if00-port0");
    const std::vector<std::string> present = Present();

    // COM1 takes the first entry, COM2 the second, and COM3 finds the list used up and gets an
    // empty string. A null lookup counts as having no settings.
    EXPECT_EQ(platform::SerialDeviceForCom(1, LookupOf({}), present), ById("usb-Beta_Cable_B7-if00-port0"));
    EXPECT_EQ(platform::SerialDeviceForCom(2, LookupOf({}), present), Node("ttyS0"));
    EXPECT_EQ(platform::SerialDeviceForCom(3, LookupOf({}), present), "");
    EXPECT_EQ(platform::SerialDeviceForCom(2, nullptr, present), Node("ttyS0"));
}

TEST_F(SerialDeviceTree, AMappedDeviceIsNotTakenAgainByAnUnmappedName)
{
    AddBuiltIn("ttyS0", true, 4);
    AddBuiltIn("ttyS1", true, 4);
    AddAdapter("ttyUSB0", "usb-Beta_Cable_B7-if00-port0");
    const std::vector<std::string> present = Present();
    // The setting names the adapter by its node, the list by its by-id name: one device.
    const auto lookup = LookupOf({{"COM2", Node("ttyUSB0")}});

    // The list is adapter, ttyS0, ttyS1. COM2's setting claims the adapter, so ttyS0 and ttyS1 are
    // left for the unmapped names: COM1 gets the first, COM3 the second and COM4 nothing. COM2
    // gives back the path as the setting spells it, not the by-id name.
    EXPECT_EQ(platform::SerialDeviceForCom(1, lookup, present), Node("ttyS0"));
    EXPECT_EQ(platform::SerialDeviceForCom(2, lookup, present), Node("ttyUSB0"));
    EXPECT_EQ(platform::SerialDeviceForCom(3, lookup, present), Node("ttyS1"));
    EXPECT_EQ(platform::SerialDeviceForCom(4, lookup, present), "");
}

TEST_F(SerialDeviceTree, NamesAboveCom8StandOnlyForTheirSetting)
{
    AddBuiltIn("ttyS0", true, 4);
    AddBuiltIn("ttyS1", true, 4);
    const std::vector<std::string> present = Present();

    EXPECT_EQ(platform::SerialDeviceForCom(9, LookupOf({}), present), "");
    // The setting is returned as it stands, although the tree has no ttyS9.
    EXPECT_EQ(platform::SerialDeviceForCom(9, LookupOf({{"COM9", "/dev/ttyS9"}}), present), "/dev/ttyS9");
}

TEST_F(SerialDeviceTree, ThePortOfANameComesFromTheSourceGiven)
{
    AddBuiltIn("ttyS4", true, 4);
    // The source lists the devices when it is called, not here. It holds this, so it must not
    // outlive the test.
    const platform::SerialDeviceSource source = [this] { return Present(); };

    EXPECT_EQ(platform::SerialDeviceForName("com1", LookupOf({}), source), Node("ttyS4"));
    EXPECT_EQ(platform::SerialDeviceForCom(1, LookupOf({}), source), Node("ttyS4"));
}
