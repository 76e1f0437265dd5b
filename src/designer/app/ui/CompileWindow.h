#pragma once

// The compile window as the main frame drives it: the frame keeps at most one and starts
// every compile command in it.
class CompileWindow {
public:
    virtual ~CompileWindow() = default;
    // Runs a compile now, unless one is running.
    virtual void StartCompile() = 0;
    virtual bool IsCompiling() const = 0;
};
