/*
 * Keeps a help text number, button style settings and a state list that Serialize cuts to one
 * entry. Construction, loading and copying go through the shared state helpers, while the base
 * class handles the parts common to dynamic records.
 */
#include "designer/model/VfHelpBtn.h"

#include "designer/model/ObjectKinds.h"
#include "platform/Archive.h"

VANTREL_REGISTER_SERIALIZABLE(CVfHelpBtn)

CVfHelpBtn::CVfHelpBtn(int withStates) : CVfDynamicObject(kFormat)
{
    if (withStates)
        m_states = MakeStates(1, 0);
}

int CVfHelpBtn::Kind() const
{
    return ObjectKind::HelpButton;
}

int CVfHelpBtn::Assign(const CVfHelpBtn& other)
{
    AssignFrame(other);
    m_headStyle = other.m_headStyle;
    m_helpText = other.m_helpText;
    m_displayMode = other.m_displayMode;
    m_frameSwitchA = other.m_frameSwitchA;
    m_frameSwitchB = other.m_frameSwitchB;
    // Copies the list at the source's length; the cut to one state happens only in Serialize.
    return CopyStates(m_states, other.m_states);
}

void CVfHelpBtn::Serialize(platform::Archive& archive)
{
    SerializeFormatWord(archive);
    ExchangeStates(archive, m_states);
    // Stands before the time stamp step, so only the kept state is stamped. An empty list stays
    // empty.
    TruncateStates(m_states, 1);
    SerializeCondition(archive);
    archive.Exchange(m_headStyle);
    archive.Exchange(m_helpText);
    archive.Exchange(m_displayMode);
    archive.Exchange(m_frameSwitchA);
    archive.Exchange(m_frameSwitchB);
    SerializeReservedOrOldCondition(archive);
    if (archive.IsLoading())
        RefreshStateBitmapTimes(archive, m_displayMode, m_states);
    FinishLoad(archive);
}

void CVfHelpBtn::RemapColors(const CPalette* oldPalette, const CPalette* newPalette)
{
    CVfDynamicObject::RemapColors(oldPalette, newPalette);
    RemapStateColors(m_states, oldPalette, newPalette, m_displayMode);
}
