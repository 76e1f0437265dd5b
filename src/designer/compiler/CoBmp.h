#pragma once

#include <cstdint>

namespace platform {
class Archive;
}

// A picture reference of a compiled mask file, 8 bytes: the number in the project's
// bitmap list, flags, background colour and the picture's size.
struct CCoBmp {
    static constexpr uint16_t kNoBitmap = 0xFFFF;
    static constexpr uint8_t kUsesBackColor = 0x01;
    static constexpr uint8_t kFillsObject = 0x04;
    static constexpr uint8_t kPictureFlag = 0x80;

    // The fields in file order when the archive stores.
    void Serialize(platform::Archive& archive) const;

    uint16_t m_bitmapNumber = kNoBitmap;
    uint8_t m_flags = 0;
    uint8_t m_backColor = 0;
    uint16_t m_width = 0;
    uint16_t m_height = 0;
};
