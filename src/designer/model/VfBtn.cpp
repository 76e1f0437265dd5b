/*
 * Keeps the settings, states and condition of a tag-writing button and moves them through an
 * archive in one field order. The format word goes first because it decides whether the condition
 * is an embedded object or is picked out from between the button's own fields. Loading ends with
 * the format raised to the written one.
 */
#include "designer/model/VfBtn.h"

#include "platform/Archive.h"

VANTREL_REGISTER_SERIALIZABLE(CVfBtn)

CVfBtn::CVfBtn(int createStates) : CVfDynamicObject(kFormat)
{
    if (createStates)
        m_states = MakeStates(kDefaultStateCount);
}

void CVfBtn::Serialize(platform::Archive& archive)
{
    SerializeFormatWord(archive);
    ExchangeStates(archive, m_states);
    SerializeCondition(archive);
    archive.Exchange(m_tag);
    archive.Exchange(m_frameStyle);
    archive.Exchange(m_displayMode);
    archive.Exchange(m_delayedTouch);
    archive.Exchange(m_doubleTouch);
    archive.Exchange(m_polarity);
    archive.Exchange(m_momentary);
    if (IsOldLayout(archive)) {
        // The old layout placed button mode B inside its condition.
        OldDisableCondition old;
        old.ReadSwitchesAndTag(archive);
        archive.Exchange(m_setOnly);
        old.ReadValue(archive);
        ExchangeReservedBytes(archive, m_reserved, kOldReservedByteCount);
        // The condition can be filled only now, since its value word comes after button mode B in
        // the archive.
        old.ApplyTo(m_disable);
    } else {
        archive.Exchange(m_setOnly);
        ExchangeReservedBytes(archive, m_reserved);
    }
    if (archive.IsLoading())
        RefreshStateBitmapTimes(archive, m_displayMode, m_states);
    // Must stay last, because IsOldLayout above tests the format word as it was read.
    FinishLoad(archive);
}

int CVfBtn::Assign(const CVfBtn& other)
{
    AssignFrame(other);
    m_tag = other.m_tag;
    m_frameStyle = other.m_frameStyle;
    m_displayMode = other.m_displayMode;
    m_delayedTouch = other.m_delayedTouch;
    m_doubleTouch = other.m_doubleTouch;
    m_polarity = other.m_polarity;
    m_momentary = other.m_momentary;
    m_setOnly = other.m_setOnly;
    return CopyStates(m_states, other.m_states);
}

void CVfBtn::RemapColors(const CPalette* oldPalette, const CPalette* newPalette)
{
    CVfDynamicObject::RemapColors(oldPalette, newPalette);
    RemapStateColors(m_states, oldPalette, newPalette, m_displayMode);
}
