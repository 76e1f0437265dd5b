#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

class QLocalServer;
class QLocalSocket;

namespace platform {

// Lets other programs of this user find this one by its class name (see
// InstanceLookup), read its caption and ask it to close. Needs the event loop of the
// thread it was made in.
class InstanceServer {
public:
    using CaptionProvider = std::function<std::string()>;
    // Closes the window (which may ask the user and refuse); true when it closed.
    using CloseHandler = std::function<bool()>;

    InstanceServer();
    ~InstanceServer();
    InstanceServer(const InstanceServer&) = delete;
    InstanceServer& operator=(const InstanceServer&) = delete;

    void SetCaptionProvider(CaptionProvider provider);
    // Without a handler every close request is refused.
    void SetCloseHandler(CloseHandler handler);

    // Starts listening under the class name; false with ErrorText() when it cannot.
    bool Listen(const std::string& className);
    void Stop();
    bool IsListening() const;
    const std::filesystem::path& SocketPath() const { return m_socketPath; }
    const std::string& ErrorText() const { return m_error; }

private:
    bool Fail(const std::string& error);
    void AcceptConnections();
    void ReadRequest(QLocalSocket* socket);
    void HandleClose(QLocalSocket* socket);
    std::string CurrentCaption() const;

    std::unique_ptr<QLocalServer> m_server;
    std::filesystem::path m_socketPath;
    CaptionProvider m_captionProvider;
    CloseHandler m_closeHandler;
    std::string m_error;
    int m_connections = 0;
    bool m_closing = false;
    // Lets a close request notice that the close handler destroyed this server.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

}  // namespace platform
