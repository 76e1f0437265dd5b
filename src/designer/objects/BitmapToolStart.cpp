#include "designer/objects/BitmapToolStart.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

namespace {
constexpr const char* kWindowsDefault = "mspaint.exe";
constexpr const char* kDesktopOpener = "xdg-open";
}  // namespace

std::string BitmapToolProgram(const std::string& setting)
{
    const bool windowsDefault = QString::fromStdString(setting).compare(kWindowsDefault, Qt::CaseInsensitive) == 0;
    if (setting.empty() || (windowsDefault && QStandardPaths::findExecutable(kWindowsDefault).isEmpty()))
        return kDesktopOpener;
    return setting;
}

int StartBitmapTool(const std::string& setting, const std::string& pictureName, const std::string& imageFolder)
{
    const QString program = QString::fromStdString(BitmapToolProgram(setting));
    const bool hasFolder = program.contains(QLatin1Char('/'));
    if (hasFolder ? !QFileInfo(program).isExecutable() : QStandardPaths::findExecutable(program).isEmpty())
        return 2;
    if (!QDir(QString::fromStdString(imageFolder)).exists())
        return 3;
    QProcess process;
    process.setProgram(program);
    process.setArguments({QString::fromStdString(pictureName)});
    process.setWorkingDirectory(QString::fromStdString(imageFolder));
    return process.startDetached() ? kBitmapToolStarted : 5;
}
