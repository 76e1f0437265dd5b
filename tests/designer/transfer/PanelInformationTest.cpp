/*
 * Tests how the panel information is read, checked and logged, and the clear, reboot and runtime
 * commands that work with it. A test opens its line in one of two ways: to a bare peer, where it
 * writes the panel's bytes by hand, or to a simulated panel set up with figures and faults.
 * Results are checked as codes, log lines, message boxes and files in the simulator's folder. The
 * fixture holds the clock that connection and simulator share, so waits of a minute can be
 * measured without a real minute passing. The last tests need no line at all.
 */
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "designer/transfer/PanelInfo.h"
#include "designer/transfer/TransferTestSupport.h"
#include "platform/MonotonicClock.h"
#include "sim/PanelSimulator.h"
#include "sim/SharedSteppingClock.h"
#include "support/PtyPeer.h"
#include "support/TempDir.h"

namespace fs = std::filesystem;
using test::Bytes;
using test::ScriptedLine;

namespace {

const std::string kOk = Bytes({'!', 0, 0});

// A connection at 115200 baud, owned by the test's download dialog, on a line given by the test.
class PanelInformationTest : public test::TransferTest {
protected:
    // The connection keeps the clock it is given, so the clock must outlive it. The device path is
    // captured by value because the lookup runs after the argument may be gone.
    void Open(const std::string& device, platform::MonotonicClock& clock)
    {
        m_conn = std::make_unique<CPanelConnection>(clock);
        m_conn->portLookup = [device](const std::string&) { return device; };
        m_conn->downloadDialog = &m_owner;
        m_conn->baudRate = 115200;
        m_conn->tempFolder = m_dir.Path().string();
        ASSERT_EQ(m_transfer.OpenPort(*m_conn, 1), 0);
    }
    void OpenOnPeer() { Open(m_peer.Slave(), m_clock); }
    // The panel and the PC share one clock, so the panel's restart passes while the PC waits.
    void OpenOnPanel(sim::PanelFaults faults = {}, sim::PanelFigures figures = {},
                     platform::MonotonicClock* clock = nullptr)
    {
        platform::MonotonicClock& shared = clock ? *clock : m_clock;
        if (&shared == &platform::SystemMonotonicClock()) {
            // On the real clock a restart of seconds would hold the case up for as long.
            faults.rebootMs = std::min(faults.rebootMs, 200);
            faults.clearMs = std::min(faults.clearMs, 200);
        }
        // Must come after the limits above, since the faults are moved into the simulator here.
        m_panel = std::make_unique<sim::PanelSimulator>(m_dir.Path() / "panel", std::move(faults), figures, shared);
        ASSERT_TRUE(m_panel->Ready());
        // Captures the fixture and not the simulator, so the question goes to the current panel
        // after a test has replaced it.
        m_sink.panelRestarting = [this] { return m_panel->Restarting(); };
        m_sink.clock = &shared;
        Open(m_panel->SlavePath(), shared);
    }
    // Takes the expected type first because most cases need only that; the transfer wants the
    // minimum size before it. The three flags are fixture members and keep their values from one
    // read to the next.
    int Read(CPanelInfo& info, int expectedType = 0, bool checkVersions = false, int minWidth = 0, int minHeight = 0)
    {
        return m_transfer.ReadPanelInfo(*m_conn, info, minWidth, minHeight, expectedType, &m_runtimeDiffers,
                                        &m_writeRuntime, &m_projectDiffers, checkVersions);
    }

    // The order matters on destruction: the connection goes first, then the simulator, then the
    // folder it works in, and the clock last.
    test::SharedSteppingClock m_clock{std::chrono::milliseconds(1000)};
    test::PtyPeer m_peer;
    test::TempDir m_dir;
    std::unique_ptr<sim::PanelSimulator> m_panel;
    std::unique_ptr<CPanelConnection> m_conn;
    int m_runtimeDiffers = 0;
    int m_writeRuntime = 0;
    int m_projectDiffers = 0;
};

}  // namespace

