/*
 * Loads, stores, copies and recolours the record of a switch with its tag, kind, position count,
 * two values and states. The exchange order in Serialize differs from the field order in the class
 * and in Assign; it is the stored layout and must not be rearranged to match them.
 */
#include "designer/model/VfSwitch.h"

#include "platform/Archive.h"

VANTREL_REGISTER_SERIALIZABLE(CVfSwitch)

CVfSwitch::CVfSwitch(int createStates) : CVfDynamicObject(kFormat)
{
    if (createStates)
        m_states = MakeStates(kDefaultStateCount);
}

void CVfSwitch::Serialize(platform::Archive& archive)
{
    SerializeFormatWord(archive);
    ExchangeStates(archive, m_states);
    SerializeCondition(archive);
    archive.Exchange(m_tag);
    archive.Exchange(m_frameStyle);
    archive.Exchange(m_displayMode);
    archive.Exchange(m_delayedTouch);
    archive.Exchange(m_doubleTouch);
    archive.Exchange(m_switchType);
    // The stream keeps the switch flag between the two values.
    archive.Exchange(m_number);
    archive.Exchange(m_maskOn);
    archive.Exchange(m_wrapAround);
    // Format 2 reads the value and format 1 sets 0. Format 0 matches neither branch and keeps what
    // the record held, which is 1 in a new one.
    if (archive.IsStoring() || m_format >= 2)
        archive.Exchange(m_maskOff);
    else if (m_format == 1)
        m_maskOff = 0;
    SerializeReservedOrOldCondition(archive);
    // Runs once the display mode and states are loaded; storing leaves the time stamps alone.
    if (archive.IsLoading())
        RefreshStateBitmapTimes(archive, m_displayMode, m_states);
    FinishLoad(archive);
}

int CVfSwitch::Assign(const CVfSwitch& other)
{
    AssignFrame(other);
    m_tag = other.m_tag;
    m_frameStyle = other.m_frameStyle;
    m_displayMode = other.m_displayMode;
    m_delayedTouch = other.m_delayedTouch;
    m_doubleTouch = other.m_doubleTouch;
    m_switchType = other.m_switchType;
    m_wrapAround = other.m_wrapAround;
    m_number = other.m_number;
    m_maskOn = other.m_maskOn;
    m_maskOff = other.m_maskOff;
    return CopyStates(m_states, other.m_states);
}

void CVfSwitch::RemapColors(const CPalette* oldPalette, const CPalette* newPalette)
{
    CVfDynamicObject::RemapColors(oldPalette, newPalette);
    RemapStateColors(m_states, oldPalette, newPalette, m_displayMode);
}
