/*
 * Exercises a serial printer from its definition file to the bytes on the line. A definition is
 * written to a temporary folder and parsed into settings, control sequences and graphic modes;
 * opening then combines these with the connection stored under the interface key, and writes go
 * out through a queue. A pseudo-terminal or a simulator plays the other end, and a clock moved by
 * hand decides when time-outs and waits expire. A definition is loaded before the port is opened,
 * because the line speed comes from it.
 */
#include <chrono>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <termios.h>

#include "inspector/plc/PlcClock.h"
#include "inspector/plc/PlcTestSupport.h"
#include "inspector/screen/SerialPrinter.h"
#include "platform/RegistryKey.h"
#include "sim/SerialPrinterSimulator.h"
#include "support/PtyPeer.h"
#include "support/TempDir.h"

namespace {

using std::chrono::milliseconds;

// A clock the test moves by hand: no wait of the printer passes unless the test says so.
class HandClock : public platform::MonotonicClock {
public:
    milliseconds Now() override { return m_now; }
    // Zero means that no real time is spent in a wait, so a stalled line cannot hold up a test.
    milliseconds WaitSlice(milliseconds) override { return milliseconds(0); }
    // Sleeping moves the time instead of blocking, so a test can read from Now how long the
    // printer slept.
    void Sleep(milliseconds duration) override { m_now += duration; }
    void Advance(milliseconds by) { m_now += by; }

private:
    milliseconds m_now{0};
};

// A definition as the designer's template writes one: CR LF lines, a comment, a blank line
// between the settings and the sequences, and every section.
const char kDefinition[] =
    "; Printer definition for the tests\r\n"
    "#S00# Printer connected: 1\r\n"
    "#S01# Baud rate: 4800\r\n"
    "#S02# Characters per second: 8\r\n"
    "#S03# Narrow layout: 1\r\n"
    "#S04# Line width: 80\r\n"
    "#S05# Text column: 20\r\n"
    "#S06# Value column: 10\r\n"
    "#S07# Unit column: 6\r\n"
    "#S08# Write time-out: 1000\r\n"
    "\r\n"
    "#I00# Reset: 1B 40\r\n"
    "#I03# Bold on: 1B 45\r\n"
    "#I06# Line feed: 0A\r\n"
    "#I07# Carriage return: 0D\r\n"
    "#G00# Band end: 0D 0A\r\n"
    "#G03# Band header: 1B 2A 27 80 02\r\n"
    "#P00# Row mode: 0\r\n"
    "#P01# Monochrome rows: 1\r\n"
    "#P02# Print colours: 00 08\r\n"
    "#P03# Graphics: 1\r\n"
    "#R03# Mode 3: 24 640\r\n"
    "#U00# Not used:\r\n";

class SerialPrinterFixture : public ::testing::Test {
protected:
    // Binary mode keeps CR LF and bare LF exactly as given, which the blank line rules depend on.
    // The stream is a temporary, so the file is flushed and closed before the path is returned. A
    // second call with the same name replaces the earlier file.
    std::string WriteDefinition(const std::string& text, const std::string& name = "TEST.PRV")
    {
        const std::string path = (m_dir.Path() / name).string();
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }
    // Has to run before OpenAtBaud, which otherwise finds no key and creates one with the
    // connection None.
    void SetConnection(const std::string& connection)
    {
        test::WriteMachineStrings(test::InterfaceKey(kSerialPrinterName), {{"Connection", connection}});
    }
    std::string Key() const { return test::InterfaceKey(kSerialPrinterName); }

    // The order of these members matters: they are built from top to bottom and destroyed in
    // reverse. The clock therefore exists before m_useClock takes it, and both are in place for
    // the whole life of m_printer.
    test::ScopedMachineSettings m_settings;
    test::TempDir m_dir;
    HandClock m_clock;
    ScopedPlcClock m_useClock{m_clock};
    CSerialPrinter m_printer{kInspectorProgramKey, kSerialPrinterName};
};

}  // namespace