// The length word counts itself but not the checksum: 26 bytes of block, then the sum 0x0477,
// which includes the length. Fields behind byte 26 read as zero.
TEST_F(PanelInformationTest, AShortBlockFillsTheFieldsItCoversAndLeavesTheRestZero)
{
    OpenOnPeer();
    // L = 26: versions 2.21, 0 and 2.16, flash 4000000, 1000 bytes of RAM free, 500 free
    // entries and 70000 bytes in the file table; the checksum is 1143.
    const std::string block = Bytes({26, 0, 0xDD, 0, 0, 0, 0, 0, 0, 0, 0xD8, 0, 0x00, 0x09, 0x3D, 0x00, 0xE8, 0x03,
                                     0, 0, 0xF4, 0x01, 0x70, 0x11, 0x01, 0x00, 0x77, 0x04});
    ScriptedLine line(m_peer, {{4, kOk}, {3, block}});
    CPanelInfo info;
    // A value from before the read, to show that fields the block does not reach are cleared and
    // not left over.
    info.m_width = 99;
    EXPECT_EQ(Read(info), 0);
    EXPECT_EQ(line.Received(), Bytes({'$', 3, 'P', 'I', '$', 0, 0}));
    EXPECT_EQ(info.m_length, 26);
    EXPECT_EQ(info.m_nvkCompilerVersion, 221u);
    EXPECT_EQ(info.m_nvkVersion, 216);
    EXPECT_EQ(info.m_flashSize, 4000000u);
    EXPECT_EQ(info.m_freeRam, 1000u);
    EXPECT_EQ(info.m_freeFatEntries, 500);
    EXPECT_EQ(info.m_freeFatMemory, 70000u);
    EXPECT_EQ(info.m_panelType, 0);
    EXPECT_EQ(info.m_width, 0);
    EXPECT_EQ(info.m_height, 0);
    EXPECT_EQ(info.m_checksum, 0x0477);
    // The connection points at the caller's object and holds no copy, so the object must live as
    // long as the connection uses it.
    EXPECT_EQ(m_conn->panelInfo, &info);
    EXPECT_EQ(m_conn->baudRate, 115200);
}

// Only the length word is sent. Getting 23 instead of a time-out shows that the length is judged
// before more bytes are awaited.
TEST_F(PanelInformationTest, ALengthAboveFiftyEightGivesTwentyThreeWithoutReadingOn)
{
    OpenOnPeer();
    ScriptedLine line(m_peer, {{4, kOk}, {3, Bytes({59, 0})}});
    CPanelInfo info;
    EXPECT_EQ(Read(info), 23);
    line.Received();
    EXPECT_EQ(m_conn->baudRate, 115200);
}

// The checksum 1 would fit the two length bytes, so the refusal rests on the length alone: it must
// be at least 2.
TEST_F(PanelInformationTest, ALengthThatDoesNotCoverItsOwnWordGivesTwentyThree)
{
    OpenOnPeer();
    ScriptedLine line(m_peer, {{4, kOk}, {3, Bytes({1, 0, 1, 0})}});
    CPanelInfo info;
    EXPECT_EQ(Read(info), 23);
}

// Versions come in two forms. 216 is in hundredths and shows as 2.16, while the mainboard's 0x0203
// has one part in each byte and shows as 2.03.
TEST_F(PanelInformationTest, EveryFigureIsLoggedInOrderAndNothingIsShown)
{
    sim::PanelFigures figures;
    figures.runtimeVersion = 216;
    figures.mainboardFirmware = 0x0203;
    OpenOnPanel({}, figures);
    CPanelInfo info;
    ASSERT_EQ(Read(info), 0);
    EXPECT_TRUE(m_sink.Messages().empty());
    const std::vector<std::string> expected{Text(622),
                                            "\tPanel type:\t0",
                                            "\tCompiler version of NVK:\t2.21",
                                            "\tCompiler version of project:\t0.00",
                                            "\tNVK version:\t2.16",
                                            "\tmainboard firmware version:\t2.03",
                                            "\tsize of flash memory:\t4000000",
                                            "\tsize of unused RAM memory:\t1000000",
                                            "\tsize of RAM memory:\t16 MB",
                                            "\tno. of unused FAT entries:\t500",
                                            "\tsize of unused FAT memory:\t3000000",
                                            "\tno. of recipe files:\t0",
                                            "\tsize of recipe memory:\t65536",
                                            "\tsize of password memory:\t4096",
                                            "\tsize of runtime block:\t1048576",
                                            "\tsize of password block:\t8192",
                                            "\tmax. memory for project:\t2000000",
                                            "\tresolution of the panel:\t640 x 480"};
    EXPECT_EQ(m_owner.log, expected);
}

