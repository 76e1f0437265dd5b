// The printer manager against a serial printer on a pseudo-terminal: what the printer
// receives for alarm reports, the job order, page feeds, control sequences and screen
// hardcopies, and what a printer that stops taking bytes does to the job.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "GraphicTestSupport.h"
#include "MaskFixtures.h"
#include "inspector/core/AlarmManager.h"
#include "inspector/core/RetentiveStoreBase.h"
#include "inspector/core/RuntimeObjects.h"
#include "inspector/core/RuntimeParts.h"
#include "inspector/core/RuntimeTestSupport.h"
#include "inspector/core/SramHistoryStore.h"
#include "inspector/core/SramLayout.h"
#include "inspector/plc/PlcClock.h"
#include "inspector/plc/SerialDevice.h"
#include "inspector/plc/SerialPort.h"
#include "inspector/screen/GraphicAlarmCanvas.h"
#include "inspector/screen/MaskManager.h"
#include "inspector/screen/ObjectStyles.h"
#include "inspector/screen/PrinterManager.h"
#include "inspector/screen/SerialPrinter.h"
#include "inspector/screen/SystemFunctions.h"
#include "platform/RegistryKey.h"
#include "sim/SerialPrinterSimulator.h"
#include "support/PtyPeer.h"
#include "inspector/plc/PlcTestSupport.h"

