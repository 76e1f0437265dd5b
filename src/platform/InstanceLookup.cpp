/*
 * Finds the running programs of a class through the socket files in a per-user folder, and asks
 * them for their caption or to close. The functions in the instance namespace settle the socket
 * names and the line escaping that both ends must agree on; the rest lists the matching sockets,
 * connects and exchanges one line each way. Each InstanceLookup request starts one deadline and
 * hands it through connecting and reading, so all programs share a single time limit. A socket
 * that refuses the connection is deleted on the way, so even a plain search can change the folder.
 */
#include "platform/InstanceLookup.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QtGlobal>

#include <algorithm>
#include <memory>
#include <system_error>
#include <tuple>
#include <utility>

#include "platform/QtPath.h"

namespace platform {
namespace instance {
namespace {

constexpr char FolderName[] = "vantrel-instances";
constexpr char StemPrefix[] = "vt-";
// Half of the 32 bytes of a SHA-256, written as 32 hex digits. Longer names eat into the roughly
// hundred bytes a Unix socket path may have.
constexpr int HashBytesInName = 16;

bool MakeOwnerOnlyFolder(const std::filesystem::path& folder)
{
    std::error_code error;
    std::filesystem::create_directory(folder, error);
    // The outcome of the creation is not looked at, since an existing folder is fine; what lies
    // there now decides. symlink_status does not follow links, so a symbolic link under this name
    // is rejected even when it leads to a folder.
    if (!std::filesystem::is_directory(std::filesystem::symlink_status(folder, error))) {
        qWarning("Cannot create the instance folder %s", folder.c_str());
        return false;
    }
    // Replaces the mode of a folder that already existed too, so wider permissions do not survive.
    std::filesystem::permissions(folder, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::replace, error);
    if (error) {
        qWarning("Cannot restrict the instance folder %s: %s", folder.c_str(),
                 error.message().c_str());
        return false;
    }
    return true;
}

}  // namespace

std::filesystem::path SocketFolder()
{
    // Looked up once: the runtime folder is fixed for a session, and Qt warns each time
    // it has to fall back to one of its own.
    static const QString runtime =
        QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (runtime.isEmpty()) {
        qWarning("No runtime folder for the instance sockets");
        return {};
    }
    const std::filesystem::path folder = FromQtPath(runtime) / FolderName;
    // Only the runtime location is remembered; the folder itself is made, checked and restricted
    // again on each call, so it comes back if it was deleted meanwhile.
    return MakeOwnerOnlyFolder(folder) ? folder : std::filesystem::path();
}

std::string SocketStem(const std::string& className)
{
    const QByteArray hash = QCryptographicHash::hash(QByteArray::fromStdString(className),
                                                     QCryptographicHash::Sha256);
    return StemPrefix + hash.left(HashBytesInName).toHex().toStdString();
}

std::filesystem::path SocketPath(const std::string& className, long long processId, int serial)
{
    const std::filesystem::path folder = SocketFolder();
    if (folder.empty())
        return {};
    return folder / (SocketStem(className) + "-" + std::to_string(processId) + "-" +
                     std::to_string(serial));
}

// The backslash has to be escaped as well: otherwise a caption holding a backslash followed by the
// letter n would come back with a line feed in it.
std::string EscapeLine(const std::string& text)
{
    std::string escaped;
    escaped.reserve(text.size());
    for (char c : text) {
        switch (c) {
        case '\\': escaped += "\\\\"; break;
        case '\n': escaped += "\\n"; break;
        case '\r': escaped += "\\r"; break;
        default: escaped += c; break;
        }
    }
    return escaped;
}

// Reverses EscapeLine, and gives nothing for a line EscapeLine cannot have made: one with a bare
// line break, a backslash at its end or an unknown escape.
std::optional<std::string> UnescapeLine(const std::string& line)
{
    std::string text;
    text.reserve(line.size());
    for (std::size_t i = 0; i < line.size(); ++i) {
        if (line[i] == '\n' || line[i] == '\r')
            return std::nullopt;
        if (line[i] != '\\') {
            text += line[i];
            continue;
        }
        if (++i == line.size())
            return std::nullopt;
        switch (line[i]) {
        case '\\': text += '\\'; break;
        case 'n': text += '\n'; break;
        case 'r': text += '\r'; break;
        default: return std::nullopt;
        }
    }
    return text;
}

}  // namespace instance

std::string InstanceClassOfPath(const std::filesystem::path& projectFile)
{
    if (projectFile.empty())
        return {};
    const QString path = ToQtPath(projectFile);
    // Works on the spelling of the path, so the file need not exist; a relative path is taken from
    // the current directory. "/work/a/../B.prj" becomes "/work/b.prj".
    return QDir::cleanPath(QFileInfo(path).absoluteFilePath()).toCaseFolded().toStdString();
}

namespace {

using instance::MaxAnswerBytes;

struct Connection {
    RunningInstance running;
    std::unique_ptr<QLocalSocket> socket;
};

// At most 18 digits, because each such number fits a long long and std::stoll can then not throw.
// Signs and spaces are refused.
bool IsNumber(const std::string& digits)
{
    return !digits.empty() && digits.size() <= 18 &&
           std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The process id of a socket named <stem>-<process id>-<serial>; anything else in the
// folder (another class, a socket still being set up) is not ours to answer for.
std::optional<long long> ProcessIdOfSocketName(const std::string& name, const std::string& stem)
{
    if (name.size() <= stem.size() + 1 || name.compare(0, stem.size(), stem) != 0 ||
        name[stem.size()] != '-')
        return std::nullopt;
    // For "<stem>-1234-2" this is "1234-2": the dash is at 4, the process id is 1234 and the
    // serial 2. A further dash would end up in the serial and fail IsNumber.
    const std::string numbers = name.substr(stem.size() + 1);
    const std::size_t dash = numbers.find('-');
    if (dash == std::string::npos || !IsNumber(numbers.substr(0, dash)) ||
        !IsNumber(numbers.substr(dash + 1)))
        return std::nullopt;
    return std::stoll(numbers.substr(0, dash));
}

std::vector<RunningInstance> ListSockets(const std::string& className)
{
    std::vector<RunningInstance> found;
    const std::filesystem::path folder = instance::SocketFolder();
    if (folder.empty())
        return found;
    const std::string stem = instance::SocketStem(className);
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        const auto processId = ProcessIdOfSocketName(entry.path().filename().string(), stem);
        if (processId)
            found.push_back({entry.path(), *processId});
    }
    if (error)
        qWarning("Cannot list the instance folder %s: %s", folder.c_str(), error.message().c_str());
    // A directory is read in no particular order, so sorting makes the results repeatable. Process
    // ids compare as numbers, but the serials of one process compare as text within the path: 10
    // comes before 2.
    std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) {
        return std::tie(a.processId, a.socketPath) < std::tie(b.processId, b.socketPath);
    });
    return found;
}