// The simulator is given a mainboard version, but with runtime 2.01 the field stays 0 and the log
// shows dashes.
TEST_F(PanelInformationTest, AnOldRuntimeHasNoMainboardFirmwareVersion)
{
    sim::PanelFigures figures;
    figures.runtimeVersion = 201;
    figures.mainboardFirmware = 0x0203;
    figures.panelType = 1;
    OpenOnPanel({}, figures);
    CPanelInfo info;
    ASSERT_EQ(Read(info, 1), 0);
    EXPECT_EQ(info.m_mainboardFirmware, 0);
    EXPECT_EQ(m_owner.log[5], "\tmainboard firmware version:\t-.--");
    // A panel without a file table does not show its figures.
    for (const std::string& line : m_owner.log)
        EXPECT_EQ(line.find("FAT"), std::string::npos) << line;
}

// The figures are logged before the checksum decides the result, so the log has the heading and 17
// figures as after a good read.
TEST_F(PanelInformationTest, ADamagedChecksumStillLogsTheFiguresAndGivesTwentyTwo)
{
    sim::PanelFaults faults;
    faults.damageInformationChecksum = true;
    OpenOnPanel(faults);
    CPanelInfo info;
    EXPECT_EQ(Read(info), 22);
    EXPECT_EQ(m_owner.log.size(), 18u);
    EXPECT_EQ(m_transfer.ReportResult(*m_conn, 22, nullptr), FormatResString(580, {Text(591), 22, Text(622)}));
}

// Answer 2 means the command is unknown and gives 34, which names no type. The others come from a
// loader and tell the panel type: 8 gives 56 and type 2, 10 gives 58 and type 4.
TEST_F(PanelInformationTest, APanelWithoutTheCommandOrInItsLoaderAnswersQuietly)
{
    struct Case {
        std::uint8_t number;
        int result;
        int panelType;
    };
    for (const Case& c : {Case{2, 34, -1}, Case{6, 35, 0}, Case{8, 56, 2}, Case{10, 58, 4}}) {
        sim::PanelFaults faults;
        faults.errorAnswers["PI"] = {0, c.number};
        OpenOnPanel(faults);
        CPanelInfo info;
        const int result = Read(info);
        EXPECT_EQ(result, c.result);
        int type = -1;
        EXPECT_EQ(CPanelTransfer::LoaderCodeToPanelType(result, &type), c.panelType >= 0 ? 1 : 0);
        EXPECT_EQ(type, c.panelType);
        EXPECT_TRUE(m_sink.Messages().empty());
        EXPECT_EQ(m_conn->baudRate, 115200);
        // The connection is closed before its panel goes, and the old simulator is gone before the
        // next one starts on the same folder.
        m_conn.reset();
        m_panel.reset();
    }
}

// The panel is of type 2. Both 3 and -1 as the expected type are refused with 24, so a negative
// type is no wildcard; in mode 1 the type is not compared.
TEST_F(PanelInformationTest, APanelOfAnotherTypeIsRefusedInADownload)
{
    sim::PanelFigures figures;
    figures.panelType = 2;
    OpenOnPanel({}, figures);
    CPanelInfo info;
    EXPECT_EQ(Read(info, 3), 24);
    EXPECT_EQ(Read(info, -1), 24);
    m_conn->mode = 1;
    EXPECT_EQ(Read(info, 3), 0);
}

// The runtime differs too, and its flag is set, but the size check ends the read before the
// question about copying. The one message is therefore the one about the resolution.
TEST_F(PanelInformationTest, ATooSmallScreenIsShownAndRefusedWithoutTheRuntimeQuestion)
{
    sim::PanelFigures figures;
    figures.panelType = 2;
    figures.width = 320;
    figures.height = 240;
    figures.runtimeFormatVersion = 216;
    OpenOnPanel({}, figures);
    CPanelInfo info;
    EXPECT_EQ(Read(info, 2, true, 640, 480), 24);
    ASSERT_EQ(m_sink.Messages().size(), 1u);
    EXPECT_EQ(m_sink.Messages()[0].text, FormatResString(640, {320, 240}));
    EXPECT_EQ(m_runtimeDiffers, 1);
    EXPECT_EQ(m_writeRuntime, 0);
}

