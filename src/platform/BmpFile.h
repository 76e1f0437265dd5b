#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/IndexedPicture.h"

namespace platform {

// Device-independent bitmaps as the panel uses them: 8 bits per pixel, uncompressed,
// a 40-byte information head and a palette of 256 entries blue, green, red, 0.

struct BmpReadResult {
    enum class Status {
        Ok,
        // A readable bitmap of another kind (other depth, compressed, other head):
        // left to the general picture reader.
        NotIndexed8,
        // Truncated, inconsistent or not a bitmap at all.
        Damaged,
    };
    Status status = Status::Damaged;
    IndexedPicture picture;  // palette entries the file lacks are black
    std::string error;       // why it failed, for logs
};

// Decodes an uncompressed 8-bit bitmap. A positive height is a bottom-up file (the
// usual case), a negative one top-down. Every size in the heads is checked against the
// file before use.
BmpReadResult DecodeBmp8(std::span<const uint8_t> bytes);

// Decodes an uncompressed bitmap of 1, 4 or 8 bits per pixel; 1- and 4-bit rows are
// widened to one index per pixel. The colour table holds the file's used colours (all
// 2, 16 or 256 when the count is 0); the entries it lacks are black. Other depths and
// compressed bitmaps give NotIndexed8.
BmpReadResult DecodeBmpIndexed(std::span<const uint8_t> bytes);

// Encodes an 8-bit picture bottom-up with its full 256-entry palette. An invalid
// picture gives no bytes.
std::vector<uint8_t> EncodeBmp8(const IndexedPicture& picture);

}  // namespace platform
