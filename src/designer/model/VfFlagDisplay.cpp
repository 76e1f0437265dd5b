/*
 * Builds, loads, stores and copies a record holding a tag and the states shown for its values.
 * Serialize uses one field order for both directions, then adjusts loaded records: bitmap time
 * stamps first, then the state limit for formats below 2. That limit looks up the tag's data type
 * in the model context, so the tag must already be read.
 */
#include "designer/model/VfFlagDisplay.h"

#include <array>

#include "designer/model/ModelContext.h"
#include "platform/Archive.h"

VANTREL_REGISTER_SERIALIZABLE(CVfFlagDisplay)

CVfFlagDisplay::CVfFlagDisplay(int createStates) : CVfDynamicObject(kFormat)
{
    if (createStates)
        m_states = MakeStates(kDefaultStateCount);
}

void CVfFlagDisplay::Serialize(platform::Archive& archive)
{
    SerializeFormatWord(archive);
    ExchangeStates(archive, m_states);
    SerializeCondition(archive);
    archive.Exchange(m_tag);
    archive.Exchange(m_frameStyle);
    archive.Exchange(m_displayMode);
    // Storing always writes the field; m_format matters only on a load, where it must still be the
    // stored format.
    if (archive.IsStoring() || m_format >= 2)
        archive.Exchange(m_indexMode);
    else
        m_indexMode = 0;
    SerializeReservedOrOldCondition(archive);
    if (archive.IsLoading()) {
        RefreshStateBitmapTimes(archive, m_displayMode, m_states);
        if (m_format < 2)
            LimitStatesToTag();
    }
    FinishLoad(archive);
}

int CVfFlagDisplay::StatesForDataType(int dataType)
{
    // Bits of byte, word, double word, error bit and bit tags.
    static constexpr std::array<int, 5> kBits = {8, 16, 32, 0, 1};
    // Checked before the cast below, since a negative type would become a huge index.
    if (dataType < 0 || dataType >= static_cast<int>(kBits.size()))
        return -1;
    // A word tag gives 16 + 1 = 17 states, an error bit 0 + 1 = 1.
    return kBits[static_cast<size_t>(dataType)] + 1;
}

void CVfFlagDisplay::LimitStatesToTag()
{
    int allowed = StatesForDataType(GetModelContext().LocateTagDataType(m_tag));
    if (allowed < 0) {
        m_tag.clear();
        allowed = kDefaultStateCount;
    }
    // Only shortens: a byte tag allows 9, so 12 states become 9 while 4 stay 4.
    TruncateStates(m_states, static_cast<size_t>(allowed));
}

int CVfFlagDisplay::Assign(const CVfFlagDisplay& other)
{
    AssignFrame(other);
    m_tag = other.m_tag;
    m_frameStyle = other.m_frameStyle;
    m_displayMode = other.m_displayMode;
    m_indexMode = other.m_indexMode;
    return CopyStates(m_states, other.m_states);
}

void CVfFlagDisplay::RemapColors(const CPalette* oldPalette, const CPalette* newPalette)
{
    CVfDynamicObject::RemapColors(oldPalette, newPalette);
    RemapStateColors(m_states, oldPalette, newPalette, m_displayMode);
}
