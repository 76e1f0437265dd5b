#pragma once

#include <string>

#include "platform/RtfDocument.h"

namespace platform {

// The document as Rich Text. The font table lists each face and character set the runs
// use, in the order of first use; the bytes of each run stay in its character set and go
// out as \'hh escapes (the symbol set's bytes too), so they come back unchanged. Every
// paragraph gets the document's tab stops; CR LF becomes \par, a bare LF \line, a TAB
// \tab, and other control bytes \'hh.
std::string WriteRtf(const RtfDocument& document);

}  // namespace platform