TEST_F(SerialPrinterFixture, ANewPrinterIsReadyWithEmptyTables)
{
    EXPECT_EQ(m_printer.GetStatusCode(), 0);
    EXPECT_EQ(m_printer.GetStatusText(), "SerialPrinter Ready");
    EXPECT_EQ(m_printer.GetSettingsKey(), Key());
    EXPECT_EQ(m_printer.GetPacingInterval(), 0);
    EXPECT_FALSE(m_printer.HasGraphics());
    // No port is open here either, so an undefined sequence is answered before the port is needed.
    EXPECT_TRUE(m_printer.SendControl(0)) << "a missing sequence is a success";
}

TEST_F(SerialPrinterFixture, TheDefinitionGivesSettingsSequencesAndModes)
{
    ASSERT_TRUE(m_printer.LoadPrinterDefinition(WriteDefinition(kDefinition)));
    // The name is that of the file without its folder and extension: TEST.PRV gives TEST.
    EXPECT_EQ(m_printer.GetDefinitionName(), "TEST");
    EXPECT_EQ(m_printer.GetSetting(1), 4800u);
    EXPECT_TRUE(m_printer.IsConnected());
    EXPECT_TRUE(m_printer.IsNarrowLayout());
    EXPECT_EQ(m_printer.GetLineWidth(), 80u);
    EXPECT_EQ(m_printer.GetTextColumnWidth(), 20u);
    EXPECT_EQ(m_printer.GetValueColumnWidth(), 10u);
    EXPECT_EQ(m_printer.GetUnitColumnWidth(), 6u);
    // The blank line of a CR LF file holds its CR and does not end the parse.
    EXPECT_EQ(m_printer.GetControlSequence(3), (std::vector<uint8_t>{0x1B, 0x45}));
    // The line width S04 divided by the speed S02 gives 10, and times 10 this makes 100.
    EXPECT_EQ(m_printer.GetPacingInterval(), 100) << "(80 / 8) x 10";
    EXPECT_FALSE(m_printer.IsRowMode());
    EXPECT_TRUE(m_printer.IsMonochromeRows());
    EXPECT_TRUE(m_printer.HasGraphics());
    EXPECT_EQ(m_printer.GetPrintColours(), (std::vector<uint8_t>{0x00, 0x08}));
    // The second number of an R line is the width: "24 640" in R03 makes mode 3 the one found for
    // 640.
    EXPECT_EQ(m_printer.GetModeWidth(3), 640);
    EXPECT_EQ(m_printer.SelectGraphicMode(640), 3);
    EXPECT_EQ(m_printer.GetGraphicWidth(), 640);
    EXPECT_EQ(m_printer.SelectGraphicMode(800), 2) << "no mode of that width";
    // Nothing has stored a connection yet, so the description ends in None.
    EXPECT_EQ(m_printer.Describe(), "(TEST : 4800, 8, 1, None)");
}

namespace {

// One definition text and whether it must load; the name also becomes the name of the test, so it
// has to be unique and a valid identifier.
struct DefinitionCase {
    const char* name;
    const char* text;
    bool loads;
};

// Shown by its name in the test list.
void PrintTo(const DefinitionCase& line, std::ostream* out)
{
    *out << line.name;
}

class DefinitionLines : public SerialPrinterFixture, public ::testing::WithParamInterface<DefinitionCase> {};

// Each text breaks or bends one rule. Bytes are separated by exactly one blank, the index is
// decimal (AB is refused), and a mode width must fit 16 bits, so 65536 is one too many. An empty
// value is accepted in the unknown section U but does not save a bad index in section I. Lines
// that do not begin with a hash are passed over, even if they look like a definition.
const DefinitionCase kDefinitionCases[] = {
    {"IndexSixteen", "#I16# Too far: 1B\n", false},
    {"NoColon", "#I01# Nothing 1B\n", false},
    {"IndexNotANumber", "#IAB Letters: 1B\n", false},
    {"ShortLine", "#I\n", false},
    {"UnknownSectionWithValue", "#U00# Unknown: 5\n", false},
    {"UnknownSectionEmpty", "#U00# Unknown:\n", true},
    {"TwoBlanksBetweenBytes", "#I03# Esc: 1B  40\n", false},
    {"NotHexadecimal", "#I03# Esc: 1B 4G\n", false},
    {"SettingNotANumber", "#S04# Width: eighty\n", false},
    {"ModeWithOneNumber", "#R03# Mode: 640\n", false},
    {"ModeWidthAbove16Bits", "#R03# Mode: 24 65536\n", false},
    {"EmptyIndexedValueEvenOnABadIndex", "#I99# Empty:\n", false},
    {"LinesWithoutHashAreSkipped", "I16 not a definition: 1B\n; comment\n", true},
};

}  // namespace

