/*
 * Chooses the image editor to start, by looking programs up on the search path at each call, so an
 * editor installed later is found without a change of the setting.
 */
#include "designer/base/BitmapToolDefault.h"

#include <QStandardPaths>
#include <QString>

namespace {

constexpr const char* kFormerDefault = "mspaint.exe";
// In order of preference: full editors first, then the small paint programs.
constexpr const char* kImageEditors[] = {"gimp", "krita", "pinta", "kolourpaint", "mtpaint"};

}  // namespace

std::string DefaultBitmapTool()
{
    for (const char* editor : kImageEditors) {
        if (!QStandardPaths::findExecutable(QString::fromLatin1(editor)).isEmpty())
            return editor;
    }
    return std::string();
}

std::string ResolvedBitmapTool(const std::string& setting)
{
    const QString program = QString::fromStdString(setting);
    // The whole setting must equal the name, in any case; one with a folder or arguments is
    // returned unchanged.
    const bool formerDefault = program.compare(QLatin1String(kFormerDefault), Qt::CaseInsensitive) == 0;
    if (formerDefault && QStandardPaths::findExecutable(program).isEmpty())
        return DefaultBitmapTool();
    return setting;
}
