/*
 * Turns the program's arguments into start-up settings and opened projects. ParseCommandLine
 * strips flag marks and makes file paths absolute, then hands each parameter to ParseParam, which
 * sets a switch on the application or opens the project at once. Parameters therefore take effect
 * in the order given.
 */
#include "designer/app/VantrelCommandLineInfo.h"

#include <QFileInfo>
#include <QString>

#include "designer/app/VantrelApp.h"
#include "designer/base/FileFunctions.h"
#include "platform/Files.h"

namespace {

// The two words the command line knows, in any case.
bool IsFlagWord(const std::string& text)
{
    return platform::NamesEqualIgnoringCase(text, "nologo") || platform::NamesEqualIgnoringCase(text, "last");
}

}  // namespace

void CVantrelCommandLineInfo::ParseParam(CVantrelApp& app, const std::string& param, bool /*isFlag*/,
                                         bool /*isLast*/)
{
    if (platform::NamesEqualIgnoringCase(param, "nologo")) {
        app.m_bShowLogo = false;
    } else if (platform::NamesEqualIgnoringCase(param, "last")) {
        app.m_bReopenLast = true;
    } else {
        // The path is recorded before the open is tried and whatever its outcome, so the list
        // holds what was asked for.
        m_projectPaths.push_back(param);
        app.OpenProject(GetFileNamePart(param), GetDirectoryPart(param), true, true);
    }
}

void CVantrelCommandLineInfo::ParseCommandLine(CVantrelApp& app, const std::vector<std::string>& args)
{
    for (size_t i = 0; i < args.size(); ++i) {
        std::string param = args[i];
        bool isFlag = false;
        if (param.size() > 1 && param[0] == '-') {
            // All leading dashes go, so "--last" and "-last" both become "last".
            param.erase(0, param.find_first_not_of('-'));
            isFlag = true;
        } else if (param.size() > 1 && param[0] == '/' && IsFlagWord(param.substr(1))) {
            // "/" starts every absolute path here, so only the two words count as flags.
            param.erase(0, 1);
            isFlag = true;
        }
        // The words also count without a mark: a bare "last" is the switch, while "./last" is made
        // absolute and opened as a file.
        if (!isFlag && !IsFlagWord(param))
            param = QFileInfo(QString::fromStdString(param)).absoluteFilePath().toStdString();
        ParseParam(app, param, isFlag, i + 1 == args.size());
    }
}
