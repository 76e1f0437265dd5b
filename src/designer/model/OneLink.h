#pragma once

#include <cstdint>
#include <string>

#include "platform/Serializable.h"

// One PLC connection of the project: a PLC of the catalogue, its communication
// parameters and the port it uses. The meaning of the five parameters is given per PLC
// by the catalogue's parameter definitions.
class COneLink : public platform::Serializable {
    VANTREL_SERIALIZABLE(COneLink)

    // Flags: the user put the connection on a system port; the connection uses a system
    // port of the panel (clear: it uses a slot).
    static constexpr int32_t kFlagUserSystemPort = 0x1;
    static constexpr int32_t kFlagSystemPort = 0x2;

    COneLink() = default;
    COneLink(const COneLink&) = default;
    COneLink& operator=(const COneLink&) = default;

    // PLC id, baud id, mode, station A, parameter 1, parameter 2; station B from 1.20; the
    // script from 1.51; flags and port from 1.54. Older files leave those at 0 (and the
    // script empty); the project information then numbers the ports by list position.
    void Serialize(platform::Archive& archive) override;

    int32_t m_plcId = 0;
    int32_t m_baudId = 0;
    // Value of the PLC's third parameter definition.
    int32_t m_mode = 0;
    // Values of the first and second parameter definitions.
    int32_t m_stationA = 0;
    int32_t m_stationB = 0;
    // Values of the fourth and fifth parameter definitions.
    int32_t m_param1 = 0;
    int32_t m_param2 = 0;
    int32_t m_flags = 0;
    // Index of the system port or of the slot the connection uses.
    int32_t m_port = 0;
    // Parameter script, for PLCs that take one.
    std::string m_script;
};
