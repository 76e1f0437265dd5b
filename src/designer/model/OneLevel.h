#pragma once

#include <cstdint>
#include <string>

#include "platform/Serializable.h"

class COneLevelPwm;

// One access level of the password system. Its number, tag and name are kept in the
// project file; its two values and two flags in the password file.
class COneLevel : public platform::Serializable {
    VANTREL_SERIALIZABLE(COneLevel)

    COneLevel() = default;

    // Tag name, level name, level number: the project file's record.
    void Serialize(platform::Archive& archive) override;

    // Between the level and the fields of its password-file record: the level number, the
    // two values, and the flag byte (bit 0 the first flag, bit 1 the second).
    void ExchangeCompiled(bool store, uint16_t& level, uint16_t& value16, uint8_t& value8, uint8_t& flags);
    void ExchangeCompiled(bool store, COneLevelPwm& record);

    bool operator==(const COneLevel& other) const
    {
        return m_level == other.m_level && m_tagName == other.m_tagName && m_value16 == other.m_value16 &&
               m_value8 == other.m_value8 && m_firstFlag == other.m_firstFlag &&
               m_secondFlag == other.m_secondFlag && m_name == other.m_name;
    }

    int32_t m_level = 0;
    std::string m_tagName;
    // 0 to 1000, 0 off.
    int32_t m_value16 = 0;
    // 0 to 254, 255 off.
    int32_t m_value8 = 10;
    int32_t m_firstFlag = 1;
    int32_t m_secondFlag = 1;
    std::string m_name;
};
