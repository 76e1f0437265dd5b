/*
 * Runs channel transfers over a line protocol in which one command asks for a range of variables
 * and each write sets a single one. Start prepares the line, sends the command of a read and marks
 * the transfer as running; Poll then advances it by one value at most, while Complete loops until
 * it ends. m_offset, the data bytes done so far, is the progress these steps share, and Poll ends
 * a failed transfer by setting it to the request's count. A status of kStatusConnection makes the
 * next start repeat the handshake.
 */
#include "inspector/plc/DravDriver.h"

#include <algorithm>


namespace {

constexpr std::uint8_t kLf = 0x0A;
constexpr std::uint8_t kCr = 0x0D;
constexpr std::uint8_t kBel = 0x07;
constexpr std::uint8_t kCan = 0x18;
constexpr std::uint8_t kSub = 0x1A;
constexpr std::uint8_t kCardMark = 0x40;
constexpr int kCardWrittenTwice = 15;

constexpr int kReadTimeoutMs = 500;
// A terminal answer is cut here.
constexpr int kMostReplyBytes = 80;

}  // namespace

// A reply line read as scanf's "%u" reads it on 32 bits, byte by byte as the line comes,
// so a line of any length needs no buffer: blanks skipped, an optional sign, the digits as
// far as they go (what follows them does not matter), wrapping past 32 bits.
class CDravDriver::ValueScan {
public:
    void Take(char c)
    {
        const bool digit = c >= '0' && c <= '9';
        // Blanks are skipped only before the number; a blank after a sign or digit falls through
        // and ends the scan, so "12 34" gives 12.
        if (m_phase == Phase::Blanks && c == ' ')
            return;
        if (m_phase == Phase::Blanks && (c == '-' || c == '+')) {
            m_negative = c == '-';
            m_phase = Phase::Sign;
            return;
        }
        if (digit && m_phase != Phase::Done) {
            // Unsigned arithmetic makes the wrap past 32 bits well defined: 4294967296 becomes 0.
            m_number = m_number * 10U + static_cast<std::uint32_t>(c - '0');
            m_phase = Phase::Digits;
            return;
        }
        // Phase::Done hides whether digits came before it, so that is noted first. A sign without
        // digits, as in "-x", leaves HasNumber false.
        m_scanned = m_scanned || m_phase == Phase::Digits;
        m_phase = Phase::Done;
    }
    bool HasNumber() const { return m_scanned || m_phase == Phase::Digits; }
    // Negation wraps as well: "-1" gives 0xFFFFFFFF, which ReadNextValue stores as the bytes FF
    // and FF.
    std::uint32_t Value() const { return m_negative ? 0U - m_number : m_number; }

private:
    enum class Phase { Blanks, Sign, Digits, Done };
    Phase m_phase = Phase::Blanks;
    bool m_negative = false;
    bool m_scanned = false;
    std::uint32_t m_number = 0;
};

CDravDriver::CDravDriver(const std::string& programKey, const std::string& deviceName)
    : CPlcDriver(programKey, deviceName)
{
    SetRetryDelay(kDriverRetryDelay);
    // The first transfer begins with the handshake.
    SetNamedStatus(kStatusConnection, 1);
}

// Nothing goes on the line here; the handshake waits for Reconnect at the start of a transfer.
bool CDravDriver::Connect()
{
    return true;
}

void CDravDriver::InitPort()
{
    // Both directions are emptied, so no byte from before the opening can pass for an answer. The
    // port must already exist, as it is used here without a null test.
    Port()->Purge(2);
    Port()->SetReadTimeout(kReadTimeoutMs);
}

void CDravDriver::ReadSettings()
{
    SerialSettingsDefaults defaults;
    defaults.connection = "None";
    defaults.parameters = "9600,n,8,1";
    defaults.rxTimeout = 500;
    defaults.txTimeout = 1000;
    // A key that cannot be written leaves the port on its own defaults.
    CreateSettingsKey(defaults);
}

