#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace platform {

// One stretch of rich text in one font. Its bytes are 8-bit text in the code page of its
// Windows character set (Charset.h), as the model keeps texts: a paragraph ends with
// CR LF, a line break inside a paragraph is a bare LF, and a tab is a TAB.
struct RtfRun {
    std::string text;
    std::string fontFace;
    int charset = 0;
    bool bold = false;
    // Reading: the line of the file the run's first character stands in (1 is the first).
    int sourceLine = 0;

    bool operator==(const RtfRun& other) const = default;
};

// Text as Rich Text holds it: runs in order and the tab stops, in twips, that every
// paragraph gets when it is written.
struct RtfDocument {
    std::vector<RtfRun> runs;
    std::vector<int> tabStops;

    // Appends a run, or the text to the last run when that has the same font.
    void Append(const std::string& text, const std::string& fontFace, int charset, bool bold = false);
    // The bytes of all runs, one after the other.
    std::string Text() const;
    // The offset in Text() at which each run starts.
    std::vector<size_t> RunStarts() const;
};

}  // namespace platform
