/*
 * Drives a serial line through a non-blocking descriptor, with time limits and cancelling on top.
 * Open claims the device, saves its termios state and applies default settings; each later change
 * of settings goes through ApplySettings. Read and Write share the loop in Move, while Drain
 * repeatedly asks OutputWaiting and sleeps for about as long as the queued bytes need. Where a
 * counter is attached to the device, it stands in for the driver's output queue. Deadlines are
 * taken from the clock given at construction, which must outlive the port.
 */
#include "platform/SerialPort.h"

#include <algorithm>
#include <cerrno>

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include "platform/SerialBaudRate.h"
#include "platform/SerialOutputCounter.h"

namespace platform {
namespace {

using std::chrono::milliseconds;

SerialResult OpenErrorResult(int error)
{
    switch (error) {
    case ENOENT:
    case ENXIO:
    case ENODEV:
        return SerialResult::NoSuchPort;
    case EBUSY:
    // This is what flock gives when another descriptor holds the lock; EBUSY comes from the open
    // itself when the line is marked exclusive.
    case EWOULDBLOCK:
        return SerialResult::PortBusy;
    case EACCES:
    case EPERM:
        return SerialResult::AccessDenied;
    // tcgetattr gives this for a file or device that is no terminal.
    case ENOTTY:
        return SerialResult::NotASerialPort;
    default:
        return SerialResult::OpenFailed;
    }
}

// The rate must be above zero also because CharacterTime divides by it.
bool ValidSettings(const SerialLineSettings& settings)
{
    return settings.baudRate > 0 && settings.dataBits >= 5 && settings.dataBits <= 8 &&
           (settings.stopBits == 1 || settings.stopBits == 2);
}

tcflag_t DataBitsFlag(int dataBits)
{
    switch (dataBits) {
    case 5: return CS5;
    case 6: return CS6;
    case 7: return CS7;
    default: return CS8;
    }
}

void SetFraming(termios& state, const SerialLineSettings& settings)
{
    cfmakeraw(&state);
    // cfmakeraw has just set eight data bits, so CSIZE has to be cleared before a smaller size is
    // put in; otherwise 7 would stay 8.
    state.c_cflag &= ~(CSIZE | PARENB | PARODD | CSTOPB | CRTSCTS);
    // CLOCAL makes the line ignore the carrier, and CREAD turns the receiver on.
    state.c_cflag |= DataBitsFlag(settings.dataBits) | CLOCAL | CREAD;
    if (settings.parity != SerialParity::None)
        state.c_cflag |= PARENB | (settings.parity == SerialParity::Odd ? PARODD : 0);
    if (settings.stopBits == 2)
        state.c_cflag |= CSTOPB;
    // INPCK is cleared so that input parity is not checked, even when parity is sent.
    state.c_iflag &= ~(IXON | IXOFF | IXANY | INPCK);
    if (settings.flow == SerialFlowControl::XonXoff)
        state.c_iflag |= IXON | IXOFF;
    if (settings.flow == SerialFlowControl::Hardware)
        state.c_cflag |= CRTSCTS;
    // With both at 0 a read returns at once with what is there, and gives 0 when nothing is. Move
    // relies on this and takes 0 as "not yet", not as the end of input.
    state.c_cc[VMIN] = 0;
    state.c_cc[VTIME] = 0;
}

// The errors a terminal without modem lines gives, such as a pseudo-terminal. Callers treat them
// as a property of the device and not as a failure.
bool NoModemLines(int error)
{
    return error == ENOTTY || error == EINVAL;
}

// Zero or negative once the deadline has passed.
milliseconds Remaining(MonotonicClock& clock, milliseconds deadline)
{
    return deadline - clock.Now();
}

}  // namespace

const char* SerialResultName(SerialResult result)
{
    switch (result) {
    case SerialResult::Ok: return "ok";
    case SerialResult::NoSuchPort: return "no such port";
    case SerialResult::PortBusy: return "port busy";
    case SerialResult::AccessDenied: return "access denied";
    case SerialResult::NotASerialPort: return "not a serial port";
    case SerialResult::OpenFailed: return "open failed";
    case SerialResult::NotOpen: return "not open";
    case SerialResult::BadSetting: return "bad setting";
    case SerialResult::SettingFailed: return "setting failed";
    case SerialResult::ReadFailed: return "read failed";
    case SerialResult::WriteFailed: return "write failed";
    case SerialResult::ModemStatusFailed: return "modem status failed";
    case SerialResult::TimedOut: return "timed out";
    case SerialResult::Cancelled: return "cancelled";
    }
    return "?";
}

SerialPort::SerialPort(MonotonicClock& clock) : m_clock(clock) {}

SerialPort::~SerialPort()
{
    Close();
}

SerialResult SerialPort::Fail(SerialResult result)
{
    // errno has to be still that of the failed call, so nothing that could change it may run in
    // between.
    m_lastError = errno;
    return result;
}

SerialResult SerialPort::Open(const std::string& device)
{
    Close();
    const int fd = ::open(device.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return Fail(OpenErrorResult(errno));
    termios state{};
    // The state is read first, which both proves that this is a terminal and yields the settings
    // to restore later. TIOCEXCL makes later opens fail, while the lock also catches a holder that
    // opened earlier and locked the device.
    if (tcgetattr(fd, &state) != 0 || ioctl(fd, TIOCEXCL) != 0 || flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // The result is taken before the close, which could overwrite errno.
        const SerialResult result = Fail(OpenErrorResult(errno));
        ::close(fd);
        return result;
    }
    // ApplySettings works on m_fd, so the members are filled before it is called, and Close undoes
    // them if it fails.
    m_fd = fd;
    m_device = device;
    m_outputCounter = SerialOutputCounterOf(device);
    m_openingState = std::make_unique<termios>(state);
    const SerialResult result = ApplySettings(SerialLineSettings());
    if (result != SerialResult::Ok)
        Close();
    return result;
}

// Does not put the opening settings back; a caller who wants them calls RestoreOpeningSettings
// first. Calling it on a closed port does nothing.
void SerialPort::Close()
{
    if (m_fd < 0)
        return;
    // The exclusive mark stays on the line while anyone else holds it open.
    ioctl(m_fd, TIOCNXCL);
    ::close(m_fd);
    m_fd = -1;
    m_device.clear();
    m_outputCounter = nullptr;
    m_openingState.reset();
}

SerialResult SerialPort::RestoreOpeningSettings(std::chrono::milliseconds timeout)
{
    if (!IsOpen())
        return SerialResult::NotOpen;
    // The change below takes effect at once, so bytes still queued would go out at the wrong rate.
    // What does not leave within the timeout is discarded.
    if (Drain(timeout) != SerialResult::Ok)
        PurgeOutput();
    if (tcsetattr(m_fd, TCSANOW, m_openingState.get()) != 0)
        return Fail(SerialResult::SettingFailed);
    return SerialResult::Ok;
}

SerialResult SerialPort::Configure(const SerialLineSettings& settings)
{
    if (!IsOpen())
        return SerialResult::NotOpen;
    if (!ValidSettings(settings))
        return SerialResult::BadSetting;
    // Lets queued bytes leave with the old rate and framing, as ApplySettings does not wait for
    // them. This wait has no time limit.
    tcdrain(m_fd);
    return ApplySettings(settings);
}

SerialResult SerialPort::SetBaudRate(int baudRate)
{
    // Works on a copy, so a refused rate leaves the current settings as they were.
    SerialLineSettings settings = m_settings;
    settings.baudRate = baudRate;
    return Configure(settings);
}

SerialResult SerialPort::ApplySettings(const SerialLineSettings& settings)
{
    termios state{};
    if (tcgetattr(m_fd, &state) != 0)
        return Fail(SerialResult::SettingFailed);
    SetFraming(state, settings);
    const speed_t speed = StandardBaudConstant(settings.baudRate);
    if (speed != 0 && (cfsetispeed(&state, speed) != 0 || cfsetospeed(&state, speed) != 0))
        return Fail(SerialResult::SettingFailed);
    if (tcsetattr(m_fd, TCSANOW, &state) != 0)
        return Fail(SerialResult::SettingFailed);
    // A rate such as 250000 has no constant, so the framing is set first with the old speed and
    // the rate follows. The other order would lose it, because tcsetattr would write the old speed
    // back.
    if (speed == 0 && !SetCustomBaudRate(m_fd, settings.baudRate))
        return Fail(SerialResult::SettingFailed);
    // Recorded only after every step has succeeded, since CharacterTime calculates from these
    // values.
    m_settings = settings;
    return SerialResult::Ok;
}

SerialResult SerialPort::SetModemLines(bool dtr, bool rts)
{
    if (!IsOpen())
        return SerialResult::NotOpen;
    int lines = 0;
    if (ioctl(m_fd, TIOCMGET, &lines) != 0)
        return NoModemLines(errno) ? SerialResult::Ok : Fail(SerialResult::ModemStatusFailed);
    // Only DTR and RTS change; the other bits go back as they were read.
    lines = dtr ? (lines | TIOCM_DTR) : (lines & ~TIOCM_DTR);
    lines = rts ? (lines | TIOCM_RTS) : (lines & ~TIOCM_RTS);
    if (ioctl(m_fd, TIOCMSET, &lines) != 0)
        return NoModemLines(errno) ? SerialResult::Ok : Fail(SerialResult::ModemStatusFailed);
    return SerialResult::Ok;
}

SerialResult SerialPort::ReadModemStatus(SerialModemStatus& status)
{
    status = SerialModemStatus();
    if (!IsOpen())
        return SerialResult::NotOpen;
    int lines = 0;
    if (ioctl(m_fd, TIOCMGET, &lines) != 0) {
        if (!NoModemLines(errno))
            return Fail(SerialResult::ModemStatusFailed);
        // Without modem lines the far end is reported as ready, so a program that waits for DSR or
        // CTS can go on.
        status.dsr = status.cts = true;
        return SerialResult::Ok;
    }
    status.hasModemLines = true;
    status.dsr = (lines & TIOCM_DSR) != 0;
    status.cts = (lines & TIOCM_CTS) != 0;
    status.dcd = (lines & TIOCM_CAR) != 0;
    status.ring = (lines & TIOCM_RNG) != 0;
    return SerialResult::Ok;
}

// Returns true after a timeout or a signal as well, so the caller has to try its step again; false
// means that the wait itself failed. The cap of 1000 ms lets Move ask about a cancel between
// waits.
bool SerialPort::WaitReady(short events, milliseconds remaining)
{
    pollfd entry{m_fd, events, 0};
    const auto slice = m_clock.WaitSlice(remaining);
    const int timeout = static_cast<int>(std::min<long long>(slice.count(), 1000));
    if (::poll(&entry, 1, timeout) < 0 && errno != EINTR)
        return false;
    // poll reports a bad descriptor here and not through its return value.
    return (entry.revents & POLLNVAL) == 0;
}

SerialResult SerialPort::Read(void* buffer, std::size_t count, std::size_t& got, milliseconds timeout,
                              const SerialCancelCheck& cancel)
{
    auto* bytes = static_cast<unsigned char*>(buffer);
    // On a timeout or cancel, got still tells how many bytes have arrived in the buffer.
    return Move(count, got, timeout, cancel, POLLIN, SerialResult::ReadFailed,
                [&](std::size_t done) { return ::read(m_fd, bytes + done, count - done); });
}

SerialResult SerialPort::Write(const void* bytes, std::size_t count, milliseconds timeout,
                               const SerialCancelCheck& cancel)
{
    const auto* data = static_cast<const unsigned char*>(bytes);
    std::size_t sent = 0;
    return Move(count, sent, timeout, cancel, POLLOUT, SerialResult::WriteFailed,
                [&](std::size_t done) {
                    const ssize_t n = ::write(m_fd, data + done, count - done);
                    // Counts only what the device accepted, which can be less than was offered.
                    if (n > 0 && m_outputCounter)
                        m_outputCounter->Written(static_cast<std::size_t>(n));
                    return n;
                });
}

// Moves bytes in steps until all count have gone, waiting in slices of the clock while
// the port is not ready, until the deadline or a cancel.
SerialResult SerialPort::Move(std::size_t count, std::size_t& done, milliseconds timeout,
                              const SerialCancelCheck& cancel, short events, SerialResult failure,
                              const std::function<long(std::size_t)>& step)
{
    done = 0;
    if (!IsOpen())
        return SerialResult::NotOpen;
    const milliseconds deadline = m_clock.Now() + timeout;
    while (done < count) {
        // The step comes before the deadline check, so a timeout of 0 still moves what is possible
        // right away. Example: a read of 10 bytes with 4 present gets 4, then 0, waits, and at the
        // deadline ends as TimedOut with done at 4.
        const ssize_t n = step(done);
        if (n > 0) {
            done += static_cast<std::size_t>(n);
            continue;
        }
        if (n < 0 && errno != EAGAIN && errno != EINTR)
            return Fail(failure);
        // Asked only when nothing moved, and before the deadline, so a cancel wins when both
        // apply.
        if (cancel && cancel())
            return SerialResult::Cancelled;
        const milliseconds remaining = Remaining(m_clock, deadline);
        if (remaining <= milliseconds(0))
            return SerialResult::TimedOut;
        if (!WaitReady(events, remaining))
            return Fail(failure);
    }
    return SerialResult::Ok;
}

SerialResult SerialPort::Drain(milliseconds timeout, const SerialCancelCheck& cancel)
{
    const milliseconds deadline = m_clock.Now() + timeout;
    for (;;) {
        std::size_t queued = 0;
        const SerialResult result = OutputWaiting(queued);
        // An empty queue is success even with a timeout of 0; a closed port ends here too, as
        // NotOpen.
        if (result != SerialResult::Ok || queued == 0)
            return result;
        if (cancel && cancel())
            return SerialResult::Cancelled;
        const milliseconds remaining = Remaining(m_clock, deadline);
        if (remaining <= milliseconds(0))
            return SerialResult::TimedOut;
        if (!WaitForOutput(queued, remaining, false))
            return Fail(SerialResult::WriteFailed);
    }
}

std::chrono::microseconds SerialPort::CharacterTime() const
{
    const long long bits =
        1 + m_settings.dataBits + (m_settings.parity != SerialParity::None ? 1 : 0) + m_settings.stopBits;
    // One start bit plus data, parity and stop bits, rounded up to a whole microsecond. Eight data
    // bits, no parity and one stop bit make 10 bits, which at 9600 baud take 1041.67 and so give
    // 1042.
    return std::chrono::microseconds((1000000 * bits + m_settings.baudRate - 1) / m_settings.baudRate);
}

bool SerialPort::WaitForOutput(std::size_t queued, milliseconds remaining, bool wakeOnInput)
{
    using std::chrono::microseconds;
    // Three bytes at 1042 microseconds need 3126. The bound is rounded up to 4 ms for the clock,
    // and the minimum below brings the wait back to 3126 if the clock grants the whole slice.
    // ppoll is used because poll counts in whole milliseconds.
    const microseconds needed = CharacterTime() * static_cast<long long>(std::max<std::size_t>(queued, 1));
    const milliseconds bound = std::min(remaining, std::chrono::ceil<milliseconds>(needed));
    const microseconds wait = std::min<microseconds>(m_clock.WaitSlice(bound), needed);
    const timespec time{static_cast<time_t>(wait.count() / 1000000), static_cast<long>(wait.count() % 1000000) * 1000};
    // With no events asked the poll is a wait of the time alone.
    pollfd entry{m_fd, static_cast<short>(wakeOnInput ? POLLIN : 0), 0};
    if (::ppoll(&entry, 1, &time, nullptr) < 0 && errno != EINTR)
        return false;
    return (entry.revents & POLLNVAL) == 0;
}

SerialResult SerialPort::InputWaiting(std::size_t& count) const
{
    count = 0;
    int queued = 0;
    if (!IsOpen())
        return SerialResult::NotOpen;
    if (ioctl(m_fd, FIONREAD, &queued) != 0)
        return SerialResult::ReadFailed;
    // A negative count would become a huge number in the unsigned type.
    count = static_cast<std::size_t>(std::max(queued, 0));
    return SerialResult::Ok;
}

SerialResult SerialPort::OutputWaiting(std::size_t& count) const
{
    count = 0;
    int queued = 0;
    if (!IsOpen())
        return SerialResult::NotOpen;
    // The counter takes the place of the driver's figure, so Drain waits for the simulated line as
    // well.
    if (m_outputCounter) {
        count = m_outputCounter->Unsent();
        return SerialResult::Ok;
    }
    if (ioctl(m_fd, TIOCOUTQ, &queued) != 0)
        return SerialResult::WriteFailed;
    count = static_cast<std::size_t>(std::max(queued, 0));
    return SerialResult::Ok;
}

void SerialPort::PurgeInput()
{
    if (IsOpen())
        tcflush(m_fd, TCIFLUSH);
}

void SerialPort::PurgeOutput()
{
    if (!IsOpen())
        return;
    tcflush(m_fd, TCOFLUSH);
    // Without this the counter would go on reporting the discarded bytes as unsent, and Drain
    // would wait for them.
    if (m_outputCounter)
        m_outputCounter->Discard();
}

}  // namespace platform
