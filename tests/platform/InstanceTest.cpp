/*
 * Checks how running programs find and talk to each other over Unix domain sockets: InstanceServer
 * listens under a class name, and InstanceLookup finds the listeners of that class, asks for their
 * captions and asks them to close. The servers answer from the test thread's event loop, so a
 * client call that needs an answer goes through WhileServing. Serve is given fresh class names,
 * which keeps the sockets of other tests out of the results. Further tests cover socket names and
 * permissions, stale and stray files, and peers that hang or send garbage.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QThread>
#include <QUuid>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <memory>
#include <set>

#include "platform/InstanceLookup.h"
#include "platform/InstanceServer.h"

using platform::CloseAnswer;
using platform::InstanceLookup;
using platform::InstanceServer;
using platform::RunningInstance;
namespace fs = std::filesystem;

namespace {

// Given to lookups where somebody is expected not to answer, so that those tests end soon.
constexpr std::chrono::milliseconds ShortTimeout{300};

// The random part keeps tests that run at the same time, and sockets left by an earlier run, out
// of this class.
std::string FreshClassName()
{
    return "test-class-" + QUuid::createUuid().toString(QUuid::WithoutBraces).toStdString();
}

// The servers answer from this thread's event loop, so every client call runs on a
// second thread while the loop turns.
template <typename Call>
auto WhileServing(Call call)
{
    // Written on the second thread and read here only after wait(), so it needs no lock. The
    // call's result type must be default-constructible.
    decltype(call()) result{};
    QEventLoop loop;
    std::unique_ptr<QThread> thread(QThread::create([&] { result = call(); }));
    // Connected before start(), so even a call that returns at once cannot finish unnoticed. The
    // signal comes from the other thread and is queued for this one, so a quit that arrives early
    // still takes effect once exec() runs.
    QObject::connect(thread.get(), &QThread::finished, &loop, &QEventLoop::quit);
    thread->start();
    loop.exec();
    // The finished signal is emitted just before the thread really ends, and destroying a QThread
    // that is still running aborts the program.
    thread->wait();
    return result;
}

std::unique_ptr<InstanceServer> Serve(const std::string& className, const std::string& caption)
{
    auto server = std::make_unique<InstanceServer>();
    // The lambda holds its own copy of the caption, because the reference may be gone when a
    // client asks.
    server->SetCaptionProvider([caption] { return caption; });
    // A failed Listen is recorded, but the server is still returned, so the calling test goes on.
    EXPECT_TRUE(server->Listen(className)) << server->ErrorText();
    return server;
}

// Collected into a set so that comparisons do not depend on the order in which the programs were
// found.
std::set<fs::path> SocketsOf(const std::vector<RunningInstance>& running)
{
    std::set<fs::path> sockets;
    for (const RunningInstance& one : running)
        sockets.insert(one.socketPath);
    return sockets;
}

// A socket file whose listener is gone: bound, then closed without removing the file,
// as a program that was killed leaves it.
void LeaveStaleSocket(const fs::path& path)
{
    // A failing ASSERT leaves only this helper, not the test that called it, so the caller has to
    // check for itself that the socket file is there.
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(fd, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // The path array in sockaddr_un is small and fixed; the strict comparison leaves room for the
    // terminating zero that strcpy writes.
    ASSERT_LT(path.string().size(), sizeof(address.sun_path));
    std::strcpy(address.sun_path, path.c_str());
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
    ::close(fd);
}

// What a raw client gets back for the bytes it sends, until the server hangs up.
struct RawExchange {
    // True only if the connection was made and had ended by the time reading stopped; it stays
    // false when connecting failed or the wait for more bytes ran out.
    bool hungUp = false;
    QByteArray answer;
};

RawExchange SendRaw(const fs::path& socketPath, const QByteArray& bytes)
{
    QLocalSocket socket;
    socket.connectToServer(QString::fromStdString(socketPath.string()));
    if (!socket.waitForConnected(2000))
        return {};
    socket.write(bytes);
    socket.waitForBytesWritten(2000);
    RawExchange exchange;
    // waitForReadyRead returns false on a time-out as well as on a hang-up, so the socket's state
    // is looked at afterwards to tell the two apart.
    while (socket.state() == QLocalSocket::ConnectedState && socket.waitForReadyRead(5000))
        exchange.answer += socket.readAll();
    // Takes up bytes that arrived together with the hang-up, after which the loop no longer runs.
    exchange.answer += socket.readAll();
    exchange.hungUp = socket.state() != QLocalSocket::ConnectedState;
    return exchange;
}

}  // namespace

TEST(InstanceClassOfPath, IsTheAbsoluteCleanedPathCaseFolded)
{
    // The ".." is resolved by text alone, so none of these folders has to exist, and folding
    // covers letters beyond ASCII such as Ü. An empty path stays empty instead of becoming the
    // current folder.
    EXPECT_EQ(platform::InstanceClassOfPath("/Projects/Line 4/../Press.PRJ"),
              "/projects/press.prj");
    EXPECT_EQ(platform::InstanceClassOfPath("/ROOT/Über.prj"), "/root/über.prj");
    EXPECT_EQ(platform::InstanceClassOfPath("/a/b.prj"), platform::InstanceClassOfPath("/A/B.PRJ"));
    const fs::path relative = "Sub/Panel.prj";
    EXPECT_EQ(platform::InstanceClassOfPath(relative),
              platform::InstanceClassOfPath(fs::current_path() / relative));
    EXPECT_EQ(platform::InstanceClassOfPath(""), "");
}

TEST(InstanceNames, NeverCarryTheClassNameAndLiveInAnOwnerOnlyFolder)
{
    const std::string projectPath = "/home/op/Line/Press.prj";
    const fs::path socket = platform::instance::SocketPath(projectPath, 4242, 7);
    ASSERT_FALSE(socket.empty());
    EXPECT_EQ(socket.parent_path(), platform::instance::SocketFolder());
    const std::string name = socket.filename().string();
    EXPECT_EQ(name, platform::instance::SocketStem(projectPath) + "-4242-7");
    EXPECT_EQ(name.rfind("vt-", 0), 0u);
    EXPECT_EQ(name.find("Press"), std::string::npos);
    // 3 for "vt-", 32 for the rest of the stem and 7 for "-4242-7". The length therefore does not
    // grow with the project path, which matters because socket paths are limited in length.
    EXPECT_EQ(name.size(), 3u + 32u + 7u);
    // The stem distinguishes upper and lower case, so paths that should meet regardless of case
    // must first go through InstanceClassOfPath.
    EXPECT_NE(platform::instance::SocketStem("/a/b.prj"),
              platform::instance::SocketStem("/a/B.prj"));

    // The mask drops the set-id and sticky bits; what remains must be exactly read, write and
    // search for the owner.
    const auto permissions = fs::status(platform::instance::SocketFolder()).permissions();
    EXPECT_EQ(permissions & fs::perms::all, fs::perms::owner_all);
}

TEST(InstanceServer, PublishesAnOwnerOnlySocketAndRemovesItWhenStopped)
{
    auto server = Serve(FreshClassName(), "x");
    // Copied while the server is listening, because the file is looked for again after Stop.
    const fs::path socket = server->SocketPath();
    ASSERT_TRUE(fs::is_socket(socket));
    EXPECT_TRUE(server->IsListening());
    EXPECT_EQ(fs::status(socket).permissions() & (fs::perms::group_all | fs::perms::others_all),
              fs::perms::none);
    server->Stop();
    EXPECT_FALSE(server->IsListening());
    EXPECT_FALSE(fs::exists(socket));

    // Destroying a server without calling Stop must remove its socket file as well.
    auto destroyed = Serve(FreshClassName(), "y");
    const fs::path destroyedSocket = destroyed->SocketPath();
    destroyed.reset();
    EXPECT_FALSE(fs::exists(destroyedSocket));
}

TEST(InstanceServer, RefusesAnEmptyClassName)
{
    InstanceServer server;
    // This is the class name InstanceClassOfPath yields for an empty path.
    EXPECT_FALSE(server.Listen(""));
    EXPECT_FALSE(server.ErrorText().empty());
    EXPECT_FALSE(server.IsListening());
}

TEST(InstanceLookup, FindsExactlyTheProgramsOfTheClass)
{
    const std::string classA = FreshClassName();
    const std::string classB = FreshClassName();
    auto a1 = Serve(classA, "first");
    auto a2 = Serve(classA, "second");
    auto b = Serve(classB, "other");

    const auto foundA = WhileServing([&] { return InstanceLookup(classA).Find(); });
    EXPECT_EQ(SocketsOf(foundA), (std::set<fs::path>{a1->SocketPath(), a2->SocketPath()}));
    // The servers all live in this test process, so they share one process id and only the socket
    // path tells them apart.
    for (const RunningInstance& one : foundA)
        EXPECT_EQ(one.processId, QCoreApplication::applicationPid());
    const auto foundB = WhileServing([&] { return InstanceLookup(classB).Find(); });
    EXPECT_EQ(SocketsOf(foundB), std::set<fs::path>{b->SocketPath()});
    EXPECT_TRUE(WhileServing([] { return InstanceLookup(FreshClassName()).Find(); }).empty());
}

TEST(InstanceLookup, AsksEveryProgramOfTheClassForItsCaption)
{
    const std::string className = FreshClassName();
    auto plain = Serve(className, "Vantrel - Press.prj");
    // An answer is a single line, so the backslash, newline and carriage return in this caption
    // must be escaped on the way and restored by the client.
    auto awkward = Serve(className, "Line\\one\nLine two\r - Größe.prj");
    auto other = Serve(FreshClassName(), "not asked");

    const auto captions = WhileServing([&] { return InstanceLookup(className).AskCaptions(); });
    ASSERT_EQ(captions.size(), 2u);
    std::set<std::pair<fs::path, std::string>> got;
    for (const auto& one : captions)
        got.insert({one.instance.socketPath, one.caption});
    EXPECT_EQ(got, (std::set<std::pair<fs::path, std::string>>{
                       {plain->SocketPath(), "Vantrel - Press.prj"},
                       {awkward->SocketPath(), "Line\\one\nLine two\r - Größe.prj"}}));
}

TEST(InstanceLookup, ACaptionTooLongIsCutAtACharacter)
{
    const std::string className = FreshClassName();
    // Two-byte characters, so the byte limit falls inside one.
    std::string longCaption;
    while (longCaption.size() < 3000)
        longCaption += "\xC3\xA4";
    // With one byte in front, the two-byte characters start at odd offsets. A cut at 1024 bytes
    // would split one, so the caption ends at the boundary before it: 1 + 511 * 2 = 1023.
    longCaption = "x" + longCaption;
    auto server = Serve(className, longCaption);
    // A process id of 0 is enough here, because the socket path decides who is asked.
    const auto running = RunningInstance{server->SocketPath(), 0};
    const auto caption =
        WhileServing([&] { return InstanceLookup(className).AskCaption(running); });
    ASSERT_TRUE(caption);
    EXPECT_EQ(caption->size(), 1023u);
    EXPECT_EQ(*caption, longCaption.substr(0, 1023));
}

TEST(InstanceLookup, AsksOneProgramToClose)
{
    struct Case {
        const char* name;
        bool hasHandler;
        bool closes;
        CloseAnswer expected;
    };
    // A server without a close handler answers with a refusal, so the client need not wait for a
    // time-out.
    const Case cases[] = {
        {"closes", true, true, CloseAnswer::Closed},
        {"refuses", true, false, CloseAnswer::Refused},
        {"has no handler", false, false, CloseAnswer::Refused},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string className = FreshClassName();
        auto server = Serve(className, "");
        int calls = 0;
        if (c.hasHandler)
            server->SetCloseHandler([&] { ++calls; return c.closes; });
        const RunningInstance running{server->SocketPath(), 0};
        EXPECT_EQ(WhileServing([&] { return InstanceLookup(className).AskToClose(running); }),
                  c.expected);
        EXPECT_EQ(calls, c.hasHandler ? 1 : 0);
    }
}

TEST(InstanceLookup, AsksAllProgramsOfTheClassToClose)
{
    const std::string className = FreshClassName();
    // With no program of the class running, nothing stands in the way, and the result is Closed.
    EXPECT_EQ(WhileServing([&] { return InstanceLookup(className).AskAllToClose(); }),
              CloseAnswer::Closed);

    auto willing = Serve(className, "");
    auto stubborn = Serve(className, "");
    int willingCalls = 0;
    bool stubbornCloses = false;
    willing->SetCloseHandler([&] { ++willingCalls; return true; });
    stubborn->SetCloseHandler([&] { return stubbornCloses; });
    EXPECT_EQ(WhileServing([&] { return InstanceLookup(className).AskAllToClose(); }),
              CloseAnswer::Refused);
    // One refusal decides the combined result, yet the willing program has been asked too, and
    // just once.
    EXPECT_EQ(willingCalls, 1);

    stubbornCloses = true;
    EXPECT_EQ(WhileServing([&] { return InstanceLookup(className).AskAllToClose(); }),
              CloseAnswer::Closed);
}

TEST(InstanceLookup, ACloseHandlerThatDestroysTheServerEndsTheExchangeSafely)
{
    const std::string className = FreshClassName();
    auto server = Serve(className, "");
    // Filled in beforehand, since server is null once the handler has run and its path could no
    // longer be read.
    const RunningInstance running{server->SocketPath(), 0};
    // The server disappears in the middle of its own request, so no answer is sent: the client
    // gets NoAnswer even though the handler returns true.
    server->SetCloseHandler([&] { server.reset(); return true; });
    EXPECT_EQ(WhileServing([&] { return InstanceLookup(className).AskToClose(running); }),
              CloseAnswer::NoAnswer);
    EXPECT_FALSE(server);
    EXPECT_FALSE(fs::exists(running.socketPath));
}

TEST(InstanceLookup, RemovesTheSocketOfADeadProgramAndKeepsTheLiving)
{
    const std::string className = FreshClassName();
    auto living = Serve(className, "alive");
    // The process id is larger than any Linux hands out, so this name cannot clash with that of a
    // living program.
    const fs::path stale = platform::instance::SocketPath(className, 999999999, 1);
    LeaveStaleSocket(stale);
    ASSERT_TRUE(fs::is_socket(stale));

    // Find does the cleaning itself: it deletes the socket file nobody listens on while it
    // collects the living ones.
    const auto found = WhileServing([&] { return InstanceLookup(className).Find(); });
    EXPECT_EQ(SocketsOf(found), std::set<fs::path>{living->SocketPath()});
    EXPECT_FALSE(fs::exists(stale));
}

TEST(InstanceLookup, IgnoresFilesThatAreNotSocketsOfTheScheme)
{
    const std::string className = FreshClassName();
    const fs::path folder = platform::instance::SocketFolder();
    const std::string stem = platform::instance::SocketStem(className);
    // In turn: the last number is missing, a letter stands where the process id belongs, the name
    // has a leading dot and an ending, and a name fits the scheme but belongs to a plain file.
    const fs::path strays[] = {folder / (stem + "-12"), folder / (stem + "-x-1"),
                               folder / ("." + stem + "-12-1.new"), folder / (stem + "-1-1")};
    for (const fs::path& stray : strays)
        QFile(QString::fromStdString(stray.string())).open(QIODevice::WriteOnly);

    // A plain file refuses too, but only sockets are ever removed.
    EXPECT_TRUE(InstanceLookup(className, ShortTimeout).Find().empty());
    // Find leaves these files alone, so the test has to delete them or they would stay in the
    // shared folder.
    for (const fs::path& stray : strays) {
        EXPECT_TRUE(fs::exists(stray)) << stray;
        fs::remove(stray);
    }
}

TEST(InstanceLookup, AHungProgramCostsNoMoreThanTheTimeOut)
{
    const std::string className = FreshClassName();
    // Listens but never reads: the connection waits in its queue unanswered.
    const fs::path hungPath = platform::instance::SocketPath(className, 1, 1);
    // Listening fails if a file already exists at the path.
    fs::remove(hungPath);
    QLocalServer hung;
    ASSERT_TRUE(hung.listen(QString::fromStdString(hungPath.string())));
    auto healthy = Serve(className, "healthy");
    healthy->SetCloseHandler([] { return true; });

    const InstanceLookup lookup(className, ShortTimeout);
    const auto captions = WhileServing([&] { return lookup.AskCaptions(); });
    // A program that does not answer is left out of the list; it neither appears with an empty
    // caption nor spoils the answers of the others.
    ASSERT_EQ(captions.size(), 1u);
    EXPECT_EQ(captions[0].caption, "healthy");
    const RunningInstance hungOne{hungPath, 1};
    EXPECT_FALSE(WhileServing([&] { return lookup.AskCaption(hungOne); }));
    EXPECT_EQ(WhileServing([&] { return lookup.AskToClose(hungOne); }), CloseAnswer::NoAnswer);
    // The healthy program agrees to close, but one missing answer is enough to make the combined
    // result NoAnswer.
    EXPECT_EQ(WhileServing([&] { return lookup.AskAllToClose(); }), CloseAnswer::NoAnswer);
    hung.close();
}

TEST(InstanceServer, DropsAPeerThatSendsGarbageAndGoesOnServing)
{
    // Among these are bytes without any line end, an unknown word, an empty line, a request with
    // more words after it and a long run of one letter. Each must lead to a hang-up without an
    // answer.
    const QByteArray cases[] = {
        QByteArray(10000, 'x'),
        QByteArray("hello\n"),
        QByteArray("\n"),
        QByteArray("caption please\n"),
        QByteArray(200, 'c') + '\n',
        QByteArray("\0\xff\x01close\n", 9),
    };
    const std::string className = FreshClassName();
    auto server = Serve(className, "still here");
    int closeCalls = 0;
    server->SetCloseHandler([&] { ++closeCalls; return false; });
    for (const QByteArray& garbage : cases) {
        SCOPED_TRACE(garbage.left(20).toStdString());
        const RawExchange exchange =
            WhileServing([&] { return SendRaw(server->SocketPath(), garbage); });
        EXPECT_TRUE(exchange.hungUp);
        EXPECT_TRUE(exchange.answer.isEmpty());
    }
    EXPECT_EQ(closeCalls, 0);
    // The same server must still answer a proper request after all the dropped connections.
    const RunningInstance running{server->SocketPath(), 0};
    EXPECT_EQ(WhileServing([&] { return InstanceLookup(className).AskCaption(running); }),
              "still here");
}

TEST(InstanceServer, AnswersOneRequestLineAndIgnoresWhatFollows)
{
    auto server = Serve(FreshClassName(), "Panel");
    // The carriage return before the newline is accepted as part of the line end. The second line
    // arrives in the same write but gets no answer, and the reply starts with the word of the
    // request.
    const RawExchange exchange =
        WhileServing([&] { return SendRaw(server->SocketPath(), "caption\r\nclose\n"); });
    EXPECT_TRUE(exchange.hungUp);
    EXPECT_EQ(exchange.answer, "caption Panel\n");
}

TEST(InstanceLines, EscapeRoundTripsAndRejectsBrokenEscapes)
{
    // The last text holds a backslash followed by the letter n, which must not come back as a
    // newline.
    for (const std::string text : {"", "plain", "a\\b", "two\nlines\r", "\\n literally"}) {
        const std::string escaped = platform::instance::EscapeLine(text);
        EXPECT_EQ(escaped.find('\n'), std::string::npos);
        EXPECT_EQ(platform::instance::UnescapeLine(escaped), text);
    }
    // In turn: a backslash with nothing after it, a backslash before an unknown letter, and a
    // newline that was never escaped.
    for (const std::string broken : {"ends\\", "odd\\x", "raw\nline"})
        EXPECT_FALSE(platform::instance::UnescapeLine(broken)) << broken;
}
