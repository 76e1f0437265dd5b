#pragma once

#include <string>
#include <vector>

// The file dialogs of the project commands. Each returns the chosen file's full path, or
// an empty text when the user cancelled. The start folder ends with "/" or is empty.
// The designer installs Qt dialogs; tests install scripted answers.
class ProjectFileDialogs {
public:
    virtual ~ProjectFileDialogs() = default;
    // The file of a new project: a name that need not exist (the caller asks before it
    // overwrites anything).
    virtual std::string ChooseNewProject(const std::string& startDir) = 0;
    // An existing project file.
    virtual std::string ChooseProjectToOpen(const std::string& startDir) = 0;
    // The new name and folder of the open project.
    virtual std::string ChooseProjectSaveAs(const std::string& startDir) = 0;
    // The mask files to open, several at once, each an existing file; none when cancelled.
    virtual std::vector<std::string> ChooseMasksToOpen(const std::string& startDir)
    {
        (void)startDir;
        return {};
    }
};
