/*
 * Checks the simulated controller alone, without the driver, by sending raw bytes over a serial
 * port opened on its line. Each test sets variables or faults on the simulator, sends lines
 * through Exchange and compares the answer bytes, then looks at the stored values or recorded
 * lines. A line ends with CR, and one that carries a read or a write opens with LF. An accepted
 * line is answered with LF or with values that each end in CR, a refused one with BEL.
 */
#include <chrono>
#include <string>

#include <gtest/gtest.h>

#include "platform/SerialPort.h"
#include "sim/DravPlcSimulator.h"
#include "support/CaseNames.h"

namespace {

using sim::DravArea;
using sim::DravLineKind;
using std::chrono::milliseconds;

// The PC's end of the line, driven byte for byte by the test.
class DravPlcSimulatorTest : public ::testing::Test {
protected:
    // A fatal failure in SetUp keeps the test body from running, so no test talks over a port that
    // did not open.
    void SetUp() override { ASSERT_EQ(m_line.Open(m_plc.Slave()), platform::SerialResult::Ok); }

    // Sends the bytes and collects the answer until expected bytes came; when none are
    // expected, a short while for a byte that should not come.
    std::string Exchange(const std::string& bytes, std::size_t expected)
    {
        EXPECT_EQ(m_line.Write(bytes.data(), bytes.size(), milliseconds(1000)), platform::SerialResult::Ok);
        // The extra byte gives the read room for one unwanted byte when expected is 0.
        std::string answer(expected + 1, '\0');
        std::size_t got = 0;
        // The result of the read is not needed: a timeout shows as a short answer. An expected
        // answer may take up to 3 seconds, while silence costs 200 ms each time.
        m_line.Read(answer.data(), expected == 0 ? 1 : expected, got, milliseconds(expected == 0 ? 200 : 3000));
        answer.resize(got);
        return answer;
    }

