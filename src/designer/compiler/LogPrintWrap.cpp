/*
 * Splits one log line in two by taking whole UTF-8 characters off its end until the caller's width
 * test passes.
 */
#include "designer/compiler/LogPrintWrap.h"

namespace {

// The start of the last UTF-8 character of a non-empty text.
size_t LastCharacterStart(const std::string& text)
{
    size_t start = text.size() - 1;
    // Trailing bytes look like 10xxxxxx, so for the bytes 61 C3 A9 start steps from 2 to 1 and
    // both bytes move together.
    while (start > 0 && (static_cast<unsigned char>(text[start]) & 0xC0) == 0x80)
        --start;
    return start;
}

}  // namespace

PrintedLogLine WrapLogLineForPrint(const std::string& line, const std::function<bool(const std::string&)>& fits)
{
    PrintedLogLine printed{line, {}};
    // The empty check ends the loop even when the test accepts nothing.
    while (!printed.line.empty() && !fits(printed.line)) {
        const size_t start = LastCharacterStart(printed.line);
        printed.continuation.insert(0, printed.line, start, std::string::npos);
        printed.line.erase(start);
    }
    if (!printed.continuation.empty()) {
        const bool indented = !line.empty() && line.front() == '\t';
        printed.continuation.insert(0, indented ? "\t\t" : "\t");
    }
    return printed;
}
