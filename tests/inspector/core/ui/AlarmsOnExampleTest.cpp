/*
 * Runs the whole runtime on the compiled example and follows an error bit from the tag image
 * through the alarm manager to the alarm list on the screen, the log in the retentive memory file
 * and the state words told to the PLC. The tests set a bit, let the runtime work with Tick and
 * then look at those places; some restart the runtime, or alter the memory file before a restart,
 * to see what is taken over. A second fixture replaces the directly set bit by a simulated
 * controller on a serial line. Start must come first, and the helpers around the list need the
 * alarm mask to be shown.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "inspector/core/AlarmManager.h"
#include "inspector/core/AlarmRecord.h"
#include "inspector/core/RuntimeObjects.h"
#include "inspector/core/SramLayout.h"
#include "inspector/core/StoredBytes.h"
#include "inspector/core/TagImage.h"
#include "inspector/core/ui/ExampleRuntimeFixture.h"
#include "inspector/plc/ChannelRecords.h"
#include "inspector/core/Project.h"
#include "inspector/core/ProjectHeaderFields.h"
#include "inspector/screen/GdiGraphicInterface.h"
#include "inspector/screen/MaskManager.h"
#include "inspector/screen/MaskRecord.h"
#include "inspector/plc/DriverManager.h"
#include "inspector/plc/SerialDevice.h"
#include "inspector/plc/SerialPort.h"
#include "platform/Files.h"
#include "platform/RegistryKey.h"
#include "sim/DravPlcSimulator.h"

#include <QDeadlineTimer>
#include <QThread>

namespace {

// Bit 4 in word 0 of the first state block: set while an error waits to be acknowledged, clear
// again afterwards.
constexpr uint16_t kUnacknowledgedW0 = 0x0010;
// Bit 5 in word 2 of the same block, expected once a new record has been logged.
constexpr uint16_t kNewRecordW2 = 0x0020;
constexpr unsigned kMaskSearchLimit = 64;

// The whole runtime on the compiled example, whose alarm mask holds an error window on the
// "Alarms" block of error bits; the retentive memory file stays between two runs.
class AlarmsOnExample : public test::ExampleRuntime {
protected:
    // The number of the mask with the alarm list object.
    static unsigned AlarmMask()
    {
        // Tries the mask files by number and passes over those that do not load, so gaps in the
        // numbering do no harm. The limit itself is returned when none has an alarm list, and
        // ShowAlarmMask turns that into a failure.
        for (unsigned number = 0; number < kMaskSearchLimit; ++number) {
            CMaskRecord mask;
            if (!g_maskManager->LoadMask(CMaskManager::GetMaskFileName(number), mask))
                continue;
            if (CMaskManager::FindObjectOfType(mask, 0, ObjectType::AlarmList) != CMaskManager::kNoObject)
                return number;
        }
        return kMaskSearchLimit;
    }
    void ShowAlarmMask()
    {
        const unsigned mask = AlarmMask();
        ASSERT_LT(mask, kMaskSearchLimit) << "no mask with an alarm list";
        g_maskManager->ChangeMask(mask, false, 0, 0, 0, 0, 0, false);
        // The change of mask is followed by one turn of the runtime before a test looks at the
        // mask.
        ASSERT_TRUE(Tick()) << Joined();
    }
    // The alarm list object of the mask shown.
    static const SObjectHead& AlarmList()
    {
        const CMaskRecord& mask = g_maskManager->CurrentMask();
        // A negative result falls back to object 0, so the caller should have shown the alarm mask
        // before; otherwise the coordinates belong to some other object.
        const int found = CMaskManager::FindObjectOfType(mask, 0, ObjectType::AlarmList);
        return mask.Object(static_cast<size_t>(found < 0 ? 0 : found));
    }
    // The display page's pixel has the colour of the error display colour of the index.
    static bool ShowsErrorColour(int x, int y, int index)
    {
        PaletteEntry entry{};
        // The header holds palette numbers for the error display, one byte for each index, and the
        // palette gives the colour. The tests use index 0 for the background and 1 for
        // unacknowledged errors.
        g_graphic->GetPaletteColor(&entry, g_project->Header()[header::kErrorColours + static_cast<size_t>(index)]);
        const QRgb pixel = static_cast<CGdiGraphicInterface*>(g_graphic)->PageImage(0)->pixel(x, y);
        return qRed(pixel) == entry.red && qGreen(pixel) == entry.green && qBlue(pixel) == entry.blue;
    }
    // The top of the line of the list.
    static int LineTop(int line) { return AlarmList().y1 + 1 + line * g_alarmManager->LineHeight(); }
    // Press and release are handled in a tick of their own, as two separate events of the input
    // queue.
    void Touch(int x, int y)
    {
        g_inputQueue.PushPress(x, y);
        ASSERT_TRUE(Tick());
        g_inputQueue.PushRelease();
        ASSERT_TRUE(Tick());
    }
    // What the PLC's error message does to the bit: the channel layer stores it.
    static void PlcSets(uint16_t bit, uint8_t state) { g_tagImage->SetValue(CTagImage::kErrorBit, bit, state); }
    static std::vector<uint8_t> SramBytes(uint32_t offset, uint32_t count)
    {
        std::ifstream file(platform::ResolvePathOrKeep(GetSramPath()), std::ios::binary);
        std::vector<uint8_t> bytes(count);
        file.seekg(offset);
        file.read(reinterpret_cast<char*>(bytes.data()), count);
        // A read past the end sets the stream's fail state and yields an empty vector, so callers
        // check the size before they index into it.
        return file ? bytes : std::vector<uint8_t>{};
    }
    static void WriteSram(uint32_t offset, const std::vector<uint8_t>& bytes)
    {
        // Opening for reading and writing keeps the existing content; writing alone would truncate
        // the file and lose everything outside the patched bytes.
        std::fstream file(platform::ResolvePathOrKeep(GetSramPath()), std::ios::binary | std::ios::in | std::ios::out);
        ASSERT_TRUE(file.is_open());
        file.seekp(offset);
        file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    bool Reported(const std::string& line) const
    {
        for (const std::string& message : messages)
            if (message == line)
                return true;
        return false;
    }
    // The records of the visible history as the log holds them, oldest first.
    static std::vector<SAlarmRecord> LoggedErrors() { return Logged(SAlarmRecord::kError); }
    // The counters are record numbers and the log starts at the beginning of the file. With a read
    // counter of 2 and a write counter of 5, three records are read from record 2 on. Equal
    // counters give an empty result; the write counter must not be below the read counter.
    static std::vector<SAlarmRecord> Logged(uint8_t kind)
    {
        std::vector<SAlarmRecord> records;
        const uint16_t read = g_alarmManager->ReadCounter();
        const uint16_t write = g_alarmManager->WriteCounter();
        const std::vector<uint8_t> bytes =
            SramBytes(read * SAlarmRecord::kSize, static_cast<uint32_t>(write - read) * SAlarmRecord::kSize);
        for (size_t at = 0; at + SAlarmRecord::kSize <= bytes.size(); at += SAlarmRecord::kSize) {
            const SAlarmRecord record = SAlarmRecord::Decode(bytes.data() + at);
            // System messages share the log with the errors, so records of other kinds are passed
            // over.
            if (record.kind == kind)
                records.push_back(record);
        }
        return records;
    }
};

TEST_F(AlarmsOnExample, AnErrorBitOfThePlcIsLoggedListedAndToldToThePlc)
{
    Start();
    ASSERT_NE(g_alarmManager, nullptr);
    ASSERT_GT(g_tagImage->GetErrorBitCount(), 1);
    ShowAlarmMask();
    EXPECT_TRUE(g_alarmManager->ActualList().empty());
    PlcSets(0, 1);
    ASSERT_TRUE(Tick());
    ASSERT_EQ(g_alarmManager->ActualList().size(), 1u);
    EXPECT_EQ(g_alarmManager->ActualList()[0].tagIndex, 0);
    EXPECT_EQ(g_alarmManager->ActualList()[0].state, 1);
    const std::vector<SAlarmRecord> logged = LoggedErrors();
    ASSERT_EQ(logged.size(), 1u);
    // The logged message number must be the one in the word at byte 2 of the error bit's
    // definition, not the bit's index.
    const uint8_t* definition = g_tagImage->GetTagDef(CTagImage::kErrorBit, 0);
    ASSERT_NE(definition, nullptr);
    EXPECT_EQ(logged[0].messageNumber, Word16At(definition, 2));
    EXPECT_EQ(logged[0].state, 1);
    // The counters in the parameter area follow the log.
    const std::vector<uint8_t> counters = SramBytes(sram::kParamBase + sram::kHistoryWriteCounter, 4);
    ASSERT_EQ(counters.size(), 4u);
    EXPECT_EQ(Word16At(counters, 0), g_alarmManager->WriteCounter());
    EXPECT_EQ(Word16At(counters, 2), g_alarmManager->ReadCounter());
    EXPECT_NE(g_stateBlocks[0].words[2] & kNewRecordW2, 0);
    EXPECT_NE(g_stateBlocks[0].words[0] & kUnacknowledgedW0, 0);
}

TEST_F(AlarmsOnExample, SystemMessagesWithTheHistoryFlagEnterTheHistoryAsTheirKind)
{
    // The system text file records message 24 (an error) and 25 (information).
    const std::string texts = platform::ResolvePathOrKeep((example.tree / "runtime" / "NVK_LOG.ENG").string());
    // Written before Start, so that the runtime finds these texts when it comes up. The temporary
    // stream is closed at the end of the statement, which puts the content on disk in time. The
    // second column separates the error from the information, the third asks for an entry in the
    // history.
    std::ofstream(texts, std::ios::binary) << "99\t1\t0\r\n"
                                              "24\t1\t1\tCommunication with PLC on %s disturbed !\r\n"
                                              "25\t0\t1\tCommunication with PLC on %s is ready !\r\n";
    Start();
    ShowAlarmMask();
    ReportSystemMessage(24, "COM1");
    ReportSystemMessage(25, "COM1");
    const std::vector<SAlarmRecord> errors = Logged(SAlarmRecord::kSystemError);
    const std::vector<SAlarmRecord> information = Logged(SAlarmRecord::kSystemInfo);
    ASSERT_EQ(errors.size(), 1u) << Joined();
    ASSERT_EQ(information.size(), 1u);
    EXPECT_EQ(errors[0].messageNumber, 24);
    EXPECT_EQ(errors[0].tagIndex, 0);
    EXPECT_EQ(errors[0].state, 1);
    EXPECT_EQ(information[0].messageNumber, 25);
    // The system message history view holds them; the actual list does not.
    EXPECT_EQ(g_alarmManager->HistoryList().size(), 2u);
    EXPECT_TRUE(g_alarmManager->ActualList().empty());
}

TEST_F(AlarmsOnExample, AnErrorThatWentStaysListedAcrossARestartUntilItIsAcknowledged)
{
    Start();
    ShowAlarmMask();
    PlcSets(0, 1);
    ASSERT_TRUE(Tick());
    // The error goes without having been acknowledged, so it stays in the list and its state turns
    // from 1 to 0.
    PlcSets(0, 0);
    ASSERT_TRUE(Tick());
    ASSERT_EQ(g_alarmManager->ActualList().size(), 1u);
    EXPECT_EQ(g_alarmManager->ActualList()[0].state, 0);

    Restart();
    // The start tells the PLC from the log, before any mask is shown.
    EXPECT_NE(g_stateBlocks[0].words[0] & kUnacknowledgedW0, 0);
    ShowAlarmMask();
    ASSERT_EQ(g_alarmManager->ActualList().size(), 1u) << Joined();
    EXPECT_EQ(g_alarmManager->ActualList()[0].tagIndex, 0);
    EXPECT_EQ(g_alarmManager->ActualList()[0].state, 0);

    g_alarmManager->AcknowledgeAll(true);
    ASSERT_TRUE(Tick());
    EXPECT_TRUE(g_alarmManager->ActualList().empty());
    EXPECT_EQ(g_tagImage->GetValue(CTagImage::kErrorBit, 0), 0u);
    EXPECT_EQ(g_stateBlocks[0].words[0] & kUnacknowledgedW0, 0);
    const std::vector<SAlarmRecord> logged = LoggedErrors();
    // One record for each change: the error came with state 1, went with state 0 and was
    // acknowledged with state 2.
    ASSERT_EQ(logged.size(), 3u);
    EXPECT_EQ(logged[2].state, 2);

    // The second restart shows that the acknowledgement is taken from the log too; otherwise the
    // error would be listed again.
    Restart();
    ShowAlarmMask();
    EXPECT_TRUE(g_alarmManager->ActualList().empty());
    EXPECT_EQ(g_stateBlocks[0].words[0] & kUnacknowledgedW0, 0);
}

TEST_F(AlarmsOnExample, AnActiveErrorIsRestoredInTheTagImageAfterARestart)
{
    Start();
    ShowAlarmMask();
    PlcSets(0, 1);
    ASSERT_TRUE(Tick());
    Restart();
    ShowAlarmMask();
    ASSERT_EQ(g_alarmManager->ActualList().size(), 1u) << Joined();
    // The bit was not set again after the restart, so its value can come from the log alone.
    EXPECT_EQ(g_tagImage->GetValue(CTagImage::kErrorBit, 0), 1u);
}

TEST_F(AlarmsOnExample, DamagedCountersAreReportedAndTheHistoryStartsEmptyKeepingTheOtherSettings)
{
    Start();
    ShowAlarmMask();
    PlcSets(0, 1);
    ASSERT_TRUE(Tick());
    // Kept as a sample of the other settings in the parameter area, to show after the restart that
    // the reset touched the counters and not these bytes.
    const std::vector<uint8_t> before = SramBytes(sram::kParamBase + sram::kWindowPositions, 32);
    // A write counter past the log would put records into the parameter area.
    WriteSram(sram::kParamBase + sram::kHistoryWriteCounter, {0x0F, 0x27, 0x00, 0x00});

    Restart();
    EXPECT_TRUE(Reported("<18> Header of file SRAM.DAT is not correct !")) << Joined();
    EXPECT_EQ(g_alarmManager->WriteCounter(), 0);
    EXPECT_EQ(g_alarmManager->ReadCounter(), 0);
    EXPECT_EQ(SramBytes(sram::kParamBase + sram::kWindowPositions, 32), before);
    ShowAlarmMask();
    EXPECT_TRUE(g_alarmManager->ActualList().empty());
    // The log goes on from its start.
    PlcSets(1, 1);
    ASSERT_TRUE(Tick());
    const std::vector<SAlarmRecord> logged = LoggedErrors();
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_EQ(logged[0].tagIndex, 1);
}

TEST_F(AlarmsOnExample, TheHistoryOfAnotherProjectIsNotShown)
{
    Start();
    ShowAlarmMask();
    PlcSets(0, 1);
    ASSERT_TRUE(Tick());
    // The name field is filled up with zeros to 8 bytes, so nothing of the former name remains
    // behind the new one.
    WriteSram(sram::kParamBase + sram::kProjectName, {'O', 'T', 'H', 'E', 'R', 0, 0, 0});

    Restart();
    ShowAlarmMask();
    EXPECT_TRUE(g_alarmManager->ActualList().empty());
    EXPECT_TRUE(LoggedErrors().empty());
    // Records of another project must not set error bits either, since the same index means a
    // different error there.
    EXPECT_EQ(g_tagImage->GetValue(CTagImage::kErrorBit, 0), 0u);
}

// The example's error window stands out from its mask even while it lists nothing.
TEST_F(AlarmsOnExample, TheEmptyErrorWindowOfTheExampleIsDrawnWhiteOnItsMask)
{
    Start();
    ShowAlarmMask();
    const SObjectHead& list = AlarmList();
    // One point just inside the right edge of the first line, and below one three pixels left of
    // the list, on the mask itself.
    const QRgb inside = static_cast<CGdiGraphicInterface*>(g_graphic)->PageImage(0)->pixel(list.x2 - 2, LineTop(0) + 1);
    EXPECT_EQ(qRed(inside), 255);
    EXPECT_EQ(qGreen(inside), 255);
    EXPECT_EQ(qBlue(inside), 255);
    const QRgb beside = static_cast<CGdiGraphicInterface*>(g_graphic)->PageImage(0)->pixel(list.x1 - 3, LineTop(0) + 1);
    EXPECT_NE(inside, beside);
}

TEST_F(AlarmsOnExample, TheErrorWindowShowsTheAlarmAndATouchAcknowledgesItOnceItWent)
{
    Start();
    ShowAlarmMask();
    const SObjectHead& list = AlarmList();
    const int right = list.x2 - 2;
    // Empty: the background colour of the error display.
    EXPECT_TRUE(ShowsErrorColour(right, LineTop(0) + 1, 0));
    PlcSets(0, 1);
    ASSERT_TRUE(Tick());
    // The new alarm is the selected line, marked in the colour of unacknowledged errors.
    EXPECT_EQ(g_alarmManager->SelectedLine(), 0);
    // The selection is a frame and not a filled bar: the rows near the top and the bottom of the
    // line have the marking colour, while row 3 between them keeps the background.
    EXPECT_TRUE(ShowsErrorColour(right, LineTop(0) + 1, 1));
    EXPECT_TRUE(ShowsErrorColour(right, LineTop(0) + g_alarmManager->LineHeight() - 2, 1));
    EXPECT_TRUE(ShowsErrorColour(right, LineTop(0) + 3, 0));

    // Still active and the project does not acknowledge active errors: refused.
    const size_t beepsBefore = host.beeps.size();
    Touch(list.x1 + 20, LineTop(0) + 3);
    EXPECT_EQ(host.beeps.size(), beepsBefore + 1);
    EXPECT_EQ(host.beeps.back(), (std::pair<int, int>{500, 100}));
    ASSERT_EQ(g_alarmManager->ActualList().size(), 1u);

    // Once the error has gone, the same touch is accepted and removes it from the list.
    PlcSets(0, 0);
    ASSERT_TRUE(Tick());
    Touch(list.x1 + 20, LineTop(0) + 3);
    EXPECT_TRUE(g_alarmManager->ActualList().empty());
    EXPECT_EQ(g_tagImage->GetValue(CTagImage::kErrorBit, 0), 0u);
    EXPECT_TRUE(ShowsErrorColour(right, LineTop(0) + 1, 0));
}

// The example with its error block on the DRAV connection, pointed at a simulated
// controller: the sixteen error bits of the block are the variable P400; the controller
// asks for them to be read again through bit 7 of the control block's first word, P600.
class AlarmsFromThePlc : public AlarmsOnExample {
protected:
    static constexpr unsigned kErrorVariable = 400;
    static constexpr unsigned kControlW0 = 600;
    static constexpr uint16_t kReadErrors = 0x0080;

    void SetUp() override
    {
        // The example has to be chosen before the base class sets up the tree from it, and the
        // connection can be redirected to the simulator only after that tree exists.
        UseExample(test::CopyOfCompiledAlarmExample);
        AlarmsOnExample::SetUp();
        ConnectDravTo(plc.Slave());
    }
    std::string Joined() const override
    {
        // Puts the lines exchanged with the simulator in front of the messages, so that a failed
        // wait shows how far the conversation got.
        std::string joined;
        for (const sim::DravLine& line : plc.Lines())
            joined += "line: " + line.text + "\n";
        return joined + AlarmsOnExample::Joined();
    }

    sim::DravPlcSimulator plc;
};

TEST_F(AlarmsFromThePlc, AnErrorTheControllerRaisesIsShownInTheErrorWindowAndAcknowledgedByTouch)
{
    Start();
    ShowAlarmMask();
    const SObjectHead& list = AlarmList();
    // The error variable is set before the request to read it. The other way round, the runtime
    // could fetch the old value and the error would not appear.
    plc.SetValue(sim::DravArea::P, kErrorVariable, 0x0001);
    plc.SetValue(sim::DravArea::P, kControlW0, kReadErrors);
    // The value travels over the serial line, so the test lets the runtime work until the list has
    // changed instead of counting ticks.
    ASSERT_TRUE(TickUntil([] { return g_alarmManager->ActualList().size() == 1; })) << Joined();
    // A copy, because the list is empty by the time the tag index is needed again.
    const SAlarmRecord raised = g_alarmManager->ActualList()[0];
    EXPECT_EQ(raised.kind, SAlarmRecord::kError);
    EXPECT_EQ(raised.state, 1);
    // One more turn, so that the window is drawn with the new entry before its pixels are looked
    // at.
    ASSERT_TRUE(Tick());
    EXPECT_TRUE(ShowsErrorColour(list.x2 - 2, LineTop(0) + 1, 1));
    EXPECT_NE(g_stateBlocks[0].words[0] & kUnacknowledgedW0, 0);

    plc.SetValue(sim::DravArea::P, kErrorVariable, 0);
    plc.SetValue(sim::DravArea::P, kControlW0, kReadErrors);
    // The size stays 1 when the error goes, since it is not acknowledged yet, so the wait has to
    // look at the state as well.
    ASSERT_TRUE(TickUntil([] { return g_alarmManager->ActualList().size() == 1 &&
                                      g_alarmManager->ActualList()[0].state == 0; }))
        << Joined();
    Touch(list.x1 + 20, LineTop(0) + 3);
    EXPECT_TRUE(g_alarmManager->ActualList().empty());
    EXPECT_EQ(g_tagImage->GetValue(CTagImage::kErrorBit, raised.tagIndex), 0u);
    EXPECT_EQ(g_stateBlocks[0].words[0] & kUnacknowledgedW0, 0);
    EXPECT_TRUE(ShowsErrorColour(list.x2 - 2, LineTop(0) + 1, 0));
}

}  // namespace
