#pragma once

#include <string>

namespace platform {

// The log of a compile run as the shared helpers see it: a failure that would be a
// message box elsewhere becomes a counted error line, and the run goes on.
class CompileLog {
public:
    virtual ~CompileLog() = default;
    virtual void AddErrorLine(const std::string& text) = 0;
};

}  // namespace platform
