#pragma once

#include <cstdint>

namespace platform {
class Archive;
}

// A text reference of a compiled mask file, 10 bytes: the text's position in the standard
// text list, the compiled font with the catalogue font's two attribute bytes, colours,
// alignment and the blink and transparency flags.
struct CCoText {
    static constexpr uint8_t kTextBlinks = 0x01;
    static constexpr uint8_t kBackBlinks = 0x02;
    static constexpr uint8_t kTransparent = 0x04;

    // The fields in file order when the archive stores.
    void Serialize(platform::Archive& archive) const;

    uint16_t m_textIndex = 0;
    uint8_t m_fontIndex = 0;
    uint8_t m_fontAttrA = 1;
    uint8_t m_fontAttrB = 1;
    uint8_t m_foreColor = 0;
    uint8_t m_backColor = 0;
    // 0 left, 1 centred, 2 right.
    uint8_t m_align = 1;
    uint8_t m_flags = 0;
    uint8_t m_spare = 0;
};
