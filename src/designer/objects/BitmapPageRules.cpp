/*
 * Lists a folder's bitmaps, finds a stored name among them and builds the texts that go with them:
 * the size line, the import filter and the message for a tool that did not start. FindPicture
 * returns a position in the very list it was given, so the position goes stale once the folder is
 * listed again with other files.
 */
#include "designer/objects/BitmapPageRules.h"

#include <algorithm>

#include <QDir>

#include "designer/app/InspectorStart.h"
#include "designer/base/TextResources.h"
#include "designer/objects/BitmapToolStart.h"

namespace BitmapPageRules {

namespace {

constexpr int kLastStartError = 32;

}  // namespace

std::vector<std::string> ListPictures(const std::string& folder)
{
    QDir dir(QString::fromStdString(folder));
    // Name filters in QDir ignore case unless QDir::CaseSensitive is set, so this one pattern also
    // takes a name ending in .BMP.
    const QStringList found = dir.entryList({QStringLiteral("*.bmp")}, QDir::Files | QDir::Readable,
                                            QDir::Name | QDir::IgnoreCase);
    std::vector<std::string> names;
    for (const QString& name : found)
        names.push_back(name.toStdString());
    return names;
}

int FindPicture(const std::vector<std::string>& pictures, const std::string& name)
{
    if (name.empty())
        return -1;
    const QString wanted = QString::fromStdString(name);
    const auto found = std::find_if(pictures.begin(), pictures.end(), [&wanted](const std::string& picture) {
        // Compared as QString rather than byte by byte, so that letters outside ASCII match in
        // either case too.
        return QString::fromStdString(picture).compare(wanted, Qt::CaseInsensitive) == 0;
    });
    return found == pictures.end() ? -1 : static_cast<int>(found - pictures.begin());
}

std::string SizeText(const std::string& name, int width, int height)
{
    if (name.empty())
        return {};
    return " " + FormatResString(33068, {width, height});
}

namespace {

std::string Patterns(std::initializer_list<const char*> extensions)
{
    std::string patterns;
    for (const char* extension : extensions) {
        const QString lower = QString::fromLatin1(extension);
        // The separator is left out before the first pattern only: bmp and pcx give
        // *.bmp;*.BMP;*.pcx;*.PCX.
        for (const QString& form : {lower, lower.toUpper()})
            patterns += (patterns.empty() ? "*." : ";*.") + form.toStdString();
    }
    return patterns;
}

}  // namespace

std::string ImportFilter()
{
    return LoadResString(711) + "|" + Patterns({"bmp", "pcx", "png", "jpg", "jpeg", "gif"}) + "|" +
           LoadResString(33075) + "|" + Patterns({"bmp"}) + "||";
}

std::string ToolErrorText(int code)
{
    // The bitmap tool starts like the inspector and fails for the same reasons; it is only
    // asked about a tool that did not start, so a code above the desktop's range is unknown.
    if (code == kBitmapToolNotSet)
        return LoadResString(47340);
    // A code of 32 is passed on as it is, while 33 and above become Failed. The not-set code is -1
    // and would slip through this test, so it is handled before.
    return StartErrorText(code > kLastStartError ? InspectorStartResult::Failed : code);
}

}  // namespace BitmapPageRules
