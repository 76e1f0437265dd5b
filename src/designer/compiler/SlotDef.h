#pragma once

#include <cstdint>
#include <string>

namespace platform {
class Archive;
}

// One entry of the project header's channel table: what the runtime needs to open one
// PLC connection. The driver file name is kept beside the entry for the section that
// writes it; only its offset is part of the 22 stored bytes.
class CSlotDef {
public:
    static constexpr size_t kSize = 22;

    // The 22 bytes in file order, little-endian.
    void Serialize(platform::Archive& archive) const;

    uint8_t m_driverValue = 0;
    uint8_t m_protocolCode = 0;
    uint8_t m_plcValueC = 0;
    uint8_t m_connectionValue = 0;
    uint8_t m_param3 = 0;
    uint8_t m_param1 = 0;
    uint8_t m_param4 = 0;
    uint8_t m_param5 = 0;
    uint8_t m_channelFlags = 0;
    uint8_t m_param2 = 0;
    uint32_t m_driverNameOffset = 0;
    uint8_t m_interfaceIndex = 0;
    uint32_t m_paramTextOffset = 0;
    uint16_t m_paramTextLength = 0;

    std::string m_driverFile;
};
