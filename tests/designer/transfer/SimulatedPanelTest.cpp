/*
 * Runs the transfer code end to end against a panel simulator on the other side of a
 * pseudo-terminal. Connect must come first in each test: it creates the simulator and the
 * connection that the helpers use. Send and Fetch then set the command and mode on the connection,
 * start the transfer and leave the name in m_fileName, where Report picks it up together with the
 * last command. The simulator works on a real folder next to the PC's folders in one temporary
 * tree, so a test can place files there, compare bytes, or prove that a failed transfer left
 * nothing behind.
 */
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "designer/transfer/TransferTestSupport.h"
#include "platform/MonotonicClock.h"
#include "sim/PanelSimulator.h"
#include "sim/SharedSteppingClock.h"
#include "support/PtyPeer.h"
#include "support/TempDir.h"

namespace fs = std::filesystem;

namespace {

// The sequence of mt19937 is fixed by the C++ standard, so the same size and seed give the same
// bytes in each run. Taking the low eight bits lets zero and control bytes occur, which a transfer
// must not treat as text.
std::string RandomBytes(std::size_t size, unsigned seed)
{
    std::mt19937 generator(seed);
    std::string bytes(size, '\0');
    for (char& c : bytes)
        c = static_cast<char>(generator() & 0xFF);
    return bytes;
}

// The transfer against the simulated panel on a pseudo-terminal, at 115200 baud.
class SimulatedPanelTest : public test::TransferTest {
protected:
    // Faults go to the simulator's constructor, so a test has to fill them in before this call.
    // Panel and connection get the same clock, otherwise their ideas of elapsed time would drift
    // apart; without an argument that is the fixture's stepping clock.
    void Connect(sim::PanelFaults faults = sim::PanelFaults(), platform::MonotonicClock* clock = nullptr)
    {
        platform::MonotonicClock& shared = clock ? *clock : m_clock;
        m_panel = std::make_unique<sim::PanelSimulator>(m_dir.Path() / "panel", std::move(faults),
                                                        sim::PanelFigures(), shared);
        ASSERT_TRUE(m_panel->Ready());
        m_conn = std::make_unique<CPanelConnection>(shared);
        // The port name is ignored, so port 1 below opens the simulator's end of the
        // pseudo-terminal.
        m_conn->portLookup = [this](const std::string&) { return m_panel->SlavePath(); };
        m_conn->downloadDialog = &m_owner;
        m_conn->baudRate = 115200;
        ASSERT_EQ(m_transfer.OpenPort(*m_conn, 1), 0);
        fs::create_directories(m_dir.Path() / "pc");
        fs::create_directories(m_dir.Path() / "back");
    }

    // Returns the transfer's result code, 0 for success. The name goes through the member, not a
    // local, because Report needs it after the call.
    int Send(const std::string& name, const std::string& content, const char* command = "FO")
    {
        const fs::path file = m_dir.Write("pc/" + name, content);
        m_conn->command = command;
        m_conn->mode = 0;
        m_fileName = file.string();
        return m_transfer.TransferFile(*m_conn, m_fileName, "", nullptr, nullptr);
    }

    // The name is the one on the panel. After a successful transfer m_fileName holds the full path
    // of the stored file instead, as the round trip test checks.
    int Fetch(const std::string& name)
    {
        m_conn->command = "FR";
        m_conn->mode = 1;
        m_fileName = name;
        return m_transfer.TransferFile(*m_conn, m_fileName, Back().string(), nullptr, nullptr);
    }

    // Uses the connection's current command and the current m_fileName, so it belongs directly
    // after the transfer it reports on.
    std::string Report(int code) { return m_transfer.ReportResult(*m_conn, code, &m_fileName); }

    fs::path Panel() const { return m_dir.Path() / "panel"; }
    fs::path Back() const { return m_dir.Path() / "back"; }

