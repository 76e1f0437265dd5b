/*
 * Stores a PLC data block's description and derives its length, direction and link choice from the
 * type number and the option word. The selected link is a bit in m_options, while m_links holds
 * the connections themselves, so a slot can be assigned without being selected. Loading converts
 * older data so that the selection bits agree with the links.
 */
#include "designer/model/OneBlockInfo.h"

#include "designer/base/TextResources.h"
#include "designer/model/VersionGates.h"
#include "platform/Archive.h"

VANTREL_REGISTER_SERIALIZABLE(COneBlockInfo)

namespace {

// Slot 0 uses bit 1 (value 2), slot 1 bit 2 (value 4); bit 0 is no slot's bit.
int32_t SlotBit(int slot)
{
    return int32_t(1) << (slot + 1);
}

bool IsOneOf(int value, std::initializer_list<int> values)
{
    for (int candidate : values)
        if (candidate == value)
            return true;
    return false;
}

}  // namespace

void COneBlockInfo::Serialize(platform::Archive& archive)
{
    archive.ExchangeStringArray(m_tagNames);
    archive.Exchange(m_name);
    archive.Exchange(m_reserved);
    archive.Exchange(m_type);
    archive.Exchange(m_intervalChoice);
    archive.Exchange(m_intervalValue);
    if (gates::From(archive, 20))
        archive.Exchange(m_options);
    else
        m_options = kDefaultOptions & ~kOptionType13;
    for (std::string& address : m_startAddresses)
        archive.Exchange(address);
    for (uint16_t& link : m_links)
        archive.Exchange(link);
    // The conversions below are for loading only; storing must leave the object as it is.
    if (archive.IsStoring())
        return;

    // For these versions the slot bits are rebuilt: the first assigned slot becomes the selected
    // one, and with no link assigned none is selected.
    if (gates::UpTo(archive, 62)) {
        m_options &= ~kSlotBits;
        for (int slot = 0; slot < kSlotCount; ++slot) {
            if (m_links[slot] != kNoLink) {
                m_options |= SlotBit(slot);
                break;
            }
        }
    }
    m_reserved = 0;
}

int COneBlockInfo::CountAssignedLinks() const
{
    int count = 0;
    for (uint16_t link : m_links)
        if (link != kNoLink)
            ++count;
    return count;
}

// Start with slot -1 and pass each result back in to visit the assigned slots in ascending order;
// -1 ends the walk. Slots at or beyond connectionCount are ignored even when assigned.
int COneBlockInfo::NextAssignedLink(int slot, int connectionCount) const
{
    const int end = connectionCount < kSlotCount ? connectionCount : kSlotCount;
    for (int next = (slot < -1 ? -1 : slot) + 1; next < end; ++next)
        if (m_links[next] != kNoLink)
            return next;
    return -1;
}

// The length is in bytes, the width in bits per element. Nine tags give 2 bytes for types 0 to 4
// (rounded up), 9 for type 5 and 18 for type 7; types 16 and 17 do not depend on the tag count.
int COneBlockInfo::GetBlockLength(int plcDateTimeLength, int* width) const
{
    const int count = static_cast<int>(m_tagNames.size());
    int length = 0;
    int bits = 0;
    if (m_type >= 0 && m_type <= 4) {
        length = (count + 7) / 8;
        bits = 1;
    } else if (IsOneOf(m_type, {5, 6, 13})) {
        length = count;
        bits = 8;
    } else if (IsOneOf(m_type, {7, 8, 14, 15})) {
        length = 2 * count;
        bits = 16;
    } else if (m_type == 9 || m_type == 10) {
        length = 4 * count;
        bits = 32;
    } else if (m_type == 16) {
        length = plcDateTimeLength;
        bits = 16;
    } else if (m_type == 17) {
        length = 16;
        bits = 16;
    } else {
        // Leaves *width unwritten, so the caller must not rely on it after a length of 0.
        return 0;
    }
    if (width)
        *width = bits;
    return length;
}

int COneBlockInfo::SetLinkSelected(int slot, bool select)
{
    int selectedBefore = kNoSlot;
    // Taken before any change, so the caller learns the previous selection; it stays kNoSlot when
    // no bit was set.
    IsLinkSelected(-1, &selectedBefore);
    if (slot < 0 || slot >= kSlotCount)
        return selectedBefore;
    if (select) {
        // Clearing all slot bits first keeps at most one slot selected.
        m_options &= ~kSlotBits;
        m_options |= SlotBit(slot);
    } else {
        m_options &= ~SlotBit(slot);
    }
    return selectedBefore;
}

// A valid slot asks about that slot alone; -1 searches for the lowest selected one. Only a
// successful search writes selectedSlot, so the caller sets its starting value.
bool COneBlockInfo::IsLinkSelected(int slot, int* selectedSlot) const
{
    if (slot >= 0 && slot < kSlotCount)
        return (m_options & SlotBit(slot)) != 0;
    if (slot != -1)
        return false;
    for (int candidate = 0; candidate < kSlotCount; ++candidate) {
        if (m_options & SlotBit(candidate)) {
            if (selectedSlot)
                *selectedSlot = candidate;
            return true;
        }
    }
    return false;
}

// Returns the state found before marking: for type 4 with choice 0, a call with mark gives false
// and sets 1, and the next call gives true.
bool COneBlockInfo::TestAndMarkType(bool mark)
{
    if (m_intervalChoice != 0 || !IsOneOf(m_type, {4, 8, 10, 14}))
        return true;
    if (mark)
        m_intervalChoice = 1;
    return false;
}

// Overwrites whatever choice was set before.
void COneBlockInfo::UpdateTypeFlag()
{
    m_intervalChoice = (IsOneOf(m_type, {4, 6, 8, 10, 11, 12, 13, 14}) || m_type > 17) ? 1 : 0;
}

std::string COneBlockInfo::GetDirectionText() const
{
    if (m_type < 0 || m_type > 17)
        return {};
    if (IsOneOf(m_type, {0, 1, 2, 14, 17}))
        return LoadResString(896);
    if (IsOneOf(m_type, {4, 6, 8, 10, 12, 13}))
        return LoadResString(894);
    return LoadResString(895);
}

int COneBlockInfo::GetDirectionClass() const
{
    if (IsOneOf(m_type, {0, 1, 2, 14, 17}))
        return 2;
    if (IsOneOf(m_type, {4, 6, 8, 10, 12, 13, 16}))
        return 0;
    return 1;
}

bool COneBlockInfo::IsUserBlockType() const
{
    return !IsOneOf(m_type, {0, 1, 2, 14, 16, 17});
}
