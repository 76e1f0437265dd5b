#pragma once

#include <array>
#include <cstdint>

#include "platform/PasswordScrambler.h"
#include "platform/Serializable.h"

// The 26-byte user record of the password file: the name (not terminated when it fills
// its 12 bytes), the scrambled password and the level number.
class COneUserPwm : public platform::Serializable {
    VANTREL_SERIALIZABLE(COneUserPwm)

    static constexpr size_t kSize = 26;

    COneUserPwm()
    {
        ClearName();
        ClearPassword();
    }

    void ClearName() { m_name.fill(0); }
    void ClearPassword() { m_password.fill(0); }

    // Name, password, a zero byte, the level number, two zero bytes and a zero word.
    void Serialize(platform::Archive& archive) override;

    std::array<uint8_t, platform::kPasswordNameField> m_name;
    std::array<uint8_t, platform::kScrambledPasswordField> m_password;
    uint16_t m_level = 0;
};
