/*
 * Builds the inspector's program path, argument and working directory from the project's, asks
 * running instances to close, and starts a program detached. Outcomes travel as numbers:
 * CheckInspectorStart finds obstacles beforehand, StartDetachedProgram passes its code on or
 * reports the start itself, and StartErrorText turns the number into a message. Close requests are
 * sent without waiting for the instances to end.
 */
#include "designer/app/InspectorStart.h"

#include <QLocalSocket>
#include <QProcess>
#include <QStringList>
#include <QTimer>

#include <filesystem>
#include <utility>

#include "designer/base/TextResources.h"
#include "platform/Files.h"
#include "platform/InstanceLookup.h"
#include "platform/QtPath.h"

namespace {

// A socket that outlives the call: it goes when the inspector hangs up, or after this
// long when nobody answers.
constexpr int kCloseRequestLifetimeMs = 10000;

bool SendCloseRequest(const std::filesystem::path& socketPath)
{
    // Without a parent the socket is freed only by the three deleteLater routes below, which need
    // a running event loop. The socket is also the timer's context, so the timer cannot fire on a
    // deleted one.
    auto* socket = new QLocalSocket();
    QObject::connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
    QObject::connect(socket, &QLocalSocket::errorOccurred, socket, &QObject::deleteLater);
    QTimer::singleShot(kCloseRequestLifetimeMs, socket, &QObject::deleteLater);
    // The state is read directly afterwards without waiting, so a connection still pending counts
    // as not made.
    socket->connectToServer(platform::ToQtPath(socketPath));
    // A program that went between the lookup and now needs no request.
    if (socket->state() != QLocalSocket::ConnectedState) {
        socket->deleteLater();
        return false;
    }
    socket->write(QByteArray(platform::instance::CloseRequest) + '\n');
    // write only buffers; flush hands the data over now instead of at the next turn of the event
    // loop.
    socket->flush();
    return true;
}

// The texts of the start results, saying in the user's language what stood in the way.
const std::pair<int, unsigned> kStartErrors[] = {
    {2, TextId(41420)},  {3, TextId(41421)},  {5, TextId(41422)},  {8, TextId(41423)},
    {11, TextId(41424)}, {26, TextId(41425)}, {27, TextId(41426)}, {28, TextId(41427)},
    {29, TextId(41428)}, {30, TextId(41429)}, {31, TextId(41430)}, {32, TextId(41431)},
};
constexpr unsigned kUnknownStartError = TextId(41432);

}  // namespace

std::string InspectorProgram(const std::string& programDir)
{
    return platform::WithTrailingSlash(programDir) + "runtime/tkv";
}

std::string ProjectTitle(const std::string& projectFile)
{
    return platform::WithoutExtension(projectFile);
}

std::string InspectorArgument(const std::string& projectDir, const std::string& projectFile)
{
    // Joined without a separator, so projectDir must already end in a slash; the same holds for
    // InspectorWorkingDir.
    return projectDir + projectFile;
}

std::string InspectorWorkingDir(const std::string& projectDir, const std::string& projectFile)
{
    return projectDir + ProjectTitle(projectFile) + "/runtime/";
}

// Returns how many instances were sent the request, not how many have closed.
int PostCloseToInspectors(const std::string& projectPath)
{
    platform::InstanceLookup lookup(platform::InstanceClassOfPath(projectPath));
    int asked = 0;
    for (const platform::RunningInstance& running : lookup.Find())
        if (SendCloseRequest(running.socketPath))
            ++asked;
    return asked;
}

int CheckInspectorStart(const std::string& program, const std::string& workingDir)
{
    namespace fs = std::filesystem;
    // The overloads taking an error code do not throw; a failed query shows in the returned
    // status, which the tests below evaluate.
    std::error_code error;
    const fs::file_status programStatus = fs::status(program, error);
    if (!fs::exists(programStatus))
        return InspectorStartResult::FileNotFound;
    if (!fs::is_directory(fs::status(workingDir, error)))
        return InspectorStartResult::PathNotFound;
    // One execute bit of any kind is enough: mode 0744 passes, 0644 gives AccessDenied.
    const fs::perms anyExecute = fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec;
    if (!fs::is_regular_file(programStatus) || (programStatus.permissions() & anyExecute) == fs::perms::none)
        return InspectorStartResult::AccessDenied;
    return InspectorStartResult::Started;
}

int StartDetachedProgram(const std::string& program, const std::vector<std::string>& arguments,
                         const std::string& workingDir)
{
    const int check = CheckInspectorStart(program, workingDir);
    if (check != InspectorStartResult::Started)
        return check;
    QStringList qtArguments;
    // Each argument stays a separate list entry, so blanks in a project path need no quoting.
    for (const std::string& argument : arguments)
        qtArguments.push_back(QString::fromStdString(argument));
    const bool started = QProcess::startDetached(platform::ToQtPath(program), qtArguments,
                                                 platform::ToQtPath(workingDir));
    return started ? InspectorStartResult::Started : InspectorStartResult::Failed;
}

std::string StartErrorText(int result)
{
    // Numbers above 32 mean success and give an empty text. 32 itself is still looked up and finds
    // text 41431, while 4, absent from the table, falls through to the general text.
    if (result > 32)
        return {};
    // text numbers: passed in
    for (const auto& [value, textId] : kStartErrors)
        if (value == result)
            return LoadResString(textId);
    // text numbers: 41432
    return LoadResString(kUnknownStartError);
}
