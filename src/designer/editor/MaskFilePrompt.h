#pragma once

#include <string>

// The file prompts of the mask documents. The window library installs dialogs; tests
// install scripted answers. Each returns a full path, or an empty text when cancelled.
class MaskFilePrompt {
public:
    virtual ~MaskFilePrompt() = default;
    // The file of a new mask, starting in the folder (ending with "/"); the name need not exist.
    virtual std::string ChooseNewMask(const std::string& startDir, const std::string& title) = 0;
    // The name to save a mask under, starting with the suggested path.
    virtual std::string ChooseSaveName(const std::string& suggestion, const std::string& title) = 0;
};

// nullptr takes the prompt out; without one the commands that need a name cannot run.
void InstallMaskFilePrompt(MaskFilePrompt* prompt);
MaskFilePrompt* GetMaskFilePrompt();
