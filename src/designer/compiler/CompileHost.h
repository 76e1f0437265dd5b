#pragma once

#include <memory>
#include <string>

#include "designer/model/CompiledTextFiles.h"
#include "platform/Progress.h"

class MaskDocuments;

// What a compile run needs of the window that started it: the save question and the
// saves, a progress window with Cancel, message boxes and beeps, the mask documents, the
// texts of the project and the switch of the edited language. The compile window is the
// host in the designer; tests script one.
class CompileHost {
public:
    virtual ~CompileHost() = default;

    virtual bool IsProjectModified() const = 0;
    // Saves the project with its masks; false when a save failed.
    virtual bool SaveProject() = 0;
    // Asks to save the modified masks; false when one could not be saved or the user refused.
    virtual bool SaveAllModified() = 0;
    // The button that closed the box (platform::MessageResult).
    virtual int ShowMessage(const std::string& text, unsigned style) = 0;
    // nullptr runs without a window, and then nothing is cancelled.
    virtual std::unique_ptr<platform::Progress> CreateProgress() = 0;
    virtual void Beep(bool exclamation) { (void)exclamation; }
    // The run has emptied the log; a window showing it empties its lists too.
    virtual void LogCleared() {}

    virtual MaskDocuments* GetMaskDocuments() = 0;
    // The edited language's text lists and the languages, for the compiled texts.
    virtual CompiledTextProject GetTextProject() = 0;
    virtual int GetEditLanguage() const = 0;
    // Makes the language the edited one and reloads its texts (previous: the one before).
    virtual void SwitchEditLanguage(int language, int previous) { (void)language, (void)previous; }
};