    // The simulator is declared first because SetUp needs its line, and so it also outlives the
    // port.
    sim::DravPlcSimulator m_plc;
    platform::SerialPort m_line;
};

// The length of answer tells Exchange how many bytes to wait for, so an empty answer would mean
// that silence is expected.
struct AnswerCase {
    const char* name;
    std::string sent;
    std::string answer;
};
using test::PrintTo;

class DravPlcSimulatorAnswerTest : public DravPlcSimulatorTest, public ::testing::WithParamInterface<AnswerCase> {};

// P102 is never set and reads as 0, so P100..102 gives 1, 65535 and 0, each with its CR: 10 bytes.
TEST_P(DravPlcSimulatorAnswerTest, AnswersAsTheControllerDoes)
{
    m_plc.SetValue(DravArea::P, 100, 1);
    m_plc.SetValue(DravArea::P, 101, 65535);
    m_plc.SetValue(DravArea::M, 7, 1234);
    EXPECT_EQ(Exchange(GetParam().sent, GetParam().answer.size()), GetParam().answer);
}

// A range is refused when its end lies before its start or past variable 65535.
INSTANTIATE_TEST_SUITE_P(
    Lines, DravPlcSimulatorAnswerTest,
    ::testing::Values(AnswerCase{"EmptyLine", "\r", "\n"}, AnswerCase{"HandshakeAfterCancel", "\x18\x1A\r", "\n"},
                      AnswerCase{"ReadThreeP", "\nP100..102\r", "1\r65535\r0\r"},
                      AnswerCase{"ReadOneM", "\nM7..7\r", "1234\r"}, AnswerCase{"EmptyRange", "\nP100..99\r", "\a"},
                      AnswerCase{"ReadPastLastVariable", "\nP65535..65536\r", "\a"},
                      AnswerCase{"WriteM", "\nM7=65535\r", "\n"}, AnswerCase{"WriteNotANumber", "\nP1=abc\r", "\a"},
                      AnswerCase{"CardTen", "@A\r", "\n"}, AnswerCase{"CardFifteen", "@@\r", "\n"},
                      AnswerCase{"CardLowerCase", "@a\r", "\a"}, AnswerCase{"UnknownTerminalCommand", "XYZ\r", "\a"},
                      AnswerCase{"OverlongLine", std::string(200, 'P') + "\r", "\a"}),
    [](const ::testing::TestParamInfo<AnswerCase>& info) { return test::NamePart(info.param.name); });

// -1 is stored as 65536 - 1, the same bits as 65535. P7 stays 0 although M7 was written, because
// the areas are separate.
TEST_F(DravPlcSimulatorTest, WritesStoreUnsignedAndNegativeValuesIn16Bits)
{
    EXPECT_EQ(Exchange("\nM7=65535\r", 1), "\n");
    EXPECT_EQ(Exchange("\nP3=-1\r", 1), "\n");
    EXPECT_EQ(m_plc.Value(DravArea::M, 7), 0xFFFF);
    EXPECT_EQ(m_plc.Value(DravArea::P, 3), 0xFFFF);
    EXPECT_EQ(m_plc.Value(DravArea::P, 7), 0);
}

// The last argument of SetValue and Value is the card. A selection holds for the lines after it,
// so the write of 99 lands on card 15 and card 10 keeps its 11.
TEST_F(DravPlcSimulatorTest, EveryCardHasItsOwnVariables)
{
    m_plc.SetValue(DravArea::P, 1, 11, 10);
    m_plc.SetValue(DravArea::P, 1, 15, 15);
    EXPECT_EQ(Exchange("@A\r", 1), "\n");
    EXPECT_EQ(m_plc.SelectedCard(), 10U);
    EXPECT_EQ(Exchange("\nP1..1\r", 3), "11\r");
    EXPECT_EQ(Exchange("@@\r", 1), "\n");
    EXPECT_EQ(Exchange("\nP1..1\r", 3), "15\r");
    EXPECT_EQ(Exchange("\nP1=99\r", 1), "\n");
    EXPECT_EQ(m_plc.Value(DravArea::P, 1, 15), 99);
    EXPECT_EQ(m_plc.Value(DravArea::P, 1, 10), 11);
}

// Waiting for each answer keeps the lines in order. Two lines are of the handshake kind but
// Handshakes() counts one, so it is not the number of such lines.
TEST_F(DravPlcSimulatorTest, RecordsEachLineWithItsKindAndFraming)
{
    m_plc.SetTerminalAnswer("VER", "\n");
    Exchange("\r", 1);
    Exchange("\x18\x1A\r", 1);
    Exchange("@3\r", 1);
    Exchange("\nP1..1\r", 2);
    Exchange("\nM2=5\r", 1);
    Exchange("VER\r", 1);
    ASSERT_TRUE(m_plc.WaitForLines(6));
    const auto lines = m_plc.Lines();
    const DravLineKind kinds[] = {DravLineKind::Handshake, DravLineKind::Handshake, DravLineKind::Card,
                                  DravLineKind::Read,      DravLineKind::Write,     DravLineKind::Terminal};
    for (std::size_t i = 0; i < 6; ++i)
        EXPECT_EQ(lines[i].kind, kinds[i]) << i;
    EXPECT_FALSE(lines[2].openedByLf);
    EXPECT_TRUE(lines[3].openedByLf);
    EXPECT_EQ(lines[3].text, "P1..1");
    EXPECT_EQ(m_plc.Handshakes(), 1);
    EXPECT_EQ(m_plc.Received().substr(0, 4), "\r\x18\x1A\r");
}

// The count covers writes and reads alike: 2 is used up by the first write and the read, and the
// third job is carried out.
TEST_F(DravPlcSimulatorTest, RefusesJobsWithBelAndDoesNotStoreThem)
{
    m_plc.Faults().refuseJobs = 2;
    EXPECT_EQ(Exchange("\nM7=5\r", 1), "\a");
    EXPECT_EQ(Exchange("\nM7..7\r", 1), "\a");
    EXPECT_EQ(Exchange("\nM7=6\r", 1), "\n");
    EXPECT_EQ(m_plc.Value(DravArea::M, 7), 6);
}

// A one-byte answer is damaged too, so the LF of the handshake arrives as a question mark.
TEST_F(DravPlcSimulatorTest, DamagesTheFirstCharacterOfAnAnswer)
{
    m_plc.SetValue(DravArea::P, 1, 65535);
    m_plc.Faults().damageAnswers = 2;
    EXPECT_EQ(Exchange("\nP1..1\r", 6), "?5535\r");
    EXPECT_EQ(Exchange("\r", 1), "?");
    EXPECT_EQ(Exchange("\r", 1), "\n");
}

// The second line is still recorded but neither answered nor carried out. The wait makes sure it
// has arrived before M1 is checked.
TEST_F(DravPlcSimulatorTest, FallsSilentAfterSoManyLinesAndAnswersAgainWhenToldTo)
{
    m_plc.Faults().silentAfterFrames = 1;
    EXPECT_EQ(Exchange("\r", 1), "\n");
    EXPECT_EQ(Exchange("\nM1=5\r", 0), "");
    ASSERT_TRUE(m_plc.WaitForLines(2));
    EXPECT_EQ(m_plc.Value(DravArea::M, 1), 0);
    m_plc.Faults().silentAfterFrames = -1;
    EXPECT_EQ(Exchange("\r", 1), "\n");
}

// Bytes sent during the cut are lost, not kept for later: only the line with M1=6 is recorded.
TEST_F(DravPlcSimulatorTest, OnACutLineNothingArrives)
{
    m_plc.Faults().lineCut = true;
    EXPECT_EQ(Exchange("\nM1=5\r", 0), "");
    m_plc.Faults().lineCut = false;
    EXPECT_EQ(Exchange("\nM1=6\r", 1), "\n");
    EXPECT_EQ(m_plc.Value(DravArea::M, 1), 6);
    EXPECT_EQ(m_plc.Lines().size(), 1U);
}

TEST_F(DravPlcSimulatorTest, AReplacedAnswerGoesOutInsteadOfTheRealOne)
{
    m_plc.ReplaceNextAnswer("abc\r");
    EXPECT_EQ(Exchange("\nP1..1\r", 4), "abc\r");
    EXPECT_EQ(Exchange("\nP1..1\r", 2), "0\r");
}

}  // namespace
