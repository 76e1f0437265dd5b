#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/Serializable.h"

// One panel type of the catalogue: its names, resolution, colours, the ports it offers
// PLC connections, its files and its feature bits.
class COnePanel : public platform::Serializable {
    VANTREL_SERIALIZABLE(COnePanel)

    static constexpr size_t kDisplayEntry = 3;
    static constexpr int32_t kDefaultType = 8;

    // Feature bits: 0-1 system kind, 2-3 input kind, 4-5 picture format (1 PCX, 0 BMP),
    // 6-8 hardware kind; bits 12 and 14 hide the name; bit 15 the project may set its
    // own resolution; bits 19 to 22 the serial protocols 106 to 109.
    static constexpr uint32_t kHideNameA = 1u << 12;
    static constexpr uint32_t kHideNameB = 1u << 14;
    static constexpr uint32_t kOwnResolution = 1u << 15;
    static constexpr int kFirstProtocolBit = 19;
    static constexpr uint32_t kDefaultFeatures = (1u << 4) | (1u << 6);

    COnePanel() = default;
    COnePanel(const COnePanel&) = default;
    COnePanel& operator=(const COnePanel&) = default;

    // Names; value A, width, height, colours, slots, type number; palette file, PC
    // runtime file, the two texts, text C, log pattern; features, system ports, default
    // font pair; seven reserved values (stored as zeros). A panel read without names is
    // named "???".
    void Serialize(platform::Archive& archive) override;

    void Assign(const COnePanel& other) { *this = other; }

    // The name in entry 3 (empty when the list is shorter); with the hide flag empty too
    // when feature bit 12 or 14 is set.
    std::string GetDisplayName(bool hide) const;
    // The name in that entry, empty beyond the list.
    std::string GetName(size_t entry) const;

    // The project's own resolution when the panel allows one (bit 15) and the project
    // holds one that is neither 0 x 0 nor -1 x -1; otherwise the panel's default. The
    // project's resolution is CProjInfo's; -1 x -1 means it holds none. Always 1.
    int GetPanelResolution(int* width, int* height, int projectWidth = -1, int projectHeight = -1) const;
    void SetPanelResolution(int width, int height);
    bool AllowsOwnResolution() const { return (m_features & kOwnResolution) != 0; }

    // The fields of the feature bits, decoded: system kind 0 or 1, input kind 0 to 2,
    // picture format 1 PCX or 0 BMP, hardware kind 0 to 5; -1 for any other value.
    int GetSystemKind() const;
    int GetInputKind() const;
    int GetPictureFormat() const;
    int GetHardwareKind() const;
    // The firmware variant 0 to 5 (-1 none) and its file extension ("mf0" for none).
    int GetFirmwareKind() const;
    std::string GetFirmwareExtension() const;
    // Whether the panel supports the serial protocol 106 to 109 (feature bits 19 to 22).
    bool SupportsProtocol(int protocolCode) const;

    // Low byte: default font value; next byte: default size value of new object states.
    int GetDefaultFont() const { return m_defaultFontPair & 0xFF; }
    int GetDefaultFontSize() const { return (m_defaultFontPair >> 8) & 0xFF; }

    std::vector<std::string> m_names;
    int32_t m_type = kDefaultType;
    int32_t m_valueA = 104;
    int32_t m_colors = 256;
    int32_t m_slots = 2;
    std::string m_paletteFile = "STD1_256.PVF";
    std::string m_runtimeFile = "NVKW1.EXE";
    std::array<std::string, 2> m_texts;
    std::string m_textC;
    std::string m_logPattern = "NVK_LOG.*";
    uint32_t m_features = kDefaultFeatures;
    // Belongs to the panel runtime; not stored.
    uint16_t m_runtimeField = 0;
    int32_t m_systemPorts = 1;
    int32_t m_defaultFontPair = 12 << 8;
    std::array<int32_t, 7> m_reserved = {};
    int32_t m_width = 640;
    int32_t m_height = 480;
};