// Yes sets the write flag and lets the read succeed; No ends it with 25. The flags for runtime and
// project are set apart from the answer.
TEST_F(PanelInformationTest, ARuntimeOfAnotherFormatIsOfferedForCopying)
{
    sim::PanelFigures figures;
    figures.runtimeFormatVersion = 222;
    figures.projectFormatVersion = 216;
    OpenOnPanel({}, figures);
    CPanelInfo info;
    m_sink.Answer(platform::MessageResult::Yes);
    EXPECT_EQ(Read(info, 0, true), 0);
    EXPECT_EQ(m_sink.Messages().at(0).text, Text(642));
    EXPECT_EQ(m_writeRuntime, 1);
    EXPECT_EQ(m_runtimeDiffers, 1);
    EXPECT_EQ(m_projectDiffers, 1);
    // Cleared by hand because the flag would still hold the Yes of the first read.
    m_writeRuntime = 0;
    m_sink.Answer(platform::MessageResult::No);
    EXPECT_EQ(Read(info, 0, true), 25);
    EXPECT_EQ(m_transfer.ReportResult(*m_conn, 25, nullptr), FormatResString(580, {Text(594), 25, Text(622)}));
}

// Types 3 and 4 get one second per 100000 bytes of flash and 10 more: 4000000 gives 40 + 10 = 50.
// The other types have fixed times.
TEST_F(PanelInformationTest, ClearTimeOutsFollowTheFlashSizeAndTheType)
{
    CPanelInfo info;
    info.m_flashSize = 4000000;
    for (const auto& [type, seconds] : std::vector<std::pair<int, long long>>{{0, 30}, {3, 50}, {4, 50}, {1, 14}, {2, 14}}) {
        info.m_panelType = type;
        EXPECT_EQ(info.GetClearTimeout(), seconds) << type;
    }
    // The largest 32-bit size gives 42949 + 10 = 42959. Taken as a signed number it would be -1
    // and the time would collapse to 10.
    info.m_flashSize = 0xFFFFFFFFu;
    info.m_panelType = 3;
    EXPECT_EQ(info.GetClearTimeout(), 4294967295LL / 100000 + 10);
}

// Clearing takes two answers, one for the command and one when the work is done. Only the second
// wait depends on the recipe memory, and its time-out gives 17.
TEST_F(PanelInformationTest, ClearingRecipesWaitsForTheSecondAnswerAsLongAsTheRecipeMemoryNeeds)
{
    OpenOnPeer();
    // The first answer is there at once; the second never comes.
    m_peer.Send(kOk);
    CPanelInfo info;
    const auto before = m_clock.Now();
    EXPECT_EQ(m_transfer.ClearPanelRecipes(*m_conn, info), 17);
    const auto waited = m_clock.Now() - before;
    // 131072 / 30000 + 10 = 14 seconds for an empty recipe memory.
    EXPECT_GE(waited, std::chrono::seconds(14));
    EXPECT_LT(waited, std::chrono::seconds(15));
    EXPECT_EQ(m_peer.ReceiveAll(), Bytes({'$', 3, 'R', 'C'}));
    EXPECT_EQ(m_conn->baudRate, 115200);
}

// The commands run one after the other on the same folder, so what is left after one is the start
// for the next. The action file survives the project clear and is gone after the last command.
TEST_F(PanelInformationTest, TheClearCommandsRemoveWhatTheyName)
{
    OpenOnPanel();
    // The temporary stream closes at the end of the statement, so the file is complete before a
    // command is sent.
    for (const char* name : {"press.vfx", "a.act", "a.tab", "users.pwm"})
        std::ofstream(m_panel->Folder() / name) << name;
    CPanelInfo info;
    EXPECT_EQ(m_transfer.ClearPanelProject(*m_conn, 30), 0);
    EXPECT_FALSE(fs::exists(m_panel->Folder() / "press.vfx"));
    EXPECT_TRUE(fs::exists(m_panel->Folder() / "a.act"));
    EXPECT_EQ(m_transfer.ClearPanelRecipes(*m_conn, info), 0);
    EXPECT_FALSE(fs::exists(m_panel->Folder() / "a.tab"));
    EXPECT_TRUE(fs::exists(m_panel->Folder() / "users.pwm"));
    EXPECT_EQ(m_transfer.ClearPanelPasswords(*m_conn), 0);
    EXPECT_TRUE(fs::is_empty(m_panel->Folder()));
    EXPECT_EQ(m_owner.progress.statusTexts, (std::vector<std::string>{Text(611), Text(724), Text(725)}));
    // One progress step for each of the three commands.
    EXPECT_EQ(m_owner.progress.steps, 3);
    EXPECT_EQ(m_conn->baudRate, 115200);
}

