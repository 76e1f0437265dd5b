#pragma once

#include <string>

namespace platform {

// The program's own window for help pages, for a desktop whose browser does not answer.
// The ui library installs one; without it only the desktop can show a page.
class HelpViewer {
public:
    virtual ~HelpViewer() = default;
    // Shows the HTML page of an existing file; false when it cannot be read.
    virtual bool Show(const std::string& path) = 0;
};

// nullptr removes the viewer.
void InstallHelpViewer(HelpViewer* viewer);

// Shows an existing help page in the desktop's browser, or in the help viewer where the
// desktop opens nothing; false when neither showed it.
bool ShowHelpPage(const std::string& path);

}  // namespace platform
