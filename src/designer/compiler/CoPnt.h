#pragma once

#include <cstdint>

namespace platform {
class Archive;
}

// A point of a compiled mask file: x and y as unsigned 16-bit pixels, y growing downward.
struct CCoPnt {
    // Writes x and y when the archive stores; a compiled file is never read back.
    void Serialize(platform::Archive& archive) const;

    uint16_t m_x = 0;
    uint16_t m_y = 0;
};
