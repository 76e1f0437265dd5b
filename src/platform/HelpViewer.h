#pragma once

#include <string>

namespace platform {

// The program's own window for help pages, for a desktop whose browser does not answer.
// The ui library installs one; without it only the desktop can show a page.
class HelpViewer {
public:
    virtual ~HelpViewer() = default;
    // Shows the HTML page of an existing file at its anchor ("" for the top of the page);
    // false when it cannot be read.
    virtual bool Show(const std::string& path, const std::string& anchor) = 0;
};

// nullptr removes the viewer.
void InstallHelpViewer(HelpViewer* viewer);

// Shows an existing help page at an anchor ("" for its top) in the desktop's browser, or in
// the help viewer where the desktop opens nothing; false when neither showed it.
bool ShowHelpPage(const std::string& path, const std::string& anchor = {});

// The anchor of a help topic on the help pages: "topic" and the context number in decimal.
std::string HelpTopicAnchor(unsigned context);

}  // namespace platform