// Flags, protocol, station and the four single bytes have no use in this protocol; only the line
// settings reach the port.
int CDravDriver::OpenChannel(int channel, int, int, int, int baudCode, uint8_t, uint8_t, uint8_t, uint8_t,
                             int portNumber, int parityCode, int dataBitsCode, int stopBitsCode, int handshake)
{
    ResetChannel(channel);
    if (Open(portNumber, baudCode, parityCode, dataBitsCode, stopBitsCode, handshake))
        return kStatusReady;
    return SetNamedStatus(kStatusHardware, 0);
}

int CDravDriver::SendCommand(int, const std::string& command, std::string& reply)
{
    DiscardInput();
    if (!SendBytes(command + static_cast<char>(kCr)))
        return SetNamedStatus(kStatusHardware, 1);
    reply.clear();
    int received = 0;
    std::uint8_t byte = 0;
    // No end mark is looked for, as an answer may have several lines: the loop runs until a read
    // brings no byte or the limit is reached.
    while (received < kMostReplyBytes && ReadByte(byte)) {
        ++received;
        if (byte == kBel) {
            // BEL is the controller's refusal and replaces whatever text had come before it.
            reply = "NOK !";
            return SetNamedStatus(kStatusProtocol, 1);
        }
        reply += byte == kLf || byte == kCr ? ' ' : static_cast<char>(byte);
    }
    // An answer of a lone LF or CR has become one blank by now and means that the command was
    // accepted.
    if (received == 1 && reply[0] == ' ')
        reply = "OK !";
    SetReady();
    return GetStatusCode();
}

uint8_t CDravDriver::GetVersion()
{
    return 0x21;
}

void CDravDriver::WriteStatusText(int channel)
{
    const std::string text = GetStatusText();
    WriteChannelText(channel, text, text.size());
}

void CDravDriver::WriteDriverName(int channel)
{
    WriteChannelText(channel, "DRV", 3);
}

bool CDravDriver::StartWrite(int channel, int cardSelect)
{
    return Start(channel, cardSelect, true);
}

bool CDravDriver::StartRead(int channel, int cardSelect)
{
    return Start(channel, cardSelect, false);
}

bool CDravDriver::Start(int channel, int cardSelect, bool write)
{
    // The result is not used here; CanStart decides whether the transfer may begin.
    Reconnect();
    if (!CanStart(channel))
        return false;
    // A block without tags puts nothing on the line: a read of no variable is no command
    // the controller knows, and its refusal would be taken for the next block's answer.
    if (IsEmptyRequest(channel)) {
        // With a count of 0 the next Poll or Complete finishes the transfer as ready without
        // touching the line.
        m_offset = 0;
        StartTransfer(channel, write ? kRequestStartedWrite : kRequestStartedRead);
        return true;
    }
    if (cardSelect)
        SelectCard(GetRequestByte(channel, 4));
    // Only the transfer itself decides its result, whatever the handshake or card gave.
    SetReady();
    m_offset = 0;
    // Only a read sends its command here, as the controller then delivers all values by itself. A
    // write sends its values one by one in WriteNextValue.
    if (!write) {
        // The first variable's number is stored low byte first and the count is in bytes, two to a
        // variable. Bytes 44 and 1 with a count of 20 give first = 300 and last = 309, so the
        // command is "P300..309" or "M300..309".
        const int first = GetRequestByte(channel, 8) + 256 * GetRequestByte(channel, 9);
        const int last = first + RequestCount(channel) / 2 - 1;
        const std::string command = AreaLetter(channel) + std::to_string(first) + ".." + std::to_string(last);
        // A failed send leaves no values to wait for, so the offset jumps to the end and the next
        // Poll or Complete reports the status at once.
        if (SendLine(false, command) != kStatusReady)
            m_offset = static_cast<std::uint8_t>(RequestCount(channel));
    }
    StartTransfer(channel, write ? kRequestStartedWrite : kRequestStartedRead);
    return true;
}

