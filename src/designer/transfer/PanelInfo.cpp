/*
 * Decodes the information block of a panel into fields and answers questions that depend on the
 * panel type. TakeBlock must run first, because the other methods read the fields it fills; a
 * short block leaves the later ones at their former values.
 */
#include "designer/transfer/PanelInfo.h"

#include <algorithm>
#include <cctype>

namespace {

// Reads a little-endian field of the block when the block covers it completely.
template <typename Field>
void Take(Field& field, const std::uint8_t* block, std::size_t length, std::size_t offset, std::size_t size)
{
    // With a length of 28, the type at offset 26 is taken, but the two bytes at 28 would end at 30
    // and are skipped.
    if (offset + size > length)
        return;
    std::uint32_t value = 0;
    // Goes from the last byte down, so the bytes 34 12 (hex) give 0x1234 on any host. Sizes up to
    // 4 fit the 32-bit value.
    for (std::size_t i = size; i-- > 0;)
        value = (value << 8) | block[offset + i];
    field = static_cast<Field>(value);
}

}  // namespace

void CPanelInfo::TakeBlock(const std::uint8_t* block, std::size_t length)
{
    // Each offset is the previous one plus its size, and the last field ends at 58, which is
    // kMaxLength.
    Take(m_length, block, length, 0, 2);
    Take(m_nvkCompilerVersion, block, length, 2, 4);
    Take(m_projectCompilerVersion, block, length, 6, 4);
    Take(m_nvkVersion, block, length, 10, 2);
    Take(m_flashSize, block, length, 12, 4);
    Take(m_freeRam, block, length, 16, 4);
    Take(m_freeFatEntries, block, length, 20, 2);
    Take(m_freeFatMemory, block, length, 22, 4);
    Take(m_panelType, block, length, 26, 1);
    Take(m_reserved, block, length, 27, 1);
    Take(m_recipeFiles, block, length, 28, 2);
    Take(m_mainboardFirmware, block, length, 30, 2);
    Take(m_ramSize, block, length, 32, 2);
    Take(m_recipeMemory, block, length, 34, 4);
    Take(m_passwordMemory, block, length, 38, 4);
    Take(m_runtimeBlock, block, length, 42, 4);
    Take(m_passwordBlock, block, length, 46, 4);
    Take(m_projectMemory, block, length, 50, 4);
    Take(m_width, block, length, 54, 2);
    Take(m_height, block, length, 56, 2);
}

bool CPanelInfo::HasFatInfo() const
{
    return m_panelType == 0 || m_panelType == 3 || m_panelType == 4;
}

long long CPanelInfo::GetClearTimeout() const
{
    // Whole-number division plus a base of 10 seconds. A flash of 4000000 gives 30 for type 0, 50
    // for types 3 and 4, and 14 for the rest.
    const long long flash = m_flashSize;
    if (m_panelType == 0)
        return flash / 200000 + 10;
    if (m_panelType == 3 || m_panelType == 4)
        return flash / 100000 + 10;
    return flash / 1000000 + 10;
}

bool CPanelInfo::IsFirmwareFileForType(const std::string& extension) const
{
    static constexpr const char* kExtensions[] = {"mf0", "mf1", "mc2", "mf2", "mt1"};
    // The type indexes the table, so a value outside 0 to 4 must leave first. The extension is
    // compared without a dot and in any case: "MF0" fits type 0.
    if (m_panelType < 0 || m_panelType > 4)
        return false;
    std::string lower = extension;
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    return lower == kExtensions[m_panelType];
}
