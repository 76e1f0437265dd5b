/*
 * Holds the settings of a curve diagram and carries them through construction, copying, storing
 * and recolouring. The curve list and the list of second tags are parallel, so the code that
 * creates or converts one sizes the other to match. Loading reads the fields shared by the formats
 * first, then either reads the format 2 fields or derives them from what was already read. That
 * derivation can also change the archive block in the project, so loading an old diagram may have
 * effects outside the record.
 */
#include "designer/model/VfCurveDiagram.h"

#include "designer/model/ModelContext.h"
#include "designer/model/ObjectKinds.h"
#include "platform/Archive.h"

VANTREL_REGISTER_SERIALIZABLE(CVfCurveDiagram)

CVfCurveDiagram::CVfCurveDiagram(int withStates) : CVfDynamicObject(kFormat)
{
    const ModelContext& context = GetModelContext();
    const int32_t black = context.GetNearestPaletteColor(0x000000);
    const int32_t grey = context.GetNearestPaletteColor(0xC0C0C0);
    m_color1 = m_color2 = m_color3 = m_color4 = m_color7 = black;
    m_color5 = m_color6 = grey;
    if (!withStates)
        return;
    m_states = MakeStates(kDefaultCurveCount);
    for (int i = 0; i < kDefaultCurveCount; ++i) {
        // Curve colours are the palette's first entries as they stand, not looked up.
        m_states[i]->m_foreColor = i + 1;
        m_states[i]->m_font = kDefaultLineValue;
    }
    // Entry i belongs to curve i, so the list starts with as many entries as there are states.
    m_curveTags2.assign(kDefaultCurveCount, std::string());
}

int CVfCurveDiagram::Kind() const
{
    return ObjectKind::CurveDiagram;
}

int CVfCurveDiagram::Assign(const CVfCurveDiagram& other)
{
    AssignFrame(other);
    m_headStyle = other.m_headStyle;
    m_archiveName = other.m_archiveName;
    m_timeDivider = other.m_timeDivider;
    m_timeFactor = other.m_timeFactor;
    m_diagramOption = other.m_diagramOption;
    m_curveMode = other.m_curveMode;
    m_axisByte = other.m_axisByte;
    m_spacingX1 = other.m_spacingX1;
    m_spacingY1 = other.m_spacingY1;
    m_spacingX2 = other.m_spacingX2;
    m_spacingY2 = other.m_spacingY2;
    m_color1 = other.m_color1;
    m_color2 = other.m_color2;
    m_color3 = other.m_color3;
    m_color4 = other.m_color4;
    m_color5 = other.m_color5;
    m_color6 = other.m_color6;
    m_color7 = other.m_color7;
    m_optionWord1 = other.m_optionWord1;
    m_optionByte = other.m_optionByte;
    m_optionWord2 = other.m_optionWord2;
    m_optionWord3 = other.m_optionWord3;
    m_optionWord4 = other.m_optionWord4;
    m_text1 = other.m_text1;
    m_text2 = other.m_text2;
    m_text3 = other.m_text3;
    m_modeTag = other.m_modeTag;
    m_curveTags2 = other.m_curveTags2;
    return CopyStates(m_states, other.m_states);
}

void CVfCurveDiagram::Serialize(platform::Archive& archive)
{
    SerializeFormatWord(archive);
    ExchangeStates(archive, m_states);
    SerializeCondition(archive);
    ExchangeDiagramFields(archive);
    // For format 0 this also reads the old condition, so it has to run before the format 2
    // decision to leave the archive at the right position.
    SerializeReservedOrOldCondition(archive);
    // The fields of format 2 follow the reserved bytes.
    if (archive.IsStoring() || m_format >= 2)
        ExchangeFormatTwoFields(archive);
    else
        ConvertOldFormat();
    // Raises m_format to 2, so it may run only after the test of the stored format above.
    FinishLoad(archive);
}

// The order here is the stored layout. m_color2 and m_timeFactor are left out because they belong
// to format 2 and lie after the reserved bytes; exchanging them here would shift the fields that
// follow in existing masks.
void CVfCurveDiagram::ExchangeDiagramFields(platform::Archive& archive)
{
    archive.Exchange(m_headStyle);
    archive.Exchange(m_archiveName);
    archive.Exchange(m_timeDivider);
    archive.Exchange(m_diagramOption);
    archive.Exchange(m_curveMode);
    archive.Exchange(m_axisByte);
    archive.Exchange(m_spacingX1);
    archive.Exchange(m_spacingY1);
    archive.Exchange(m_spacingX2);
    archive.Exchange(m_spacingY2);
    archive.Exchange(m_color1);
    archive.Exchange(m_color3);
    archive.Exchange(m_color4);
    archive.Exchange(m_color5);
    archive.Exchange(m_color6);
    archive.Exchange(m_color7);
}

void CVfCurveDiagram::ExchangeFormatTwoFields(platform::Archive& archive)
{
    archive.Exchange(m_optionWord1);
    archive.Exchange(m_optionByte);
    archive.Exchange(m_optionWord2);
    archive.Exchange(m_optionWord3);
    archive.Exchange(m_optionWord4);
    archive.Exchange(m_text1);
    archive.Exchange(m_text2);
    archive.Exchange(m_text3);
    archive.Exchange(m_color2);
    archive.Exchange(m_timeFactor);
    archive.Exchange(m_modeTag);
    archive.ExchangeStringArray(m_curveTags2);
}

// Stands in for ExchangeFormatTwoFields when format 0 or 1 is loaded. It relies on the states,
// m_archiveName, m_curveMode and m_color1 having been read already.
void CVfCurveDiagram::ConvertOldFormat()
{
    m_optionWord1 = 1;
    m_optionByte = 0;
    m_optionWord2 = 0;
    m_optionWord3 = 0;
    m_optionWord4 = 100;
    m_text1.clear();
    m_text2.clear();
    m_text3.clear();
    m_modeTag.clear();
    // Each non-zero old mode becomes 1, so a stored 3 ends as 1. Mode 2, which takes the mode tag,
    // therefore cannot come out of a conversion that leaves that tag empty.
    m_curveMode = m_curveMode != 0 ? 1 : 0;
    m_color2 = m_color1;
    m_timeFactor = 1;
    // The old format kept the curve mode's meaning in the archive block; a changed block
    // is a change of the project, which must be saved.
    ModelContext& context = GetModelContext();
    // The comparison with 1 depends on the mode having been reduced to 0 or 1 above; an unreduced
    // 3 would be passed on as not set.
    if (context.SetGraphBlockOptionBits(m_archiveName, kOldCurveModeBlockBit, m_curveMode == 1))
        context.SetProjectModified(true);
    // Sized by the curves actually read rather than the default 32: a record with 5 curves gets 5
    // empty second tags.
    m_curveTags2.assign(m_states.size(), std::string());
}

void CVfCurveDiagram::RemapColors(const CPalette* oldPalette, const CPalette* newPalette)
{
    CVfDynamicObject::RemapColors(oldPalette, newPalette);
    // The record has no display mode. Text mode is passed because the foreground slots hold curve
    // colours here, whereas in bitmap mode they hold picture time stamps.
    RemapStateColors(m_states, oldPalette, newPalette, DisplayMode::Texts);
    int32_t* const indexes[] = {&m_color1, &m_color2, &m_color3, &m_color4, &m_color5, &m_color6, &m_color7};
    GetModelContext().RemapPaletteIndexes(oldPalette, newPalette, indexes);
}
