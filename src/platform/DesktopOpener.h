#pragma once

#include <string>

namespace platform {

// Opens a document (a help page, a file for its default application) on the desktop.
// The ui library installs the desktop's opener; tests install one that records, so no
// test ever starts another program.
class DesktopOpener {
public:
    virtual ~DesktopOpener() = default;
    virtual bool Open(const std::string& path) = 0;
    // Opens an HTML page at an anchor ("" for its top); a desktop that cannot go to an
    // anchor opens the page.
    virtual bool OpenPage(const std::string& path, const std::string& anchor)
    {
        (void)anchor;
        return Open(path);
    }
};

// nullptr restores the default, which opens nothing and answers false.
void InstallDesktopOpener(DesktopOpener* opener);
bool OpenWithDesktop(const std::string& path);
bool OpenPageWithDesktop(const std::string& path, const std::string& anchor);

}  // namespace platform
