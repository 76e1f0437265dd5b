#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/Serializable.h"

class CFuncs;

// One of the project's 100 languages: its name, its font slots (slot k holds the number
// of a font of the function catalogue) and the font its errors are printed with.
class COneLanguage : public platform::Serializable {
    VANTREL_SERIALIZABLE(COneLanguage)

    // Flags: errors are printed with the font of the font slot and size below; clear,
    // they are printed in text mode.
    static constexpr int32_t kOwnErrorFont = 0x1;
    static constexpr int32_t kDefaultFontSize = 12;
    static constexpr size_t kDefaultSlotCount = 7;
    // Names as the language dialog takes them.
    static constexpr size_t kMaxNameLength = 20;

    COneLanguage() = default;

    // Name; the font numbers (a word array) from 1.10 on, where older files hold a string
    // that is read and dropped and the default font slots are given; flags, font slot and
    // font size from 1.11 on, older files give 0, 0 and 12. The archive carries the
    // version of the language table.
    void Serialize(platform::Archive& archive) override;

    // Copies name, flags, font slot and font size; the font numbers stay.
    void Assign(const COneLanguage& other);

    // Seven slots; each of the catalogue's first seven fonts puts its number into the slot
    // of that index. A slot no such font names holds the catalogue's first font (slot k
    // holds k without a catalogue), so every slot names a font the catalogue has.
    void SetDefaultFonts(const CFuncs* funcs);
    // The same with the application's catalogue.
    void SetDefaultFonts();

    // Flags 0, font slot 0 and size 12.
    void ResetSettings();

    std::string m_name;
    std::vector<uint16_t> m_fontNumbers;
    int32_t m_flags = 0;
    // Index into the font numbers.
    int32_t m_fontSlot = 0;
    int32_t m_fontSize = kDefaultFontSize;
};
