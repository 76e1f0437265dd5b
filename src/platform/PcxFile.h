#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include <QImage>

#include "platform/IndexedPicture.h"

namespace platform {

// Paintbrush pictures: the 128-byte head (signature 0x0A, run-length encoding 1), the
// encoded scan lines, and for 8-bit pictures the 256-colour palette after a 0x0C byte
// at the end of the file.

struct PcxReadResult {
    bool ok = false;
    // Indexed8 for paletted pictures (1, 2, 4 or 8 bits, one plane, or 1 bit in four
    // planes), RGB32 for 24-bit pictures (three 8-bit planes).
    QImage image;
    std::string error;  // why it failed, for logs
};

// True when the bytes start like a Paintbrush picture (signature, encoding).
bool LooksLikePcx(std::span<const uint8_t> bytes);

// Where an 8-bit picture's 256-colour palette is looked for.
enum class PcxPaletteRule {
    // The last 769 bytes of the file (0x0C and the colours); a file without them is refused.
    LastBytes,
    // Only right after the last encoded scan line, as the panel reads it; without the 0x0C
    // byte there every colour is black.
    RightAfterData,
};

// Decodes a whole file. The head is checked before anything is allocated; a damaged,
// truncated or unsupported file gives ok false.
PcxReadResult DecodePcx(std::span<const uint8_t> bytes, PcxPaletteRule rule = PcxPaletteRule::LastBytes);

// Encodes an 8-bit picture (version 5, one plane, even line length) with its full
// 256-colour palette. An invalid picture gives no bytes.
std::vector<uint8_t> EncodePcx(const IndexedPicture& picture);

}  // namespace platform
