#pragma once

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "support/TempDir.h"

namespace test {

// Short contents as they are, longer ones by their size and a hash, so a failure stays readable.
inline std::string Shown(const std::string& bytes)
{
    if (bytes.size() <= 32)
        return bytes;
    return std::to_string(bytes.size()) + " bytes, hash " + std::to_string(std::hash<std::string>{}(bytes));
}

// Every entry below the folder, sorted: a file with its contents, a link with its target (never
// followed), a folder by its name; two states are equal when nothing below was written.
inline std::vector<std::string> TreeState(const std::filesystem::path& folder)
{
    namespace fs = std::filesystem;
    std::vector<std::string> state;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        const std::string name = entry.path().lexically_relative(folder).string();
        if (entry.is_symlink())
            state.push_back(name + " -> " + fs::read_symlink(entry.path()).string());
        else if (entry.is_regular_file())
            state.push_back(name + ": " + Shown(ReadFile(entry.path())));
        else
            state.push_back(name + "/");
    }
    std::sort(state.begin(), state.end());
    return state;
}

}  // namespace test
