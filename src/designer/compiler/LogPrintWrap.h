#pragma once

#include <functional>
#include <string>

// A log line as printed: what fits the print width, and the rest for one more line.
struct PrintedLogLine {
    std::string line;
    // Empty when the line fits; else the rest after one TAB, or two when the line
    // itself begins with a TAB, so a wrapped detail line stays under its own indent.
    std::string continuation;
};

// Moves characters (whole UTF-8 characters) from the end of the line to the front of the
// continuation until the line fits. The continuation is not wrapped again: a line that
// needs three printed lines runs past the margin on the second.
PrintedLogLine WrapLogLineForPrint(const std::string& line, const std::function<bool(const std::string&)>& fits);
