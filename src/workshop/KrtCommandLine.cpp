/*
 * Sorts the parameters into a request to reopen the last project and a list of project paths in
 * their given order. Parse tests each parameter for the keyword first and hands the others to
 * Split.
 */
#include "workshop/KrtCommandLine.h"

#include <algorithm>
#include <cstddef>

#include "platform/Files.h"

namespace {

// "-last" is compared without its dash; "/last" stays a path with folder "/" and file "last".
bool IsLast(const std::string& parameter)
{
    // A leading "-" is a flag's mark, as "/" is not: that begins a path.
    const bool dashed = !parameter.empty() && parameter.front() == '-';
    return platform::NamesEqualIgnoringCase(dashed ? std::string(parameter.begin() + 1, parameter.end()) : parameter,
                                            "last");
}

}  // namespace

KrtCommandLine::ProjectPath KrtCommandLine::Split(const std::string& path)
{
    const size_t slash = path.find_last_of("/\\");
    ProjectPath split;
    split.file = slash == std::string::npos ? path : path.substr(slash + 1);
    std::string folder(".");
    if (slash != std::string::npos) {
        // The separator stays in the folder, so "/x.prj" gives "/" and not an empty folder.
        folder.assign(path.begin(), path.begin() + static_cast<std::ptrdiff_t>(slash) + 1);
        std::replace(folder.begin(), folder.end(), '\\', '/');
    }
    split.folder = platform::WithTrailingSlash(platform::AbsolutePath(folder));
    return split;
}

KrtCommandLine KrtCommandLine::Parse(const std::vector<std::string>& parameters)
{
    KrtCommandLine line;
    for (const std::string& parameter : parameters) {
        if (IsLast(parameter)) {
            line.reopenLast = true;
            continue;
        }
        ProjectPath path = Split(parameter);
        // A parameter that ends in a separator, such as "work/", names no file and is dropped.
        if (!path.file.empty())
            line.projects.push_back(std::move(path));
    }
    return line;
}
