/*
 * Keeps a head style and a state list for a help window, with loading, storing, copying and
 * recolouring built on the shared state helpers. It has no display mode, so its states are
 * recoloured as texts and a load refreshes no bitmap time stamps.
 */
#include "designer/model/VfHelpWnd.h"

#include "designer/model/ObjectKinds.h"
#include "platform/Archive.h"

VANTREL_REGISTER_SERIALIZABLE(CVfHelpWnd)

CVfHelpWnd::CVfHelpWnd(int withStates) : CVfDynamicObject(kFormat)
{
    if (!withStates)
        return;
    m_states = MakeStates(1);
    // front() is valid because MakeStates(1) returns one state.
    m_states.front()->m_align = 0;
}

int CVfHelpWnd::Kind() const
{
    return ObjectKind::HelpWindow;
}

int CVfHelpWnd::Assign(const CVfHelpWnd& other)
{
    AssignFrame(other);
    m_headStyle = other.m_headStyle;
    return CopyStates(m_states, other.m_states);
}

void CVfHelpWnd::Serialize(platform::Archive& archive)
{
    SerializeFormatWord(archive);
    ExchangeStates(archive, m_states);
    SerializeCondition(archive);
    archive.Exchange(m_headStyle);
    SerializeReservedOrOldCondition(archive);
    // Only a load replaces the style; storing writes whatever value the field holds.
    if (archive.IsLoading() && m_headStyle == kRefusedHeadStyle)
        m_headStyle = 0;
    FinishLoad(archive);
}

void CVfHelpWnd::RemapColors(const CPalette* oldPalette, const CPalette* newPalette)
{
    CVfDynamicObject::RemapColors(oldPalette, newPalette);
    RemapStateColors(m_states, oldPalette, newPalette, DisplayMode::Texts);
}
