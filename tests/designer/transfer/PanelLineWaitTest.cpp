#include <string>

#include <gtest/gtest.h>

#include "designer/transfer/TransferTestSupport.h"
#include "support/CountingClock.h"
#include "support/PacedLine.h"
#include "support/PtyPeer.h"

using test::PacedLine;

namespace {

class PanelLineWait : public test::TransferTest {};

}  // namespace

// A block written to the panel is waited for on the line, as long as its unsent bytes need
// at the set rate: 250 bytes at 9600 baud without a FIFO in a few waits a block, not one
// look every millisecond.
TEST_F(PanelLineWait, ABlockIsWaitedForOnTheLine)
{
    test::PtyPeer panel;
    PacedLine line(panel.Slave(), PacedLine::Fifo::None);
    ASSERT_TRUE(line.Ready());
    test::CountingClock clock;
    CPanelConnection conn{clock};
    conn.portLookup = [&line](const std::string&) { return line.Slave(); };
    conn.downloadDialog = &m_owner;
    conn.baudRate = 9600;
    ASSERT_EQ(m_transfer.OpenPort(conn, 1), 0);
    const std::string data(250, 'b');
    const int before = clock.Waits();
    EXPECT_EQ(m_transfer.WriteBlocks(conn, reinterpret_cast<const std::uint8_t*>(data.data()), data.size(), nullptr,
                                     nullptr, nullptr),
              0);
    EXPECT_LE(clock.Waits() - before, 3 * 6);
    EXPECT_EQ(panel.Receive(data.size()), data);
    m_transfer.ClosePort(conn);
}
