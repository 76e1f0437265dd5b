/*
 * Plays the device's end of a pseudo-terminal by reading and writing its master side. The master
 * is non-blocking, so the transfer methods try first and use poll for bounded waits instead of
 * hanging a test. ScriptedLine runs Receive and Send in turn on its own thread and joins it before
 * the recorded bytes are read; the peer it refers to must outlive it.
 */
#include "support/PtyPeer.h"

#include <algorithm>
#include <cstdlib>
#include <initializer_list>
#include <utility>

#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include "platform/SerialOutputCounter.h"

namespace test {

// A failure throws nothing: the early return leaves Slave() empty, and the destructor closes
// whatever was opened.
PtyPeer::PtyPeer()
{
    m_master = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (m_master < 0 || ::grantpt(m_master) != 0 || ::unlockpt(m_master) != 0)
        return;
    m_slave = ::ptsname(m_master);
    // A slave held open keeps the master usable while the code under test has it closed.
    m_slaveHold = ::open(m_slave.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
    // Raw mode keeps the terminal from echoing bytes, translating line ends or holding input back
    // until a newline, all of which would alter binary frames.
    termios raw{};
    if (m_slaveHold >= 0 && ::tcgetattr(m_slaveHold, &raw) == 0) {
        ::cfmakeraw(&raw);
        ::tcsetattr(m_slaveHold, TCSANOW, &raw);
    }
    ::fcntl(m_master, F_SETFL, ::fcntl(m_master, F_GETFL) | O_NONBLOCK);
}

PtyPeer::~PtyPeer()
{
    if (m_slaveHold >= 0)
        ::close(m_slaveHold);
    if (m_master >= 0)
        ::close(m_master);
}

// A full line is retried after waits of up to 20 ms, for at most 1000 rounds or about 20 seconds;
// after that the rest is dropped without notice. Each part is counted as soon as it is written, so
// the count covers only bytes the line took.
void PtyPeer::Send(const std::string& bytes) const
{
    std::size_t sent = 0;
    for (int tries = 0; sent < bytes.size() && tries < 1000; ++tries) {
        const ssize_t n = ::write(m_master, bytes.data() + sent, bytes.size() - sent);
        if (n > 0) {
            sent += static_cast<std::size_t>(n);
            platform::CountSerialOutput(m_slave, static_cast<std::size_t>(n));
            continue;
        }
        pollfd entry{m_master, POLLOUT, 0};
        ::poll(&entry, 1, 20);
    }
}

// The limit is on silence, not total time: each arrival restarts the count of tries, so it gives
// up about 10 seconds after the last byte. It never reads past count, which leaves later bytes for
// the next call.
std::string PtyPeer::Receive(std::size_t count) const
{
    std::string got;
    for (int tries = 0; got.size() < count && tries < 500; ++tries) {
        char buffer[4096];
        const ssize_t n = ::read(m_master, buffer, std::min(sizeof buffer, count - got.size()));
        if (n > 0) {
            got.append(buffer, static_cast<std::size_t>(n));
            tries = 0;
            continue;
        }
        pollfd entry{m_master, POLLIN, 0};
        ::poll(&entry, 1, 20);
    }
    return got;
}

// Ends after five empty reads in a row, about 100 ms of quiet; any arrival starts that count
// again.
std::string PtyPeer::ReceiveAll() const
{
    std::string got;
    for (int quiet = 0; quiet < 5;) {
        char buffer[4096];
        const ssize_t n = ::read(m_master, buffer, sizeof buffer);
        if (n > 0) {
            got.append(buffer, static_cast<std::size_t>(n));
            quiet = 0;
            continue;
        }
        pollfd entry{m_master, POLLIN, 0};
        ::poll(&entry, 1, 20);
        ++quiet;
    }
    return got;
}

bool PtyPeer::SlaveSettings(termios& state) const
{
    // Both ends share one set of line settings, and the master reads them whoever holds the slave.
    return m_master >= 0 && ::tcgetattr(m_master, &state) == 0;
}

// TCSANOW applies the settings at once, without waiting for pending output or discarding input.
bool PtyPeer::SetSlaveSettings(const termios& state) const
{
    return m_master >= 0 && ::tcsetattr(m_master, TCSANOW, &state) == 0;
}

// Makes a single read, capped at 4096 bytes. An empty result means that nothing came in time or
// the read failed; a negative waitMs waits without limit.
std::string PtyPeer::ReceiveSome(std::size_t most, int waitMs) const
{
    pollfd entry{m_master, POLLIN, 0};
    ::poll(&entry, 1, waitMs);
    std::string got(std::min<std::size_t>(most, 4096), '\0');
    const ssize_t n = ::read(m_master, got.data(), got.size());
    got.resize(n > 0 ? static_cast<std::size_t>(n) : 0);
    return got;
}

// The write may be partial, so a caller sends the remainder from the returned count on; 0 also
// covers a full line.
std::size_t PtyPeer::SendSome(const std::string& bytes) const
{
    const ssize_t n = ::write(m_master, bytes.data(), bytes.size());
    if (n > 0)
        platform::CountSerialOutput(m_slave, static_cast<std::size_t>(n));
    return n > 0 ? static_cast<std::size_t>(n) : 0;
}

std::string Bytes(std::initializer_list<int> values)
{
    std::string bytes;
    for (const int value : values)
        bytes.push_back(static_cast<char>(value));
    return bytes;
}

}  // namespace test

namespace test {

// The thread owns the steps. A step that gets too few bytes ends the script, with neither its
// reply nor any later step played.
ScriptedLine::ScriptedLine(const PtyPeer& peer, std::vector<LineStep> steps) : m_peer(peer)
{
    m_thread = std::thread([this, steps = std::move(steps)] {
        for (const LineStep& step : steps) {
            const std::string got = m_peer.Receive(step.expect);
            m_received += got;
            if (got.size() < step.expect)
                return;
            m_peer.Send(step.reply);
        }
    });
}

ScriptedLine::~ScriptedLine()
{
    if (m_thread.joinable())
        m_thread.join();
}

// Joining first makes m_received safe to read without a lock. Bytes drained after the script are
// returned but not stored, so a second call does not repeat them.
std::string ScriptedLine::Received()
{
    if (m_thread.joinable())
        m_thread.join();
    return m_received + m_peer.ReceiveAll();
}

}  // namespace test
