/*
 * Runs the runtime against a simulated DRAV controller and follows word values in both directions:
 * from the controller into the tag image and onto the mask, and from an operator's entry back to
 * the controller. SetUp connects the channel to the simulator before a test calls Start, which
 * also fills values, the source of the tag numbers. Transfers need cycles, so the tests wait with
 * TickUntil. The channel table test runs only RuntimePreInit and reads the compiled entry.
 */
#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QImage>
#include <QThread>
#include <QRect>

#include <filesystem>
#include <string>

#include "inspector/core/RuntimeObjects.h"
#include "inspector/core/TagImage.h"
#include "inspector/core/ui/ExampleRuntimeFixture.h"
#include "inspector/plc/ChannelRecords.h"
#include "inspector/plc/ChannelTable.h"
#include "inspector/plc/DriverManager.h"
#include "inspector/plc/PlcMessage.h"
#include "inspector/plc/PlcMessageManager.h"
#include "inspector/plc/SerialDevice.h"
#include "inspector/plc/SerialPort.h"
#include "inspector/screen/GdiGraphicInterface.h"
#include "inspector/screen/MaskManager.h"
#include "inspector/screen/MaskRecord.h"
#include "platform/RegistryKey.h"
#include "programs/CompiledExample.h"
#include "sim/DravPlcSimulator.h"

namespace {

constexpr uint8_t kWordMessage = 9;  // WORD (RW): the example's "Values" block from P100
constexpr int kWordTag = 7;
// Offsets count from here: TagAt(4) belongs to P104.
constexpr unsigned kFirstVariable = 100;
// Long enough for a cyclic read or a queued write of the seven words to go over the line.

// The whole runtime in this process on the example with only its word blocks on the PLC
// connection, as our compiler writes it, its DRAV
// channel's "Connection" pointed at a simulated controller on a pseudo-terminal through a
// machine root of its own.
class PlcOnExample : public test::ExampleRuntime {
protected:
    void SetUp() override
    {
        // The example is chosen before the base SetUp runs; the connection is set after it, while
        // the runtime has not started yet.
        UseExample(test::CopyOfCompiledWordExample);
        test::ExampleRuntime::SetUp();
        ConnectDravTo(plc.Slave());
    }
    void Start()
    {
        test::ExampleRuntime::Start();
        ASSERT_NE(g_plcMessageManager, nullptr);
        // TagAt reads from values, so it gives usable tags only after this call.
        ASSERT_TRUE(g_plcMessageManager->GetMessage(kWordMessage, 0, values)) << Joined();
    }
    // The cast relies on g_graphic being the GDI implementation. The result refers to the live
    // page, so a caller that wants to compare later has to copy it.
    static const QImage& DisplayPage() { return *static_cast<CGdiGraphicInterface*>(g_graphic)->PageImage(0); }
    // The rectangle of the entry mask's value display, empty without one.
    static QRect ValueDisplayRect()
    {
        // The first value display on the mask wins. QRect built from two corners includes both, so
        // x1 = 10 and x2 = 109 give a width of 100.
        const CMaskRecord& mask = g_maskManager->CurrentMask();
        for (size_t i = 0; i < mask.ObjectCount(); ++i) {
            const SObjectHead& object = mask.Object(i);
            if (object.type == ObjectType::ValueDisplay)
                return QRect(QPoint(object.x1, object.y1), QPoint(object.x2, object.y2));
        }
        return {};
    }
    // The tag of the word at P100 + offset.
    uint16_t TagAt(int offset) const { return values.Tag(offset); }
    static std::string DumpEntry(const CChannelEntry& entry)
    {
        std::string bytes;
        for (size_t k = 0; k < CChannelEntry::kSize; ++k)
            bytes += std::to_string(entry.Byte(k)) + " ";
        return bytes;
    }
    // Puts the simulator's line traffic ahead of the runtime's messages, so a failed check shows
    // what went over the connection.
    std::string Joined() const override
    {
        std::string joined;
        for (const sim::DravLine& line : plc.Lines())
            joined += "line: " + line.text + "\n";
        return joined + test::ExampleRuntime::Joined();
    }