// Only a socket whose listener is gone refuses a connection; its file is all that is
// left of a program that died, and the finder clears it away.
void RemoveStaleSocket(const std::filesystem::path& socketPath)
{
    std::error_code error;
    if (!std::filesystem::is_socket(std::filesystem::symlink_status(socketPath, error)))
        return;
    // remove gives false without an error when the file is already gone, for instance because
    // another finder was quicker; that deserves no warning.
    if (!std::filesystem::remove(socketPath, error) && error)
        qWarning("Cannot remove the stale socket %s: %s", socketPath.c_str(),
                 error.message().c_str());
}

// Never negative, because Qt's waiting functions take -1 as no time limit at all. A deadline that
// has passed gives 0.
int RemainingMilliseconds(const QDeadlineTimer& deadline)
{
    return static_cast<int>(std::max<qint64>(0, deadline.remainingTime()));
}

// Gives a connected socket, or null when the program cannot be reached before the deadline.
std::unique_ptr<QLocalSocket> Connect(const RunningInstance& running,
                                      const QDeadlineTimer& deadline)
{
    auto socket = std::make_unique<QLocalSocket>();
    socket->connectToServer(ToQtPath(running.socketPath));
    if (socket->state() == QLocalSocket::ConnectedState ||
        socket->waitForConnected(RemainingMilliseconds(deadline)))
        return socket;
    // Other errors, a time-out among them, leave the file alone: a busy program may still be
    // listening behind it.
    if (socket->error() == QLocalSocket::ConnectionRefusedError)
        RemoveStaleSocket(running.socketPath);
    return nullptr;
}

// Connects one after the other against the same deadline and keeps the order of ListSockets.
// Programs that cannot be reached are left out.
std::vector<Connection> ConnectAll(const std::string& className, const QDeadlineTimer& deadline)
{
    std::vector<Connection> connections;
    for (const RunningInstance& running : ListSockets(className)) {
        auto socket = Connect(running, deadline);
        if (socket)
            connections.push_back({running, std::move(socket)});
    }
    return connections;
}

void SendRequest(QLocalSocket& socket, const char* request)
{
    socket.write(QByteArray(request) + '\n');
    // Pushes the request out now; the callers go on to block on answers without returning to an
    // event loop that would send it.
    socket.flush();
}

