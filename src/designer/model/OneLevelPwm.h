#pragma once

#include <cstdint>

#include "platform/Serializable.h"

// The 10-byte level record of the password file: the level number, its 16-bit and 8-bit
// values and its two flags as bits 0 and 1.
class COneLevelPwm : public platform::Serializable {
    VANTREL_SERIALIZABLE(COneLevelPwm)

    static constexpr size_t kSize = 10;
    static constexpr uint8_t kFirstFlag = 0x1;
    static constexpr uint8_t kSecondFlag = 0x2;

    COneLevelPwm() = default;

    // Level number, 16-bit value, 8-bit value, flags, two zero words.
    void Serialize(platform::Archive& archive) override;

    uint16_t m_level = 0;
    uint16_t m_value16 = 0;
    uint8_t m_value8 = 255;
    uint8_t m_flags = kFirstFlag | kSecondFlag;
};
