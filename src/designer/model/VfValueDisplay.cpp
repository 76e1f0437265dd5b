/*
 * Keeps a value display's record and builds the coloured starting states that value entries use as
 * well. A new object fills its states through the model context, whereas one made for loading
 * starts empty and gets them from the archive.
 */
#include "designer/model/VfValueDisplay.h"

#include "designer/model/ModelContext.h"
#include "designer/model/ObjectKinds.h"
#include "platform/Archive.h"

VANTREL_REGISTER_SERIALIZABLE(CVfValueDisplay)

CVfValueDisplay::CVfValueDisplay(int withStates) : CVfDynamicObject(kFormat)
{
    if (withStates)
        m_states = MakeDefaultStates();
}

StateList CVfValueDisplay::MakeDefaultStates()
{
    const ModelContext& context = GetModelContext();
    const auto colors = context.GetDefaultStateColors();
    StateList states = MakeStates(kDefaultStateCount);
    for (size_t i = 0; i < states.size(); ++i) {
        // The colours lie in pairs, foreground first: state 1 takes entries 2 and 3, state 2 takes
        // 4 and 5, so three states need six entries.
        states[i]->m_foreColor = context.GetNearestPaletteColor(colors[2 * i]);
        states[i]->m_backColor = context.GetNearestPaletteColor(colors[2 * i + 1]);
    }
    return states;
}

int CVfValueDisplay::Kind() const
{
    return ObjectKind::ValueDisplay;
}

int CVfValueDisplay::Assign(const CVfValueDisplay& other)
{
    AssignFrame(other);
    m_tagName = other.m_tagName;
    m_headStyle = other.m_headStyle;
    m_displayFlag = other.m_displayFlag;
    m_displayByte = other.m_displayByte;
    return CopyStates(m_states, other.m_states);
}

void CVfValueDisplay::Serialize(platform::Archive& archive)
{
    SerializeFormatWord(archive);
    ExchangeStates(archive, m_states);
    SerializeCondition(archive);
    archive.Exchange(m_tagName);
    archive.Exchange(m_headStyle);
    archive.Exchange(m_displayFlag);
    archive.Exchange(m_displayByte);
    SerializeReservedOrOldCondition(archive);
    FinishLoad(archive);
}

void CVfValueDisplay::RemapColors(const CPalette* oldPalette, const CPalette* newPalette)
{
    // The base knows nothing of m_states, which is declared in this class, so the states need the
    // second call.
    CVfDynamicObject::RemapColors(oldPalette, newPalette);
    RemapStateColors(m_states, oldPalette, newPalette, DisplayMode::Texts);
}
