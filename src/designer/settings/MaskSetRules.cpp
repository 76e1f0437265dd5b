/*
 * Holds the rules behind the list cells, input checks and edits of the settings for all masks,
 * working on records passed in and keeping no state of its own. For a mask's own settings, a
 * record is turned into values, the values are checked against the document and panel, and the
 * chosen fields are written back. For the screen savers, the selected records are merged into one
 * set of values, which is later written to the selected records. In both cases change bits decide
 * which fields are written, so untouched fields keep each record's own value.
 */
#include "designer/settings/MaskSetRules.h"

#include "designer/base/TextResources.h"
#include "designer/settings/MaskObjectInfo.h"
#include "designer/transfer/PrinterDefFile.h"
#include "platform/Format.h"

namespace MaskSetRules {

namespace {

// The first count characters of a UTF-8 text.
std::string CutCharacters(const std::string& text, size_t count)
{
    size_t characters = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        // Bytes of the form 10xxxxxx continue a character and are not counted. The cut therefore
        // falls on the first byte of the next character: "Größe" cut to 3 characters stops at byte
        // 4 and gives "Grö".
        if ((byte & 0xC0) == 0x80)
            continue;
        if (characters == count)
            return text.substr(0, i);
        ++characters;
    }
    return text;
}

std::string Number(int value) { return std::to_string(value); }

std::string SaverTimeCell(int on, int time)
{
    // text numbers: 33146
    return on ? std::to_string(static_cast<unsigned>(time)) : LoadResString(33146);
}

}  // namespace

// Computes the length in tenths and splits it into whole part and one decimal, cutting off rather
// than rounding. With length 600, divisor 1 and resolution 300, the German branch gets 50.8, cut
// to 50, and shows 5 and 0; the other branch gets 20 and shows 2 and 0.
std::string FormatPrintLength(int length, int divisor, int resolution, bool german)
{
    if (resolution == 0 || divisor == 0)
        return "???";
    // In the integer branch the multiplication by 10 comes before the divisions, as otherwise the
    // decimal would be lost.
    int tenths = 0;
    if (german)
        tenths = static_cast<int>(length * 25.4 / divisor / resolution);
    else
        tenths = length * 10 / divisor / resolution;
    // text numbers: 814
    return FormatResString(814, {tenths / 10, tenths % 10});
}

// text numbers: 922, 924, 925, 961, 965, 966, 441, 1576, 33110, 46723
std::string ListHeader(unsigned textId) { return CutCharacters(LoadResString(textId), 19); }

// Columns 4 to 6 apply to print masks only and stay empty for other kinds, even if the record
// still holds values for them.
std::string MaskSetCell(const CMaskSettingsEntry& record, int column, const std::vector<std::string>& formats)
{
    const bool printMask = record.m_maskFlags == kPrintMask;
    switch (column) {
    case 0:
        return record.m_maskName;
    case 1:
        // text numbers: 33130
        return record.m_backColor == CMaskSettingsEntry::kNoBackground ? LoadResString(33130)
                                                                         : Number(record.m_backColor);
    case 2:
        return IndexedText(TextId(816), record.m_maskFlags, 3);
    case 3:
        return platform::FormatText("%d x %d", {record.m_width, record.m_height});
    case 4: {
        // The record stores the format counted from 0, while the parser is given the number
        // counted from 1. The range check covers a record whose format is not in the current list.
        const int index = record.m_attribute4;
        if (!printMask || index < 0 || index >= static_cast<int>(formats.size()))
            return {};
        int resolution = 0, width = 0;
        std::string display;
        ParsePrintFormat(formats[static_cast<size_t>(index)], &resolution, &width, index + 1, &display);
        return display;
    }
    case 5:
        return printMask ? Number(record.m_sizeAttribute) : std::string();
    case 6:
        return printMask && (record.m_attribute5 & 1) ? "FF" : std::string();
    default:
        return {};
    }
}

