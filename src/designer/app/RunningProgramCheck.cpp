#include "designer/app/RunningProgramCheck.h"

#include <algorithm>
#include <cctype>

#include "platform/Files.h"
#include "platform/InstanceLookup.h"

namespace {

std::string Lower(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

}  // namespace

bool CaptionNamesProject(const std::string& caption, const std::string& prefix, const std::string& fileName)
{
    if (fileName.empty())
        return false;
    std::string lower = Lower(caption);
    if (lower.find(prefix) == std::string::npos)
        return false;
    // A modified project carries a "*" behind its name; it is still the same project.
    if (!lower.empty() && lower.back() == '*')
        lower.pop_back();
    // The frame's title may have parts of its own ("Vantrel - Panel Design Tool"): the
    // project is what follows the last separator before the end.
    const std::string ending = " - " + Lower(fileName);
    return lower.size() >= ending.size() && lower.compare(lower.size() - ending.size(), ending.size(), ending) == 0;
}

bool IsProjectShownBy(const char* className, const std::string& prefix, const std::string& fileName)
{
    const platform::InstanceLookup lookup(className);
    for (const platform::InstanceCaption& running : lookup.AskCaptions()) {
        if (CaptionNamesProject(running.caption, prefix, fileName))
            return true;
    }
    return false;
}
