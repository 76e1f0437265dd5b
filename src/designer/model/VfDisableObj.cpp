/*
 * Holds the condition that disables or hides an object, and converts two older forms of it.
 * Serialize upgrades an embedded record that had just one tag, while ConvertOldDisableCondition
 * takes the loose switches, tag and value that old records kept among their own fields. Both forms
 * had a single value in bit 0, so a hide condition needs that value moved to bit 1.
 */
#include "designer/model/VfDisableObj.h"

#include "designer/model/ModelContext.h"
#include "platform/Archive.h"

VANTREL_REGISTER_SERIALIZABLE(CVfDisableObj)

CVfDisableObj::CVfDisableObj() : m_color(GetModelContext().GetNearestPaletteColor(0x000000)) {}

void CVfDisableObj::Assign(const CVfDisableObj& other)
{
    m_format = other.m_format;
    m_disableTag = other.m_disableTag;
    m_hideTag = other.m_hideTag;
    m_flags = other.m_flags;
    m_values = other.m_values;
    m_mode = other.m_mode;
    m_color = other.m_color;
}

bool CVfDisableObj::operator==(const CVfDisableObj& other) const
{
    // The format word is compared too; loading sets it to 1, so a converted condition can equal a
    // newly created one.
    return m_format == other.m_format && m_disableTag == other.m_disableTag && m_hideTag == other.m_hideTag &&
           m_flags == other.m_flags && m_values == other.m_values && m_mode == other.m_mode &&
           m_color == other.m_color;
}

void CVfDisableObj::Serialize(platform::Archive& archive)
{
    if (archive.IsStoring())
        m_format = 1;
    archive.Exchange(m_format);
    archive.Exchange(m_disableTag);
    archive.Exchange(m_flags);
    archive.Exchange(m_values);
    archive.Exchange(m_mode);
    archive.Exchange(m_color);
    if (archive.IsStoring() || m_format >= 1) {
        archive.Exchange(m_hideTag);
    } else if (m_flags == kHideBit) {
        // The first layout had one tag; with only the hide condition active it was that one.
        m_hideTag = m_disableTag;
        m_disableTag.clear();
        // The hide value is bit 1: an old value of 1 becomes 2, and 0 stays 0. Shifting as
        // unsigned keeps a negative stored word well defined.
        m_values = static_cast<int32_t>(static_cast<uint32_t>(m_values) << 1);
    }
    m_format = 1;
}

void CVfDisableObj::RemapColors(const CPalette* oldPalette, const CPalette* newPalette)
{
    int32_t* const indexes[] = {&m_color};
    GetModelContext().RemapPaletteIndexes(oldPalette, newPalette, indexes);
}

void ConvertOldDisableCondition(CVfDisableObj& condition, int32_t switches, const std::string& tagName, int32_t value)
{
    condition.m_flags = switches;
    if (switches & CVfDisableObj::kDisableBit) {
        condition.m_disableTag = tagName;
        condition.m_hideTag = CVfDisableObj::kNoTag;
        // The disable value is bit 0 already, so the word is taken unshifted.
        condition.m_values = value;
    } else if (switches & CVfDisableObj::kHideBit) {
        condition.m_disableTag = CVfDisableObj::kNoTag;
        condition.m_hideTag = tagName;
        condition.m_values = static_cast<int32_t>(static_cast<uint32_t>(value) << 1);
    } else {
        // Neither known bit is set here, so other switch bits are dropped: switches of 4 end as
        // flags 0.
        condition.m_flags = 0;
        condition.m_disableTag = CVfDisableObj::kNoTag;
        condition.m_hideTag = CVfDisableObj::kNoTag;
        condition.m_values = 0;
    }
}
