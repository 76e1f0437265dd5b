/*
 * Plays an operator panel on a pseudo-terminal, with a folder as its file memory. Run() waits on
 * its own thread for a '$' and three more bytes, records the frame and hands it to HandleFrame(),
 * which answers with '!' and two code bytes and then carries out the rest of the exchange on the
 * same thread. File transfers, lists and the information block all end in a 16-bit sum sent low
 * byte first. The configured faults alter answers, data and timing along the way. m_mutex guards
 * the records a test reads, while m_writeMutex keeps separate writes from mixing on the line.
 */
#include "sim/PanelSimulator.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <functional>
#include <iterator>

#include <fcntl.h>
#include <fnmatch.h>
#include <poll.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

namespace sim {
namespace fs = std::filesystem;

namespace {

// The header holds the name from byte 0, the length at 14 and again at 18, and the file time from
// 22 to 27.
constexpr std::size_t kHeaderSize = 28;
// Room for 12 characters and a closing zero; a name that fills all 13 bytes has no zero, so
// readers limit the length themselves.
constexpr std::size_t kNameField = 13;
constexpr int kExchangeTimeoutMs = 10000;
// A frame whose bytes stop coming for this long is dropped, and the panel waits for the next.
constexpr int kFrameTimeoutMs = 300;

const std::set<std::string>& KnownCommands()
{
    // A command outside this set is answered with 0 2. CE is in it but has no branch in
    // HandleFrame(), so it gets the plain acceptance and nothing more.
    static const std::set<std::string> commands{"FW", "FO", "PC", "RC", "CP", "FC", "CE", "PW", "RW",
                                                "PI", "RO", "FR", "US", "UP", "UR", "UC", "UT", "RP"};
    return commands;
}

// After these commands the PC sends a file, which ReceiveFile() reads.
bool IsSendCommand(const std::string& command)
{
    return command == "FW" || command == "FO" || command == "RW" || command == "PW" || command == "RO";
}

// Low byte first: 0x1234 is stored as 34 12. The caller provides the room.
void PutWord(std::vector<std::uint8_t>& bytes, std::size_t offset, std::uint16_t value)
{
    bytes[offset] = static_cast<std::uint8_t>(value & 0xFF);
    bytes[offset + 1] = static_cast<std::uint8_t>(value >> 8);
}

void PutLong(std::vector<std::uint8_t>& bytes, std::size_t offset, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        bytes[offset + i] = static_cast<std::uint8_t>(value >> (8 * i));
}

std::uint32_t GetLong(const std::uint8_t* bytes)
{
    // The top byte is widened to unsigned before the shift, because a value from 0x80 up would not
    // fit a signed int there.
    return bytes[0] | (bytes[1] << 8) | (bytes[2] << 16) | (static_cast<std::uint32_t>(bytes[3]) << 24);
}

std::string Lower(std::string text)
{
    // tolower() is undefined for negative values, which a signed char gives for bytes above 0x7F.
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

std::string Extension(const std::string& name)
{
    // Only the last point counts: A.B.ZIP gives zip, and a name without a point gives an empty
    // extension.
    const auto point = name.rfind('.');
    return point == std::string::npos ? std::string() : Lower(name.substr(point + 1));
}

bool PlainName(const std::string& name)
{
    // A separator, a drive colon or a dot name could lead out of the panel's folder, so names from
    // the line have to pass here before they become paths.
    return !name.empty() && name != "." && name != ".." && name.find_first_of("/\\:") == std::string::npos;
}

// Returns a finished list, so callers can remove files while walking through it. The sorting makes
// the order independent of how the directory happens to be read.
std::vector<std::string> PanelFiles(const fs::path& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
        if (entry.is_regular_file())
            names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) { return Lower(a) < Lower(b); });
    return names;
}

bool ListedFor(const std::string& command, const std::string& name)
{
    const std::string extension = Extension(name);
    // The data lists carry the directory file too; the PC decides what to fetch.
    if (command == "UR")
        return extension == "act" || extension == "tab" || extension == "dir";
    if (command == "UP")
        return extension == "pwm" || extension == "dir";
    // The compiled project without the data and the runtime program.
    if (command == "UT")
        return extension != "pwm" && extension != "act" && extension != "tab" && extension != "exe";
    // US and UC get here for every file, so they list the whole folder.
    return true;
}

// The panel's file time as the header carries it, in local time.
void PutFileTime(std::vector<std::uint8_t>& header, const fs::path& file)
{
    struct stat status {};
    // The time fields then keep what the caller put there, which is zeros in SendFile().
    if (::stat(file.c_str(), &status) != 0)
        return;
    std::tm local{};
    localtime_r(&status.st_mtime, &local);
    header[22] = static_cast<std::uint8_t>(local.tm_mday);
    header[23] = static_cast<std::uint8_t>(local.tm_mon + 1);
    PutWord(header, 24, static_cast<std::uint16_t>(local.tm_year + 1900));
    // tm_mon counts from 0 and tm_year from 1900: March 2024 is held as 2 and 124 and goes out as
    // 3 and 2024.
    header[26] = static_cast<std::uint8_t>(local.tm_min);
    header[27] = static_cast<std::uint8_t>(local.tm_hour);
}

void SetFileTime(const fs::path& file, const std::uint8_t* header)
{
    std::tm local{};
    local.tm_mday = header[22];
    local.tm_mon = header[23] - 1;
    local.tm_year = (header[24] | (header[25] << 8)) - 1900;
    local.tm_min = header[26];
    local.tm_hour = header[27];
    // Leaves it to mktime() to find out whether summer time applied on that date. The header
    // carries no seconds, so they become 0.
    local.tm_isdst = -1;
    const std::time_t when = std::mktime(&local);
    // Without a usable time the file keeps the one it got when it was written.
    if (when == static_cast<std::time_t>(-1))
        return;
    const timespec times[2] = {{when, 0}, {when, 0}};
    ::utimensat(AT_FDCWD, file.c_str(), times, 0);
}

}  // namespace