    // The clock and the folder are declared ahead of the panel and the connection because members
    // are destroyed in reverse: the connection goes first, then the panel, and both are gone
    // before the clock they were given.
    test::SharedSteppingClock m_clock{std::chrono::milliseconds(1000)};
    test::TempDir m_dir;
    std::unique_ptr<sim::PanelSimulator> m_panel;
    std::unique_ptr<CPanelConnection> m_conn;
    std::string m_fileName;
};

// The parameter is the size of the file in bytes.
class RoundTripTest : public SimulatedPanelTest, public ::testing::WithParamInterface<std::size_t> {};

}  // namespace

// The mixed-case name also shows that the panel stores names in lower case: "Data.BIN" is found
// there as "data.bin".
TEST_P(RoundTripTest, AFileSentToThePanelComesBackByteForByte)
{
    Connect();
    const std::string content = RandomBytes(GetParam(), static_cast<unsigned>(GetParam()));
    ASSERT_EQ(Send("Data.BIN", content), 0);
    EXPECT_EQ(test::ReadFile(Panel() / "data.bin"), content);
    ASSERT_EQ(Fetch("data.bin"), 0);
    EXPECT_EQ(m_fileName, (Back() / "data.bin").string());
    EXPECT_EQ(test::ReadFile(Back() / "data.bin"), content);
    // The panel keeps the time of the header, in whole minutes.
    const auto sent = fs::last_write_time(m_dir.Path() / "pc" / "Data.BIN");
    const auto back = fs::last_write_time(Back() / "data.bin");
    // A file written at 10:15:42 may come back as 10:15:00, so the two times can differ by seconds
    // but not by a full minute.
    EXPECT_LT(std::chrono::abs(sent - back), std::chrono::minutes(1));
}

// Covers the empty file and the sizes at and next to 100 and 61440, where a mistake by one byte
// would show. The lambda names the cases Bytes0, Bytes1 and so on; googletest requires these names
// to be unique and free of special characters.
INSTANTIATE_TEST_SUITE_P(Sizes, RoundTripTest,
                         ::testing::Values(0, 1, 99, 100, 101, 250, 61440, 61441, 150000),
                         [](const auto& info) { return "Bytes" + std::to_string(info.param); });

// The pattern ignores case, so B.TXT is sent too and arrives as b.txt.
TEST_F(SimulatedPanelTest, EveryFileOfAPatternIsSent)
{
    Connect();
    m_dir.Write("pc/set/a.txt", "A");
    m_dir.Write("pc/set/B.TXT", "B");
    m_dir.Write("pc/set/c.bin", "C");
    // A folder whose name fits the pattern must be passed over, not opened as a file.
    fs::create_directories(m_dir.Path() / "pc/set/d.txt");
    m_conn->command = "FO";
    std::string pattern = (m_dir.Path() / "pc/set/*.txt").string();
    EXPECT_EQ(m_transfer.SendFiles(*m_conn, pattern), 0);
    EXPECT_EQ(test::ReadFile(Panel() / "a.txt"), "A");
    EXPECT_EQ(test::ReadFile(Panel() / "b.txt"), "B");
    EXPECT_FALSE(fs::exists(Panel() / "c.bin"));
    EXPECT_FALSE(fs::exists(Panel() / "d.txt"));
}

