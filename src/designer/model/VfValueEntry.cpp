/*
 * Keeps the record of a value display that can also take input. New entries get their states from
 * CVfValueDisplay, so a change to the defaults there alters both kinds of object. The frame and
 * condition go through the base class.
 */
#include "designer/model/VfValueEntry.h"

#include "designer/model/ObjectKinds.h"
#include "designer/model/VfValueDisplay.h"
#include "platform/Archive.h"

VANTREL_REGISTER_SERIALIZABLE(CVfValueEntry)

CVfValueEntry::CVfValueEntry(int withStates) : CVfDynamicObject(kFormat)
{
    if (withStates)
        m_states = CVfValueDisplay::MakeDefaultStates();
}

int CVfValueEntry::Kind() const
{
    return ObjectKind::ValueEntry;
}

int CVfValueEntry::Assign(const CVfValueEntry& other)
{
    // A field added to the class needs a line here and in Serialize, or copies and saved records
    // would lose it.
    AssignFrame(other);
    m_tagName = other.m_tagName;
    m_headStyle = other.m_headStyle;
    m_frameSwitchA = other.m_frameSwitchA;
    m_frameSwitchB = other.m_frameSwitchB;
    m_inputSwitch = other.m_inputSwitch;
    m_displayFlag = other.m_displayFlag;
    m_displayByte = other.m_displayByte;
    return CopyStates(m_states, other.m_states);
}

void CVfValueEntry::Serialize(platform::Archive& archive)
{
    SerializeFormatWord(archive);
    ExchangeStates(archive, m_states);
    SerializeCondition(archive);
    archive.Exchange(m_tagName);
    archive.Exchange(m_headStyle);
    // The three input fields sit between the head style and the display fields, not at the end, so
    // this layout is not a value display's with a tail.
    archive.Exchange(m_frameSwitchA);
    archive.Exchange(m_frameSwitchB);
    archive.Exchange(m_inputSwitch);
    archive.Exchange(m_displayFlag);
    archive.Exchange(m_displayByte);
    SerializeReservedOrOldCondition(archive);
    FinishLoad(archive);
}

void CVfValueEntry::RemapColors(const CPalette* oldPalette, const CPalette* newPalette)
{
    CVfDynamicObject::RemapColors(oldPalette, newPalette);
    RemapStateColors(m_states, oldPalette, newPalette, DisplayMode::Texts);
}
