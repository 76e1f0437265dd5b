#include "designer/objects/BitmapPageRules.h"

#include <algorithm>

#include <QDir>

#include "designer/base/TextResources.h"

namespace BitmapPageRules {

std::vector<std::string> ListPictures(const std::string& folder)
{
    QDir dir(QString::fromStdString(folder));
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
    // The texts the desktop's program start gives for its result codes.
    switch (code) {
    case 2: return "Error: specified file was not found";
    case 3: return "Error: specified path not found";
    case 5: return "Error: access denied";
    case 8: return "Error: there was not enough memory to complete the operation";
    case 11: return "Error: bad format";
    case 26: return "Error: a sharing violation occured";
    case 27: return "Error: file association is incomplete or invalid";
    case 28: return "Error: DDE transaction could not be completed because the request timed out";
    case 29: return "Error: DDE transaction failed";
    case 30: return "Error: DDE transaction could not be completed because other DDE transactions were being processed";
    case 31: return "Error: there is no application associated with the given file name extension";
    case 32: return "Error: specified DLL was not found";
    default: return "Error: ???";
    }
}

}  // namespace BitmapPageRules
