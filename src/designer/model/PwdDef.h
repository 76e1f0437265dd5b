#pragma once

#include <cstdint>
#include <string>

#include "platform/Serializable.h"

// The password settings of the project: how many user slots the panel keeps, the mask,
// data block and tag chosen for the password system, and the rules for names and
// passwords.
class CPwdDef : public platform::Serializable {
    VANTREL_SERIALIZABLE(CPwdDef)

    static constexpr int32_t kMaxUserLimit = 500;
    static constexpr int32_t kNoMask = 65000;
    // Flags: passwords of digits only; user names of 12 characters (else 10).
    static constexpr int32_t kFlagDigitsOnly = 0x1;
    static constexpr int32_t kFlagLongNames = 0x2;

    CPwdDef() = default;

    void SetDefaults() { *this = CPwdDef(); }

    // User limit, mask number, data block name, tag name, mode, flags. A user limit read
    // outside 0 to 500 is taken as the nearest of the two.
    void Serialize(platform::Archive& archive) override;

    // The number of user slots a limit from a file or a caller stands for: 0 to 500.
    static int32_t BoundedUserLimit(int64_t limit);

    bool IsDigitsOnly() const { return (m_flags & kFlagDigitsOnly) != 0; }
    int UserNameLength() const { return (m_flags & kFlagLongNames) != 0 ? 12 : 10; }

    bool operator==(const CPwdDef& other) const
    {
        return m_userLimit == other.m_userLimit && m_maskNumber == other.m_maskNumber &&
               m_blockName == other.m_blockName && m_tagName == other.m_tagName && m_mode == other.m_mode &&
               m_flags == other.m_flags;
    }

    // Number of user slots, 0 to 500.
    int32_t m_userLimit = 0;
    int32_t m_maskNumber = kNoMask;
    // A data block of type 13; empty for none.
    std::string m_blockName;
    // A tag of data type 0 to 2 whose range must reach the number of levels; empty for none.
    std::string m_tagName;
    int32_t m_mode = 0;
    int32_t m_flags = kFlagDigitsOnly | kFlagLongNames;
};