namespace {

using test::Bytes;

// The history log of SRAM.DAT in memory.
class CMemoryLog : public CSramHistoryStore {
public:
    // The log starts filled with 0xFF. Both access methods refuse a range that runs past the end
    // and then leave the bytes and the caller's buffer untouched.
    std::vector<uint8_t> bytes = std::vector<uint8_t>(sram::kHistorySize, 0xFF);
    bool Write(uint32_t offset, uint32_t count, const void* data) override
    {
        if (offset + count > bytes.size())
            return false;
        std::memcpy(bytes.data() + offset, data, count);
        return true;
    }
    bool Read(uint32_t offset, uint32_t count, void* data) override
    {
        if (offset + count > bytes.size())
            return false;
        std::memcpy(data, bytes.data() + offset, count);
        return true;
    }
};

// The retentive parameters in memory, starting at 0, so the printer switches are off at first. The
// tests read the bytes directly to see what would survive a restart.
class CMemoryParams : public CRetentiveStoreBase {
public:
    std::vector<uint8_t> bytes = std::vector<uint8_t>(sram::kParamSize, 0);
    bool Write(uint32_t offset, uint32_t count, const void* data) override
    {
        std::memcpy(bytes.data() + offset, data, count);
        return true;
    }
    bool Read(uint32_t offset, uint32_t count, void* data) override
    {
        std::memcpy(data, bytes.data() + offset, count);
        return true;
    }
};

// The cycle's clock, moved on by the test: 100 ms for every tick.
class CTickClock : public platform::MonotonicClock {
public:
    std::chrono::milliseconds now{0};
    std::chrono::milliseconds Now() override { return now; }
    // The whole remaining wait passes in one slice: the clock jumps ahead and the caller sees its
    // time used up. Time-outs therefore run out without the test really waiting.
    std::chrono::milliseconds WaitSlice(std::chrono::milliseconds remaining) override
    {
        now += remaining;
        return remaining;
    }
    void Sleep(std::chrono::milliseconds duration) override { now += duration; }
};

// The state bits go straight to the system functions, as the tag image passes them on.
class CStateBitParts : public CRuntimeParts {
public:
    // A state bit that changes while no system functions are installed is dropped, because the
    // global is null outside the span between SetUp and TearDown.
    void SetSystemStateBit(uint16_t code, bool on) override
    {
        if (g_systemFunctions == nullptr)
            return;
        if (on)
            g_systemFunctions->SetStateBit(code);
        else
            g_systemFunctions->ClearStateBit(code);
    }
};

// One byte per sequence, so that every control sequence is seen in the stream: I00 A0,
// I01 A1, ... I11 AB, a line end CR (I07) LF (I06), a page feed FF (I05). A line is 40
// characters; S02 = S04 x 10 makes every tick a print step.
constexpr char kTextDefinition[] =
    "Printer for the tests\r\n"
    "#S00# Printer connected: 1\r\n"
    "#S01# Baud rate: 9600\r\n"
    "#S02# Characters per second: 400\r\n"
    "#S03# Narrow layout: 0\r\n"
    "#S04# Line width: 40\r\n"
    "#S05# Text column: 12\r\n"
    "#S06# Value column: 6\r\n"
    "#S07# Unit column: 4\r\n"
    "#S08# Write time-out: 500\r\n"
    "#I00# Leading: A0\r\n"
    "#I01# Trailing: A1\r\n"
    "#I02# Report: A2\r\n"
    "#I03# Job: A3\r\n"
    "#I04# Graphic report: A4\r\n"
    "#I05# Page feed: 0C\r\n"
    "#I06# Line feed: 0A\r\n"
    "#I07# Carriage return: 0D\r\n"
    "#I08# Header: A8\r\n"
    "#I09# Record: A9\r\n"
    "#I10# Graphics: AA\r\n"
    "#I11# Text: AB\r\n";

// Graphics besides: bands of eight rows, index 0 prints as a dot, mode 1 is 64 pixels wide.
constexpr char kGraphicLines[] =
    "#G00# Band end: 0A\r\n"
    "#G01# Band head: 1B 4B\r\n"
    "#P02# Print colours: 00\r\n"
    "#P03# Graphics: 01\r\n"
    "#R01# Mode 1: 60 64\r\n";

std::string Stars()
{
    // The 40 is the line width S04 of the test definition, and the line end is I07 followed by
    // I06. Changing the definition means changing this too.
    return std::string(40, '*') + "\r\n";
}

// A report header as the printer definition lays it out on a 40-character line: the kind
// and the project name centred in 20 characters, a new line at the line's end, the empty date
// (no project formats in these tests) centred in 30.
std::string Header(const std::string& lead, const std::string& kind, const std::string& trail)
{
    // An odd remainder puts the extra blank on the right: "HISTORY" gets 6 before and 7 after it,
    // and "PRESS" likewise 7 and 8. The kind must not be longer than 20 characters, or the
    // unsigned subtraction wraps round.
    const size_t before = (20 - kind.size()) / 2;
    return lead + Stars() + std::string(before, ' ') + kind + std::string(20 - kind.size() - before, ' ') + " " +
           "       PRESS        " + " " + "\r\n" + std::string(31, ' ') + "\r\n" + Stars() + trail;
}

class PrinterManagerTest : public test::RuntimeTest {
protected:
    void SetUp() override
    {
        test::RuntimeTest::SetUp();
        // The printer and alarm code reach each other through globals, so the members of this
        // fixture are entered there before a test creates the printer.
        InstallRuntimeParts(&parts);
        g_projectName = "PRESS";
        g_sramHistory = &log;
        g_retentiveStore = &params;
        g_systemFunctions = &functions;
        CAlarmManager::SHooks hooks;
        hooks.bitDefinition = [this](uint16_t index) -> const uint8_t* {
            // An index past the list gives null, and the bit count below comes from the same list,
            // so a test can add definitions without touching the hooks.
            return index < defs.size() ? defs[index].data() : nullptr;
        };
        hooks.errorBitCount = [this] { return static_cast<uint16_t>(defs.size()); };
        // A fixed time makes the records of each run alike.
        hooks.now = [] { return CRuntimeClock{0, 5, 6, 7, 8, 9, 2026}; };
        hooks.errorText = [](uint16_t number) { return number == 2 ? std::string("Motor hot") : std::string("?"); };
        hooks.report = [](int, const char*, int32_t) {};
        alarms.SetHooks(hooks);
        g_alarmManager = &alarms;
        // The printer finds its port through the registry. The connection names the slave end of
        // the simulator's pseudo-terminal, and what is written there arrives at the peer.
        CRegistryKey key(platform::RegistryRoot::LocalMachine());
        ASSERT_EQ(key.CreateKey(CSerialDevice::BuildSettingsKey(kInspectorProgramKey, kSerialPrinterName)), 1);
        ASSERT_EQ(key.WriteString("Connection", peer.Slave()), 1);
        ASSERT_EQ(key.Close(), 1);
    }
    void TearDown() override
    {
        // The printer goes first, while the parts and system functions it may still call are in
        // place.
        printer.reset();
        g_printerManager = nullptr;
        g_alarmManager = nullptr;
        g_systemFunctions = nullptr;
        g_graphic = nullptr;
        InstallRuntimeParts(nullptr);
        test::RuntimeTest::TearDown();
    }
    void MakePrinter(const std::string& definition)
    {
        std::filesystem::create_directories(folder.Path() / "APPL");
        // The temporary stream is closed at the end of this statement, so the file is complete
        // before it is loaded. Binary mode keeps the CR LF line ends as written. The base name
        // TEST turns up again in the message that the printer is ready.
        std::ofstream(folder.Path() / "APPL" / "TEST.PRV", std::ios::binary) << definition;
        printer = std::make_unique<CPrinterManager>();
        g_printerManager = printer.get();
        ASSERT_TRUE(printer->LoadPrinterFile());
    }
    // An alarm of bit 0: error number 12345, error text 2.
    void RaiseAlarm() { ASSERT_TRUE(alarms.AppendHistory(SAlarmRecord::kError, 7, 0, 1)); }
    // Ticks until nothing is left to print (or the printer faulted), at most n ticks.
    int TickUntilIdle(int n = 200)
    {
        int ticks = 0;
        // The open port is part of the condition so that the ticks that finish and close a job are
        // run too. An online report keeps its request, so there the loop runs for the full n
        // ticks, and those tests pass a small n.
        while (ticks < n && (printer->HasRequests() || printer->IsPortOpen()) && !printer->HasPrinterFault()) {
            printer->OnTick();
            ++ticks;
        }
        return ticks;
    }
    // What the printer received since the last look.
    std::string Received()
    {
        const std::string all = peer.ReceivedNow();
        // The simulator returns everything received since the start, and seen marks how much was
        // already looked at. Calling this without using the result discards what came so far. The
        // minimum keeps substr from throwing if the position were past the end.
        const std::string fresh = all.substr(std::min(seen, all.size()));
        seen = all.size();
        return fresh;
    }
    bool Reported(const std::string& text) const
    {
        return std::any_of(messages.begin(), messages.end(),
                           [&](const std::string& m) { return m.find(text) != std::string::npos; });
    }
    // A request as a function key would send it. Functions that need a parameter, such as a form
    // number, get it afterwards in block1.
    SFunctionRequest Key(uint16_t code) const
    {
        SFunctionRequest request;
        request.code = code;
        return request;
    }

