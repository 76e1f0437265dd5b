#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "designer/model/OneSize.h"
#include "platform/Serializable.h"

// One panel font of the catalogue: the face the panel draws it with, the number projects
// refer to it by, the character set it is for and the sizes it is offered in.
class COneFont : public platform::Serializable {
    VANTREL_SERIALIZABLE(COneFont)

    // Availability flags: not offered to programs of file version 2 or lower (mode 0),
    // not offered from file version 3 on (mode 1).
    static constexpr int32_t kNotInMode0 = 0x2;
    static constexpr int32_t kNotInMode1 = 0x4;

    COneFont() = default;
    COneFont(const COneFont&) = delete;
    COneFont& operator=(const COneFont&) = delete;

    // Display name, file name, number, character set, availability, the two attribute
    // bytes, face name, then the size list.
    void Serialize(platform::Archive& archive) override;

    // Takes every stored field and copies of the other's sizes (size and text only).
    void Assign(const COneFont& other);

    // Whether the font is offered in a mode (0 or 1) of the availability flags.
    bool IsOfferedInMode(int mode) const;
    // The size record of that size, nullptr when the font is not offered in it.
    const COneSize* FindSize(int32_t size) const;

    // The font file handed to the system when the face is missing.
    std::string m_fileName;
    // The face the panel and the designer draw with; compared when fonts are looked up by name.
    std::string m_faceName;
    // The name shown in font lists and messages.
    std::string m_displayName;
    int32_t m_number = 0;
    // Index into the catalogue's character sets.
    int32_t m_charset = 0;
    int32_t m_availability = 0;
    // Copied as they are into compiled text records.
    uint8_t m_attribute1 = 1;
    uint8_t m_attribute2 = 1;
    std::vector<std::unique_ptr<COneSize>> m_sizes;
};
