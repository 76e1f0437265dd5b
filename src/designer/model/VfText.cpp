/*
 * Streams, copies and recolours a text object's record, leaving the work on its state list to
 * shared helpers.
 */
#include "designer/model/VfText.h"

#include "designer/model/VfRecordFrame.h"
#include "platform/Archive.h"

VANTREL_REGISTER_SERIALIZABLE(CVfText)

CVfText::CVfText(int createStates) : CVfObject(0)
{
    if (createStates)
        m_states = MakeStates(1);
}

void CVfText::Serialize(platform::Archive& archive)
{
    // The order of these two calls is the stored layout, so swapping them would misread existing
    // records.
    ExchangeFormatWord(archive, m_format);
    ExchangeStates(archive, m_states);
}

int CVfText::Assign(const CVfText& other)
{
    m_format = other.m_format;
    return CopyStates(m_states, other.m_states);
}

void CVfText::RemapColors(const CPalette* oldPalette, const CPalette* newPalette)
{
    RemapStateColors(m_states, oldPalette, newPalette, DisplayMode::Texts);
}
