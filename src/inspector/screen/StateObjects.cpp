/*
 * Draws mask objects whose content follows a tag value and carries out the touch on them. The
 * drawing functions turn the value into a state number and hand that state's content, stored in
 * the object's record, to the painter. The input functions work out the next value, put it into
 * the tag image and return the write to the caller. Stepping switches hold one bit per state, so
 * drawing and input both go by the lowest set bit and the same clamped state count. Help texts
 * open over the current mask's help window object.
 */
#include <algorithm>
#include <string>

#include "inspector/core/Project.h"
#include "inspector/core/RuntimeObjects.h"
#include "inspector/core/SystemMessages.h"
#include "inspector/core/TagImage.h"
#include "inspector/screen/GraphicInterface.h"
#include "inspector/screen/MaskManager.h"
#include "inspector/screen/ObjectKinds.h"
#include "inspector/screen/ObjectPainter.h"

namespace {

// Byte offsets into an object's record. Object types reuse the same bytes: offset 28 is a target
// mask, a text number, a tag index or a text style, depending on the object.
constexpr size_t kTargetOrText = 28;
constexpr size_t kSingleContent = 30;
constexpr size_t kTagIndex = 28;
constexpr size_t kTagType = 30;
constexpr size_t kButtonFlags = 31;
constexpr size_t kButtonContents = 32;
constexpr size_t kSwitchMode = 31;
constexpr size_t kSwitchBit = 32;
constexpr size_t kSwitchFirst = 34;
constexpr size_t kSwitchSecond = 38;
constexpr size_t kSwitchContents = 42;
constexpr size_t kFlagMode = 31;
constexpr size_t kFlagCount = 32;
constexpr size_t kFlagContents = 34;
constexpr size_t kHelpWindowStyle = 28;
constexpr int kHelpPopup = 100;
constexpr uint8_t kInverted = 0x01;
constexpr uint8_t kFixedValue = 0x02;
constexpr uint8_t kWrap = 0x80;
// One state per bit of a 32-bit value, which also bounds the shifts by a state number.
constexpr int kLargestStateCount = 32;
constexpr int kNoHelpWindow = 32;
constexpr char kWarningPicture[] = "WARNING";

enum SwitchMode { StepUp = 0, StepDown = 1, SetValue = 2, ToggleTwo = 3 };

uint16_t TagIndex(const SObjectView& o)
{
    return o.Word(kTagIndex);
}

int TagType(const SObjectView& o)
{
    return o.Byte(kTagType);
}

bool HasTag(const SObjectView& o)
{
    return TagIndex(o) != CTagImage::kNoTag;
}

// The state's content, drawn when its bytes lie inside the record.
void DrawState(const SObjectDraw& d, const PanelRect& rect, size_t base, size_t state)
{
    const SObjectView& o = d.object;
    const size_t step = ContentStep(o.head.contentKind);
    const size_t at = base + state * step;
    // A content kind with step 0 has no bytes here and still reaches the painter, with null;
    // content that lies partly outside the record draws nothing.
    const uint8_t* content = step > 0 && o.Has(at, step) ? o.bytes + at : nullptr;
    if (step > 0 && !content)
        return;
    d.manager.Painter().DrawObjectContent(o.head.position, rect, o.head.contentKind, d.override, content,
                                          d.otherMask);
}

PanelRect InnerRect(const SObjectDraw& d)
{
    return d.manager.Painter().GetObjectInnerRect(d.object.head, d.redrawFrame, d.otherMask, d.override);
}

bool ShowsInvalid(const SObjectDraw& d, const PanelRect& rect)
{
    return ShowsInvalidValue(d.manager, TagType(d.object), TagIndex(d.object), rect);
}

void ShowWarning(const SObjectDraw& d, const PanelRect& rect)
{
    d.manager.Painter().DrawFolderPicture(kWarningPicture, rect);
    d.manager.Painter().DrawDisabledOverlay(rect, d.override);
}

uint32_t Value(const SObjectDraw& d)
{
    return d.manager.ObjectValue(d.otherMask, d.object.head.position, TagType(d.object), TagIndex(d.object));
}

// The state count of a stepping switch, kept inside a 32-bit value.
int StateCount(const SObjectView& o)
{
    // A stored 0 becomes 1, which keeps the shift by count - 1 in the stepping functions defined.
    return static_cast<int>(std::clamp<uint32_t>(o.Long(kSwitchFirst), 1, kLargestStateCount));
}

// Counts from 0, so 12 gives 2. A value of 0 gives 32; callers test for 0 themselves.
int LowestBitNumber(uint32_t value)
{
    int bit = 0;
    while (bit < kLargestStateCount && !((value >> bit) & 1u))
        ++bit;
    return bit;
}

void StoreValue(const SObjectView& o, uint32_t value)
{
    if (g_tagImage)
        g_tagImage->SetValue(TagType(o), TagIndex(o), value);
}

uint32_t CurrentValue(CMaskManager& manager, const SObjectView& o)
{
    return manager.ObjectValue(false, o.head.position, TagType(o), TagIndex(o));
}

// Moves the lowest set bit up one place and drops the others. With count 4, both 2 and 6 become 4;
// 8 is the last state and becomes 1 with wrap or stays 8. A value of 0 enters at state 1 even
// without wrap.
uint64_t SteppedUp(uint32_t value, int count, bool wrap)
{
    const uint64_t low = GetLowestSetBit(count, value);
    if (value == 0)
        return 1;
    if (low < (uint64_t{1} << (count - 1)))
        return low << 1;
    return wrap ? 1 : value;
}

// With count 4, 4 becomes 2, and 16, which has no bit among the four states, comes back to 8. From
// 1 or 0 the step goes to 8 with wrap and otherwise keeps the value.
uint64_t SteppedDown(uint32_t value, int count, bool wrap)
{
    const uint64_t low = GetLowestSetBit(count, value);
    if (value != 0 && low != 1)
        return low >> 1;
    return wrap ? uint64_t{1} << (count - 1) : value;
}

}  // namespace

