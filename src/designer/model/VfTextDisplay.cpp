/*
 * Keeps a text display's record and moves it through an archive in two layouts. Both run the same
 * calls up to the head style and part after it, where the old layout puts the frame switches
 * between pieces of the condition. The states belong to this class while the frame and condition
 * come from the base, so copying and recolouring deal with each part in turn.
 */
#include "designer/model/VfTextDisplay.h"

#include "designer/model/ObjectKinds.h"
#include "platform/Archive.h"

VANTREL_REGISTER_SERIALIZABLE(CVfTextDisplay)

namespace {

// The old layout split the condition around the frame switches and kept fewer reserved bytes.
constexpr size_t kOldLayoutTextDisplayReservedBytes = 48;

}  // namespace

CVfTextDisplay::CVfTextDisplay(int withStates) : CVfDynamicObject(kFormat)
{
    if (withStates)
        m_states = MakeStates(1);
}

int CVfTextDisplay::Kind() const
{
    return ObjectKind::TextDisplay;
}

int CVfTextDisplay::Assign(const CVfTextDisplay& other)
{
    AssignFrame(other);
    m_dataBlockName = other.m_dataBlockName;
    m_headStyle = other.m_headStyle;
    m_frameSwitchA = other.m_frameSwitchA;
    m_frameSwitchB = other.m_frameSwitchB;
    m_inputSwitch = other.m_inputSwitch;
    return CopyStates(m_states, other.m_states);
}

void CVfTextDisplay::Serialize(platform::Archive& archive)
{
    SerializeFormatWord(archive);
    ExchangeStates(archive, m_states);
    SerializeCondition(archive);
    archive.Exchange(m_dataBlockName);
    archive.Exchange(m_headStyle);
    if (!IsOldLayout(archive)) {
        ExchangeFrameFields(archive);
        ExchangeReservedBytes(archive, m_reserved);
    } else {
        // The old pieces are gathered in a local and reach m_disable only after the value behind
        // the frame fields has been read.
        OldDisableCondition old;
        old.ReadSwitchesAndTag(archive);
        ExchangeFrameFields(archive);
        old.ReadValue(archive);
        ExchangeReservedBytes(archive, m_reserved, kOldLayoutTextDisplayReservedBytes);
        old.ApplyTo(m_disable);
    }
    FinishLoad(archive);
}

// Shared by both layouts, so the three switches keep one order in either.
void CVfTextDisplay::ExchangeFrameFields(platform::Archive& archive)
{
    archive.Exchange(m_frameSwitchA);
    archive.Exchange(m_frameSwitchB);
    archive.Exchange(m_inputSwitch);
}

void CVfTextDisplay::RemapColors(const CPalette* oldPalette, const CPalette* newPalette)
{
    CVfDynamicObject::RemapColors(oldPalette, newPalette);
    RemapStateColors(m_states, oldPalette, newPalette, DisplayMode::Texts);
}
