/*
 * Draws an object that shows a tag's value as text, and hands its key code offset to the shared
 * start of an entry. Drawing takes the object's type and index bytes, fetches the value with its
 * two limits, picks colours by the range the value is in, formats the number, adds the unit and
 * paints the text into the inner rectangle. The offsets below are positions in the object's bytes,
 * read through the object view. Without a tag image nothing is painted beyond what fetching the
 * rectangle does.
 */
#include <string>

#include "inspector/core/Project.h"
#include "inspector/core/RuntimeObjects.h"
#include "inspector/core/TagImage.h"
#include "inspector/screen/MaskManager.h"
#include "inspector/screen/ObjectKinds.h"
#include "inspector/screen/ObjectPainter.h"

namespace {

constexpr size_t kTagIndex = 28;
constexpr size_t kTagType = 30;
constexpr size_t kUnitByte = 31;
constexpr size_t kFont = 32;
constexpr size_t kAlignment = 35;
constexpr size_t kColorsAbove = 36;
constexpr size_t kColorsBetween = 38;
constexpr size_t kColorsBelow = 40;
constexpr size_t kKeyCode = 42;
constexpr size_t kBlinkBits = 43;
// The unit byte packs two things: this bit, and the unit's position in the low four bits. So 0x82
// means leading zeros with the unit above.
constexpr uint8_t kLeadingZeros = 0x80;
constexpr int kUnitBehind = 1;
constexpr int kUnitAbove = 2;
// Decimals of the number being typed: no point yet, and a point just typed.
constexpr int8_t kNoPointYet = -1;
constexpr int8_t kPointTyped = -2;

struct SRange {
    // Offset of the text colour; the background colour is the byte after it.
    size_t colors;
    int blinkShift;
};

// The colours and blink bits of the range the raw value is in; a value on a limit is
// between them.
SRange RangeOf(int64_t raw, int64_t upper, int64_t lower)
{
    // The upper limit is tested first, so it wins if the limits are crossed. With limits 100 and
    // 10, 101 is above, 9 is below, and both 100 and 10 are between.
    if (raw > upper)
        return {kColorsAbove, 0};
    if (raw < lower)
        return {kColorsBelow, 4};
    return {kColorsBetween, 2};
}

STextStyle ValueStyle(const SObjectView& o, const SRange& range)
{
    STextStyle style;
    style.font = o.Byte(kFont);
    style.byte3 = o.Byte(33);
    style.byte4 = o.Byte(34);
    style.alignment = o.Byte(kAlignment);
    style.textColor = o.Byte(range.colors);
    style.backColor = o.Byte(range.colors + 1);
    // One byte holds two blink bits per range. For 0x24 the value above gets 0, the value between
    // gets 1 and the value below gets 2.
    style.flags = static_cast<uint8_t>((o.Byte(kBlinkBits) >> range.blinkShift) & 0x03);
    return style;
}

// Turns the entry's counter into a decimals argument: a negative counter gives -1, zero gives -2,
// and 3 stays 3.
int8_t EntryDecimals(const SValueEntry& entry)
{
    if (entry.counter < 0)
        return kNoPointYet;
    if (entry.counter == 0)
        return kPointTyped;
    return entry.counter;
}

std::string WithUnit(const CObjectPainter& painter, const std::string& number, int position, int unitText)
{
    if (position == 0)
        return number;
    // Any other position, such as 3, yields an empty text, so the number is left out too.
    if (position != kUnitBehind && position != kUnitAbove)
        return {};
    // Unit text 0 is no unit.
    std::string unit;
    if (unitText == 0 || !painter.ProjectText(unitText, unit))
        return number;
    // Keeps the unit's first line; without a carriage return find gives npos and the whole text
    // stays.
    unit = unit.substr(0, unit.find('\r'));
    return position == kUnitAbove ? unit + "\n" + number : number + " " + unit;
}

}  // namespace

void DrawValueObject(const SObjectDraw& d)
{
    const SObjectView& o = d.object;
    CObjectPainter& painter = d.manager.Painter();
    PanelRect rect = painter.GetObjectInnerRect(o.head, d.redrawFrame, d.otherMask, d.override);
    const int type = o.Byte(kTagType);
    const uint16_t index = o.Word(kTagIndex);
    // The null test must come first, as the code below dereferences the tag image.
    if (!g_tagImage || ShowsInvalidValue(d.manager, type, index, rect))
        return;
    const SValueEntry* entry = d.otherMask ? nullptr : d.manager.EntryOf(o.head);
    const STagFormat tag = TagFormatOf(type, index);
    const SEntryValues values = g_tagImage->GetEntryValue(entry, d.otherMask, o.head.position, type, index);
    // The value and both limits are widened by the same tag format, so the comparison is made on
    // like numbers.
    const STextStyle style = ValueStyle(o, RangeOf(tag.Widen(values.raw), tag.Widen(values.first), tag.Widen(values.second)));
    // The rectangle has to move before the text is drawn, so that the text follows the pressed
    // frame.
    if (d.manager.IsPressedObject(o.head) && o.head.frameStyle != 0)
        CObjectPainter::InsetRect(rect, true);
    g_tagImage->GetTagDef(type, index);
    const STagDisplayParams params = g_tagImage->GetDisplayParams(type, d.otherMask);
    // During an entry the decimals follow the typing; otherwise they come from the tag's display
    // parameters.
    const int8_t decimals = entry ? EntryDecimals(*entry) : static_cast<int8_t>(params.decimals);
    std::string number;
    // The digits come from the display value, while the colours above were chosen from the raw
    // one.
    CProject::FormatNumber(static_cast<int32_t>(values.display), tag.format,
                           (o.Byte(kUnitByte) & kLeadingZeros) != 0, tag.size, params.digits, decimals, number);
    const std::string text = WithUnit(painter, number, o.Byte(kUnitByte) & 0x0F, params.unitText);
    painter.DrawTextInObject(o.head.position, rect, style, text, true, d.override, d.otherMask, false);
}

void ValueEntryInput(CMaskManager& manager, const SObjectView& o)
{
    StartEntryInput(manager, o, kKeyCode);
}
