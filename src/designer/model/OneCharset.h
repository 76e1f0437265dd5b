#pragma once

#include <cstdint>
#include <string>

#include "platform/Serializable.h"

// One character set texts may be written in: its Windows character-set number (which
// names its code page), the font face texts of the set are shown with, and its names in
// English and German.
class COneCharset : public platform::Serializable {
    VANTREL_SERIALIZABLE(COneCharset)

    COneCharset() = default;

    // Number, English long and short name, German long and short name, font face last.
    void Serialize(platform::Archive& archive) override;

    int32_t m_number = 1;
    std::string m_fontFace;
    std::string m_englishName;
    std::string m_englishShortName;
    std::string m_germanName;
    std::string m_germanShortName;
};