// Gives the bit's value, not its number: 12 gives 4. A value of 0 gives 1, and a value with set
// bits only at or above count gives the bit just past the last state, which the stepping functions
// rely on.
uint64_t GetLowestSetBit(int count, uint32_t value)
{
    if (value == 0)
        return 1;
    for (int bit = 0; bit < count && bit < kLargestStateCount; ++bit)
        if ((value >> bit) & 1u)
            return uint64_t{1} << bit;
    return uint64_t{1} << count;
}

void DrawMaskChangeObject(const SObjectDraw& d)
{
    DrawState(d, InnerRect(d), kSingleContent, 0);
}

// The help window shows where a help text will open: its frame and its area in the
// background colour of its text style (a transparent style leaves the area as it is).
void DrawHelpWindowObject(const SObjectDraw& d)
{
    const PanelRect rect = InnerRect(d);
    const SObjectView& o = d.object;
    if (!o.Has(kHelpWindowStyle, STextStyle::kSize))
        return;
    const STextStyle style = STextStyle::Read(o.bytes + kHelpWindowStyle);
    if (!style.Transparent())
        d.manager.Painter().FillObjectArea(rect, style.backColor, d.override);
}

void DrawButtonObject(const SObjectDraw& d)
{
    const PanelRect rect = InnerRect(d);
    if (ShowsInvalid(d, rect))
        return;
    const SObjectView& o = d.object;
    const uint32_t v = Value(d);
    const bool inverted = (o.Byte(kButtonFlags) & kInverted) != 0;
    // Just 1 counts as on, or just 0 for an inverted button; a value of 5 draws as off either way,
    // and so does a button without a tag.
    const bool on = HasTag(o) && (inverted ? v == 0 : v == 1);
    if (o.head.contentKind == ContentKind::Inverse) {
        // The inverse of an earlier "on" is taken back by the background.
        g_graphic->CopyPage(GraphicPage::Display, GraphicPage::Background, rect.x1, rect.y1, rect.x2 + 1,
                            rect.y2 + 1, rect.x1, rect.y1);
        if (!d.otherMask)
            d.manager.MarkObjectsOnTop(o.head.position);
        if (!on)
            return;
    }
    DrawState(d, rect, kButtonContents, on ? 1 : 0);
}

