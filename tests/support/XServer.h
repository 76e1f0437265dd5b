#pragma once

#include <filesystem>

#include <QProcess>
#include <QString>
#include <QStringList>

namespace test {

// A private X server for one test, so a program runs in a real window that xdotool can
// find, click and type into.
class XServer {
public:
    XServer();
    ~XServer();
    XServer(const XServer&) = delete;
    XServer& operator=(const XServer&) = delete;

    // ":n", or empty when the server did not start.
    const QString& Display() const { return m_display; }

private:
    QProcess m_process;
    QString m_display;
};

// Runs a tool on the display and gives what it printed.
QString RunTool(const QString& program, const QStringList& args, const QString& display);

// The first visible window whose title holds the text, or an empty id when none shows in
// time.
QString WaitForWindow(const QString& title, const QString& display, int milliseconds);

// Where the test run keeps what it leaves for people to look at (beside the programs).
std::filesystem::path ArtifactFolder();

}  // namespace test