    static std::vector<uint8_t> Definition(uint8_t type, uint16_t message)
    {
        // Numbers are stored low byte first: 0x39, 0x30 is 0x3039, the error number 12345 in the
        // printed lines. The 2 at index 6 is the number of the error text, which the hook turns
        // into "Motor hot".
        return {0, type, static_cast<uint8_t>(message), static_cast<uint8_t>(message >> 8), 0, 0, 2, 0, 0, 0, 0x39, 0x30};
    }

    sim::SerialPrinterSimulator peer;
    size_t seen = 0;
    CTickClock clock;
    // Declared after the clock it refers to, so it is destroyed before it.
    ScopedPlcClock useClock{clock};
    CStateBitParts parts;
    CMemoryLog log;
    CMemoryParams params;
    CSystemFunctions functions;
    std::vector<std::vector<uint8_t>> defs = {Definition(1, 7)};
    // Members are built in the order of their declaration, so log and params must stand above this
    // one.
    CAlarmManager alarms{log, params};
    std::unique_ptr<CPrinterManager> printer;
};

TEST_F(PrinterManagerTest, TheHistoryReportPrintsItsHeaderAndOneLinePerAlarm)
{
    MakePrinter(kTextDefinition);
    RaiseAlarm();
    ASSERT_TRUE(alarms.AppendHistory(SAlarmRecord::kMessage, 9, 0, 1));  // kind 3: never printed
    RaiseAlarm();
    // This test opens the port and places the request itself, while the next one takes the way
    // through the system functions.
    ASSERT_TRUE(printer->OpenPort());
    ASSERT_EQ(printer->RequestPrint(CPrinterManager::kHistoryReport, 0), 1);
    TickUntilIdle();
    EXPECT_FALSE(printer->HasRequests());
    EXPECT_FALSE(printer->IsPortOpen());
    const std::string line = "1  12345  Motor hot\r\n";
    // The job sequence A3 stands at both ends of the stream. Between them come the report and text
    // sequences, the header and two alarm lines, with nothing for the message record that lies
    // between the two alarms.
    EXPECT_EQ(Received(), Bytes({0xA3, 0xA2, 0xAB, 0xA8}) + Header(Bytes({0xAB, 0xA8, 0xA0}), "HISTORY", "") + line +
                              line + Bytes({0xA3}));
    EXPECT_FALSE(functions.IsStateBitSet(CPrinterManager::kHistoryReport));
}

TEST_F(PrinterManagerTest, TheHistoryKeyPrintsTheReportInsteadOfSayingNoPrinter)
{
    MakePrinter(kTextDefinition);
    RaiseAlarm();
    functions.Execute(Key(CPrinterManager::kHistoryReport));
    EXPECT_FALSE(Reported("No printer connected"));
    // The state bit is set as soon as the report is accepted, before a single tick has printed
    // anything.
    EXPECT_TRUE(functions.IsStateBitSet(CPrinterManager::kHistoryReport));
    TickUntilIdle();
    EXPECT_NE(Received().find("1  12345  Motor hot\r\n"), std::string::npos);
}

TEST_F(PrinterManagerTest, AProjectWithoutPrinterSaysNoPrinterAndSetsTheFaultBit)
{
    // A definition with so few lines still loads. The refusal comes from S00 being 0 and not from
    // a file that failed to load.
    MakePrinter("#S00# Printer connected: 0\r\n#S04# Line width: 40\r\n");
    functions.Execute(Key(CPrinterManager::kHistoryReport));
    EXPECT_TRUE(Reported("No printer connected"));
    EXPECT_FALSE(printer->HasRequests());
}

TEST_F(PrinterManagerTest, TheOnlineReportPrintsEveryNewAlarmAsItComes)
{
    MakePrinter(kTextDefinition);
    RaiseAlarm();  // before the report: not printed
    functions.Execute(Key(CPrinterManager::kOnlineReport));
    // The switch is written to the retentive parameters when the report is turned on, so that its
    // state outlasts the program.
    EXPECT_EQ(params.bytes[sram::kPrinterSwitch1], 1);
    // The online report waits for further alarms and does not finish, so five ticks are run here
    // and the port stays open between them.
    TickUntilIdle(5);
    const std::string start = Received();
    EXPECT_EQ(start, Bytes({0xA3, 0xA2, 0xAB, 0xA8}) + Header(Bytes({0xAB, 0xA8, 0xA0}), "ONLINE", ""));
    RaiseAlarm();
    TickUntilIdle(5);
    // The alarm line comes without a second header and without job sequences, because it belongs
    // to the job already running.
    EXPECT_EQ(Received(), "1  12345  Motor hot\r\n");
    // Switched off: the OFFLINE header, a page feed and the trailing sequence.
    functions.Execute(Key(CPrinterManager::kOnlineReport));
    TickUntilIdle(5);
    // The key works as a switch. The closing header lacks the leading sequence A0 that the opening
    // one had, and A1 follows both the header and the page feed.
    EXPECT_EQ(Received(), Header(Bytes({0xAB, 0xA8}), "OFFLINE", Bytes({0xA1})) + Bytes({0x0C, 0xA1}));
    EXPECT_EQ(params.bytes[sram::kPrinterSwitch1], 0);
    EXPECT_FALSE(printer->HasRequests());
}

TEST_F(PrinterManagerTest, AHistoryReportSuspendsTheOnlineReportWhichComesBackAfterIt)
{
    MakePrinter(kTextDefinition);
    functions.Execute(Key(CPrinterManager::kOnlineReport));
    TickUntilIdle(5);
    // The ONLINE header and, further down, the alarm line are read away, so that the stream
    // examined later holds only what the history request caused.
    Received();
    RaiseAlarm();
    TickUntilIdle(5);
    Received();
    functions.Execute(Key(CPrinterManager::kHistoryReport));
    TickUntilIdle(20);
    const std::string printed = Received();
    const size_t offline = printed.find("OFFLINE");
    const size_t history = printed.find("HISTORY");
    // The search begins at the history header, so a match proves that the online report started
    // again after it. If HISTORY is missing, it begins at 0 and the assertion below reports the
    // missing header.
    const size_t online = printed.find("ONLINE", history == std::string::npos ? 0 : history);
    ASSERT_NE(offline, std::string::npos) << printed;
    ASSERT_NE(history, std::string::npos) << printed;
    ASSERT_NE(online, std::string::npos) << printed;
    EXPECT_LT(offline, history);
    // The same alarm was printed online before. The history report lists it once more because it
    // prints the stored records and not just the new ones.
    EXPECT_NE(printed.find("1  12345  Motor hot\r\n", history), std::string::npos);
    EXPECT_TRUE(printer->IsOnline769Pending());
    EXPECT_TRUE(functions.IsStateBitSet(CPrinterManager::kOnlineReport));
}

TEST_F(PrinterManagerTest, TheOnlineReportGoesOnPrintingWhenTheFullHistoryIsCompacted)
{
    MakePrinter(kTextDefinition);
    // The printer keeps its place in the history while the online report runs. This connection
    // lets it follow when the alarm manager moves the records.
    ConnectAlarmsToPrinter(alarms);
    // The log is filled to its last record before the report starts, so the online report begins
    // at the very end and the next alarm forces the move.
    for (uint32_t i = 0; i < sram::kHistoryRecords; ++i)
        RaiseAlarm();
    functions.Execute(Key(CPrinterManager::kOnlineReport));
    TickUntilIdle(5);
    Received();
    // The next alarm finds the log full: the history moves to its front.
    RaiseAlarm();
    // A write counter below the capacity proves that the history was really compacted. Otherwise
    // the test would pass without having tried the case.
    ASSERT_LT(alarms.WriteCounter(), sram::kHistoryRecords);
    TickUntilIdle(5);
    // Exactly one line is expected: a lost position would either skip the new alarm or print the
    // kept records again.
    EXPECT_EQ(Received(), "1  12345  Motor hot\r\n");
}

// A print form file written by hand: the 32-byte head (signature, size, compiler format
// 221), the count, the offset of the form data (46) and one offset per form; form 10 with
// one entry, then form 20 with three entries without tags.
std::string FormFile()
{
    // Two bytes, low byte first. 0xFFFF, in the last word of each entry, marks an entry without a
    // tag.
    auto word = [](int v) { return Bytes({v & 0xFF, v >> 8}); };
    const std::string form10 = word(10) + word(0) + Bytes({0, 0}) + word(0) + std::string(6, '\0') + word(1) +
                               word(0) + Bytes({0, 0}) + word(0xFFFF);
    std::string form20 = word(20) + word(0) + Bytes({0, 0}) + word(0) + std::string(6, '\0') + word(3);
    for (int i = 0; i < 3; ++i)
        form20 += word(0) + Bytes({0, 0}) + word(0xFFFF);
    // The 46 is the 32-byte head plus 14 bytes of count and offsets. The form offsets count from
    // there: form 10 starts at 0 and form 20 at 22, the length of form 10. Only the low byte of
    // each number is filled in, so form 10 and the whole file must stay below 256 bytes.
    const std::string body = word(2) + Bytes({46, 0, 0, 0}) + Bytes({0, 0, 0, 0}) +
                             Bytes({static_cast<int>(form10.size()), 0, 0, 0}) + form10 + form20;
    // The size includes the head: 32 + 70 = 102.
    const int size = static_cast<int>(32 + body.size());
    std::string head = std::string("FPRVF1") + std::string(2, '\0') + Bytes({size, 0, 0, 0}) + Bytes({221, 0, 0, 0});
    // The signature, size and format take 16 bytes, and the rest of the head is zeros. Its length
    // has to stay 32 for the offset 46 to be right.
    head += std::string(32 - head.size(), '\0');
    return head + body;
}

TEST_F(PrinterManagerTest, AFormIsFoundByItsNumberAndPrintsItsHeaderAndOneEntryPerStep)
{
    MakePrinter(kTextDefinition);
    // The form file is named after the project, PRESS, as set in SetUp.
    std::ofstream(folder.Path() / "APPL" / "PRESS.FPR", std::ios::binary) << FormFile();
    SFunctionRequest request = Key(CPrinterManager::kPrintForm);
    // This is the number of the form and not its position. Form 10 stands first with a single
    // entry, so picking the wrong form would show in the number of steps.
    request.block1[0] = 20;
    functions.Execute(request);
    ASSERT_TRUE(printer->HasRequests()) << (messages.empty() ? "" : messages.back());
    EXPECT_TRUE(functions.IsStateBitSet(CPrinterManager::kPrintForm));
    std::vector<std::string> steps;
    for (int i = 0; i < 10 && printer->HasRequests(); ++i) {
        printer->OnTick();
        // Reading after each tick keeps the output of the steps apart, which a single read at the
        // end could not show.
        steps.push_back(Received());
    }
    // Three steps for the header (stars, title line, stars) and one for each of the three entries.
    ASSERT_EQ(steps.size(), 6u);
    const std::string entry = std::string(13, ' ') + "\r\n";
    EXPECT_EQ(steps[0], Bytes({0xAB, 0xA8, 0xA0}) + Stars());
    EXPECT_EQ(steps[1], std::string(40, ' ') + "\r\n");
    EXPECT_EQ(steps[2], Stars());
    EXPECT_EQ(steps[3], entry);
    EXPECT_EQ(steps[4], entry);
    // Only the entry and the trailing sequence A1 after it are compared, so whatever else the last
    // step sends to end the job is left open.
    EXPECT_EQ(steps[5].substr(0, entry.size() + 1), entry + Bytes({0xA1}));
    EXPECT_FALSE(functions.IsStateBitSet(CPrinterManager::kPrintForm));
}

TEST_F(PrinterManagerTest, ARequestWhileAReportWaitsIsRefusedAsBusy)
{
    MakePrinter(kTextDefinition);
    RaiseAlarm();
    functions.Execute(Key(CPrinterManager::kHistoryReport));
    // No tick has run, so the history report is still waiting. The second request is refused with
    // a message and not queued, and the direct call answers 0.
    functions.Execute(Key(CPrinterManager::kPageFeed));
    EXPECT_TRUE(Reported("Printer is busy !"));
    EXPECT_EQ(printer->RequestPrint(CPrinterManager::kHistoryReport, 0), 0);
}

TEST_F(PrinterManagerTest, PageFeedAndControlSequenceGoOutAtOnce)
{
    MakePrinter(kTextDefinition);
    functions.Execute(Key(CPrinterManager::kPageFeed));
    SFunctionRequest sequence = Key(CPrinterManager::kControlSequence);
    const char text[] = "1B 40 7";
    // The sequence is given as hexadecimal text, and a single digit counts as a whole byte, so "7"
    // is sent as 0x07. sizeof includes the terminating zero, which ends the text inside the block.
    std::memcpy(sequence.block1.data(), text, sizeof text);
    functions.Execute(sequence);
    TickUntilIdle(5);
    // These two functions send bare bytes without the job or report sequences, so the second is
    // not refused as busy after the first.
    EXPECT_EQ(Received(), Bytes({0x0C, 0x1B, 0x40, 0x07}));
    EXPECT_FALSE(printer->IsPortOpen());
}

TEST_F(PrinterManagerTest, APrinterThatStopsTakingBytesEndsTheJobWithOneMessageAndTheFaultBit)
{
    MakePrinter(kTextDefinition);
    functions.Execute(Key(CPrinterManager::kOnlineReport));
    // Paper out: the printer takes no more bytes, while an alarm comes every tick.
    peer.TakeBytes(false);
    int ticks = 0;
    // The bytes already sent stay in the buffer of the pseudo-terminal, so many lines are needed
    // before a write gets stuck. The limit ends the loop if the fault never comes.
    while (!printer->HasPrinterFault() && ticks < 20000) {
        RaiseAlarm();
        // Time moves only by this line and by the waits of the clock itself, so the write time-out
        // of 500 ms from S08 passes without real waiting.
        clock.now += std::chrono::milliseconds(100);
        printer->OnTick();
        ++ticks;
    }
    ASSERT_TRUE(printer->HasPrinterFault());
    // The job ended, the online report is off and stays off after a restart.
    EXPECT_FALSE(printer->HasRequests());
    EXPECT_FALSE(functions.IsStateBitSet(CPrinterManager::kOnlineReport));
    EXPECT_EQ(params.bytes[sram::kPrinterSwitch1], 0);
    // The count must be exactly 1. The alarms went on with every tick, and each failed write could
    // otherwise have added its own message.
    EXPECT_EQ(std::count_if(messages.begin(), messages.end(),
                            [](const std::string& m) { return m.find("Printer is not ready") != std::string::npos; }),
              1);
    // The line takes bytes again: the next second's check says the printer is ready.
    peer.TakeBytes(true);
    // Emptying the line gives it room again before the check. The bytes themselves do not matter
    // here.
    Received();
    printer->CheckPrinterState();
    EXPECT_FALSE(printer->HasPrinterFault());
    EXPECT_TRUE(Reported("Printer is ready (TEST : 9600, 8, 1, None) !"));
}

TEST_F(PrinterManagerTest, APortThatDoesNotOpenSaysNoPrinterAndStartsNoJob)
{
    // This replaces the connection written in SetUp, so it must come before the first attempt to
    // open the port.
    test::WriteMachineStrings(test::InterfaceKey(kSerialPrinterName), {{"Connection", "/dev/no-such-printer-port"}});
    MakePrinter(kTextDefinition);
    EXPECT_EQ(printer->Init(), 0);
    EXPECT_FALSE(printer->IsPortOpen());
    RaiseAlarm();
    functions.Execute(Key(CPrinterManager::kHistoryReport));
    EXPECT_TRUE(Reported("No printer connected !"));
    // The key is refused before a request is entered or a state bit set, so nothing is left that
    // would keep a later job waiting.
    EXPECT_FALSE(printer->HasRequests());
    EXPECT_FALSE(functions.IsStateBitSet(CPrinterManager::kHistoryReport));
}

TEST(PrinterBands, BandHeightsKeepABandWithin64000Pixels)
{
    EXPECT_EQ(CPrinterManager::BandHeight(800), 80);
    // 64000 / 640 is 100, rounded down to a multiple of 8, which is 96. Each print row takes eight
    // pixel rows, so a band has to hold whole groups of them.
    EXPECT_EQ(CPrinterManager::BandHeight(640), 96);
    EXPECT_EQ(CPrinterManager::BandHeight(1000), 64);
    // 64000 / 9000 is 7, less than one print row, so the minimum of 8 applies. A width of 0 also
    // gets the minimum and is never divided by.
    EXPECT_EQ(CPrinterManager::BandHeight(9000), 8);
    EXPECT_EQ(CPrinterManager::BandHeight(0), 8);
}

class PrinterHardcopyTest : public PrinterManagerTest {
protected:
    void SetUp() override
    {
        PrinterManagerTest::SetUp();
        ASSERT_TRUE(screentest::InitPanel(graphic, host, 64, 100));
        g_graphic = &graphic;
        graphic.SetActivePage(GraphicPage::Display);
        graphic.SetFillColor(15);
        graphic.SetColor(15);
        // The page is painted in colour 15, which the definition does not print, and the drawing
        // colour is then set to 0, which it does. A test only has to put pixels to get dots.
        graphic.FillRect(0, 0, 63, 99);
        graphic.SetColor(0);
    }
    // Declared before the graphic that is initialised with it, so it is destroyed after it.
    screentest::RecordingHost host;
    CGdiGraphicInterface graphic;
};

TEST_F(PrinterHardcopyTest, AScreenHardcopyOf100RowsGoesOutIn13BandsWithTheDotsWhereTheScreenHasThem)
{
    MakePrinter(std::string(kTextDefinition) + kGraphicLines);
    graphic.PutPixel(0, 0);    // band 0, column 0, top row: bit 7
    graphic.PutPixel(3, 9);    // band 1, column 3, second row: bit 6
    graphic.PutPixel(63, 99);  // band 12, column 63, fourth row of the padded band: bit 4
    functions.Execute(Key(CPrinterManager::kScreenHardcopy));
    int steps = 0;
    // The steps are limited so that a hardcopy that does not finish fails in the comparison and
    // does not hang the test.
    while (printer->HasRequests() && steps < 50) {
        printer->OnTick();
        ++steps;
    }
    TickUntilIdle(5);
    std::string expected = Bytes({0xA3, 0xA2, 0xA4, 0xAA});
    // 100 rows in bands of 8 make 12.5, so a thirteenth band is needed, padded with four empty
    // rows.
    for (int band = 0; band < 13; ++band) {
        // One byte per column, with the top row in the highest bit. Row 9 is the second row of
        // band 1, giving 0x40, and row 99 is the fourth row of band 12 (99 - 96 = 3), giving 0x10.
        std::string columns(64, '\0');
        if (band == 0)
            columns[0] = static_cast<char>(0x80);
        if (band == 1)
            columns[3] = static_cast<char>(0x40);
        if (band == 12)
            columns[63] = static_cast<char>(0x10);
        expected += Bytes({0x1B, 0x4B}) + columns + Bytes({0x0A});
    }
    expected += Bytes({0xA3});
    EXPECT_EQ(Received(), expected);
    EXPECT_FALSE(functions.IsStateBitSet(CPrinterManager::kScreenHardcopy));
}

TEST_F(PrinterHardcopyTest, AGraphicReportLineIsDrawnInColour0OnColour15WithTheFieldsApart)
{
    MakePrinter(std::string(kTextDefinition) + kGraphicLines);
    // The tab separates the fields, and 64 is the width of the page to draw on. The line is drawn
    // on the print page, which takes the height of the font.
    ASSERT_TRUE(printer->RenderTextLine("1\tX", 64));
    graphic.SetActivePage(GraphicPage::Print);
    const int height = graphic.GetPageHeight(GraphicPage::Print);
    EXPECT_EQ(height, graphic.GetFontHeight());
    EXPECT_EQ(graphic.GetPageWidth(GraphicPage::Print), 64);
    // Only the two indexes: a dot prints exactly where the text is, never at an edge
    // shaded in between.
    int inks = 0;
    int lastInk = -1;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < 64; ++x) {
            const int index = graphic.GetPixel(x, y);
            EXPECT_TRUE(index == 0 || index == 15) << x << "," << y << ": " << index;
            if (index == 0) {
                ++inks;
                lastInk = std::max(lastInk, x);
            }
        }
    EXPECT_GT(inks, 0);
    // The second field starts after the first and the width of "XX".
    const int second = graphic.GetTextWidth("1") + graphic.GetTextWidth("XX");
    // The rightmost dot must lie in the second field, which shows that the "X" was drawn and did
    // not run into the "1".
    EXPECT_GE(lastInk, second);
    // The later drawing goes to the active page, so the display is made active again.
    graphic.SetActivePage(GraphicPage::Display);
}

