#include "platform/InstanceServer.h"

#include <QCoreApplication>
#include <QLocalServer>
#include <QLocalSocket>
#include <QPointer>
#include <QTimer>

#include <atomic>
#include <system_error>

#include "platform/InstanceLookup.h"
#include "platform/QtPath.h"

namespace platform {
namespace {

using instance::MaxRequestBytes;

// Bounds what one peer can hold: a few connections, each for a short while.
constexpr int MaxConnections = 16;
constexpr int RequestTimeLimitMs = 2000;

// A name with our process id and a serial not yet used in this process belongs to no
// living program; whatever is found under it was left by a dead one.
void RemoveOwnLeftover(const std::filesystem::path& socketPath)
{
    std::error_code error;
    if (std::filesystem::is_socket(std::filesystem::symlink_status(socketPath, error)))
        std::filesystem::remove(socketPath, error);
}

void Drop(QLocalSocket* socket)
{
    socket->abort();
    socket->deleteLater();
}

void Reply(QLocalSocket* socket, const std::string& line)
{
    socket->write(QByteArray::fromStdString(line) + '\n');
    // Written at once, so the answer is out even if the program ends right after it.
    socket->flush();
    socket->disconnectFromServer();
}

std::string CutAtCharacter(std::string text, std::size_t limit)
{
    if (text.size() <= limit)
        return text;
    std::size_t end = limit;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
        --end;
    text.resize(end);
    return text;
}

}  // namespace

InstanceServer::InstanceServer() = default;

InstanceServer::~InstanceServer()
{
    Stop();
}

void InstanceServer::SetCaptionProvider(CaptionProvider provider)
{
    m_captionProvider = std::move(provider);
}

void InstanceServer::SetCloseHandler(CloseHandler handler)
{
    m_closeHandler = std::move(handler);
}

bool InstanceServer::Fail(const std::string& error)
{
    m_error = error;
    Stop();
    return false;
}

bool InstanceServer::Listen(const std::string& className)
{
    Stop();
    m_error.clear();
    if (className.empty())
        return Fail("An instance needs a class name");
    static std::atomic<int> serials{0};
    const std::filesystem::path socketPath =
        instance::SocketPath(className, QCoreApplication::applicationPid(), ++serials);
    if (socketPath.empty())
        return Fail("No folder for the instance sockets");

    // The socket is made under a name no lookup matches and renamed into place once it
    // listens, so a finder never meets it bound but refusing and takes it for stale.
    const std::filesystem::path pendingPath =
        socketPath.parent_path() / ("." + socketPath.filename().string() + ".new");
    RemoveOwnLeftover(pendingPath);
    RemoveOwnLeftover(socketPath);
    m_server = std::make_unique<QLocalServer>();
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    if (!m_server->listen(ToQtPath(pendingPath)))
        return Fail("Cannot listen on " + pendingPath.string() + ": " +
                    m_server->errorString().toStdString());
    std::error_code error;
    std::filesystem::rename(pendingPath, socketPath, error);
    if (error)
        return Fail("Cannot publish " + socketPath.string() + ": " + error.message());
    m_socketPath = socketPath;
    QObject::connect(m_server.get(), &QLocalServer::newConnection, m_server.get(),
                     [this] { AcceptConnections(); });
    return true;
}

void InstanceServer::Stop()
{
    if (!m_server)
        return;
    for (QLocalSocket* socket : m_server->findChildren<QLocalSocket*>())
        socket->flush();
    m_server->close();
    m_server.reset();
    m_connections = 0;
    if (!m_socketPath.empty())
        RemoveOwnLeftover(m_socketPath);
    m_socketPath.clear();
}

bool InstanceServer::IsListening() const
{
    return m_server && m_server->isListening();
}

void InstanceServer::AcceptConnections()
{
    while (m_server->hasPendingConnections()) {
        QLocalSocket* socket = m_server->nextPendingConnection();
        if (m_connections >= MaxConnections) {
            Drop(socket);
            continue;
        }
        ++m_connections;
        QObject::connect(socket, &QObject::destroyed, m_server.get(), [this] { --m_connections; });
        QObject::connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        QObject::connect(socket, &QLocalSocket::readyRead, socket,
                         [this, socket] { ReadRequest(socket); });
        auto* timeLimit = new QTimer(socket);
        timeLimit->setSingleShot(true);
        timeLimit->setObjectName(QStringLiteral("requestTimeLimit"));
        QObject::connect(timeLimit, &QTimer::timeout, socket, [socket] { Drop(socket); });
        timeLimit->start(RequestTimeLimitMs);
        if (socket->bytesAvailable() > 0)
            ReadRequest(socket);
    }
}

void InstanceServer::ReadRequest(QLocalSocket* socket)
{
    if (!socket->canReadLine()) {
        if (socket->bytesAvailable() >= MaxRequestBytes)
            Drop(socket);
        return;
    }
    QByteArray line = socket->readLine(MaxRequestBytes);
    if (!line.endsWith('\n')) {
        Drop(socket);
        return;
    }
    line.chop(1);
    if (line.endsWith('\r'))
        line.chop(1);

    // One request per connection: whatever follows it is ignored.
    QObject::disconnect(socket, &QLocalSocket::readyRead, nullptr, nullptr);
    if (auto* timeLimit = socket->findChild<QTimer*>(QStringLiteral("requestTimeLimit")))
        timeLimit->stop();
    if (line == instance::CaptionRequest) {
        Reply(socket, instance::CaptionAnswer + instance::EscapeLine(CurrentCaption()));
    } else if (line == instance::CloseRequest) {
        // Run outside the socket's signal: the handler may open a dialog and its loop.
        QTimer::singleShot(0, socket, [this, socket] { HandleClose(socket); });
    } else {
        Drop(socket);
    }
}

void InstanceServer::HandleClose(QLocalSocket* socket)
{
    if (m_closing || !m_closeHandler) {
        Reply(socket, instance::RefusedAnswer);
        return;
    }
    m_closing = true;
    const CloseHandler handler = m_closeHandler;
    const std::weak_ptr<bool> alive = m_alive;
    const QPointer<QLocalSocket> guarded(socket);
    const bool closed = handler();
    if (alive.expired())
        return;
    m_closing = false;
    if (guarded)
        Reply(guarded, closed ? instance::ClosedAnswer : instance::RefusedAnswer);
}

std::string InstanceServer::CurrentCaption() const
{
    if (!m_captionProvider)
        return {};
    return CutAtCharacter(m_captionProvider(), instance::MaxCaptionBytes);
}

}  // namespace platform
