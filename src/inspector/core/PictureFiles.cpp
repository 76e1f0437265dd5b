#include "inspector/core/PictureFiles.h"

#include "inspector/core/ProjectFolders.h"
#include "platform/Files.h"

std::string PictureFilePath(const std::string& baseName)
{
    if (baseName.empty() || baseName.find('/') != std::string::npos || baseName.find('\\') != std::string::npos)
        return {};
    for (const char* extension : {kPcxExtension, kBmpExtension}) {
        const std::string found = platform::ResolvePath(RuntimePath(kBmpFolder) + baseName + extension);
        if (!found.empty() && platform::IsRegularFileAt(found))
            return found;
    }
    return {};
}

std::string ProjectPictureFilePath(int number)
{
    return number < 0 ? std::string() : PictureFilePath(std::to_string(number));
}
