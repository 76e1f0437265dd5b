#pragma once

#include <string>
#include <string_view>

#include "platform/RtfDocument.h"

namespace platform {

struct RtfReadResult {
    bool ok = false;
    RtfDocument document;
    // Damaged input: the line it was found damaged in (1 is the first) and why, for logs.
    int errorLine = 0;
    std::string error;
    // Characters that no character set of the readable code pages holds became "?": how
    // many, and the line of the first.
    int replacedCharacters = 0;
    int firstReplacedLine = 0;
};

// Reads Rich Text into runs of one font each, with the character set of each run, as a
// rich-edit control reports them. Fonts come from the font table (\fcharset, \cpg, else
// the document's \ansicpg); \'hh bytes stay in the font's code page; \uN characters (with
// their \ucN fallback skipped) are bound to the font's character set when it holds them,
// else to the first set that holds the whole paragraph's stretch of that font, as files
// of editors that write every font as the Western set need. \par, \sect, \page and \row
// give CR LF, \line a bare LF, \tab and \cell a TAB. Destinations that hold no text (font
// table, colours, styles, pictures, fields' instructions, every \* group) are skipped.
// Input that does not start as Rich Text, a malformed escape, nesting deeper than 512
// groups, or an end of input inside a group is refused with the line.
RtfReadResult ReadRtf(std::string_view input);

}  // namespace platform