    // gtest calls TearDown before it destroys the fixture's members, so the simulator still exists
    // while the runtime is taken down.
    sim::DravPlcSimulator plc;
    CPlcMessage values;
};

TEST_F(PlcOnExample, TheStartSynchronisesThePlcValuesAndTheMaskReadsThemCyclically)
{
    // Set before Start, so the value has to arrive with the start's synchronisation; it is checked
    // below without a further Tick.
    plc.SetValue(sim::DravArea::P, kFirstVariable, 1234);
    Start();
    EXPECT_EQ(g_channelStates[0].kind, kChannelPcDriver) << Joined();
    EXPECT_EQ(g_channelStates[0].synchronised, 1) << Joined();
    EXPECT_EQ(g_tagImage->GetValue(kWordTag, TagAt(0)), 1234u);
    // The streamed text is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(host.boxes.empty()) << host.boxes.front().text;
    // A different value after the start can reach the tag only through a later read.
    plc.SetValue(sim::DravArea::P, kFirstVariable, 4321);
    EXPECT_TRUE(TickUntil([&] { return g_tagImage->GetValue(kWordTag, TagAt(0)) == 4321u; })) << Joined();
}

TEST_F(PlcOnExample, TheValueDisplayOfTheEntryMaskShowsTheNewPlcValue)
{
    plc.SetValue(sim::DravArea::P, kFirstVariable + 1, 111);  // the temperature
    Start();
    const QRect display = ValueDisplayRect();
    ASSERT_FALSE(display.isEmpty()) << "no value display on the entry mask";
    // The copy keeps the old pixels, while the page itself is drawn over.
    const QImage before = DisplayPage().copy(display);
    plc.SetValue(sim::DravArea::P, kFirstVariable + 1, 888);
    ASSERT_TRUE(TickUntil([&] { return g_tagImage->GetValue(kWordTag, TagAt(1)) == 888u; })) << Joined();
    // TickUntil stops as soon as the tag holds 888; one more cycle gives the mask the chance to
    // draw it.
    ASSERT_TRUE(Tick());
    EXPECT_NE(DisplayPage().copy(display), before);
}

TEST_F(PlcOnExample, AValueTheOperatorEntersArrivesInThePlc)
{
    Start();
    const uint16_t setpoint = TagAt(4);
    SValueEntry entry;
    // The entry is prepared for the tag first, and then its value is replaced as if typed.
    g_tagImage->BeginValueEntry(kWordTag, setpoint, 0, entry);
    entry.value = 777;
    ASSERT_TRUE(g_tagImage->StoreEnteredValue(kWordTag, setpoint, entry));
    // Storing changes the panel's side; the write to P104 needs cycles, so the check polls the
    // simulator's memory.
    EXPECT_TRUE(TickUntil([&] { return plc.Value(sim::DravArea::P, kFirstVariable + 4) == 777; })) << Joined();
}

TEST_F(PlcOnExample, TheCompiledChannelTableNamesAPcDravChannelAtTheRuntimesByteNumbers)
{
    ASSERT_TRUE(RuntimePreInit((example.tree / "runtime").string()));
    ASSERT_EQ(ChannelCount(), 1);
    const CChannelEntry entry = ChannelEntry(0);
    EXPECT_EQ(entry.Protocol(), 100) << DumpEntry(entry);
    // Either mark is enough for a channel served by the PC: the serial interface number or the
    // driver flag.
    EXPECT_TRUE(entry.Interface() == CChannelEntry::kPcSerialInterface || entry.HasPcDriverFlag()) << DumpEntry(entry);
    EXPECT_EQ(entry.Generation(), 2) << DumpEntry(entry);
    int slot = -1;
    // The slot is chosen from the entry's protocol and flags together, so this checks that the
    // compiled bytes lead to the DRAV driver.
    EXPECT_TRUE(CDriverManager::SelectSlot(entry.Protocol(), entry.Flags(), slot));
    EXPECT_EQ(slot, kSlotDrav);
    EXPECT_FALSE(entry.TakesNoSynchronousTransfers());
}

}  // namespace
