#include <QComboBox>

#include <gtest/gtest.h>

#include "designer/editor/EnglishTexts.h"
#include "designer/transfer/ui/ComPortCombo.h"
#include "support/PtyPeer.h"
#include "support/ScriptedMessageSink.h"

TEST(ComPortCombo, ListsTheOpenablePortsAndSelectsTheStoredOne)
{
    test::PtyPeer second;
    test::PtyPeer fifth;
    const platform::SerialSettingLookup lookup = [&](const std::string& name) {
        if (name == "COM2")
            return second.Slave();
        if (name == "COM5")
            return fifth.Slave();
        return std::string("/dev/no-such-serial-port");
    };
    test::ScriptedMessageSink sink;
    QComboBox combo;
    EXPECT_EQ(FillComPortCombo(&combo, 5, lookup), 2);
    EXPECT_EQ(combo.itemText(0), "COM2");
    EXPECT_EQ(combo.itemText(1), "COM5");
    EXPECT_EQ(combo.currentData().toInt(), 5);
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
    combo.addItem("old");
    EXPECT_EQ(FillComPortCombo(&combo, 1, [](const std::string&) { return std::string("/dev/no-such-serial-port"); }), 0);
    EXPECT_EQ(combo.count(), 0);
    ASSERT_EQ(sink.Messages().size(), 1u);
    EXPECT_EQ(sink.Messages()[0].text, "All communication ports are in use!");
    EXPECT_EQ(sink.Messages()[0].style, platform::MessageStyle::IconError);
}