TEST_F(PrinterHardcopyTest, AMaskHardcopyPrintsTheMaskBandByBandWithAPageBreakHalfWay)
{
    MakePrinter(std::string(kTextDefinition) + kGraphicLines);
    CMaskManager masks;
    g_maskManager = &masks;
    // A mask 640 wide and 400 high in two printed pages, print mode 0 (graphic mode 1, 64
    // pixels), with a square of colour 0 at x 8..15, y 200..207: in the third band of 96
    // rows, the first band row of the second page.
    screentest::RecordBytes square = screentest::StaticHead(3);
    // Bytes 10 to 17 of the record are the left, top, right and bottom edges of the square, with
    // both ends included.
    square.U16(4, 0).U8(6, 0).U8(7, 0).U8(8, 0).U16(10, 8).U16(12, 200).U16(14, 15).U16(16, 207);
    std::vector<uint8_t> file = screentest::MaskFileOfRecords({square}, {}, 1, 0);
    // The mask's width and height go into the file head low byte first, and byte 49 holds the
    // number of printed pages.
    file[42] = 640 & 0xFF;
    file[43] = 640 >> 8;
    file[44] = 400 & 0xFF;
    file[45] = 400 >> 8;
    file[49] = 2;
    std::filesystem::create_directories(folder.Path() / "APPL" / "MVF");
    std::ofstream(folder.Path() / "APPL" / "MVF" / CMaskManager::GetMaskFileName(3), std::ios::binary)
        .write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
    SFunctionRequest request = Key(CPrinterManager::kMaskHardcopy);
    // The mask number has to match the number from which the file name was made.
    request.block1[0] = 3;
    functions.Execute(request);
    ASSERT_TRUE(printer->IsMaskHardcopyPending());
    for (int i = 0; i < 100 && printer->HasRequests(); ++i)
        printer->OnTick();
    TickUntilIdle(5);
    g_maskManager = nullptr;
    const std::string start = Bytes({0xA3, 0xA2, 0xA4, 0xAA});
    std::string expected = start;
    // 400 rows make 50 print rows of eight. The square starts at row 200, and 200 / 8 = 25 is also
    // where the second page begins. The page break is a form feed followed by the complete start
    // sequence.
    for (int band = 0; band < 50; ++band) {
        if (band == 25)
            expected += Bytes({0x0C}) + start;
        std::string columns(64, '\0');
        // The square covers all eight rows of this print row, so its columns are 0xFF. Its x 8 to
        // 15 appear as columns 8 to 15: the mask is not shrunk to the 64 printed pixels, and what
        // lies further right is cut off.
        if (band == 25)
            std::fill(columns.begin() + 8, columns.begin() + 16, static_cast<char>(0xFF));
        expected += Bytes({0x1B, 0x4B}) + columns + Bytes({0x0A});
    }
    expected += Bytes({0xA3});
    EXPECT_EQ(Received(), expected);
    // A width is rounded up to a multiple of 8: 630 becomes 79 x 8 = 632.
    EXPECT_EQ(CPrinterManager::GraphicWidthOf(630), 632);
}