TEST_P(DefinitionLines, ASyntaxErrorFailsWithItsStatus)
{
    const bool loaded = m_printer.LoadPrinterDefinition(WriteDefinition(GetParam().text));
    EXPECT_EQ(loaded, GetParam().loads);
    // A text that loads must also leave the status at 0, so skipped lines and an empty unknown
    // entry raise no warning there.
    if (GetParam().loads) {
        EXPECT_EQ(m_printer.GetStatusCode(), 0);
    } else {
        EXPECT_EQ(m_printer.GetStatusCode(), kPrinterSyntaxError);
        EXPECT_EQ(m_printer.GetStatusText(), "SerialPrinter Syntax error in printer definition file");
    }
}

INSTANTIATE_TEST_SUITE_P(SerialPrinter, DefinitionLines, ::testing::ValuesIn(kDefinitionCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SerialPrinterFixture, ASequenceIsAtMost255Bytes)
{
    std::string bytes;
    // Builds 255 times the byte 41. The first has no blank before it, because the value already
    // follows the colon and one blank, and a second blank would be a syntax error.
    for (int n = 0; n < 255; ++n)
        bytes += n == 0 ? "41" : " 41";
    ASSERT_TRUE(m_printer.LoadPrinterDefinition(WriteDefinition("#I01# Long: " + bytes + "\n")));
    EXPECT_EQ(m_printer.GetControlSequence(1).size(), 255u);
    // One byte more, 256 in all, fails the load. The size checked next is still 255, so the
    // sequence of the first load was neither cleared nor cut.
    EXPECT_FALSE(m_printer.LoadPrinterDefinition(WriteDefinition("#I01# Too long: " + bytes + " 41\n")));
    EXPECT_EQ(m_printer.GetControlSequence(1).size(), 255u) << "the tables keep what was read";
}

// The later line replaces the whole sequence: three bytes become one, with nothing of the old tail
// left. The second line also shows that the hash after the index may be missing.
TEST_F(SerialPrinterFixture, ARepeatedIndexReplacesTheEarlierSequence)
{
    ASSERT_TRUE(m_printer.LoadPrinterDefinition(WriteDefinition("#I02# A: 1B 40 41\n#I02 B: 0C\n")));
    EXPECT_EQ(m_printer.GetControlSequence(2), (std::vector<uint8_t>{0x0C}));
}

// 1FF is 511, and its low eight bits are FF. Digits may be lower case, as 0d shows.
TEST_F(SerialPrinterFixture, HexadecimalNumbersKeepTheirLowEightBits)
{
    ASSERT_TRUE(m_printer.LoadPrinterDefinition(WriteDefinition("#I04# Wide: 1FF 0d\n")));
    EXPECT_EQ(m_printer.GetControlSequence(4), (std::vector<uint8_t>{0xFF, 0x0D}));
}

// The second line has the index 16, which is a syntax error when it is read. That the load
// succeeds proves the parse stopped before it, and the line width stays 0 for the same reason.
TEST_F(SerialPrinterFixture, AnS00OfZeroEndsTheParseAtOnce)
{
    ASSERT_TRUE(m_printer.LoadPrinterDefinition(WriteDefinition("#S00# Connected: 0\n#I16 Bad: 1B\n#S04 W: 80\n")));
    EXPECT_FALSE(m_printer.IsConnected());
    EXPECT_EQ(m_printer.GetLineWidth(), 0u);
    EXPECT_EQ(m_printer.GetPacingInterval(), 0) << "not recomputed";
}

// The division is one of whole numbers: 80 / 960 gives 0, so the interval is 0, while 80 / 8 gives
// 10 and an interval of 100.
TEST_F(SerialPrinterFixture, ThePacingFollowsTheLineWidthAndTheSpeed)
{
    ASSERT_TRUE(m_printer.LoadPrinterDefinition(WriteDefinition("#S04# W: 80\n#S02 C: 960\n")));
    EXPECT_EQ(m_printer.GetPacingInterval(), 0) << "every tick";
    ASSERT_TRUE(m_printer.LoadPrinterDefinition(WriteDefinition("#S04# W: 80\n#S02 C: 8\n")));
    EXPECT_EQ(m_printer.GetPacingInterval(), 100) << "ten seconds";
    // A new printer starts with S02 at 0, so no speed from the loads above can take part. The
    // interval is then 10, the same as for a quotient of 1, and nothing is divided by zero.
    CSerialPrinter fresh(kInspectorProgramKey, kSerialPrinterName);
    ASSERT_TRUE(fresh.LoadPrinterDefinition(WriteDefinition("#S04# W: 80\n")));
    EXPECT_EQ(fresh.GetPacingInterval(), 10) << "S02 of 0";
}

// With bare LF the blank line is really empty and ends the parse, unlike a CR LF one, which still
// holds its CR. A last line without a line end is dropped without an error, so a definition needs
// a line end after its last entry.
TEST_F(SerialPrinterFixture, AnEmptyLineEndsTheParseAndAnUnterminatedLastLineIsNotRead)
{
    ASSERT_TRUE(m_printer.LoadPrinterDefinition(WriteDefinition("#S04# W: 80\n\n#S05 T: 20\n")));
    EXPECT_EQ(m_printer.GetTextColumnWidth(), 0u);
    CSerialPrinter other(kInspectorProgramKey, kSerialPrinterName);
    ASSERT_TRUE(other.LoadPrinterDefinition(WriteDefinition("#S04# W: 80\n#S05 T: 20")));
    EXPECT_EQ(other.GetLineWidth(), 80u);
    EXPECT_EQ(other.GetTextColumnWidth(), 0u);
}

TEST_F(SerialPrinterFixture, AFileThatDoesNotOpenFailsWithItsStatus)
{
    EXPECT_FALSE(m_printer.LoadPrinterDefinition((m_dir.Path() / "MISSING.PRV").string()));
    EXPECT_EQ(m_printer.GetStatusCode(), kPrinterFileNotOpened);
    EXPECT_EQ(m_printer.GetStatusText(), "SerialPrinter Could not open file");
    // The definition name is taken from the path even though the file could not be opened.
    EXPECT_EQ(m_printer.GetDefinitionName(), "MISSING");
}

// Opening with no key present writes a full set of defaults, with the speed in Parameters taken
// from S01 of the definition. The connection None names no port, so the open itself still fails.
TEST_F(SerialPrinterFixture, TheFirstOpenCreatesTheKeyWithNoPortAndFailsAsHardware)
{
    ASSERT_TRUE(m_printer.LoadPrinterDefinition(WriteDefinition(kDefinition)));
    EXPECT_FALSE(m_printer.OpenAtBaud(1));
    EXPECT_EQ(m_printer.GetStatusCode(), kPrinterHardware);
    EXPECT_EQ(m_printer.GetStatusText(), "SerialPrinter Hardware");
    EXPECT_EQ(test::ReadMachineString(Key(), "Connection"), "None");
    EXPECT_EQ(test::ReadMachineString(Key(), "Parameters"), "4800,n,8,1");
    // The key is opened only if it exists, so a success here shows that the printer created it.
    CRegistryKey key(platform::RegistryRoot::LocalMachine(), platform::KeyOpening::ExistingOnly);
    ASSERT_TRUE(key.Open(Key()));
    // The expected numbers differ from each other and from this 0, so a value left over from an
    // earlier read cannot pass.
    uint32_t value = 0;
    const std::vector<std::pair<const char*, uint32_t>> numbers = {
        {"RxQueue", 2048}, {"TxQueue", 1024}, {"RxTimeout", 4000}, {"TxTimeout", 1000}, {"DSRTimeout", 3000},
        {"Overlapped", 1}};
    for (const auto& [name, expected] : numbers) {
        EXPECT_TRUE(key.ReadDword(name, value, 0)) << name;
        EXPECT_EQ(value, expected) << name;
    }
}

// The stored Parameters say 19200 and the definition 4800. The line runs at 4800, and the stored
// text stays as it was.
TEST_F(SerialPrinterFixture, AnExistingKeyIsKeptAndThePortOpensAtTheDefinitionsSpeed)
{
    test::PtyPeer peer;
    test::WriteMachineStrings(Key(), {{"Connection", peer.Slave()}, {"Parameters", "19200,n,8,1"}});
    ASSERT_TRUE(m_printer.LoadPrinterDefinition(WriteDefinition(kDefinition)));
    ASSERT_TRUE(m_printer.OpenAtBaud(1));
    EXPECT_EQ(m_printer.GetStatusCode(), 0);
    EXPECT_EQ(test::ReadMachineString(Key(), "Parameters"), "19200,n,8,1");
    termios state{};
    ASSERT_TRUE(peer.SlaveSettings(state));
    EXPECT_EQ(cfgetospeed(&state), speed_t(B4800));
    // Eight data bits, and below no parity and one stop bit, as in "n,8,1".
    EXPECT_EQ(state.c_cflag & CSIZE, tcflag_t(CS8));
    EXPECT_EQ(state.c_cflag & (PARENB | CSTOPB), tcflag_t(0));
    EXPECT_TRUE(m_printer.IsDsrOn()) << "a pseudo-terminal has no modem lines: DSR counts as on";
    EXPECT_TRUE(m_printer.WaitForDsr(0));
    EXPECT_TRUE(m_printer.Close());
}

// There is no termios constant for 14400. The open does not fail on it but falls back to 9600.
TEST_F(SerialPrinterFixture, ASpeedTheLineDoesNotKnowOpensAt9600)
{
    test::PtyPeer peer;
    SetConnection(peer.Slave());
    ASSERT_TRUE(m_printer.LoadPrinterDefinition(WriteDefinition("#S01# Baud: 14400\n")));
    ASSERT_TRUE(m_printer.OpenAtBaud(1));
    termios state{};
    ASSERT_TRUE(peer.SlaveSettings(state));
    EXPECT_EQ(cfgetospeed(&state), speed_t(B9600));
}

TEST_F(SerialPrinterFixture, TheSequencesAndTextsReachThePrinterByteForByte)
{
    sim::SerialPrinterSimulator printer;
    SetConnection(printer.Slave());
    ASSERT_TRUE(m_printer.LoadPrinterDefinition(WriteDefinition(kDefinition)));
    ASSERT_TRUE(m_printer.OpenAtBaud(1));
    EXPECT_TRUE(m_printer.SendControl(0));
    EXPECT_TRUE(m_printer.SendControl(3));
    EXPECT_TRUE(m_printer.WriteString("Pump 1"));
    // The definition has no I05, so this succeeds and adds no byte to the expected stream.
    EXPECT_TRUE(m_printer.SendControl(5)) << "not defined: nothing sent";
    EXPECT_TRUE(m_printer.SendControl(7));
    EXPECT_TRUE(m_printer.SendControl(6));
    // The mode is chosen before the header because the header sent is the one of that mode: mode 3
    // sends G03.
    EXPECT_EQ(m_printer.SelectGraphicMode(640), 3);
    EXPECT_TRUE(m_printer.SendGraphicsHeader());
    EXPECT_TRUE(m_printer.WriteByte(0x81));
    EXPECT_TRUE(m_printer.SendGraphicsEnd());
    // An empty text is a success and puts nothing on the line.
    EXPECT_TRUE(m_printer.WriteString(std::string()));
    const std::string expected = test::Bytes({0x1B, 0x40,                          // I00 reset
                                              0x1B, 0x45,                          // I03 bold
                                              'P', 'u', 'm', 'p', ' ', '1',        // the text
                                              0x0D, 0x0A,                          // I07 CR, I06 LF
                                              0x1B, 0x2A, 0x27, 0x80, 0x02,        // G03 band header
                                              0x81,                                // one column
                                              0x0D, 0x0A});                        // G00 band end
    EXPECT_EQ(printer.Received(expected.size()), expected);
    EXPECT_FALSE(m_printer.HasPendingOutput());
    // Looks once more after the queue has emptied, to catch bytes sent beyond the expected ones.
    EXPECT_EQ(printer.ReceivedNow(), expected) << "nothing more";
}

TEST_F(SerialPrinterFixture, APrinterThatStopsTakingBytesEndsInATimeoutWithoutHoldingTheCycle)
{
    sim::SerialPrinterSimulator printer;
    SetConnection(printer.Slave());
    ASSERT_TRUE(m_printer.LoadPrinterDefinition(WriteDefinition(kDefinition)));
    ASSERT_TRUE(m_printer.OpenAtBaud(1));
    // From here on nothing is read at the other end, so the line fills up and the printer's queue
    // starts to hold bytes.
    printer.TakeBytes(false);
    const std::string line(200, 'x');
    // Every write returns at once on the hand clock; once the line is full the queued
    // bytes wait, and a byte that waited the write time-out (S08, 1000 ms) fails.
    bool failed = false;
    // Each step offers 200 bytes and moves the clock by 100 ms, so a byte stuck in the queue
    // reaches the limit of 1000 ms after ten steps. The bound of 2000 steps ends the loop if no
    // write ever fails.
    for (int step = 0; step < 2000 && !failed; ++step) {
        failed = !m_printer.WriteString(line);
        m_clock.Advance(milliseconds(100));
    }
    ASSERT_TRUE(failed);
    EXPECT_EQ(m_printer.GetStatusCode(), kPrinterTimeout);
    EXPECT_EQ(m_printer.GetStatusText(), "SerialPrinter Timeout");
    EXPECT_FALSE(m_printer.HasPendingOutput()) << "what was queued is dropped";
    EXPECT_LE(m_clock.Now(), milliseconds(2000 * 100));

    // Taking bytes again, the printer accepts the next text and is ready again.
    printer.TakeBytes(true);
    // A time-out is not final: the port stays open, and the next accepted write sets the status
    // back to 0.
    EXPECT_TRUE(m_printer.WriteString("OK"));
    EXPECT_EQ(m_printer.GetStatusCode(), 0);
    EXPECT_EQ(m_printer.GetStatusText(), "SerialPrinter Ready");
    // The hand clock stands still, so the queue waits for the line as long as it takes.
    while (m_printer.HasPendingOutput())
        ASSERT_TRUE(m_printer.ServiceOutput());
    std::string received;
    // Only the end is compared, because the x bytes that were already on the line before the
    // time-out arrive ahead of the new text. The number of looks is limited, so missing bytes fail
    // the test instead of hanging it.
    for (int look = 0; look < 200 && !received.ends_with("OK"); ++look)
        received = printer.ReceivedNow();
    EXPECT_TRUE(received.ends_with("OK"));
}

TEST_F(SerialPrinterFixture, AClosedPrinterTakesNoBytes)
{
    ASSERT_TRUE(m_printer.LoadPrinterDefinition(WriteDefinition(kDefinition)));
    // I00 is defined, so this one needs the port. A write without an open port reports the same
    // status as a time-out.
    EXPECT_FALSE(m_printer.SendControl(0));
    EXPECT_EQ(m_printer.GetStatusCode(), kPrinterTimeout);
    EXPECT_TRUE(m_printer.SendControl(5)) << "a missing sequence needs no port";
}

// A wait of 0 returns without touching the clock. With 300 the printer sleeps on the clock until
// the time is used up, and the clock ends at exactly 300 ms, with no overshoot.
TEST_F(SerialPrinterFixture, WaitForDsrWithoutAPortWaitsItsTimeOnTheClock)
{
    EXPECT_FALSE(m_printer.WaitForDsr(0));
    EXPECT_EQ(m_clock.Now(), milliseconds(0));
    EXPECT_FALSE(m_printer.WaitForDsr(300));
    EXPECT_EQ(m_clock.Now(), milliseconds(300));
}
