#pragma once

#include <cstdint>

namespace platform {
class Archive;
}

// A rectangle of a compiled mask file, normalised (left <= right, top <= bottom), in
// unsigned 16-bit pixels with y growing downward.
struct CCoRect {
    // Left, top, right, bottom when the archive stores.
    void Serialize(platform::Archive& archive) const;

    uint16_t m_left = 0;
    uint16_t m_top = 0;
    uint16_t m_right = 0;
    uint16_t m_bottom = 0;
};
