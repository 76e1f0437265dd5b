#pragma once

#include <cstdint>
#include <string>

namespace platform {
class Archive;
}

// One TrueType font definition of the compiled project file: the face, size and Windows
// character set the panel draws a compiled font with. Written as its length in 16-bit
// words, the character set, a reserved 0, the size and the face as a padded string (the
// characters, a zero, and one more zero for an even length).
class CTTFontDef {
public:
    CTTFontDef() = default;
    CTTFontDef(uint8_t size, uint8_t charset, std::string faceName)
        : m_size(size), m_charset(charset), m_faceName(std::move(faceName))
    {
    }

    // The record's length in 16-bit words, this field included.
    uint16_t LengthInWords() const;
    void Write(platform::Archive& archive) const;

    uint8_t m_size = 0;
    uint8_t m_charset = 0;
    uint8_t m_reserved = 0;
    std::string m_faceName;
};
