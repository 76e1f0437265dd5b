#pragma once

#include <string>

namespace platform {

// The log of a compile run as the shared helpers see it: a failure that would be a
// message box elsewhere becomes a counted error line, and the run goes on. Information
// lines go into the full log only, never into the count or the summary; a log without
// them ignores them.
class CompileLog {
public:
    virtual ~CompileLog() = default;
    virtual void AddErrorLine(const std::string& text) = 0;
    virtual void AddInfoLine(const std::string&) {}
};

}  // namespace platform
