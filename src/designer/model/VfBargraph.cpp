/*
 * Holds a bargraph's settings: its colours as palette indexes, a bar option, tag names and up to
 * three marks. The constructor picks default colours from the model context, and RemapColors
 * carries them over when the palette changes. Serialize handles loading and storing with one
 * sequence of exchanges and branches between two stream layouts, which share ExchangeBarFields.
 * Marks that a loaded record does not carry are cleared by ResetMarks.
 */
#include "designer/model/VfBargraph.h"

#include "designer/model/ModelContext.h"
#include "designer/model/ObjectKinds.h"
#include "platform/Archive.h"

VANTREL_REGISTER_SERIALIZABLE(CVfBargraph)

namespace {

// The old layout placed the condition around the bar option and kept fewer reserved bytes.
constexpr size_t kOldLayoutBargraphReservedBytes = 56;

}  // namespace

CVfBargraph::CVfBargraph() : CVfDynamicObject(kFormat)
{
    // The colour members hold palette indexes, not RGB values, so each wanted colour is first
    // matched to its nearest palette entry.
    const ModelContext& context = GetModelContext();
    const auto colors = context.GetDefaultStateColors();
    m_backColor = context.GetNearestPaletteColor(0xC0C0C0);
    m_secondColor = context.GetNearestPaletteColor(0x000000);
    // The three bar colours come from entries 0, 2 and 4 of the default state colours; the entries
    // between them are not used here.
    m_barColor1 = context.GetNearestPaletteColor(colors[0]);
    m_barColor2 = context.GetNearestPaletteColor(colors[2]);
    m_barColor3 = context.GetNearestPaletteColor(colors[4]);
}

int CVfBargraph::Kind() const
{
    return ObjectKind::Bargraph;
}

// Copies member by member after the frame part, so a new field must be added here as well as to
// the exchange methods.
void CVfBargraph::Assign(const CVfBargraph& other)
{
    AssignFrame(other);
    m_tagName = other.m_tagName;
    m_headStyle = other.m_headStyle;
    m_frameSwitchA = other.m_frameSwitchA;
    m_frameSwitchB = other.m_frameSwitchB;
    m_generalOption = other.m_generalOption;
    m_backColor = other.m_backColor;
    m_styleByte = other.m_styleByte;
    m_inputSwitch = other.m_inputSwitch;
    m_positionSwitchA = other.m_positionSwitchA;
    m_positionSwitchB = other.m_positionSwitchB;
    m_secondColor = other.m_secondColor;
    m_countByte = other.m_countByte;
    m_barColor1 = other.m_barColor1;
    m_barColor2 = other.m_barColor2;
    m_barColor3 = other.m_barColor3;
    m_barOption = other.m_barOption;
    m_markSources = other.m_markSources;
    m_markValue1 = other.m_markValue1;
    m_markValue2 = other.m_markValue2;
    m_markValue3 = other.m_markValue3;
    m_markTag1 = other.m_markTag1;
    m_markTag2 = other.m_markTag2;
    m_markTag3 = other.m_markTag3;
}

void CVfBargraph::Serialize(platform::Archive& archive)
{
    // The format word comes first because the layout choice and the test for marks below depend on
    // it.
    SerializeFormatWord(archive);
    if (IsOldLayout(archive)) {
        // Old layout: the condition's switches and tag before the bar option, its value after.
        OldDisableCondition old;
        archive.Exchange(m_tagName);
        ExchangeBarFields(archive);
        old.ReadSwitchesAndTag(archive);
        archive.Exchange(m_barOption);
        old.ReadValue(archive);
        ExchangeReservedBytes(archive, m_reserved, kOldLayoutBargraphReservedBytes);
        // The condition arrives in two pieces around the bar option, so it is collected in a local
        // and handed to m_disable once both are read.
        old.ApplyTo(m_disable);
        ResetMarks();
    } else {
        SerializeCondition(archive);
        archive.Exchange(m_tagName);
        ExchangeBarFields(archive);
        archive.Exchange(m_barOption);
        // Storing always writes the marks; loading expects them from format 2 on, so a format 1
        // record goes to ResetMarks.
        if (archive.IsStoring() || m_format >= 2)
            ExchangeMarks(archive);
        else
            ResetMarks();
        ExchangeReservedBytes(archive, m_reserved);
    }
    FinishLoad(archive);
}

// The order of these calls is the order in the stream, for both layouts; moving or inserting one
// makes existing records load wrongly.
void CVfBargraph::ExchangeBarFields(platform::Archive& archive)
{
    archive.Exchange(m_headStyle);
    archive.Exchange(m_frameSwitchA);
    archive.Exchange(m_frameSwitchB);
    archive.Exchange(m_generalOption);
    archive.Exchange(m_backColor);
    archive.Exchange(m_styleByte);
    archive.Exchange(m_inputSwitch);
    archive.Exchange(m_positionSwitchA);
    archive.Exchange(m_positionSwitchB);
    archive.Exchange(m_secondColor);
    archive.Exchange(m_countByte);
    archive.Exchange(m_barColor1);
    archive.Exchange(m_barColor2);
    archive.Exchange(m_barColor3);
}

void CVfBargraph::ExchangeMarks(platform::Archive& archive)
{
    archive.Exchange(m_markSources);
    archive.Exchange(m_markValue1);
    archive.Exchange(m_markValue2);
    archive.Exchange(m_markValue3);
    archive.Exchange(m_markTag1);
    archive.Exchange(m_markTag2);
    archive.Exchange(m_markTag3);
}

// Needed on loading because the object may already hold marks that would otherwise survive.
void CVfBargraph::ResetMarks()
{
    m_markSources = 0;
    m_markValue1 = 0;
    m_markValue2 = 0;
    m_markValue3 = 0;
    m_markTag1.clear();
    m_markTag2.clear();
    m_markTag3.clear();
}

void CVfBargraph::RemapColors(const CPalette* oldPalette, const CPalette* newPalette)
{
    CVfDynamicObject::RemapColors(oldPalette, newPalette);
    // Pointers let the indexes be rewritten in place; a new colour member must join this list or
    // it keeps its index from the old palette.
    int32_t* const indexes[] = {&m_backColor, &m_secondColor, &m_barColor1, &m_barColor2, &m_barColor3};
    GetModelContext().RemapPaletteIndexes(oldPalette, newPalette, indexes);
}

// Passing -1 tests the object's own m_markSources. Each mark has two bits, and one non-zero pair
// is enough: 8 gives 1 through the second pair, while 64 lies above all three and gives 0.
int CVfBargraph::HasLimitMarks(int32_t sources) const
{
    const int32_t v = sources == -1 ? m_markSources : sources;
    return ((v & 3) != 0 || (v & 12) != 0 || (v & 48) != 0) ? 1 : 0;
}