void DrawSwitchObject(const SObjectDraw& d)
{
    const PanelRect rect = InnerRect(d);
    if (ShowsInvalid(d, rect))
        return;
    const SObjectView& o = d.object;
    const uint32_t v = Value(d);
    const int mode = o.Byte(kSwitchMode) & 0x0F;
    if (mode == StepUp || mode == StepDown) {
        const int bit = LowestBitNumber(v);
        // With no bit set, or the lowest one beyond the state count, no content belongs to the
        // value, so the warning takes its place; content kind None stays empty.
        if (v == 0 || bit >= StateCount(o)) {
            if (o.head.contentKind != ContentKind::None)
                ShowWarning(d, rect);
            return;
        }
        DrawState(d, rect, kSwitchContents, static_cast<size_t>(bit));
        return;
    }
    // The other modes have two contents and watch a single bit; a bit number of 32 or more shows
    // the first content instead of shifting too far.
    const int shown = o.Byte(kSwitchBit);
    DrawState(d, rect, kSwitchContents, shown < kLargestStateCount && ((v >> shown) & 1u) ? 1 : 0);
}

void DrawFlagDisplayObject(const SObjectDraw& d)
{
    const PanelRect rect = InnerRect(d);
    if (ShowsInvalid(d, rect))
        return;
    const SObjectView& o = d.object;
    const uint32_t v = Value(d);
    const int64_t count = o.Word(kFlagCount);
    int64_t state = 0;
    bool beyond = false;
    // Here the value itself is the state number, and widening it needs the tag's format. With a
    // count of 3, a value of 2 is shown, 3 gives the warning and a negative one falls back to
    // state 0.
    if (o.Byte(kFlagMode) & 0x01) {
        if (!g_tagImage || !g_tagImage->GetTagDef(TagType(o), TagIndex(o)))
            return;
        const int64_t widened = TagFormatOf(TagType(o), TagIndex(o)).Widen(v);
        beyond = widened >= count;
        state = std::max<int64_t>(0, widened);
    } else if (v != 0) {
        // State 0 means no bit set, so bit n is state n + 1: a value of 4 gives state 3 and needs
        // a count of at least 4.
        state = LowestBitNumber(v) + 1;
        beyond = state >= count;
    }
    if (beyond) {
        ShowWarning(d, rect);
        return;
    }
    DrawState(d, rect, kFlagContents, static_cast<size_t>(state));
}

void MaskChangeInput(CMaskManager& manager, const SObjectView& o)
{
    const SObjectHead& h = o.head;
    manager.ChangeMask(o.Word(kTargetOrText), false, h.conditionBits, h.disableTagType, h.disableTag,
                       h.visibilityTagType, h.visibilityTag, true);
}

STagWrite ButtonInput(CMaskManager& manager, const SObjectView& o)
{
    if (!HasTag(o))
        return {};
    manager.ReleasePressedObject();
    const uint8_t flags = o.Byte(kButtonFlags);
    const bool inverted = (flags & kInverted) != 0;
    STagWrite write{true, TagType(o), TagIndex(o), false};
    uint32_t value = 0;
    // The order of the tests matters: a fixed value wins over input on press and release, and
    // toggling is what is left. Held gives 1 and let go gives 0, swapped for an inverted button;
    // toggling turns any nonzero value into 0.
    if (flags & kFixedValue) {
        value = inverted ? 0 : 1;
    } else if (o.head.InputOnPressAndRelease()) {
        value = manager.IsObjectHeld() != inverted ? 1 : 0;
        write.atOnce = true;
    } else {
        value = CurrentValue(manager, o) == 0 ? 1 : 0;
    }
    StoreValue(o, value);
    // Raised even when the stored value is the same as before.
    if (g_tagImage)
        g_tagImage->SetChangeFlag(write.type, write.index, 1);
    return write;
}

