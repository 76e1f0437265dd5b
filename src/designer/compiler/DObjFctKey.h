#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "designer/compiler/DObjHeader.h"

namespace platform {
class Archive;
}

// The compiled function key: catalogue function and its two parameters.
class CDObjFctKey {
public:
    static constexpr uint16_t kType = 2000;
    static constexpr uint8_t kNoParameter = 0xFF;
    static constexpr size_t kParameterBytes = 24;

    CDObjFctKey() { m_header.m_type = kType; }

    // The header, then the fields in file order; nothing when the archive is loading.
    void Serialize(platform::Archive& archive) const;

    CDObjHeader m_header;
    // Catalogue category in the high byte, function number in the low byte.
    uint16_t m_functionCode = 0;
    // Parameter kind; 0xFF no parameter.
    uint8_t m_param1Kind = kNoParameter;
    uint8_t m_param2Kind = kNoParameter;
    std::array<uint8_t, kParameterBytes> m_param1{};
    std::array<uint8_t, kParameterBytes> m_param2{};
};