std::string ScreenSaverCell(const CMaskSettingsEntry& record, int column)
{
    switch (column) {
    case 0:
        return record.m_maskName;
    case 1:
        return SaverTimeCell(record.m_saverOn, record.m_saverTime);
    case 2:
        return record.m_targetSet ? record.m_targetName : std::string();
    case 3:
        return SaverTimeCell(record.m_timer2On, record.m_timer2Value);
    default:
        return {};
    }
}

// The colour is copied even when it is the no-background marker, so noColor has to be looked at
// before backColor is used.
MaskSetValues ValuesOf(const CMaskSettingsEntry& record)
{
    MaskSetValues values;
    values.kind = record.m_maskFlags;
    values.noColor = record.m_backColor == CMaskSettingsEntry::kNoBackground;
    values.backColor = record.m_backColor;
    values.width = record.m_width;
    values.height = record.m_height;
    values.printFactor = record.m_sizeAttribute;
    values.printFormat = record.m_attribute4;
    values.formFeed = (record.m_attribute5 & 1) != 0;
    return values;
}

// One smaller side is enough, even if the other grows; an unchanged size does not count.
bool ShrinksMaskWithObjects(const MaskSetValues& values, const MaskSetContext& context)
{
    return context.haveDocument && context.hasObjects &&
           (values.width < context.currentWidth || values.height < context.currentHeight);
}

// Returns the first fault found, so the order of the checks decides which one is reported. Without
// a document nothing is checked.
MaskSetFault CheckMaskSetValues(const MaskSetValues& values, const MaskSetContext& context)
{
    if (!context.haveDocument)
        return MaskSetFault::None;
    const bool printMask = values.kind == kPrintMask;
    // Refuses a mask with objects only if it grows in some direction and also exceeds the panel in
    // some direction. With a current size of 320 x 240 and a panel of 640 x 480, 640 x 480 passes
    // and 800 x 480 is refused. A mask already larger than the panel passes here as long as
    // neither side grows.
    if (!printMask && context.hasObjects && context.inDirectory &&
        (values.width > context.currentWidth || values.height > context.currentHeight) &&
        (values.width > context.panelWidth || values.height > context.panelHeight))
        return MaskSetFault::PanelSize;
    // A mask of no size, or one the compiled mask cannot keep, is refused whatever its kind.
    if (values.width < 1 || values.width > kMaxMaskSide)
        return MaskSetFault::Width;
    if (values.height < 1 || values.height > kMaxMaskSide)
        return MaskSetFault::Height;
    if (!printMask)
        return MaskSetFault::None;
    // A negative index means that no format is chosen; it is tested before the printable width, so
    // it is the fault reported if both apply.
    if (values.printFormat < 0)
        return MaskSetFault::PrintFormat;
    if (context.printableWidth < values.width)
        return MaskSetFault::Width;
    // The printed height is divided by the factor wherever it is used.
    if (values.printFactor < 1)
        return MaskSetFault::PrintFactor;
    return MaskSetFault::None;
}

// Writes only the groups whose bit is set, so one set of values can be applied to several records
// without levelling their other fields. The values are not checked here.
void ApplyMaskSetValues(CMaskSettingsEntry& record, const MaskSetValues& values, int changeBits)
{
    if (changeBits & MaskChange::Kind)
        record.m_maskFlags = values.kind;
    if (changeBits & MaskChange::Color)
        record.m_backColor = values.noColor ? CMaskSettingsEntry::kNoBackground : values.backColor;
    if (changeBits & MaskChange::Size) {
        record.m_width = values.width;
        record.m_height = values.height;
    }
    if (changeBits & MaskChange::PrintFactor)
        record.m_sizeAttribute = values.printFactor;
    if (changeBits & MaskChange::PrintFormat)
        record.m_attribute4 = values.printFormat;
    // Only bit 0 holds the form feed; the other bits are kept, so 6 becomes 7 when it is switched
    // on and 7 becomes 6 when it is switched off.
    if (changeBits & MaskChange::FormFeed)
        record.m_attribute5 = (record.m_attribute5 & ~1) | (values.formFeed ? 1 : 0);
    if (changeBits != 0)
        record.m_changed = 1;
}

