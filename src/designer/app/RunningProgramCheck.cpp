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
    const std::string lower = Lower(caption);
    if (lower.find(prefix) == std::string::npos || lower.size() < prefix.size())
        return false;
    std::string rest = lower.substr(prefix.size());
    // A modified project carries a "*" behind its name; it is still the same project.
    if (!rest.empty() && rest.back() == '*')
        rest.pop_back();
    return platform::NamesEqualIgnoringCase(rest, fileName);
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