// The unknown command is reported by its code only; the log gets the action's text and ends with
// an empty line.
TEST_F(PanelInformationTest, ARebootThePanelDoesNotKnowIsThirtyFourWithoutABox)
{
    sim::PanelFaults faults;
    faults.unknownCommands = {"RP"};
    OpenOnPanel(faults);
    EXPECT_EQ(m_transfer.RebootPanel(*m_conn), 34);
    EXPECT_TRUE(m_sink.Messages().empty());
    EXPECT_EQ(m_owner.log.back(), "");
    EXPECT_NE(std::find(m_owner.log.begin(), m_owner.log.end(), Text(608)), m_owner.log.end());
}

// Without clearing first, the flag behind the pointer is set to 0 and the frames are just the
// write and the reboot. The file arrives under its lower-case name, and the user has one message
// to confirm.
TEST_F(PanelInformationTest, TheRuntimeIsWrittenAndThePanelRebooted)
{
    OpenOnPanel();
    const fs::path runtime = m_dir.Write("runtime/NVKW1.EXE", std::string(3000, 'R'));
    int cleared = -1;
    m_sink.Answer(platform::MessageResult::Ok);
    EXPECT_EQ(m_transfer.WriteRuntime(*m_conn, runtime.string(), false, &cleared, 30, true, true, false), 0);
    EXPECT_EQ(cleared, 0);
    EXPECT_EQ(test::ReadFile(m_panel->Folder() / "nvkw1.exe"), std::string(3000, 'R'));
    ASSERT_EQ(m_sink.Messages().size(), 1u);
    EXPECT_EQ(m_sink.Messages()[0].text, Text(783));
    const auto frames = m_panel->Frames();
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_EQ(frames[0].command, "RO");
    EXPECT_EQ(frames[1].command, "RP");
}

// A pseudo-terminal has no modem lines to show the restart: the panel is back when it
// answers the panel information request again.
TEST_F(PanelInformationTest, AfterClearingTheProjectALineWithoutModemLinesWaitsUntilThePanelAnswersAgain)
{
    OpenOnPanel();
    const fs::path runtime = m_dir.Write("runtime/NVKW1.EXE", "run");
    int cleared = -1;
    EXPECT_EQ(m_transfer.WriteRuntime(*m_conn, runtime.string(), true, &cleared, 30, true, true, false), 0);
    EXPECT_EQ(cleared, 1);
    EXPECT_TRUE(m_sink.Messages().empty());
    // Counts bytes sent while the panel was down. The lost request is not among the recorded
    // frames, which is why "PI" stands only once in the list below.
    EXPECT_GT(m_panel->LostCount(), 0u) << "the first request should reach the panel while it restarts";
    EXPECT_FALSE(m_panel->Restarting());
    std::vector<std::string> commands;
    for (const sim::ReceivedFrame& frame : m_panel->Frames())
        commands.push_back(frame.command);
    EXPECT_EQ(commands, (std::vector<std::string>{"PC", "RO", "RP", "PI"}));
    EXPECT_EQ(m_conn->baudRate, 115200);
    EXPECT_EQ(m_owner.progress.statusTexts.back(), Text(780));
}

// The panel never answers again, so the wait must end by itself with 14. Three requests of 20 s
// fill the minute, and the upper bound leaves room for the clear and the write before it.
TEST_F(PanelInformationTest, APanelThatDoesNotComeBackFromItsRebootTimesOutAfterTheRestartTime)
{
    sim::PanelFaults faults;
    faults.staysDownAfterReboot = true;
    OpenOnPanel(faults);
    const fs::path runtime = m_dir.Write("runtime/NVKW1.EXE", "run");
    int cleared = -1;
    const auto before = m_clock.Now();
    EXPECT_EQ(m_transfer.WriteRuntime(*m_conn, runtime.string(), true, &cleared, 30, true, true, false), 14);
    const auto waited = m_clock.Now() - before;
    // A minute of restart time, tried with requests of 20 s each; the clear and the
    // runtime take a few seconds before.
    EXPECT_GE(waited, std::chrono::seconds(60));
    EXPECT_LT(waited, std::chrono::seconds(90));
    // A request is 4 bytes long, '$', 3, 'P' and 'I', so three lost requests make 12 bytes.
    EXPECT_EQ(m_panel->LostCount(), 3u * 4u) << "three panel information requests";
    EXPECT_EQ(m_transfer.ReportResult(*m_conn, 14, nullptr), FormatResString(580, {Text(586), 14, Text(622)}));
}

