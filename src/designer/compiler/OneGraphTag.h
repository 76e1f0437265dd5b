#pragma once

#include <cstdint>
#include <string>

namespace platform {
class Archive;
}

// One tag of a compiled curve archive block, 4 bytes; the name is kept for the compile
// and not written.
class COneGraphTag {
public:
    void Serialize(platform::Archive& archive) const;

    uint16_t m_tag = 0xFFFF;
    uint8_t m_tagKind = 0;
    std::string m_name;
};
