#pragma once

#include <memory>
#include <string>

#include "platform/Progress.h"

// What the application object needs of its main window. The designer installs its main
// frame; tests install a recording frame, so the project commands run without a display.
class AppFrame {
public:
    virtual ~AppFrame() = default;

    // The window title, exactly as shown: the workshop compares it.
    virtual std::string GetTitle() const = 0;
    virtual void SetTitle(const std::string& title) = 0;

    // Status panes: 1 object position, 2 object size, 3 the edited language's name.
    virtual void SetStatusPane(int pane, const std::string& text) = 0;

    // The panel type dialog of a new project; false when the frame has none.
    virtual bool RunPanelTypeDialog() { return false; }
    // Ends the compile dialog and the project-tools sheet when they exist.
    virtual void CloseModelessWindows() {}
    // The mask tree of the overview bar, filled from the project's mask directory or emptied.
    virtual void RefreshMaskTree() {}
    virtual void ClearMaskTree() {}
    // The enabled states of the commands may have changed (a project was opened or closed).
    virtual void UpdateCommands() {}

    // A progress window owned by the frame, with the title of that message number (0: the
    // default title); nullptr when none can be shown, and the work runs without one.
    virtual std::unique_ptr<platform::Progress> CreateProgress(int captionId)
    {
        (void)captionId;
        return nullptr;
    }
};
