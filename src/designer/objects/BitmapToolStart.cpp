/*
 * Checks the program, then the folder, and then starts the tool detached. The first failure
 * decides the code, so a missing program hides a missing folder.
 */
#include "designer/objects/BitmapToolStart.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

#include "designer/base/BitmapToolDefault.h"

int StartBitmapTool(const std::string& setting, const std::string& pictureName, const std::string& imageFolder)
{
    const QString program = QString::fromStdString(ResolvedBitmapTool(setting));
    if (program.isEmpty())
        return kBitmapToolNotSet;
    const bool hasFolder = program.contains(QLatin1Char('/'));
    // A program with a slash is tested as a path; a bare name is searched for in the system's
    // executable paths.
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