// Adds the bytes modulo 65536. Passing an earlier result as the start continues the sum, so header
// and data can be summed separately: from FFFF the bytes FF 02 give 00FE and then 0100.
std::uint16_t PanelChecksum(const std::uint8_t* bytes, std::size_t count, std::uint16_t start)
{
    unsigned sum = start;
    for (std::size_t i = 0; i < count; ++i)
        sum = (sum + bytes[i]) & 0xFFFF;
    return static_cast<std::uint16_t>(sum);
}

PanelSimulator::PanelSimulator(fs::path folder, PanelFaults faults, PanelFigures figures,
                               platform::MonotonicClock& clock)
    : m_folder(std::move(folder)), m_faults(std::move(faults)), m_figures(figures), m_clock(clock)
{
    fs::create_directories(m_folder);
    const int master = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    // The slave can be opened only after granting and unlocking. If a step fails, the constructor
    // returns before it sets a slave path or starts the thread.
    if (master < 0 || ::grantpt(master) != 0 || ::unlockpt(master) != 0) {
        if (master >= 0)
            ::close(master);
        return;
    }
    m_slavePath = ::ptsname(master);
    // Holding the slave open keeps the master readable while the PC side is closed.
    m_slaveHold = ::open(m_slavePath.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
    // Raw mode keeps the terminal from echoing bytes or translating carriage returns, which would
    // corrupt binary data.
    termios raw{};
    if (m_slaveHold >= 0 && ::tcgetattr(m_slaveHold, &raw) == 0) {
        ::cfmakeraw(&raw);
        ::tcsetattr(m_slaveHold, TCSANOW, &raw);
    }
    ::fcntl(master, F_SETFL, ::fcntl(master, F_GETFL) | O_NONBLOCK);
    // The descriptor is non-blocking by now, which lets ReadExact() and WriteAll() return to their
    // m_stop checks. The thread starts last because it uses all that is set up above.
    m_master = master;
    m_thread = std::thread([this] { Run(); });
}

PanelSimulator::~PanelSimulator()
{
    // The thread has to end before the descriptors it reads and writes are closed.
    m_stop = true;
    if (m_thread.joinable())
        m_thread.join();
    if (m_slaveHold >= 0)
        ::close(m_slaveHold);
    if (m_master >= 0)
        ::close(m_master);
}

std::vector<ReceivedFrame> PanelSimulator::Frames() const
{
    std::lock_guard lock(m_mutex);
    return m_frames;
}

std::vector<ReceivedFile> PanelSimulator::StoredFiles() const
{
    std::lock_guard lock(m_mutex);
    return m_stored;
}

std::vector<std::uint8_t> PanelSimulator::ReceivedBytes() const
{
    std::lock_guard lock(m_mutex);
    return m_received;
}

std::size_t PanelSimulator::ReceivedCount() const
{
    std::lock_guard lock(m_mutex);
    return m_received.size();
}

std::size_t PanelSimulator::LostCount() const
{
    std::lock_guard lock(m_mutex);
    // Counts what DropIncoming() threw away while the panel was deaf; the remainder of a refused
    // file is not included.
    return m_lost;
}

bool PanelSimulator::Restarting() const
{
    if (m_downForGood)
        return true;
    // Loaded once so that both comparisons use the same value; a negative one means that no
    // restart has been requested.
    const std::int64_t upAt = m_upAt;
    return upAt >= 0 && m_clock.Now().count() < upAt;
}

void PanelSimulator::SendRaw(const std::vector<std::uint8_t>& bytes)
{
    WriteAll(bytes);
}

// The timeout limits the silence between bytes, not the whole read, as each arrival starts it
// again: 300 ms means 15 polls without data. On failure, the bytes already read are gone from the
// line though recorded in m_received. A count of 0 succeeds at once unless the panel is stopping,
// as an empty file needs.
bool PanelSimulator::ReadExact(std::uint8_t* buffer, std::size_t count, int timeoutMs)
{
    std::size_t got = 0;
    int waited = 0;
    while (got < count) {
        if (m_stop)
            return false;
        const ssize_t n = ::read(m_master, buffer + got, count - got);
        if (n > 0) {
            std::lock_guard lock(m_mutex);
            m_received.insert(m_received.end(), buffer + got, buffer + got + n);
            got += static_cast<std::size_t>(n);
            waited = 0;
            continue;
        }
        if (waited >= timeoutMs)
            return false;
        pollfd entry{m_master, POLLIN, 0};
        ::poll(&entry, 1, 20);
        waited += 20;
    }
    return true;
}

// A panel that gives up on a file answers while the PC is still writing it, and drops the
// rest of the file until the line falls quiet, so that no data byte is taken for a command.
void PanelSimulator::RefuseRestOfFile()
{
    std::uint8_t scrap[512];
    for (;;) {
        pollfd entry{m_master, POLLIN, 0};
        // Thirty milliseconds of silence count as the end of the file. What is read here enters
        // neither m_received nor the lost count.
        if (m_stop || ::poll(&entry, 1, 30) <= 0)
            return;
        if (::read(m_master, scrap, sizeof scrap) <= 0)
            return;
    }
}

bool PanelSimulator::WriteAll(const std::vector<std::uint8_t>& bytes)
{
    // Held for the whole block, so bytes from SendRaw() on another thread cannot land inside an
    // answer.
    std::lock_guard lock(m_writeMutex);
    std::size_t sent = 0;
    while (sent < bytes.size()) {
        if (m_stop)
            return false;
        const ssize_t n = ::write(m_master, bytes.data() + sent, bytes.size() - sent);
        if (n > 0) {
            sent += static_cast<std::size_t>(n);
            continue;
        }
        // A full terminal buffer or an interrupted call is no failure: the loop waits for room and
        // carries on from the bytes already sent.
        if (n < 0 && errno != EAGAIN && errno != EINTR)
            return false;
        pollfd entry{m_master, POLLOUT, 0};
        ::poll(&entry, 1, 20);
    }
    return true;
}

void PanelSimulator::Delay() const
{
    // Sleeps in real time, unlike restarting and clearing, which follow m_clock.
    if (m_faults.answerDelayMs > 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(m_faults.answerDelayMs));
}

// The codes used here are 0 0 for success, 0 1 for a wrong checksum, 0 2 for an unknown command, 0
// 3 for an unusable name, 0 5 for the simulated heap failure and 2 0 for a file not found.
void PanelSimulator::Answer(std::uint8_t group, std::uint8_t number)
{
    Delay();
    WriteAll({'!', group, number});
}

// The caller passes the checksum in, so that it can differ from the bytes when a fault asks for
// that. Block and checksum leave in one write.
bool PanelSimulator::SendBlock(std::vector<std::uint8_t> bytes, std::uint16_t checksum)
{
    bytes.push_back(static_cast<std::uint8_t>(checksum & 0xFF));
    bytes.push_back(static_cast<std::uint8_t>(checksum >> 8));
    Delay();
    return WriteAll(bytes);
}

// Discards at most one buffer per call, so callers repeat it while the panel is deaf. The
// condition is tested again after the wait; bytes that come once it has ended stay on the line for
// ReadExact().
void PanelSimulator::DropIncoming(const std::function<bool()>& deaf)
{
    pollfd entry{m_master, POLLIN, 0};
    // What arrives once the panel listens again is the PC's next request, not noise.
    if (::poll(&entry, 1, 5) <= 0 || !deaf())
        return;
    std::uint8_t scrap[512];
    const ssize_t n = ::read(m_master, scrap, sizeof scrap);
    if (n > 0) {
        std::lock_guard lock(m_mutex);
        m_lost += static_cast<std::size_t>(n);
    }
}

void PanelSimulator::Run()
{
    while (!m_stop) {
        if (Restarting()) {
            DropIncoming([this] { return Restarting(); });
            continue;
        }
        std::uint8_t byte = 0;
        // Skipping one byte at a time until a '$' finds the next frame after noise or a broken
        // exchange.
        if (!ReadExact(&byte, 1, 100) || byte != '$')
            continue;
        std::uint8_t rest[3];
        if (!ReadExact(rest, 3, kFrameTimeoutMs))
            continue;
        ReceivedFrame frame{rest[0], std::string{static_cast<char>(rest[1]), static_cast<char>(rest[2])}};
        std::size_t frameCount = 0;
        {
            std::lock_guard lock(m_mutex);
            m_frames.push_back(frame);
            frameCount = m_frames.size();
        }
        // Frames beyond the limit are recorded but get no answer: with 2 the third frame is the
        // first one ignored. A negative value turns the fault off.
        if (m_faults.silentAfterFrames >= 0 && frameCount > static_cast<std::size_t>(m_faults.silentAfterFrames))
            continue;
        HandleFrame(frame);
    }
}

void PanelSimulator::HandleFrame(const ReceivedFrame& frame)
{
    const std::string& command = frame.command;
    // An unknown or failing command is answered once and ends there, before any acceptance, so the
    // PC must not go on with the exchange.
    if (!KnownCommands().count(command) || m_faults.unknownCommands.count(command))
        return Answer(0, 2);
    if (const auto error = m_faults.errorAnswers.find(command); error != m_faults.errorAnswers.end())
        return Answer(error->second.first, error->second.second);
    // Reboot() sends its own answer, because the restart has to be noted before the PC hears of
    // it.
    if (command == "RP")
        return Reboot();
    Answer(0, 0);
    if (IsSendCommand(command))
        ReceiveFile(command);
    else if (command == "FR")
        SendFile();
    else if (command == "FC")
        DeleteFiles();
    else if (command == "US" || command == "UR" || command == "UP" || command == "UC" || command == "UT")
        SendList(command);
    else if (command == "PI")
        SendInformation();
    else if (command == "PC" || command == "RC" || command == "CP")
        ClearFiles(command);
}

void PanelSimulator::ReceiveFile(const std::string& command)
{
    std::uint8_t header[kHeaderSize];
    if (!ReadExact(header, kHeaderSize, kExchangeTimeoutMs))
        return;
    // The refusal comes after the header, while the data may still be on its way. Each one uses up
    // a failure, so a repeated attempt succeeds in the end.
    if (command == "RO" && m_faults.heapFailures > 0) {
        --m_faults.heapFailures;
        Answer(0, 5);
        return RefuseRestOfFile();
    }
    const std::uint32_t length = GetLong(header + 14);
    std::vector<std::uint8_t> data(length);
    std::uint8_t checksum[2];
    if (!ReadExact(data.data(), data.size(), kExchangeTimeoutMs) || !ReadExact(checksum, 2, kExchangeTimeoutMs))
        return;
    // Damaged before the sum is taken, so the check below fails and the PC gets 0 1, as after a
    // real transmission error.
    if (m_faults.damageReceivedFiles && !data.empty())
        data[data.size() / 2] ^= 0x20;
    const std::uint16_t sum = PanelChecksum(data.data(), data.size(), PanelChecksum(header, kHeaderSize));
    if (sum != (checksum[0] | (checksum[1] << 8)))
        return Answer(0, 1);
    const std::string name(reinterpret_cast<const char*>(header), strnlen(reinterpret_cast<const char*>(header), kNameField));
    if (!PlainName(name))
        return Answer(0, 3);
    const fs::path target = m_folder / name;
    // Names count as equal regardless of case, so an old file spelled differently is removed
    // instead of staying beside the new one.
    if (const fs::path existing = FindFile(name); !existing.empty())
        fs::remove(existing);
    std::ofstream out(target, std::ios::binary);
    out.write(reinterpret_cast<const char*>(data.data()), static_cast<std::streamsize>(data.size()));
    // Closed before the time is set, since data written out later would change the modification
    // time again.
    out.close();
    SetFileTime(target, header);
    {
        // Recorded before the answer, so a test that has seen the transfer succeed finds the file
        // in StoredFiles().
        std::lock_guard lock(m_mutex);
        m_stored.push_back({command, name});
    }
    Answer(0, 0);
}

// Reads '$' and a 16-bit value, low byte first. On failure the value is left alone, and the
// callers that wait for a go-ahead start it at 1, so only a received 0 lets them continue.
bool PanelSimulator::ReadPcAnswer(std::uint16_t* value)
{
    std::uint8_t answer[3];
    if (!ReadExact(answer, 3, kExchangeTimeoutMs) || answer[0] != '$')
        return false;
    *value = static_cast<std::uint16_t>(answer[1] | (answer[2] << 8));
    return true;
}

bool PanelSimulator::ReadNameField(std::string* name)
{
    std::uint8_t field[kNameField + 2];
    if (!ReadExact(field, sizeof field, kExchangeTimeoutMs))
        return false;
    // The sum covers the 13 name bytes. A mismatch is answered here, so callers simply return on
    // false.
    if (PanelChecksum(field, kNameField) != (field[kNameField] | (field[kNameField + 1] << 8))) {
        Answer(0, 1);
        return false;
    }
    name->assign(reinterpret_cast<const char*>(field), strnlen(reinterpret_cast<const char*>(field), kNameField));
    return true;
}

fs::path PanelSimulator::FindFile(const std::string& name) const
{
    for (const std::string& entry : PanelFiles(m_folder)) {
        // The path returned has the spelling on disk, not the one asked for; an empty path means
        // no match.
        if (Lower(entry) == Lower(name))
            return m_folder / entry;
    }
    return {};
}

void PanelSimulator::SendFile()
{
    std::uint16_t ready = 1;
    std::string name;
    if (!ReadPcAnswer(&ready) || ready != 0 || !ReadNameField(&name))
        return;
    // An unusable name is treated like a missing file, and both get 2 0.
    const fs::path file = PlainName(name) ? FindFile(name) : fs::path();
    if (file.empty())
        return Answer(2, 0);
    Answer(0, 0);
    std::ifstream in(file, std::ios::binary);
    std::vector<std::uint8_t> data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<std::uint8_t> header(kHeaderSize, 0);
    // Looked up by the exact spelling on disk; a match changes only the name in the header, not
    // the file that is sent.
    const auto renamed = m_faults.headerNames.find(file.filename().string());
    const std::string stored = (renamed != m_faults.headerNames.end() ? renamed->second : file.filename().string())
                                   .substr(0, kNameField - 1);
    std::copy(stored.begin(), stored.end(), header.begin());
    PutLong(header, 14, static_cast<std::uint32_t>(data.size()));
    PutLong(header, 18, static_cast<std::uint32_t>(data.size()));
    PutFileTime(header, file);
    const std::uint16_t sum = PanelChecksum(data.data(), data.size(), PanelChecksum(header.data(), header.size()));
    // Damaged after the sum was taken, so the PC receives a checksum that does not fit the data.
    // ReceiveFile() does this the other way round.
    if (m_faults.damageSentFiles && !data.empty())
        data[data.size() / 2] ^= 0x20;
    std::vector<std::uint8_t> line = header;
    line.insert(line.end(), data.begin(), data.end());
    if (!SendBlock(line, sum))
        return;
    // The PC's verdict changes nothing here but has to be taken off the line, or Run() would read
    // its '$' as the start of a command.
    std::uint16_t verdict = 0;
    ReadPcAnswer(&verdict);
}

void PanelSimulator::DeleteFiles()
{
    std::uint16_t ready = 1;
    std::string pattern;
    if (!ReadPcAnswer(&ready) || ready != 0 || !ReadNameField(&pattern))
        return;
    for (const std::string& entry : PanelFiles(m_folder)) {
        // Both sides are lowered, so *.ACT also removes data.act. A pattern that matches nothing
        // still ends in success.
        if (::fnmatch(Lower(pattern).c_str(), Lower(entry).c_str(), 0) == 0)
            fs::remove(m_folder / entry);
    }
    Answer(0, 0);
}

void PanelSimulator::SendList(const std::string& command)
{
    std::uint16_t ready = 1;
    if (!ReadPcAnswer(&ready) || ready != 0)
        return;
    std::vector<std::string> names;
    for (const std::string& entry : PanelFiles(m_folder)) {
        if (ListedFor(command, entry))
            names.push_back(entry);
    }
    // A source upload finds the project archive first.
    std::stable_partition(names.begin(), names.end(), [](const std::string& n) { return Extension(n) == "zip"; });
    // A count word followed by 13 bytes for each name: two names make 28 bytes. Shorter names are
    // padded by the zeros already in the block.
    std::vector<std::uint8_t> block(2 + kNameField * names.size(), 0);
    PutWord(block, 0, static_cast<std::uint16_t>(names.size()));
    for (std::size_t i = 0; i < names.size(); ++i)
        std::copy_n(names[i].begin(), std::min(names[i].size(), kNameField), block.begin() + 2 + kNameField * i);
    SendBlock(block, PanelChecksum(block.data(), block.size()));
}

void PanelSimulator::SendInformation()
{
    std::uint16_t ready = 1;
    if (!ReadPcAnswer(&ready) || ready != 0)
        return;
    const PanelFigures& f = m_figures;
    std::vector<std::uint8_t> full(58, 0);
    PutWord(full, 0, f.length);
    PutLong(full, 2, f.runtimeFormatVersion);
    PutLong(full, 6, f.projectFormatVersion);
    PutWord(full, 10, f.runtimeVersion);
    PutLong(full, 12, f.flashSize);
    PutLong(full, 16, f.freeRam);
    PutWord(full, 20, f.freeFatEntries);
    PutLong(full, 22, f.freeFatMemory);
    full[26] = f.panelType;
    full[27] = f.reserved;
    PutWord(full, 28, f.recipeFiles);
    PutWord(full, 30, f.mainboardFirmware);
    PutWord(full, 32, f.ramMegabytes);
    PutLong(full, 34, f.recipeMemory);
    PutLong(full, 38, f.passwordMemory);
    PutLong(full, 42, f.runtimeBlock);
    PutLong(full, 46, f.passwordBlock);
    PutLong(full, 50, f.projectMemory);
    PutWord(full, 54, f.width);
    PutWord(full, 56, f.height);
    // The configured length decides how much of the 58-byte record goes out: 34 stops before the
    // recipe memory, while 100 adds 42 zeros in the next step. At least the length word itself is
    // sent.
    std::vector<std::uint8_t> block(full.begin(), full.begin() + std::min<std::size_t>(std::max<std::size_t>(f.length, 2), 58));
    block.resize(std::max<std::size_t>(f.length, 2), 0);
    const std::uint16_t sum = PanelChecksum(block.data(), block.size());
    SendBlock(block, static_cast<std::uint16_t>(m_faults.damageInformationChecksum ? sum + 1 : sum));
}

void PanelSimulator::ClearFiles(const std::string& command)
{
    for (const std::string& entry : PanelFiles(m_folder)) {
        const std::string extension = Extension(entry);
        const bool recipe = extension == "act" || extension == "tab";
        const bool password = extension == "pwm";
        // PC spares recipes and passwords, which RC and CP remove separately.
        if ((command == "PC" && !recipe && !password) || (command == "RC" && recipe) || (command == "CP" && password))
            fs::remove(m_folder / entry);
    }
    if (command == "PC") {
        // Clearing takes its time on m_clock, and whatever the PC sends meanwhile is lost. The
        // same condition goes to DropIncoming(), so a request that comes after the end is kept.
        const std::int64_t doneAt = m_clock.Now().count() + m_faults.clearMs;
        const auto clearing = [this, doneAt] { return m_clock.Now().count() < doneAt; };
        while (!m_stop && clearing())
            DropIncoming(clearing);
    }
    // The second answer to the command: HandleFrame() has already sent the acceptance, and this
    // one reports that clearing is done.
    Answer(0, 0);
}

// The answer goes out first; from then on the panel is deaf until it is up again.
void PanelSimulator::Reboot()
{
    // Noted before the answer is written, so a test that calls Restarting() after receiving it
    // does not see the state from before the command.
    m_upAt = m_clock.Now().count() + m_faults.rebootMs;
    if (m_faults.staysDownAfterReboot)
        m_downForGood = true;
    Answer(0, 0);
}

}  // namespace sim
