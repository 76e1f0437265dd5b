#pragma once

#include <cstdint>
#include <string>

#include "platform/Serializable.h"

// One tag column of a recipe file head, 22 bytes in a file: the tag name in 18
// zero-padded bytes, the tag's compiled index (-1 when the tag does not exist), its
// compiled type code (1 to 9, 0 when it does not exist) and a reserved byte.
class COneRcpTag : public platform::Serializable {
    VANTREL_SERIALIZABLE(COneRcpTag)

    static constexpr size_t kNameSize = 18;
    static constexpr size_t kStoredSize = 22;

    COneRcpTag() = default;

    // A name longer than 18 bytes is stored cut; a loaded name ends at its first zero.
    void Serialize(platform::Archive& archive) override;

    // Equal name (ignoring case), tag index and type code.
    bool IsSame(const COneRcpTag& other) const;

    std::string m_name;
    int16_t m_tagIndex = -1;
    uint8_t m_typeCode = 0;
    uint8_t m_reserved = 0;
    // Work value of the recipe compiler; not stored.
    int32_t m_workValue = -1;
};
