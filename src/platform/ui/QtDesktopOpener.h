#pragma once

#include "platform/DesktopOpener.h"

namespace platform {

// Opens documents with the desktop's default application.
class QtDesktopOpener : public DesktopOpener {
public:
    bool Open(const std::string& path) override;
    bool OpenPage(const std::string& path, const std::string& anchor) override;
};

}  // namespace platform