// The handshake has two rounds, each answered by LF: a CR first, then CAN, a pause, SUB and CR.
// Any status other than kStatusConnection skips it, and a round without an answer leaves that
// status set, so the next start tries again.
int CDravDriver::Reconnect()
{
    if (GetStatusCode() != kStatusConnection)
        return GetStatusCode();
    DiscardInput();
    if (!SendBytes(std::string(1, static_cast<char>(kCr))))
        return SetNamedStatus(kStatusHardware, 1);
    if (ReadAnswer() != kStatusReady)
        return GetStatusCode();
    if (!SendBytes(std::string(1, static_cast<char>(kCan))))
        return SetNamedStatus(kStatusHardware, 1);
    WaitMs(1);
    if (!SendBytes(std::string(1, static_cast<char>(kSub))) || !SendBytes(std::string(1, static_cast<char>(kCr))))
        return SetNamedStatus(kStatusHardware, 1);
    if (ReadAnswer() != kStatusReady)
        return GetStatusCode();
    SetReady();
    return kStatusReady;
}

int CDravDriver::SendLine(bool replyExpected, const std::string& text)
{
    // Old input must go before sending, or a leftover byte would be read as the answer to this
    // line.
    DiscardInput();
    if (!SendBytes(static_cast<char>(kLf) + text + static_cast<char>(kCr)))
        return SetNamedStatus(kStatusHardware, 1);
    if (replyExpected && ReadAnswer() != kStatusReady)
        return GetStatusCode();
    SetReady();
    return kStatusReady;
}

// The card goes out as the mark and its number in upper-case hex: card 10 gives "@A" and card 15
// the doubled mark "@@".
int CDravDriver::SelectCard(int card)
{
    std::string bytes(1, static_cast<char>(kCardMark));
    if (card == kCardWrittenTwice) {
        bytes += static_cast<char>(kCardMark);
    } else {
        static const char digits[] = "0123456789ABCDEF";
        std::string hex;
        // The test for an empty string makes the loop run once for card 0, which gives "@0".
        for (int rest = card; rest > 0 || hex.empty(); rest /= 16)
            hex.insert(hex.begin(), digits[rest % 16]);
        bytes += hex;
    }
    bytes += static_cast<char>(kCr);
    DiscardInput();
    if (!SendBytes(bytes))
        return SetNamedStatus(kStatusHardware, 0);
    if (ReadAnswer() != kStatusReady)
        return GetStatusCode();
    SetReady();
    return kStatusReady;
}

int CDravDriver::WriteNextValue(int channel)
{
    const int first = GetRequestByte(channel, 8) + 256 * GetRequestByte(channel, 9);
    // Each variable takes two data bytes: with first = 100 and an offset of 6 this is variable
    // 103. Data bytes 0x2C and 0x01 then give the line "P103=300" in the P area.
    const int variable = first + m_offset / 2;
    const int value = GetRequestDataByte(channel, m_offset) + 256 * GetRequestDataByte(channel, m_offset + 1);
    SendLine(true, AreaLetter(channel) + std::to_string(variable) + "=" + std::to_string(value));
    // The offset moves on even after a refusal; the returned status is what makes Poll or Complete
    // stop.
    m_offset = static_cast<std::uint8_t>(m_offset + 2);
    return GetStatusCode();
}

int CDravDriver::ReadNextValue(int channel, bool waitForLine)
{
    // No waiting byte is not an error: the status stays as it was and the offset does not move, so
    // a later poll tries again.
    if (!waitForLine && (Port() == nullptr || !Port()->HasInput()))
        return GetStatusCode();
    ValueScan scan;
    int status = kStatusReady;
    if (!CollectLine(channel, waitForLine, scan, status))
        return status;
    // A line without a number leaves the two data bytes as they were but still uses up its
    // variable, which keeps later lines matched to their places.
    if (scan.HasNumber()) {
        // Only the low 16 bits fit, low byte first: 70000 (0x11170) is stored as 0x70 and 0x11,
        // which reads back as 4464.
        SetRequestDataByte(channel, m_offset, static_cast<std::uint8_t>(scan.Value() & 0xFF));
        SetRequestDataByte(channel, m_offset + 1, static_cast<std::uint8_t>((scan.Value() >> 8) & 0xFF));
    }
    m_offset = static_cast<std::uint8_t>(m_offset + 2);
    SetReady();
    return kStatusReady;
}