// One answer line without its line feed; nothing when the peer hangs up, sends too
// much or does not finish its line before the deadline.
std::optional<std::string> ReadAnswer(QLocalSocket& socket, const QDeadlineTimer& deadline)
{
    for (;;) {
        if (socket.canReadLine()) {
            QByteArray line = socket.readLine();
            // The size still includes the line feed, so the text itself may have at most
            // MaxAnswerBytes - 1 bytes.
            if (line.size() > MaxAnswerBytes || !line.endsWith('\n'))
                return std::nullopt;
            line.chop(1);
            return line.toStdString();
        }
        if (socket.bytesAvailable() > MaxAnswerBytes)
            return std::nullopt;
        // The server hangs up right after its answer, so a failed wait may still leave a complete
        // line in the buffer; hence the second look before giving up.
        if (!socket.waitForReadyRead(RemainingMilliseconds(deadline)) && !socket.canReadLine())
            return std::nullopt;
    }
}

// An answer of just the prefix is a valid empty caption. A missing answer, another prefix or a
// broken escape gives nothing.
std::optional<std::string> CaptionOfAnswer(const std::optional<std::string>& answer)
{
    const std::string prefix = instance::CaptionAnswer;
    if (!answer || answer->compare(0, prefix.size(), prefix) != 0)
        return std::nullopt;
    return instance::UnescapeLine(answer->substr(prefix.size()));
}

// Compares the whole line, so an unknown answer counts as NoAnswer, just like a missing one.
CloseAnswer CloseAnswerOf(const std::optional<std::string>& answer)
{
    if (answer == instance::ClosedAnswer)
        return CloseAnswer::Closed;
    if (answer == instance::RefusedAnswer)
        return CloseAnswer::Refused;
    return CloseAnswer::NoAnswer;
}

}  // namespace

InstanceLookup::InstanceLookup(std::string className, std::chrono::milliseconds timeout)
    : m_className(std::move(className)), m_timeout(timeout)
{
}

// A program counts as running when it accepts a connection. No request is sent; the connection is
// dropped at once.
std::vector<RunningInstance> InstanceLookup::Find() const
{
    const QDeadlineTimer deadline(m_timeout.count());
    std::vector<RunningInstance> running;
    for (Connection& connection : ConnectAll(m_className, deadline)) {
        connection.socket->abort();
        running.push_back(connection.running);
    }
    return running;
}

std::vector<InstanceCaption> InstanceLookup::AskCaptions() const
{
    // Every request goes out before the first answer is awaited, so the programs
    // answer side by side and one that hangs costs no more than the deadline.
    const QDeadlineTimer deadline(m_timeout.count());
    std::vector<Connection> connections = ConnectAll(m_className, deadline);
    for (Connection& connection : connections)
        SendRequest(*connection.socket, instance::CaptionRequest);
    std::vector<InstanceCaption> captions;
    for (Connection& connection : connections) {
        // Answers are read in connection order, not in order of arrival; an early one waits in its
        // socket until its turn.
        const auto caption = CaptionOfAnswer(ReadAnswer(*connection.socket, deadline));
        if (caption)
            captions.push_back({connection.running, *caption});
    }
    return captions;
}

// Gives nothing when the program is unreachable, late or answers wrongly; an empty string means
// that its caption is empty.
std::optional<std::string> InstanceLookup::AskCaption(const RunningInstance& running) const
{
    const QDeadlineTimer deadline(m_timeout.count());
    auto socket = Connect(running, deadline);
    if (!socket)
        return std::nullopt;
    SendRequest(*socket, instance::CaptionRequest);
    return CaptionOfAnswer(ReadAnswer(*socket, deadline));
}

// The server answers only after its close handler returns, and that may ask the user. NoAnswer
// therefore does not prove that the program stays open: it may still close after the deadline.
CloseAnswer InstanceLookup::AskToClose(const RunningInstance& running) const
{
    const QDeadlineTimer deadline(m_timeout.count());
    auto socket = Connect(running, deadline);
    if (!socket)
        return CloseAnswer::NoAnswer;
    SendRequest(*socket, instance::CloseRequest);
    return CloseAnswerOf(ReadAnswer(*socket, deadline));
}

CloseAnswer InstanceLookup::AskAllToClose() const
{
    const QDeadlineTimer deadline(m_timeout.count());
    std::vector<Connection> connections = ConnectAll(m_className, deadline);
    for (Connection& connection : connections)
        SendRequest(*connection.socket, instance::CloseRequest);
    // The answers are ranked Refused over NoAnswer over Closed, whatever their order: Closed,
    // NoAnswer, Refused gives Refused, and NoAnswer, Closed stays NoAnswer. Without connections
    // the starting value stands.
    CloseAnswer overall = CloseAnswer::Closed;
    for (Connection& connection : connections) {
        const CloseAnswer answer = CloseAnswerOf(ReadAnswer(*connection.socket, deadline));
        if (answer == CloseAnswer::Refused)
            overall = CloseAnswer::Refused;
        else if (answer == CloseAnswer::NoAnswer && overall == CloseAnswer::Closed)
            overall = CloseAnswer::NoAnswer;
    }
    return overall;
}

}  // namespace platform
