/*
 * Checks how the combo box of serial ports is filled: which ports are listed, which one is
 * selected, and when an error is shown. Pseudo-terminals held by the test play the ports that can
 * be opened, and a path that does not exist plays one that cannot. A lookup maps each COM name to
 * a device; an empty result means the name is unmapped and may receive a device from the source.
 * The return value is the number of entries.
 */
#include <filesystem>
#include <string>
#include <vector>

#include <QComboBox>

#include <gtest/gtest.h>

#include "designer/editor/EnglishTexts.h"
#include "designer/transfer/ui/ComPortCombo.h"
#include "support/PtyPeer.h"
#include "support/ScriptedMessageSink.h"
#include "support/TempDir.h"

TEST(ComPortCombo, ListsTheOpenablePortsAndSelectsTheStoredOne)
{
    const test::EnglishTexts texts;
    ASSERT_TRUE(texts.Loaded());
    test::PtyPeer second;
    test::PtyPeer fifth;
    const platform::SerialSettingLookup lookup = [&](const std::string& name) {
        if (name == "COM2")
            return second.Slave();
        if (name == "COM5")
            return fifth.Slave();
        // A path that is not empty counts as a mapping, so these names are tried, fail to open and
        // are left out.
        return std::string("/dev/no-such-serial-port");
    };
    test::ScriptedMessageSink sink;
    QComboBox combo;
    EXPECT_EQ(FillComPortCombo(&combo, 5, lookup), 2);
    EXPECT_EQ(combo.itemText(0).toStdString(), "COM2 (" + second.Slave() + ")");
    EXPECT_EQ(combo.itemText(1).toStdString(), "COM5 (" + fifth.Slave() + ")");
    // The entry's data is the port number, 5 for COM5, and not its position, which is 1.
    EXPECT_EQ(combo.currentData().toInt(), 5);
    // Filling the same box again must replace the entries, so the result is 2 and not 4. Port 3 is
    // not among them, so the first entry is selected.
    EXPECT_EQ(FillComPortCombo(&combo, 3, lookup), 2);
    EXPECT_EQ(combo.currentIndex(), 0);
    EXPECT_TRUE(sink.Messages().empty());
}

TEST(ComPortCombo, WithNoOpenablePortTheComboStaysEmptyAndMessage534IsShown)
{
    const test::EnglishTexts texts;
    ASSERT_TRUE(texts.Loaded());
    test::ScriptedMessageSink sink;
    QComboBox combo;
    // An entry from before must disappear even when there is nothing to put in its place.
    combo.addItem("old");
    EXPECT_EQ(FillComPortCombo(&combo, 1, [](const std::string&) { return std::string("/dev/no-such-serial-port"); }), 0);
    EXPECT_EQ(combo.count(), 0);
    ASSERT_EQ(sink.Messages().size(), 1u);
    EXPECT_EQ(sink.Messages()[0].text, "All communication ports are in use!");
    EXPECT_EQ(sink.Messages()[0].style, platform::MessageStyle::IconError);
}

TEST(ComPortCombo, UnmappedNamesShowThePresentDevicesAdaptersFirst)
{
    const test::EnglishTexts texts;
    ASSERT_TRUE(texts.Loaded());
    // An adapter by its by-id name, and a built-in port; both stand for lines the test holds.
    test::PtyPeer adapter;
    test::PtyPeer builtIn;
    test::TempDir tree;
    // A symbolic link to the terminal, like the stable names Linux offers for USB adapters. The
    // combo must show this name and not the link's target.
    const std::filesystem::path byId = tree.Path() / "serial/by-id/usb-Beta_Cable_B7-if00-port0";
    std::filesystem::create_directories(byId.parent_path());
    std::filesystem::create_symlink(adapter.Slave(), byId);
    const platform::SerialDeviceSource source = [&] {
        return std::vector<std::string>{byId.string(), builtIn.Slave()};
    };
    test::ScriptedMessageSink sink;
    QComboBox combo;

    // No name is mapped here, so the devices are dealt out in the order of the source: the first
    // to COM1, the second to COM2.
    EXPECT_EQ(FillComPortCombo(&combo, 2, [](const std::string&) { return std::string(); }, source), 2);
    EXPECT_EQ(combo.itemText(0).toStdString(), "COM1 (" + byId.string() + ")");
    EXPECT_EQ(combo.itemText(1).toStdString(), "COM2 (" + builtIn.Slave() + ")");
    EXPECT_EQ(combo.currentData().toInt(), 2);

    // A mapping takes its device out of the unmapped names' share.
    const auto mapped = [&](const std::string& name) { return name == "COM3" ? adapter.Slave() : std::string(); };
    // COM3 is mapped to the link's target while the source lists the link itself, so the two must
    // be recognised as one device. That leaves just the built-in port for COM1 and nothing for
    // COM2; the stored port 2 is then missing and the first entry is selected.
    EXPECT_EQ(FillComPortCombo(&combo, 2, mapped, source), 2);
    EXPECT_EQ(combo.itemText(0).toStdString(), "COM1 (" + builtIn.Slave() + ")");
    EXPECT_EQ(combo.itemText(1).toStdString(), "COM3 (" + adapter.Slave() + ")");
    EXPECT_EQ(combo.currentIndex(), 0);
    EXPECT_TRUE(sink.Messages().empty());
}
