/*
 * Loads, stores, copies and recolours the record of a button with a target mask, display settings
 * and states. One Serialize serves both directions, so the sequence of its calls is the stored
 * layout. Assign and Serialize list the fields by hand, and a new field needs a place in both.
 */
#include "designer/model/VfMaskChange.h"

#include "platform/Archive.h"

VANTREL_REGISTER_SERIALIZABLE(CVfMaskChange)

CVfMaskChange::CVfMaskChange(int createStates) : CVfDynamicObject(kFormat)
{
    if (createStates)
        m_states = MakeStates(1);
}

void CVfMaskChange::Serialize(platform::Archive& archive)
{
    SerializeFormatWord(archive);
    ExchangeStates(archive, m_states);
    SerializeCondition(archive);
    archive.Exchange(m_targetMask);
    archive.Exchange(m_frameStyle);
    archive.Exchange(m_displayMode);
    archive.Exchange(m_delayedTouch);
    archive.Exchange(m_doubleTouch);
    SerializeReservedOrOldCondition(archive);
    // Needs the display mode and states read above, since only bitmap mode has pictures to stamp.
    if (archive.IsLoading())
        RefreshStateBitmapTimes(archive, m_displayMode, m_states);
    FinishLoad(archive);
}

int CVfMaskChange::Assign(const CVfMaskChange& other)
{
    AssignFrame(other);
    m_targetMask = other.m_targetMask;
    m_frameStyle = other.m_frameStyle;
    m_displayMode = other.m_displayMode;
    m_delayedTouch = other.m_delayedTouch;
    m_doubleTouch = other.m_doubleTouch;
    return CopyStates(m_states, other.m_states);
}

void CVfMaskChange::RemapColors(const CPalette* oldPalette, const CPalette* newPalette)
{
    CVfDynamicObject::RemapColors(oldPalette, newPalette);
    RemapStateColors(m_states, oldPalette, newPalette, m_displayMode);
}