// Goes through the exchange step by step: the command, an acknowledgement, then the list, and
// finally the files named in it. The order matters because each step reads or answers what the one
// before it left on the line.
TEST_F(SimulatedPanelTest, ListedFilesAreFetched)
{
    Connect();
    std::ofstream(Panel() / "a.act") << "values";
    std::ofstream(Panel() / "a.tab") << "layout";
    // Lies in the same panel folder but must not appear in the list, so it is not fetched either.
    std::ofstream(Panel() / "users.pwm") << "secret";
    m_conn->command = "UR";
    m_conn->mode = 2;
    ASSERT_EQ(m_transfer.SendCommand(*m_conn, nullptr), 0);
    ASSERT_EQ(m_transfer.SendAck(*m_conn, 0, 0), 0);
    std::vector<std::string> list;
    int count = 0;
    ASSERT_EQ(m_transfer.ReceiveFileList(*m_conn, list, &count), 0);
    EXPECT_EQ(list, (std::vector<std::string>{"a.act", "a.tab"}));
    std::string name;
    EXPECT_EQ(m_transfer.FetchListedFiles(*m_conn, name, list, Back().string(), 2, nullptr, 0, &count), 0);
    EXPECT_EQ(test::ReadFile(Back() / "a.act"), "values");
    EXPECT_EQ(test::ReadFile(Back() / "a.tab"), "layout");
    EXPECT_FALSE(fs::exists(Back() / "users.pwm"));
}

TEST_F(SimulatedPanelTest, APanelFileIsDeletedByPattern)
{
    Connect();
    std::ofstream(Panel() / "press.zip") << "zip";
    std::ofstream(Panel() / "press.vfx") << "vfx";
    EXPECT_EQ(m_transfer.DeletePanelFile(*m_conn, "*.zip"), 0);
    EXPECT_FALSE(fs::exists(Panel() / "press.zip"));
    EXPECT_TRUE(fs::exists(Panel() / "press.vfx"));
}

// The first transfer proves that the line works, so the failure of the second comes from the
// silence and not from the setup.
TEST_F(SimulatedPanelTest, APanelThatFallsSilentEndsWithSendOrReadByteFailure)
{
    sim::PanelFaults faults;
    faults.silentAfterFrames = 1;
    Connect(faults);
    ASSERT_EQ(Send("one.txt", "1"), 0);
    EXPECT_EQ(Send("two.txt", "2"), 17);
    EXPECT_EQ(Report(17), FormatResString(581, {Text(587), 17, Text(727), "two.txt"}));
    EXPECT_FALSE(fs::exists(Panel() / "two.txt"));
    // Whatever rate the transfer ran at, the port has to be at 9600 after the failure and not at
    // the 115200 set in Connect.
    EXPECT_EQ(m_conn->port.BaudRate(), 9600);
}

// The panel notices the damage here, so the PC sees an error answer, code 19. The panel's own
// message is counted before Report is called, because Report shows a box of its own.
TEST_F(SimulatedPanelTest, ABlockDamagedOnTheWayToThePanelIsAnErrorMessageFromThePanel)
{
    sim::PanelFaults faults;
    faults.damageReceivedFiles = true;
    Connect(faults);
    EXPECT_EQ(Send("pump.txt", std::string(300, 'p')), 19);
    ASSERT_EQ(m_sink.Messages().size(), 1u);
    EXPECT_EQ(m_sink.Messages()[0].text, FormatResString(542, {Text(544), 0, 1}));
    EXPECT_EQ(Report(19), FormatResString(581, {Text(588), 19, Text(727), "pump.txt"}));
    EXPECT_FALSE(fs::exists(Panel() / "pump.txt"));
}

// In this direction the PC finds the damage, which gives code 22 instead of 19. The folder must
// stay empty, so not even a partial file may remain.
TEST_F(SimulatedPanelTest, ABlockDamagedOnTheWayToThePcIsAWrongChecksumAndStoresNothing)
{
    sim::PanelFaults faults;
    faults.damageSentFiles = true;
    Connect(faults);
    std::ofstream(Panel() / "press.vfx") << std::string(500, 'v');
    EXPECT_EQ(Fetch("press.vfx"), 22);
    EXPECT_EQ(Report(22), FormatResString(581, {Text(591), 22, Text(728), "press.vfx"}));
    EXPECT_TRUE(fs::is_empty(Back()));
}