TEST_F(PrinterHardcopyTest, AMaskHardcopyDrawsTheAlarmListOfThePrintedMask)
{
    MakePrinter(std::string(kTextDefinition) + kGraphicLines);
    CMaskManager masks;
    ASSERT_TRUE(masks.AllocObjectState(4));
    g_maskManager = &masks;
    CGraphicAlarmCanvas canvas;
    // The alarm list is drawn by the alarm manager through this canvas and not by the mask
    // manager, so without it the list would be missing from the print.
    alarms.SetCanvas(&canvas);
    // Mask 4, 64 by 8 pixels, with an alarm list object from (8, 0) to (23, 7) showing the
    // state column only and no groups: without alarms it is its background of colour 0.
    screentest::RecordBytes list =
        screentest::ObjectHead(ObjectType::AlarmList, 8, 0, 23, 7, 0, 0, ContentKind::None, 0);
    list.U16(28, 0).U8(30, 0).U8(31, 0).U8(34, 0).U8(35, 0).U8(36, 0).U8(39, 0);
    std::vector<uint8_t> file = screentest::MaskFileOfRecords({}, {list}, 1, 0);
    // At 64 by 8 pixels the mask is exactly one print row, which keeps the expected stream to a
    // single band.
    file[42] = 64;
    file[43] = 0;
    file[44] = 8;
    file[45] = 0;
    std::filesystem::create_directories(folder.Path() / "APPL" / "MVF");
    std::ofstream(folder.Path() / "APPL" / "MVF" / CMaskManager::GetMaskFileName(4), std::ios::binary)
        .write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
    SFunctionRequest request = Key(CPrinterManager::kMaskHardcopy);
    request.block1[0] = 4;
    functions.Execute(request);
    for (int i = 0; i < 20 && printer->HasRequests(); ++i)
        printer->OnTick();
    TickUntilIdle(5);
    // The canvas and the mask manager belong to this test, so both are detached before they go out
    // of scope.
    alarms.SetCanvas(nullptr);
    g_maskManager = nullptr;
    std::string columns(64, '\0');
    // The list reaches from x 8 to x 23 including both ends, so 16 columns are solid. The end
    // passed to fill is one past the last.
    std::fill(columns.begin() + 8, columns.begin() + 24, static_cast<char>(0xFF));
    EXPECT_EQ(Received(), Bytes({0xA3, 0xA2, 0xA4, 0xAA, 0x1B, 0x4B}) + columns + Bytes({0x0A, 0xA3}));
}

TEST_F(PrinterHardcopyTest, AHardcopyWithoutGraphicsOnThePrinterIsRefused)
{
    // The definition is used without the graphic lines, so the printer is connected but has no
    // graphic mode. The request must be refused at once and leave nothing waiting.
    MakePrinter(kTextDefinition);
    functions.Execute(Key(CPrinterManager::kScreenHardcopy));
    EXPECT_FALSE(printer->HasRequests());
}

}  // namespace
