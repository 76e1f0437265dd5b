#pragma once

#include <string>

#include "platform/Serializable.h"

// One row of the project's table of limit presets: the value texts of a tag's maximum,
// upper limit, preset, lower limit and minimum, handed to a tag as signed decimals.
class COneLimitGroup : public platform::Serializable {
    VANTREL_SERIALIZABLE(COneLimitGroup)

    COneLimitGroup() = default;

    // The five texts in the order maximum, upper limit, preset, lower limit, minimum.
    void Serialize(platform::Archive& archive) override;

    bool operator==(const COneLimitGroup& other) const
    {
        return m_maximum == other.m_maximum && m_upperLimit == other.m_upperLimit && m_preset == other.m_preset &&
               m_lowerLimit == other.m_lowerLimit && m_minimum == other.m_minimum;
    }

    std::string m_maximum = "0";
    std::string m_upperLimit = "0";
    std::string m_preset = "0";
    std::string m_lowerLimit = "0";
    std::string m_minimum = "0";
};
