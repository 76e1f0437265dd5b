#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "platform/PasswordScrambler.h"
#include "platform/Serializable.h"

class COneUserPwm;

// One user of the password system: name, password and access level. A user named "#LV"
// and a five-digit level number is no person: it carries the password of that level.
// Since 1.28 users live in the password file; older project files hold them in clear.
class COneUser : public platform::Serializable {
    VANTREL_SERIALIZABLE(COneUser)

    COneUser() = default;
    COneUser(std::string name, std::string password, int32_t level)
        : m_name(std::move(name)), m_password(std::move(password)), m_level(level)
    {
    }

    // Name, password, level number: the record of project files up to 1.27.
    void Serialize(platform::Archive& archive) override;

    // Storing fills the record from the user: the name cut to 12 bytes, the password to 6
    // (an empty one replaced by the marker), scrambled with the key bytes, the name field
    // and the user's position in the list. Loading takes the user back from the record;
    // the marker reads as an empty password.
    void ExchangeCompiled(bool store, COneUserPwm& record, std::span<const uint8_t, platform::kPasswordKeyLength> key,
                          int userIndex);

    // The key bytes under which the stored password would scramble to 0 (bit p for key
    // byte p), for this user at that position of the list.
    unsigned ZeroScrambledKeyPositions(std::span<const uint8_t, platform::kPasswordKeyLength> key,
                                       int userIndex) const;

    bool operator==(const COneUser& other) const
    {
        return m_name == other.m_name && m_password == other.m_password && m_level == other.m_level;
    }

    std::string m_name;
    std::string m_password;
    int32_t m_level = 0;

private:
    // The level, the name field and the password field as stored, before scrambling;
    // returns the length of the password to scramble.
    size_t FillPlainRecord(COneUserPwm& record) const;
};
