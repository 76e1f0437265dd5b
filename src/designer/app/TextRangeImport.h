#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "designer/model/OneText.h"

namespace platform {
class Progress;
}

// What the text import range dialog decides: which of the imported texts go into a text
// list of the project, and under which numbers.

// The dialog's entries as read from its controls.
struct TextRangeEntry {
    bool rangeMode = false;   // texts from "from" to "to", else all texts
    int from = 1;
    int to = 0;
    bool offsetMode = false;  // numbers shifted by the offset text, else unchanged
    std::string offsetText;
    // The lowest and highest number of the imported texts (1 and 65535 without texts).
    int minimum = 1;
    int maximum = 65535;
};

// The range to import: source numbers from..to, each written under number + offset.
struct TextImportRange {
    int from = 0;
    int to = 0;
    int offset = 0;
};

enum class RangeCheck {
    Valid,
    // Message 411 and the error beep.
    Refused,
    // The offset is no signed 32-bit number: message 411 without a beep.
    UnreadableOffset,
};

// The lowest and highest number of the list; false (1 and 65535 kept) when it is empty.
// The real bounds, not those of the first and last text, so an unsorted list loses none
// of its texts in "all texts" mode.
bool SourceNumberBounds(const TextList& source, int* minimum, int* maximum);

// Checks the entry: in range mode "to" above the maximum, "to" below "from" or "from"
// 0 or less is refused; outside it "from" and "to" become the minimum and the maximum
// (written back, so the dialog shows them). In offset mode the offset must read as a
// signed decimal and move neither "to" above 65534 nor "from" below 1.
RangeCheck CheckTextRange(TextRangeEntry& entry, TextImportRange* range);

enum class TextImportOutcome {
    Done,       // message 418
    Cancelled,  // message 885: the progress window was cancelled
    NotDone,    // message 438: the conflicts were not confirmed
    NoMemory,   // message 739 was shown
};

// The text message of an outcome.
unsigned OutcomeMessage(TextImportOutcome outcome);

// Makes the progress window of one pass, with its status text.
using TextImportProgressFactory = std::function<std::unique_ptr<platform::Progress>(unsigned statusText)>;
// Shows the project texts an import would replace; true to go on.
using TextConflictConfirmer = std::function<bool(const std::vector<const COneText*>& conflicts)>;

// The project texts numbered n + offset for every source number n of the range, in
// number order; stops with cancelled set when the progress window is cancelled.
std::vector<const COneText*> FindTextImportConflicts(const TextList& source, const TextList& target,
                                                     const TextImportRange& range, platform::Progress* progress,
                                                     bool* cancelled);

// The two passes: conflicts (status 883), confirmed when there are any, then the import
// (status 882), which stores each source text n with its character set under n + offset,
// replacing a project text of that number or appending one, and marks the project
// modified. A cancel in the import pass keeps what was written.
TextImportOutcome ImportTextRange(const TextList& source, TextList& target, const TextImportRange& range,
                                  const TextImportProgressFactory& makeProgress,
                                  const TextConflictConfirmer& confirm);
