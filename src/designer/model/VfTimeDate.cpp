/*
 * Keeps a time/date object's record: a format number, a head style and a state list of its own,
 * with the frame and condition left to the base class. Copying and recolouring therefore take two
 * steps, the base part first and the states after it.
 */
#include "designer/model/VfTimeDate.h"

#include "designer/model/ObjectKinds.h"
#include "platform/Archive.h"

VANTREL_REGISTER_SERIALIZABLE(CVfTimeDate)

CVfTimeDate::CVfTimeDate(int withStates) : CVfDynamicObject(kFormat)
{
    if (withStates)
        m_states = MakeStates(1);
}

int CVfTimeDate::Kind() const
{
    return ObjectKind::TimeDate;
}

int CVfTimeDate::Assign(const CVfTimeDate& other)
{
    AssignFrame(other);
    m_dateTimeFormat = other.m_dateTimeFormat;
    m_headStyle = other.m_headStyle;
    return CopyStates(m_states, other.m_states);
}

void CVfTimeDate::Serialize(platform::Archive& archive)
{
    SerializeFormatWord(archive);
    ExchangeStates(archive, m_states);
    SerializeCondition(archive);
    archive.Exchange(m_dateTimeFormat);
    archive.Exchange(m_headStyle);
    // Has to follow the two fields above, because the calls run in stored order.
    SerializeReservedOrOldCondition(archive);
    FinishLoad(archive);
}

void CVfTimeDate::RemapColors(const CPalette* oldPalette, const CPalette* newPalette)
{
    CVfDynamicObject::RemapColors(oldPalette, newPalette);
    RemapStateColors(m_states, oldPalette, newPalette, DisplayMode::Texts);
}
