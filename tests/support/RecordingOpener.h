#pragma once

#include <string>
#include <vector>

#include "platform/DesktopOpener.h"

namespace test {

// Records what core code opens on the desktop instead of opening it; installs itself for
// its lifetime.
class RecordingOpener : public platform::DesktopOpener {
public:
    RecordingOpener() { platform::InstallDesktopOpener(this); }
    ~RecordingOpener() override { platform::InstallDesktopOpener(nullptr); }
    bool Open(const std::string& path) override
    {
        opened.push_back(path);
        return result;
    }
    bool OpenPage(const std::string& path, const std::string& anchor) override
    {
        anchors.push_back(anchor);
        return Open(path);
    }

    std::vector<std::string> opened;
    // The anchor of each page opened, "" for a page's top.
    std::vector<std::string> anchors;
    // What the desktop answers.
    bool result = true;
};

}  // namespace test
