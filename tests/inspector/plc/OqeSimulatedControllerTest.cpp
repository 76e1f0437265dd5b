// The simulated OQE controller itself, spoken to byte by byte with frames written out by
// hand, so that the driver tests rest on a controller that keeps to the protocol rather
// than to the driver.

#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "platform/SerialPort.h"
#include "sim/OqePlcSimulator.h"
#include "support/PtyPeer.h"

namespace {

using test::Bytes;

class OqeSimulatedControllerTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(platform::SerialResult::Ok, m_line.Open(m_plc.Slave())); }

    // Sends the bytes and gives the answer of the expected size (shorter when it never came).
    std::string Ask(const std::string& bytes, std::size_t answerSize)
    {
        // One exchange on the line. The answer size must match what the controller sends, since
        // bytes not read here would turn up in front of the next answer.
        m_line.Write(bytes.data(), bytes.size(), std::chrono::milliseconds(2000));
        std::string answer(answerSize, '\0');
        std::size_t got = 0;
        m_line.Read(answer.data(), answerSize, got, std::chrono::milliseconds(5000));
        answer.resize(got);
        return answer;
    }

    // Declared before the port, so that the port is destroyed first and the simulator outlives the
    // line opened on it.
    sim::OqePlcSimulator m_plc;
    platform::SerialPort m_line;
};

const std::string kStatusQuery = Bytes({0x05, 0x04, 0x00, 0xF7});
const std::string kReadOneByte = Bytes({0x02, 0x0D, 0x20, 0x01, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x01, 0xCE});
const std::string kWriteOneByte =
    Bytes({0x02, 0x0E, 0x10, 0x01, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x01, 0x5A, 0x83});

TEST_F(OqeSimulatedControllerTest, LogsOnTakesAWriteAndAReadAndOffersTheResult)
{
    EXPECT_EQ(Bytes({0x02, 0x05, 0x00, 0x00, 0xF9}), Ask(kStatusQuery, 5));
    // The refused job changes nothing in the log-on state, but it still counts among the 14 frames
    // checked at the end.
    EXPECT_EQ(Bytes({0x04}), Ask(kReadOneByte, 1)) << "a job before the log-on";
    EXPECT_EQ(Bytes({0x06}), Ask(Bytes({0x02, 0x0C, 0x00, 0x20, 0x57, 0x69, 0x01, 0x00, 0x00, 0x00, 0x00, 0x11}), 1));
    // The simulator moves on with the status queries: the first after a log-on or a job says
    // running (10 or 22), the next says done (02 or 42).
    EXPECT_EQ(Bytes({0x02, 0x05, 0x00, 0x10, 0xE9}), Ask(kStatusQuery, 5));
    EXPECT_EQ(Bytes({0x02, 0x05, 0x00, 0x02, 0xF7}), Ask(kStatusQuery, 5));
    EXPECT_EQ(Bytes({0x02, 0x08, 0x13, 'S', 'I', 'M', '1', 0xC9}), Ask(Bytes({0x05, 0x04, 0x01, 0xF6}), 8));

    EXPECT_EQ(Bytes({0x06}), Ask(kWriteOneByte, 1));
    EXPECT_EQ(Bytes({0x02, 0x05, 0x00, 0x22, 0xD7}), Ask(kStatusQuery, 5));
    EXPECT_EQ(Bytes({0x02, 0x05, 0x00, 0x42, 0xB7}), Ask(kStatusQuery, 5));
    std::string info = Bytes({0x02, 0x1C, 0x00}) + "Job done";
    // Result code and text are filled with zeros to 27 bytes; the checksum 01 is the 28th, as the
    // length byte 1C announces.
    info.resize(27, '\0');
    EXPECT_EQ(info + Bytes({0x01}), Ask(Bytes({0x05, 0x04, 0x02, 0xF5}), 28));
    EXPECT_EQ(Bytes({0x5A}), m_plc.Memory(sim::OqeArea{}, 0, 1));

    EXPECT_EQ(Bytes({0x06}), Ask(kReadOneByte, 1));
    EXPECT_EQ(Bytes({0x02, 0x05, 0x00, 0x22, 0xD7}), Ask(kStatusQuery, 5));
    EXPECT_EQ(Bytes({0x02, 0x05, 0x00, 0x42, 0xB7}), Ask(kStatusQuery, 5));
    // The data reply holds the count 01 and then the byte 5A that the write left in memory.
    EXPECT_EQ(Bytes({0x02, 0x05, 0x01, 0x5A, 0x9E}), Ask(Bytes({0x02, 0x04, 0x40, 0xBA}), 5));

    EXPECT_EQ(14u, m_plc.Frames().size());
    ASSERT_EQ(1u, m_plc.LogOns().size());
    EXPECT_EQ(87, m_plc.LogOns()[0].baud);
}

TEST_F(OqeSimulatedControllerTest, AnswersAFrameThatDoesNotAddUpWithNak)
{
    // The bytes add up to 09, not to a multiple of 256.
    EXPECT_EQ(Bytes({0x15}), Ask(Bytes({0x05, 0x04, 0x00, 0x00}), 1));
}

TEST_F(OqeSimulatedControllerTest, RefusesAJobWithEotWhenToldTo)
{
    Ask(Bytes({0x02, 0x0C, 0x00, 0x20, 0x57, 0x69, 0x01, 0x00, 0x00, 0x00, 0x00, 0x11}), 1);
    // One status query after the log-on is enough for jobs to be taken, as the ACK at the end
    // shows.
    Ask(kStatusQuery, 5);
    // Counts refusals, so just the next job gets EOT. The ACK for the same frame afterwards shows
    // that the refusal came from this setting and not from a missing log-on.
    m_plc.Faults().refuseJobs = 1;

    EXPECT_EQ(Bytes({0x04}), Ask(kWriteOneByte, 1));
    EXPECT_EQ(Bytes({0x06}), Ask(kWriteOneByte, 1));
}

}  // namespace
