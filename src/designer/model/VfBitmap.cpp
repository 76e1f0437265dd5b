/*
 * Stores, copies and recolours a record whose picture lives in its state list; the state helpers
 * are given bitmap mode as a constant because the record has no display mode field.
 */
#include "designer/model/VfBitmap.h"

#include "designer/model/VfRecordFrame.h"
#include "platform/Archive.h"

VANTREL_REGISTER_SERIALIZABLE(CVfBitmap)

CVfBitmap::CVfBitmap(int createStates) : CVfObject(0)
{
    if (createStates) {
        m_states = MakeStates(1);
        m_states.front()->m_font = 1;
    }
}

void CVfBitmap::Serialize(platform::Archive& archive)
{
    ExchangeFormatWord(archive, m_format);
    ExchangeStates(archive, m_states);
    // The time stamps go into states that were just read, so this step must follow the state
    // exchange.
    if (archive.IsLoading())
        RefreshStateBitmapTimes(archive, DisplayMode::Bitmaps, m_states);
}

int CVfBitmap::Assign(const CVfBitmap& other)
{
    m_format = other.m_format;
    return CopyStates(m_states, other.m_states);
}

void CVfBitmap::RemapColors(const CPalette* oldPalette, const CPalette* newPalette)
{
    RemapStateColors(m_states, oldPalette, newPalette, DisplayMode::Bitmaps);
}
