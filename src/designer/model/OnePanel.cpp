/*
 * Stores a catalogue panel and answers questions about it, most of them by decoding m_features.
 * BitsOf cuts a bit field out of that word, the kind getters turn values outside their range into
 * -1, and GetFirmwareKind combines three of those kinds into the variant that GetFirmwareExtension
 * maps to a file extension.
 */
#include "designer/model/OnePanel.h"

#include "platform/Archive.h"

VANTREL_REGISTER_SERIALIZABLE(COnePanel)

namespace {

int BitsOf(uint32_t features, int first, int count)
{
    // Shifts the field down and masks it to count bits: the default features 0x50 give (0x50 >> 6)
    // & 7 = 1 as hardware kind. The count must stay below 32 for the mask's shift to be defined.
    return static_cast<int>((features >> first) & ((1u << count) - 1));
}

}  // namespace

void COnePanel::Serialize(platform::Archive& archive)
{
    archive.ExchangeStringArray(m_names);
    archive.Exchange(m_valueA);
    archive.Exchange(m_width);
    archive.Exchange(m_height);
    archive.Exchange(m_colors);
    archive.Exchange(m_slots);
    archive.Exchange(m_type);
    archive.Exchange(m_paletteFile);
    archive.Exchange(m_runtimeFile);
    archive.Exchange(m_texts[0]);
    archive.Exchange(m_texts[1]);
    archive.Exchange(m_textC);
    archive.Exchange(m_logPattern);
    archive.Exchange(m_features);
    archive.Exchange(m_systemPorts);
    archive.Exchange(m_defaultFontPair);
    if (archive.IsStoring()) {
        // Zeros go out whatever m_reserved holds, so values read from a file do not survive a
        // store.
        for (size_t i = 0; i < m_reserved.size(); ++i)
            archive.WriteI32(0);
        return;
    }
    for (int32_t& value : m_reserved)
        value = archive.ReadI32();
    if (m_names.empty())
        m_names = {"???"};
}

std::string COnePanel::GetName(size_t entry) const
{
    return entry < m_names.size() ? m_names[entry] : std::string();
}

std::string COnePanel::GetDisplayName(bool hide) const
{
    if (hide && (m_features & (kHideNameA | kHideNameB)) != 0)
        return {};
    return GetName(kDisplayEntry);
}

int COnePanel::GetPanelResolution(int* width, int* height, int projectWidth, int projectHeight) const
{
    // Only the full pairs count as none; 0 x 480 is still taken as a project resolution.
    const bool projectHoldsNone =
        (projectWidth == 0 && projectHeight == 0) || (projectWidth == -1 && projectHeight == -1);
    const bool own = AllowsOwnResolution() && !projectHoldsNone;
    if (width)
        *width = own ? projectWidth : m_width;
    if (height)
        *height = own ? projectHeight : m_height;
    return 1;
}

void COnePanel::SetPanelResolution(int width, int height)
{
    m_width = width;
    m_height = height;
}

int COnePanel::GetSystemKind() const
{
    const int kind = BitsOf(m_features, 0, 2);
    return kind <= 1 ? kind : -1;
}

int COnePanel::GetInputKind() const
{
    const int kind = BitsOf(m_features, 2, 2);
    return kind <= 2 ? kind : -1;
}

int COnePanel::GetPictureFormat() const
{
    const int format = BitsOf(m_features, 4, 2);
    return format <= 1 ? format : -1;
}

int COnePanel::GetHardwareKind() const
{
    const int kind = BitsOf(m_features, 6, 3);
    return kind <= 5 ? kind : -1;
}

// The default features decode to system 0, hardware 1 and input 0, hence variant 1 and "mf1".
// Hardware kinds 2, 4 and 5 ignore the input kind, and kind 2 the system kind as well.
int COnePanel::GetFirmwareKind() const
{
    const int system = GetSystemKind();
    const int hardware = GetHardwareKind();
    const int input = GetInputKind();
    if (system == 1 && hardware == 1 && input == 1)
        return 0;
    if (system == 0 && hardware == 1 && input == 0)
        return 1;
    if (system == 1 && hardware == 3 && input == 1)
        return 4;
    if (system == 1 && hardware == 4)
        return 3;
    if (system == 0 && hardware == 5)
        return 2;
    if (hardware == 2)
        return 5;
    return -1;
}

std::string COnePanel::GetFirmwareExtension() const
{
    switch (GetFirmwareKind()) {
    case 1:
        return "mf1";
    case 2:
        return "mc2";
    case 3:
        return "mf2";
    case 4:
        return "mt1";
    default:
        return "mf0";
    }
}

bool COnePanel::SupportsProtocol(int protocolCode) const
{
    // The range check keeps the shift on bits 19 to 22; protocol 107, for example, tests bit 20.
    if (protocolCode < 106 || protocolCode > 109)
        return false;
    return (m_features & (1u << (kFirstProtocolBit + protocolCode - 106))) != 0;
}
