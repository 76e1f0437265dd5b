#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The files of a compiled tree sorted into the sets a workshop download sends: the
// compiled project, the password data, the recipe data and the runtime. Paths are
// relative to the tree's folder (the parent of appl/), "/" separated, as listed on disk.
struct DownloadFileSets {
    enum Set { Compiled = 0, Passwords = 1, Recipes = 2, Runtime = 3, SetCount = 4 };

    std::vector<std::string> files[SetCount];
    // A set is usable when it has files and the directory file lists every one of them.
    bool usable[SetCount] = {false, false, false, false};
    bool noRecipeFiles = false;
    // The bytes of each usable set (0 for the others).
    std::int64_t bytes[SetCount] = {0, 0, 0, 0};

    // From the directory file: the panel the tree was compiled for and its runtime name.
    std::string treeFolder;
    // The directory file's title (its name without ".dir").
    std::string title;
    std::string runtimeName;
    int expectedPanelType = 0;
    int expectedWidth = 0;
    int expectedHeight = 0;

    // Reads the directory file {applFolder}{title}.dir (all entries) and sorts the files
    // below the tree's folder into the sets. False after the directory file's message.
    bool Prepare(const std::string& applFolder, const std::string& title);

    // The sorting alone: the tree's files against the directory file's entries, both
    // relative paths (compared without regard to case or kind of slash).
    void Classify(const std::vector<std::string>& treeFiles, const std::vector<std::string>& entries);
};
