/*
 * Starts a private Xvfb server and runs command-line tools against it. The constructor learns the
 * display number from the server, and the name made from it is what RunTool and WaitForWindow need
 * to reach that server.
 */
#include "support/XServer.h"

#include <QDeadlineTimer>
#include <QProcessEnvironment>
#include <QThread>

namespace test {

XServer::XServer()
{
    // With -displayfd 1 the server picks a free display and writes its number as a line to
    // standard output once it is ready.
    m_process.start(QStringLiteral("Xvfb"), {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                                             QStringLiteral("0"), QStringLiteral("1280x1024x24"),
                                             QStringLiteral("-nolisten"), QStringLiteral("tcp")});
    if (!m_process.waitForStarted(10000))
        return;
    QDeadlineTimer deadline(15000);
    while (!deadline.hasExpired() && !m_process.canReadLine())
        m_process.waitForReadyRead(100);
    const QString number = QString::fromLatin1(m_process.readLine()).trimmed();
    if (!number.isEmpty())
        m_display = QStringLiteral(":") + number;
}

XServer::~XServer()
{
    m_process.terminate();
    if (!m_process.waitForFinished(5000))
        m_process.kill();
    // Waits again after a kill, so the process has ended before m_process is destroyed.
    m_process.waitForFinished(5000);
}

QString RunTool(const QString& program, const QStringList& args, const QString& display)
{
    QProcess tool;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), display);
    tool.setProcessEnvironment(environment);
    tool.start(program, args);
    tool.waitForFinished(10000);
    return QString::fromLocal8Bit(tool.readAllStandardOutput()).trimmed();
}

QString WaitForWindow(const QString& title, const QString& display, int milliseconds)
{
    QDeadlineTimer deadline(milliseconds);
    while (!deadline.hasExpired()) {
        const QString ids = RunTool(QStringLiteral("xdotool"),
                                    {QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--name"), title},
                                    display);
        // xdotool prints one id per line; no output means no match yet, and the search is repeated
        // until the deadline.
        if (!ids.isEmpty())
            return ids.section(QLatin1Char('\n'), 0, 0);
        QThread::msleep(100);
    }
    return {};
}

std::filesystem::path ArtifactFolder()
{
    return std::filesystem::path(VANTREL_PROGRAM_DIR).parent_path() / "test-artifacts";
}

}  // namespace test
