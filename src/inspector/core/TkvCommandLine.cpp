#include "inspector/core/TkvCommandLine.h"

#include <filesystem>
#include <system_error>

#include "platform/Files.h"

namespace {

bool IsUsageRequest(const std::string& parameter)
{
    return parameter == "--help" || parameter == "-h" || parameter == "-?";
}

// The designer may hold the path in another case than the disk's.
bool IsRegularFile(const std::string& path)
{
    const std::string found = platform::ResolvePath(path);
    std::error_code error;
    return !found.empty() && std::filesystem::is_regular_file(found, error);
}

}  // namespace

bool TkvCommandLine::AsksForUsage(const std::vector<std::string>& parameters)
{
    for (const std::string& parameter : parameters)
        if (IsUsageRequest(parameter))
            return true;
    return false;
}

TkvCommandLine TkvCommandLine::Parse(const std::vector<std::string>& parameters)
{
    TkvCommandLine line;
    if (AsksForUsage(parameters)) {
        line.kind = Kind::Usage;
        return line;
    }
    if (parameters.empty())
        return line;
    // The first parameter that cannot be the project file is the one the user is told of.
    const std::string& first = parameters[0];
    const bool project = !first.empty() && first[0] != '-' && IsRegularFile(first);
    if (!project || parameters.size() > 1) {
        line.kind = Kind::Refused;
        line.argument = project ? parameters[1] : first;
        return line;
    }
    line.argument = first;
    return line;
}
