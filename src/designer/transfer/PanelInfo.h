#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// The figures a panel reports after "PI", one record per download run.
class CPanelInfo {
public:
    // The longest information block, counting its own length word.
    static constexpr std::uint16_t kMaxLength = 58;

    // Every field 0.
    void Clear() { *this = CPanelInfo(); }
    // Takes the fields the block's length covers completely; the block holds bytes 0 to
    // length - 1 (the length word first). Later fields stay as they are.
    void TakeBlock(const std::uint8_t* block, std::size_t length);

    // Only these panels show the figures of the file table.
    bool HasFatInfo() const;
    // Seconds to wait for the end of "PC".
    long long GetClearTimeout() const;
    // True when the extension is that of the firmware file of the panel's type.
    bool IsFirmwareFileForType(const std::string& extension) const;

    std::uint16_t m_length = 0;
    std::uint32_t m_nvkCompilerVersion = 0;
    std::uint32_t m_projectCompilerVersion = 0;
    std::uint16_t m_nvkVersion = 0;
    std::uint32_t m_flashSize = 0;
    std::uint32_t m_freeRam = 0;
    std::uint16_t m_freeFatEntries = 0;
    std::uint32_t m_freeFatMemory = 0;
    int m_panelType = 0;
    std::uint8_t m_reserved = 0;
    std::uint16_t m_recipeFiles = 0;
    std::uint16_t m_mainboardFirmware = 0;
    std::uint16_t m_ramSize = 0;
    std::uint32_t m_recipeMemory = 0;
    std::uint32_t m_passwordMemory = 0;
    std::uint32_t m_runtimeBlock = 0;
    std::uint32_t m_passwordBlock = 0;
    std::uint32_t m_projectMemory = 0;
    std::uint16_t m_width = 0;
    std::uint16_t m_height = 0;
    std::uint16_t m_checksum = 0;
};