TEST_F(SimulatedPanelTest, ASlowPanelIsWaitedFor)
{
    sim::PanelFaults faults;
    faults.answerDelayMs = 150;
    // The system clock replaces the stepping one, so that the panel's 150 ms delay and the
    // connection's waiting are measured in real time.
    Connect(faults, &platform::SystemMonotonicClock());
    const std::string content = RandomBytes(1000, 7);
    ASSERT_EQ(Send("slow.bin", content), 0);
    ASSERT_EQ(Fetch("slow.bin"), 0);
    EXPECT_EQ(test::ReadFile(Back() / "slow.bin"), content);
}

// The same refusal has two outcomes. In a file transfer it is code 19 with a message; when the
// caller passes a flag to SendCommand, it is code 34, the flag becomes 1 and no message is added.
TEST_F(SimulatedPanelTest, AnUnknownCommandIsAnErrorUnlessAcceptedQuietly)
{
    sim::PanelFaults faults;
    faults.unknownCommands = {"FO", "RP"};
    Connect(faults);
    EXPECT_EQ(Send("a.txt", "a"), 19);
    ASSERT_EQ(m_sink.Messages().size(), 1u);
    EXPECT_EQ(m_sink.Messages()[0].text, FormatResString(542, {Text(545), 0, 2}));
    m_conn->command = "RP";
    int quiet = 0;
    EXPECT_EQ(m_transfer.SendCommand(*m_conn, &quiet), 34);
    EXPECT_EQ(quiet, 1);
    EXPECT_EQ(m_sink.Messages().size(), 1u);
    EXPECT_EQ(Report(34), FormatResString(581, {Text(596), 34, "???", "a.txt"}));
}

// The result is the general code 19 for an error answer; what went wrong is told by the message
// text alone.
TEST_F(SimulatedPanelTest, AFileThePanelDoesNotHaveIsFileNotFound)
{
    Connect();
    EXPECT_EQ(Fetch("none.txt"), 19);
    ASSERT_EQ(m_sink.Messages().size(), 1u);
    EXPECT_EQ(m_sink.Messages()[0].text, FormatResString(542, {Text(552), 2, 0}));
    EXPECT_TRUE(fs::is_empty(Back()));
}

TEST_F(SimulatedPanelTest, GarbageAndACutFrameOnTheLineDoNotStopThePanel)
{
    Connect();
    // The length is given because the literal contains a zero byte, at which the string would
    // otherwise end after seven characters.
    const std::string garbage = std::string("hello\r\n\x00\xff!!", 11);
    ASSERT_EQ(m_conn->port.Write(garbage.data(), garbage.size(), std::chrono::seconds(10)), platform::SerialResult::Ok);
    // Two bytes that begin a frame which never gets its rest.
    ASSERT_EQ(m_conn->port.Write("$\x07", 2, std::chrono::seconds(10)), platform::SerialResult::Ok);
    // The cut frame is dropped once its bytes stop coming.
    while (m_panel->ReceivedCount() < garbage.size() + 2)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    // By now the panel has received 13 bytes, 11 of garbage and 2 of the cut frame. The pause lets
    // it give up on the frame; without it, the next command could be taken for the missing rest.
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    EXPECT_EQ(Send("after.txt", "fine"), 0);
    EXPECT_EQ(test::ReadFile(Panel() / "after.txt"), "fine");
}

TEST_F(SimulatedPanelTest, GarbageFromThePanelIsNoAnswerAndDoesNotHang)
{
    Connect();
    // Sent ahead of the command, so these bytes are waiting when the answer is read.
    m_panel->SendRaw({'x', 'y', 'z', 'w'});
    m_conn->command = "CE";
    EXPECT_EQ(m_transfer.SendCommand(*m_conn, nullptr), 19);
    ASSERT_FALSE(m_sink.Messages().empty());
    // The garbage is read like a three-byte answer: 'x' in the place of the answer's kind, then
    // 'y' and 'z' as its two numbers, shown as 121 and 122.
    EXPECT_EQ(m_sink.Messages()[0].text, FormatResString(542, {Text(541), int('y'), int('z')}));
}