// Cuts each side on its own and never enlarges: 800 x 400 on a 640 x 480 panel becomes 640 x 400.
// Kinds other than 0 and 1 are left untouched, including their print factor.
void FitToPanel(MaskSetValues& values, int panelWidth, int panelHeight)
{
    if (values.kind != 0 && values.kind != 1)
        return;
    if (values.width > panelWidth)
        values.width = panelWidth;
    if (values.height > panelHeight)
        values.height = panelHeight;
    values.printFactor = 1;
}

// The first selected record supplies the values and the later ones are compared with it. A
// differing time or target sets its undecided flag while the first record's value stays in place.
// With no record selected the defaults are returned.
SaverValues LoadSaverValues(const std::vector<CMaskSettingsEntry*>& records)
{
    SaverValues values;
    bool first = true;
    for (const CMaskSettingsEntry* record : records) {
        if (!record->m_saverSelected)
            continue;
        if (first) {
            values.firstOn = record->m_saverOn ? 1 : 0;
            values.secondOn = record->m_timer2On ? 1 : 0;
            values.targetOn = record->m_targetSet ? 1 : 0;
            values.firstTime = record->m_saverTime;
            values.secondTime = record->m_timer2Value;
            values.targetKey = record->m_targetMask;
            first = false;
            continue;
        }
        if (record->m_saverTime != values.firstTime)
            values.firstTimeUndecided = true;
        if (record->m_timer2Value != values.secondTime)
            values.secondTimeUndecided = true;
        if (record->m_targetMask != values.targetKey)
            values.targetUndecided = true;
        // State 2 means that the records differ, and it is final: for switches 1, 0, 1 the second
        // record sets 2 and the third cannot change it back.
        if ((record->m_saverOn ? 1 : 0) != values.firstOn && values.firstOn != 2)
            values.firstOn = 2;
        if ((record->m_timer2On ? 1 : 0) != values.secondOn && values.secondOn != 2)
            values.secondOn = 2;
        if ((record->m_targetSet ? 1 : 0) != values.targetOn && values.targetOn != 2)
            values.targetOn = 2;
    }
    return values;
}

// A mixed state 2 goes to 0, after which the switch alternates between 0 and 1.
int NextSwitchState(int state) { return state == 0 ? 1 : 0; }

// Accepts digits only, so signs and blanks are refused; an empty text counts as 0. The target
// value is written only on success.
bool ParseSaverTime(const std::string& text, int* value)
{
    long long number = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            return false;
        number = number * 10 + (c - '0');
        // Checking the limit after every digit stops a long input before the number can overflow.
        if (number > kMaxSaverTime)
            return false;
    }
    *value = static_cast<int>(number);
    return true;
}

// Writes to the selected records only. A switch in the mixed state 2 is written as off if its bit
// is set, so the bit belongs only to switches with a definite state.
void ApplySaverValues(const std::vector<CMaskSettingsEntry*>& records, const SaverValues& values, int changeBits,
                      const std::function<bool(int key, std::string* name)>& maskNameByKey)
{
    for (CMaskSettingsEntry* record : records) {
        if (!record->m_saverSelected)
            continue;
        if (changeBits & SaverChange::FirstOn)
            record->m_saverOn = values.firstOn == 1 ? 1 : 0;
        if (changeBits & SaverChange::FirstTime)
            record->m_saverTime = values.firstTime;
        if (changeBits & SaverChange::SecondOn)
            record->m_timer2On = values.secondOn == 1 ? 1 : 0;
        if (changeBits & SaverChange::SecondTime)
            record->m_timer2Value = values.secondTime;
        if (changeBits & SaverChange::TargetOn)
            record->m_targetSet = values.targetOn == 1 ? 1 : 0;
        if (changeBits & SaverChange::Target) {
            record->m_targetMask = values.targetKey;
            // The name is stored along with the key because ScreenSaverCell shows the stored name
            // and does no lookup.
            if (maskNameByKey) {
                std::string name;
                if (maskNameByKey(values.targetKey, &name))
                    record->m_targetName = name;
            }
        }
        if (changeBits != 0)
            record->m_changed = 1;
    }
}

}  // namespace MaskSetRules