// The panel rejects the reboot command, so the user is asked to restart it; Cancel ends the run
// with 20.
TEST_F(PanelInformationTest, APanelThatCannotRebootItselfIsRebootedByHandOrTheRunEnds)
{
    sim::PanelFaults faults;
    faults.unknownCommands = {"RP"};
    OpenOnPanel(faults);
    const fs::path runtime = m_dir.Write("runtime/NVKW1.EXE", "run");
    int cleared = 0;
    m_sink.Answer(platform::MessageResult::Cancel);
    EXPECT_EQ(m_transfer.WriteRuntime(*m_conn, runtime.string(), false, &cleared, 30, true, false, false), 20);
    EXPECT_EQ(m_sink.Messages().at(0).text, Text(779));
}

// Runs on the system clock because the panel's failure has to arrive while the PC is still
// sending, which depends on real time on the line. The limits in OpenOnPanel keep the restart
// short.
TEST_F(PanelInformationTest, AHeapFailureWhileTheRuntimeGoesOutIsRecovered)
{
    sim::PanelFaults faults;
    faults.heapFailures = 1;
    OpenOnPanel(faults, {}, &platform::SystemMonotonicClock());
    // Long enough that the panel's answer comes while the file still goes out.
    const std::string content(1 << 20, 'R');
    const fs::path runtime = m_dir.Write("runtime/NVKW1.EXE", content);
    int cleared = 0;
    // Two answers are queued, one for each box in the order in which they appear.
    m_sink.Answer(platform::MessageResult::Ok);
    m_sink.Answer(platform::MessageResult::Ok);
    EXPECT_EQ(m_transfer.WriteRuntime(*m_conn, runtime.string(), false, &cleared, 30, true, true, false), 0);
    EXPECT_EQ(m_sink.Texts(), (std::vector<std::string>{Text(783), Text(779)}));
    // A small file of 20 bytes of 0x55 is on the panel after the recovery, and the runtime is
    // there in full. The PC's copy in the temporary folder must be gone.
    EXPECT_EQ(test::ReadFile(m_panel->Folder() / "nvkw.dmy"), std::string(20, '\x55'));
    EXPECT_EQ(test::ReadFile(m_panel->Folder() / "nvkw1.exe"), content);
    EXPECT_FALSE(fs::exists(m_dir.Path() / "NVKW.DMY"));
}

// Each extension is tried against each type, so one that fits two types would be caught. The mixed
// spellings show that case does not matter.
TEST(PanelInfo, TheFirmwareFileOfEachTypeIsKnownByItsExtension)
{
    CPanelInfo info;
    const std::vector<std::string> extensions{"mf0", "MF1", "mc2", "mf2", "Mt1"};
    for (int type = 0; type < 5; ++type) {
        info.m_panelType = type;
        for (int other = 0; other < 5; ++other)
            EXPECT_EQ(info.IsFirmwareFileForType(extensions[other]), type == other) << type << other;
    }
    // A type past the last known one matches no file.
    info.m_panelType = 5;
    EXPECT_FALSE(info.IsFirmwareFileForType("mf0"));
}

// Data that is not empty counts one step per whole 61440 bytes and one more, matching the steps a
// file transfer makes. The second argument and each true flag are added: 4 * 61440 + 5 bytes give
// 4 + 1, and with 2 and three flags that is 10.
TEST(PanelInfo, ADownloadCountsItsProgressSteps)
{
    EXPECT_EQ(CPanelTransfer::CountProgressSteps(0, 5, false, false, false), 5);
    EXPECT_EQ(CPanelTransfer::CountProgressSteps(1, 5, true, false, true), 8);
    EXPECT_EQ(CPanelTransfer::CountProgressSteps(61440, 0, false, false, false), 2);
    EXPECT_EQ(CPanelTransfer::CountProgressSteps(4LL * 61440 + 5, 2, true, true, true), 10);
}

// For a code that names no type the result is 0 and the caller's variable is left as it was, so it
// can be preset with a default.
TEST(PanelInfo, OnlyLoaderCodesNameAPanelType)
{
    int type = 9;
    EXPECT_EQ(CPanelTransfer::LoaderCodeToPanelType(57, &type), 1);
    EXPECT_EQ(type, 3);
    type = 9;
    EXPECT_EQ(CPanelTransfer::LoaderCodeToPanelType(49, &type), 0);
    EXPECT_EQ(type, 9);
}