bool CDravDriver::CollectLine(int channel, bool waitForLine, ValueScan& scan, int& status)
{
    std::uint8_t byte = 0;
    for (bool first = true;; first = false) {
        if (!ReadByte(byte)) {
            // Waiting for a line that has not begun is what a poll does without input.
            if (waitForLine && first) {
                status = GetStatusCode();
                return false;
            }
            // The line broke off after it began, or after the port had reported input. Its rest is
            // dropped, and kStatusConnection calls for a new handshake.
            DiscardInput();
            status = SetNamedStatus(kStatusConnection, 1);
            return false;
        }
        if (byte == kBel) {
            status = SetNamedStatus(kStatusProtocol, 1);
            return false;
        }
        if (byte == kCr)
            return true;
        // Control bytes, such as an LF in front of the value, are left out, since the scan would
        // take one as the end of the number.
        if (byte >= 32)
            scan.Take(static_cast<char>(byte));
        // A controller that never ends its line is held only as long as the transfer may last.
        TickTimeout(channel);
        if (IsTimedOut(channel)) {
            DiscardInput();
            // The code is passed on unchanged; Poll and Complete test the time-out again and set
            // the error themselves.
            status = GetStatusCode();
            return false;
        }
    }
}

int CDravDriver::Step(int channel, bool waitForLine)
{
    return IsWriteRequest(channel) ? WriteNextValue(channel) : ReadNextValue(channel, waitForLine);
}

bool CDravDriver::Poll(int channel)
{
    if (GetTransferState(channel) != kTransferRunning) {
        SetTransferState(channel, 0);
        return true;
    }
    const int count = RequestCount(channel);
    if (count == 0) {
        FinishTransfer(channel, kStatusReady);
        return true;
    }
    // A failed step ends the transfer: with the offset at the count, the time-out branch is passed
    // over and FinishTransfer gets the step's own status.
    if (m_offset < count && Step(channel, false) != kStatusReady)
        m_offset = static_cast<std::uint8_t>(count);
    TickTimeout(channel);
    if (m_offset < count) {
        if (!IsTimedOut(channel))
            return true;
        // Lines still to come belong to this read, never to the next one.
        DiscardInput();
        // Some values arrived, so the connection works and the status is only a time-out. Without
        // a single value it becomes kStatusConnection, which makes Reconnect run the handshake
        // again.
        if (m_offset > 0)
            SetNamedStatus(kStatusTimeout, 1);
        else
            SetNamedStatus(kStatusConnection, 1);
    }
    FinishTransfer(channel, GetStatusCode());
    return true;
}

bool CDravDriver::Complete(int channel)
{
    if (GetTransferState(channel) != kTransferRunning) {
        SetTransferState(channel, 0);
        return true;
    }
    const int count = RequestCount(channel);
    if (count == 0) {
        FinishTransfer(channel, kStatusReady);
        return true;
    }
    // Reads wait on the line for their next value rather than asking it again and again.
    while (m_offset < count) {
        // A line that has not begun gives back the status set at the start, so the loop goes round
        // until a value comes or the time is up.
        if (Step(channel, true) != kStatusReady)
            break;
        TickTimeout(channel);
        // The time counts only while values are missing; a last value that came late still
        // completes the transfer.
        if (m_offset < count && IsTimedOut(channel)) {
            DiscardInput();
            SetNamedStatus(kStatusConnection, 1);
            break;
        }
        // The window keeps its events while the transfer waits for its lines.
        PumpMessages();
    }
    FinishTransfer(channel, GetStatusCode());
    return true;
}

bool CDravDriver::SendBytes(const std::string& bytes)
{
    return Port() != nullptr && Port()->WriteString(bytes);
}

bool CDravDriver::ReadByte(std::uint8_t& byte)
{
    return Port() != nullptr && Port()->ReadByte(byte);
}

int CDravDriver::ReadAnswer()
{
    std::uint8_t byte = 0;
    if (!ReadByte(byte)) {
        DiscardInput();
        return SetNamedStatus(kStatusConnection, 1);
    }
    if (byte != kLf)
        return SetNamedStatus(kStatusProtocol, 1);
    return kStatusReady;
}

// The count byte comes from the request, and the limit bounds how far the offset can run through
// its data.
int CDravDriver::RequestCount(int channel)
{
    return std::min<int>(GetRequestByte(channel, 1), kRequestMaxCount);
}

std::string CDravDriver::AreaLetter(int channel)
{
    return IsRequestArea(channel, 'M') ? "M" : "P";
}