STagWrite SwitchInput(CMaskManager& manager, const SObjectView& o)
{
    // A switch with input on press and release (the designer compiles a toggling one so)
    // takes its touch on the press: the input of the release, of sliding off or of being
    // left for another object would undo it.
    if (!HasTag(o) || (o.head.InputOnPressAndRelease() && !manager.IsObjectHeld()))
        return {};
    manager.ReleasePressedObject();
    const uint32_t v = CurrentValue(manager, o);
    const uint8_t modeByte = o.Byte(kSwitchMode);
    const bool wrap = (modeByte & kWrap) != 0;
    const uint32_t first = o.Long(kSwitchFirst);
    // Starts as the present value, so an unknown mode stores nothing.
    uint64_t next = v;
    switch (modeByte & 0x0F) {
    case StepUp: next = SteppedUp(v, StateCount(o), wrap); break;
    case StepDown: next = SteppedDown(v, StateCount(o), wrap); break;
    case SetValue: next = first; break;
    // Any value but the first goes to the first: with 3 and 7, 3 becomes 7, while 7 and 5 become
    // 3.
    case ToggleTwo: next = v == first ? o.Long(kSwitchSecond) : first; break;
    default: break;
    }
    if (next != v)
        StoreValue(o, static_cast<uint32_t>(next));
    // The PLC hears the switch also when it did not change.
    return STagWrite{true, TagType(o), TagIndex(o), false};
}

void HelpButtonInput(CMaskManager& manager, const SObjectView& o)
{
    manager.ReleasePressedObject();
    ShowHelpText(manager, o.Word(kTargetOrText), &o.head);
}

// True once the window is open, even without a graphic to draw the text on. A failed read or an
// invisible help window ends it without reporting kNoHelpWindow; a mask whose help window is
// absent or has no area reports it with the mask's file name. The object in pressed, which may be
// null, is pressed only after these checks.
bool ShowHelpText(CMaskManager& manager, int number, const SObjectHead* pressed)
{
    if (!g_project || !g_project->ReadHelpText(g_projectName, number, g_projectLanguage))
        return false;
    const CMaskRecord& mask = manager.CurrentMask();
    const int window = CMaskManager::FindObjectOfType(mask, 0, ObjectType::HelpWindow);
    const std::string maskFile = CMaskManager::GetMaskFileName(manager.CurrentMaskNumber());
    if (window == CMaskManager::kNoObject) {
        ReportSystemMessage(kNoHelpWindow, maskFile);
        return false;
    }
    const SObjectHead& help = mask.Object(static_cast<size_t>(window));
    if (!manager.IsObjectVisible(help))
        return false;
    if (help.x1 >= help.x2 || help.y1 >= help.y2) {
        ReportSystemMessage(kNoHelpWindow, maskFile);
        return false;
    }
    if (pressed != nullptr)
        manager.PressObject(*pressed);
    // The help text in a popup over the help window, framed in its style and coloured by
    // its text style, its lines broken at spaces.
    const SObjectView view{help, mask.ObjectBytes(static_cast<size_t>(window)),
                           mask.ObjectSize(static_cast<size_t>(window))};
    const STextStyle style =
        view.Has(kHelpWindowStyle, STextStyle::kSize) ? STextStyle::Read(view.bytes + kHelpWindowStyle) : STextStyle{};
    const PanelRect inner =
        manager.Popup().OpenInfoWindow(view.Rect(), help.frameStyle, style.textColor, style.backColor, kHelpPopup);
    if (g_graphic != nullptr) {
        const int previous = g_graphic->SetActivePage(GraphicPage::Display);
        manager.DrawTextInObject(CObjectPainter::kNoPosition, inner, style, g_sharedText, false, {}, true, true);
        g_graphic->SetActivePage(previous);
    }
    return true;
}
