#pragma once

#include <string>
#include <vector>

// The workshop's command line: "last" (any case, also "-last") reopens the last project
// when nothing else was opened; any other parameter is a project or compiled text file,
// split at its last "/" or "\" into folder and file name and made absolute. The program
// name is not among the parameters.
struct KrtCommandLine {
    bool reopenLast = false;
    // Each path parameter in order: its folder (ending with "/") and its file name.
    struct ProjectPath {
        std::string folder;
        std::string file;
    };
    std::vector<ProjectPath> projects;

    static KrtCommandLine Parse(const std::vector<std::string>& parameters);
    // A stored or given path split the same way; an empty file name when it has none.
    static ProjectPath Split(const std::string& path);
};
