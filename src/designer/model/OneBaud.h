#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "platform/Serializable.h"

// One baud-rate entry of the catalogue: a text of three TAB-separated fields (one the
// designer does not show, the rate in decimal, a unit) and the id that PLCs and
// connections name it by.
class COneBaud : public platform::Serializable {
    VANTREL_SERIALIZABLE(COneBaud)

    COneBaud() = default;
    COneBaud(std::string text, int32_t id) : m_text(std::move(text)), m_id(id) {}

    // Text, then id.
    void Serialize(platform::Archive& archive) override;

    // The TAB-separated field (0 to 2); empty beyond the text.
    std::string GetField(int index) const;
    // The rate and the unit joined by a blank, as the baud list shows them.
    std::string GetDisplayText() const;
    // The rate as a number; 0 when the second field is not one.
    int32_t GetRate() const;

    std::string m_text;
    int32_t m_id = 10;
};
