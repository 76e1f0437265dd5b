#include "support/PacedLine.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>

#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <termios.h>
#include <unistd.h>

namespace test {
namespace {

using Clock = std::chrono::steady_clock;

constexpr std::size_t kFifoDepth = 16;
constexpr int kLookMs = 5;

int RateOf(speed_t speed)
{
    struct Entry {
        speed_t constant;
        int rate;
    };
    static constexpr Entry kRates[] = {{B300, 300},       {B600, 600},       {B1200, 1200},     {B2400, 2400},
                                       {B4800, 4800},     {B9600, 9600},     {B19200, 19200},   {B38400, 38400},
                                       {B57600, 57600},   {B115200, 115200}, {B230400, 230400}, {B460800, 460800}};
    for (const Entry& entry : kRates) {
        if (entry.constant == speed)
            return entry.rate;
    }
    return 0;
}

int DataBits(tcflag_t flags)
{
    switch (flags & CSIZE) {
    case CS5: return 5;
    case CS6: return 6;
    case CS7: return 7;
    default: return 8;
    }
}

void MakeRaw(int fd)
{
    termios raw{};
    if (fd >= 0 && ::tcgetattr(fd, &raw) == 0) {
        ::cfmakeraw(&raw);
        ::tcsetattr(fd, TCSANOW, &raw);
    }
}

// Hands one received character to the far side, waiting while its buffer is full.
bool Deliver(int to, unsigned char byte, const std::atomic<bool>& stop)
{
    while (!stop) {
        const ssize_t n = ::write(to, &byte, 1);
        if (n == 1)
            return true;
        if (n < 0 && errno != EAGAIN && errno != EINTR)
            return false;
        pollfd entry{to, POLLOUT, 0};
        ::poll(&entry, 1, kLookMs);
    }
    return false;
}

}  // namespace

void PacedLine::Counter::Written(std::size_t count)
{
    if (m_written.load() <= m_taken.load() + m_discarded.load())
        m_burstStart = Clock::now().time_since_epoch().count();
    m_written += count;
}

void PacedLine::Counter::Discard()
{
    std::lock_guard lock(m_mutex);
    ::tcflush(m_fd, TCIFLUSH);
    m_pending.clear();
    m_discarded = m_written - m_taken;
}

bool PacedLine::Counter::Fill()
{
    std::lock_guard lock(m_mutex);
    if (!m_pending.empty())
        return true;
    char buffer[4096];
    const ssize_t n = ::read(m_fd, buffer, sizeof buffer);
    if (n > 0)
        m_pending.assign(buffer, static_cast<std::size_t>(n));
    return !m_pending.empty();
}

std::string PacedLine::Counter::Take(std::size_t most)
{
    std::lock_guard lock(m_mutex);
    std::string taken = m_pending.substr(0, most);
    m_pending.erase(0, taken.size());
    m_taken += taken.size();
    return taken;
}

PacedLine::PacedLine(const std::string& deviceSlave, Fifo fifo) : m_depth(fifo == Fifo::Sixteen ? kFifoDepth : 1)
{
    m_master = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (m_master < 0 || ::grantpt(m_master) != 0 || ::unlockpt(m_master) != 0)
        return;
    m_slave = ::ptsname(m_master);
    // Held open so that the line outlives the program closing and opening its port.
    m_slaveHold = ::open(m_slave.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
    MakeRaw(m_slaveHold);
    m_device = ::open(deviceSlave.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    MakeRaw(m_device);
    if (m_slaveHold < 0 || m_device < 0)
        return;
    ::fcntl(m_master, F_SETFL, ::fcntl(m_master, F_GETFL) | O_NONBLOCK);
    platform::AttachSerialOutputCounter(m_slave, &m_counter);
    // The device's writes are counted too, so its answers start when it sends them.
    m_deviceSlave = deviceSlave;
    platform::AttachSerialOutputCounter(m_deviceSlave, &m_deviceQueue);
    m_ready = true;
    m_out = std::thread([this] { Transmit(m_counter, m_device, true); });
    m_in = std::thread([this] { Transmit(m_deviceQueue, m_master, false); });
}

PacedLine::~PacedLine()
{
    m_stop = true;
    if (m_out.joinable())
        m_out.join();
    if (m_in.joinable())
        m_in.join();
    if (m_ready) {
        platform::AttachSerialOutputCounter(m_slave, nullptr);
        platform::AttachSerialOutputCounter(m_deviceSlave, nullptr);
    }
    for (const int fd : {m_device, m_slaveHold, m_master}) {
        if (fd >= 0)
            ::close(fd);
    }
}

// The transmitter takes the first byte of a burst when it is written, as a UART that is
// idle does, however late this thread wakes to it; a write older than the line's last
// character (or one this thread saw before it was counted) starts now.
Clock::time_point PacedLine::FirstCharacterStart(const Counter& from, Clock::time_point lineFree)
{
    const Clock::time_point now = Clock::now();
    const Clock::time_point written{Clock::duration(from.BurstStart())};
    return written >= lineFree && written <= now ? written : now;
}

double PacedLine::CharacterMicroseconds() const
{
    termios state{};
    if (::tcgetattr(m_master, &state) != 0)
        return 0;
    const int rate = RateOf(::cfgetospeed(&state));
    if (rate == 0)
        return 0;
    const int bits = 1 + DataBits(state.c_cflag) + ((state.c_cflag & PARENB) ? 1 : 0) +
                     ((state.c_cflag & CSTOPB) ? 2 : 1);
    return 1e6 * bits / rate;
}

// One direction of the line: when the FIFO (or the holding register) is empty it takes
// what the sender has queued, up to its depth, and puts each character on the line at the
// end of its bit times; characters follow each other without a gap while there are more,
// and a late wake-up hands over every character whose time has passed.
void PacedLine::Transmit(Counter& from, int to, bool fromProgram)
{
    // A UART puts each character out at the end of its bit times: the waits for it end
    // when asked, not up to the system's default timer slack (50 us) later.
    ::prctl(PR_SET_TIMERSLACK, 1UL);
    Clock::time_point lineFree = Clock::now();
    bool idle = true;
    while (!m_stop) {
        if (fromProgram && m_hold) {
            // A held line starts again when it is let go, whenever its bytes were written.
            idle = true;
            lineFree = Clock::now();
            ::usleep(1000);
            continue;
        }
        if (!from.Fill()) {
            idle = true;
            pollfd entry{from.Fd(), POLLIN, 0};
            ::poll(&entry, 1, kLookMs);
            continue;
        }
        const double characterUs = CharacterMicroseconds();
        const auto character =
            std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double, std::micro>(characterUs));
        if (idle)
            lineFree = std::max(lineFree, FirstCharacterStart(from, lineFree));
        idle = false;
        const std::string fifo = from.Take(m_depth);
        std::size_t handed = 0;
        while (handed < fifo.size() && !m_stop) {
            std::this_thread::sleep_until(lineFree + character);
            std::size_t due = 0;
            const Clock::time_point now = Clock::now();
            while (handed + due < fifo.size() && lineFree + character <= now) {
                lineFree += character;
                ++due;
            }
            if (fromProgram) {
                m_lineMicroseconds = m_lineMicroseconds.load() + static_cast<double>(due) * characterUs;
                m_sentFromProgram += due;
            }
            for (std::size_t i = 0; i < due; ++i) {
                if (!Deliver(to, static_cast<unsigned char>(fifo[handed + i]), m_stop))
                    return;
            }
            handed += due;
        }
    }
}

}  // namespace test
