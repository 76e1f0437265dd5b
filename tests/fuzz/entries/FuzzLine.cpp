/*
 * Turns an input into a script and plays it from a thread on the master side of a pseudo-terminal.
 * Play and Stop run on the caller's thread, while Run, Await and Send run on the peer's; the
 * atomic stop flag is how the first side ends the second. The line is emptied only after the peer
 * has been joined, so no late reply reaches the next input.
 */
#include "FuzzLine.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

namespace fuzz {

namespace {

// How long the peer sleeps between looks at the line and the stop flag.
constexpr int kPollMs = 1;

} // namespace

// For example, the bytes 02 03 00 41 42 43 05 give two steps: wait for 2 bytes and reply 41 42 43,
// then wait for 5 and reply nothing, as the input ends there.
std::vector<FuzzLineStep> ParseLineScript(std::span<const std::uint8_t> bytes)
{
    std::vector<FuzzLineStep> steps;
    std::size_t at = 0;
    while (at < bytes.size()) {
        FuzzLineStep step;
        step.expect = bytes[at++];
        std::size_t length = 0;
        if (at < bytes.size())
            length = bytes[at++];
        if (at < bytes.size())
            length |= static_cast<std::size_t>(bytes[at++]) << 8;
        // The position never passes the end, so the subtraction cannot wrap.
        length = std::min(length, bytes.size() - at);
        step.reply.assign(bytes.begin() + static_cast<std::ptrdiff_t>(at),
                          bytes.begin() + static_cast<std::ptrdiff_t>(at + length));
        at += length;
        steps.push_back(std::move(step));
    }
    return steps;
}

FuzzLine& FuzzLine::Instance()
{
    static FuzzLine line;
    return line;
}

FuzzLine::FuzzLine()
{
    m_master = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (m_master < 0 || ::grantpt(m_master) != 0 || ::unlockpt(m_master) != 0)
        throw std::runtime_error("no pseudo-terminal for the fuzz line");
    m_slave = ::ptsname(m_master);
    // A slave held open keeps the master usable while the code under test has it
    // closed, and lets the peer empty the PC's receive queue between inputs.
    m_slaveHold = ::open(m_slave.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
    // Raw mode stops the terminal from echoing, translating line ends or holding bytes back until
    // a newline, any of which would distort a binary exchange.
    termios raw{};
    if (m_slaveHold >= 0 && ::tcgetattr(m_slaveHold, &raw) == 0) {
        ::cfmakeraw(&raw);
        ::tcsetattr(m_slaveHold, TCSANOW, &raw);
    }
    ::fcntl(m_master, F_SETFL, ::fcntl(m_master, F_GETFL) | O_NONBLOCK);
}

FuzzLine::~FuzzLine()
{
    // The peer uses the master descriptor, so it must be joined before the descriptors are closed.
    Stop();
    if (m_slaveHold >= 0)
        ::close(m_slaveHold);
    if (m_master >= 0)
        ::close(m_master);
}

void FuzzLine::Play(std::vector<FuzzLineStep> steps)
{
    // Assigning to a thread that is still joinable would terminate the process, and the flag may
    // be cleared only once the old peer is gone.
    Stop();
    m_stop = false;
    m_peer = std::thread([this, steps = std::move(steps)]() mutable { Run(std::move(steps)); });
}

void FuzzLine::Stop()
{
    // The flag must be set before the join, because a peer that has played all its steps keeps
    // reading until it sees it.
    m_stop = true;
    if (m_peer.joinable())
        m_peer.join();
    Flush();
}

void FuzzLine::Flush()
{
    ::tcflush(m_master, TCIOFLUSH);
    if (m_slaveHold >= 0)
        ::tcflush(m_slaveHold, TCIOFLUSH);
    std::uint8_t buffer[4096];
    while (::read(m_master, buffer, sizeof buffer) > 0) {}
}

void FuzzLine::Run(std::vector<FuzzLineStep> steps)
{
    for (const FuzzLineStep& step : steps)
        if (!Await(step.expect) || !Send(step.reply))
            return;
    while (Await(sizeof(std::uint8_t[4096]))) {}
}

bool FuzzLine::Await(std::size_t count)
{
    std::size_t got = 0;
    while (got < count) {
        if (m_stop)
            return false;
        std::uint8_t buffer[4096];
        // Reading no more than is still missing leaves the rest for the next step: with steps of 2
        // and 3 bytes, a 5-byte request satisfies both in turn. The master is non-blocking, so an
        // empty line falls through to the short poll and the stop flag is looked at again.
        const ssize_t n = ::read(m_master, buffer, std::min(sizeof buffer, count - got));
        if (n > 0) {
            got += static_cast<std::size_t>(n);
            continue;
        }
        pollfd entry{m_master, POLLIN, 0};
        ::poll(&entry, 1, kPollMs);
    }
    return !m_stop;
}

bool FuzzLine::Send(const std::vector<std::uint8_t>& bytes)
{
    std::size_t sent = 0;
    while (sent < bytes.size()) {
        if (m_stop)
            return false;
        const ssize_t n = ::write(m_master, bytes.data() + sent, bytes.size() - sent);
        if (n > 0) {
            sent += static_cast<std::size_t>(n);
            continue;
        }
        // The PC's receive queue is full: what it sends meanwhile is taken so it is
        // never stuck on a full queue of its own.
        std::uint8_t buffer[4096];
        // Bytes dropped here do not count towards a later step's wait.
        while (::read(m_master, buffer, sizeof buffer) > 0) {}
        pollfd entry{m_master, POLLOUT, 0};
        ::poll(&entry, 1, kPollMs);
    }
    return true;
}

} // namespace fuzz
