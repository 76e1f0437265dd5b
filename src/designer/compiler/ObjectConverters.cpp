/*
 * Turns the designer's mask objects into compiled record parts: points, rectangles, object heads
 * and the captions of their states. BuildObjHeader fills a head and resolves the tags of the
 * disable and visibility conditions, while GetStateBlockSize gives the caption count and block
 * size and MakeObjCaption writes the captions as texts, colours or bitmaps. Problems go to the
 * compile log as lines naming the object's type and position, and conversion mostly carries on
 * after them. Compiling also changes the project: it counts bitmap uses, adds text references,
 * corrects alignments and reloads changed pictures.
 */
#include "designer/compiler/ObjectConverters.h"

#include <algorithm>
#include <cstdlib>

#include "designer/app/PictureImport.h"
#include "designer/base/MaskObjectGeometry.h"
#include "designer/base/TextResources.h"
#include "designer/compiler/CompileContext.h"
#include "designer/compiler/FontIndex.h"
#include "designer/editor/DrawObj.h"
#include "designer/editor/VantrelDoc.h"
#include "designer/model/Funcs.h"
#include "designer/model/ModelContext.h"
#include "designer/model/ObjectKinds.h"
#include "designer/model/OneFont.h"
#include "designer/model/OneTagInfo.h"
#include "designer/model/PanelQueries.h"
#include "designer/model/ProjectData.h"
#include "designer/model/TextListOperations.h"
#include "designer/model/VfDisableObj.h"
#include "platform/Archive.h"
#include "platform/Files.h"

namespace {

// Colour indexes above this are reported; the value itself still passes.
constexpr int kHighestColor = 256;
// Pictures above this many pixels may be compiled at their object's size.
constexpr long long kLargePicturePixels = 10000;
// Option bit of a bitmap list entry: the picture is also compiled at another size.
constexpr int32_t kScaledMark = 0x1;

// Keeps the low 16 bits without a range check: -1 becomes 65535 and 70000 becomes 4464.
uint16_t Cut16(int value)
{
    return static_cast<uint16_t>(value);
}

// Keeps the low 8 bits without a range check: 300 becomes 44 and -1 becomes 255.
uint8_t LowByte(int value)
{
    return static_cast<uint8_t>(value);
}

// Width a frame style takes from the object around its picture.
int PictureFrameAllowance(int frameStyle)
{
    // The value covers both sides together, as it is added once to the picture's width and once to
    // its height: with style 0 a picture 100 wide fills an object 108 wide.
    switch (frameStyle) {
    case 0:
        return 8;
    case 1:
    case 3:
        return 2;
    default:
        return 0;
    }
}

void LogObjectLine(CCompileContext& context, unsigned id, const CDrawObj& object, const std::string& positionText,
                   std::initializer_list<platform::FormatArg> more, int kind = CCompileContext::kError)
{
    // Object type and position are the first two arguments of every text logged here, and the
    // caller's own follow, so the placeholders of those texts must keep this order.
    std::vector<platform::FormatArg> args{GetObjectTypeText(object.m_nKind), positionText};
    args.insert(args.end(), more.begin(), more.end());
    // text numbers: passed in
    context.CompileLogLine(FormatResString(id, args), kind);
}

void CheckTextColors(CCompileContext& context, const CStateVfObject& state, const CDrawObj& object,
                     const std::string& positionText)
{
    // Only a report: a colour of 300 is logged, and the caller still stores its low byte, 44.
    if (state.m_foreColor > kHighestColor)
        LogObjectLine(context, TextId(980), object, positionText, {kHighestColor});
    if (state.m_backColor > kHighestColor)
        LogObjectLine(context, TextId(981), object, positionText, {kHighestColor});
}

void CheckTextCharset(CCompileContext& context, const COneText& text, const COneFont& font, const CDrawObj& object,
                      const std::string& positionText)
{
    if (text.m_charset == font.m_charset)
        return;
    // Without the function table the line is still logged, with an empty charset name.
    const CFuncs* funcs = GetModelContext().GetFuncs();
    const std::string charsetName = funcs ? funcs->GetCharsetName(text.m_charset, false) : std::string();
    LogObjectLine(context, TextId(800), object, positionText, {font.m_displayName, charsetName, text.m_number});
}

// The entry found first loses the use just counted; the picture is registered again at
// the object's inner size.
int RegisterScaledPicture(CProjectData& project, COneBmp* entry, const std::string& fileName, int width, int height)
{
    if (entry) {
        // The first lookup was already counted as a use; without taking it back, one object would
        // count for both the original and the scaled picture.
        --entry->m_useCount;
        entry->m_options |= kScaledMark;
    }
    BitmapQuery query;
    query.use = true;
    // Makes the size part of the lookup, so the number returned stands for this picture at this
    // width and height.
    query.matchSize = true;
    query.width = width;
    query.height = height;
    return project.GetBitmapNumber(fileName, query);
}

// The option bits are added on top of the touch mode, which stays readable in the remaining bits.
uint8_t TouchModeWithOptions(uint8_t mode, int optionBit7, int optionBit6)
{
    if (optionBit7)
        mode |= CDObjHeader::kOptionBit7;
    if (optionBit6)
        mode |= CDObjHeader::kOptionBit6;
    return mode;
}

uint8_t ChooseTouchMode(int delayedTouch, int doubleTouch)
{
    // Delayed touch wins when both settings are on; with neither, the mode is 1.
    if (delayedTouch)
        return 2;
    return doubleTouch ? 3 : 1;
}

uint8_t InputModeOf(int kind, int delayedTouch, int doubleTouch, int allowDisable, int optionBit7, int optionBit6)
{
    using namespace ObjectKind;
    switch (kind) {
    case MaskChange:
    case Button:
    case Switch:
    case Recipe:
    case FunctionKey:
    case HelpButton:
        // Recipes and function keys with no touch setting and no permission to be disabled get
        // mode 0, where a button with the same settings gets 1. The option bits are dropped with
        // it.
        if (!delayedTouch && !doubleTouch && (kind == Recipe || kind == FunctionKey) && !allowDisable)
            return 0;
        return TouchModeWithOptions(ChooseTouchMode(delayedTouch, doubleTouch), optionBit7, optionBit6);
    case ValueEntry:
    case Bargraph:
    case TextDisplay:
        // These kinds take a touch mode only when they may be disabled, and the option bits are
        // not applied to them.
        return allowDisable ? ChooseTouchMode(delayedTouch, doubleTouch) : 0;
    default:
        return 0;
    }
}

// Both conditions resolve their tags here, so they are checked under the same usage. The tag's
// kind and record come back through the two pointers.
uint16_t ConditionTag(CCompileContext& context, const std::string& name, const CDrawObj& object, uint8_t* kind,
                      COneTagInfo** tag)
{
    return context.CheckTagReference(2, CCompileContext::kUsageCondition, name, tag, &object, kind);
}

void CompileDisableCondition(CCompileContext& context, CDObjHeader& header, const CDrawObj& object,
                             const CVfDisableObj& condition, int frameStyle, int allowDisable,
                             const std::string& positionText, COneTagInfo** tag)
{
    // The tag and the flags go into the head even when a check below logs an error.
    header.m_disableTag = ConditionTag(context, condition.m_disableTag, object, &header.m_disableKind, tag);
    header.m_condFlags |= CDObjHeader::kHasDisable;
    // The condition's m_flags tell whether it exists, its m_values at which tag value it holds; a
    // clear bit here means the object can be operated while the tag is zero.
    if ((condition.m_values & CVfDisableObj::kDisableBit) == 0)
        header.m_condFlags |= CDObjHeader::kOperableWhenZero;
    if (!allowDisable)
        LogObjectLine(context, TextId(521), object, positionText, {});
    else if (condition.m_mode == 2 && frameStyle != 0)
        context.CompileLogLine(
            FormatResString(520, {LoadResString(516), GetObjectTypeText(object.m_nKind), positionText}),
            CCompileContext::kError);
}

void CompileVisibilityCondition(CCompileContext& context, CDObjHeader& header, const CDrawObj& object,
                                const CVfDisableObj& condition, COneTagInfo** tag)
{
    header.m_hideTag = ConditionTag(context, condition.m_hideTag, object, &header.m_hideKind, tag);
    header.m_condFlags |= CDObjHeader::kHasVisibility;
    // The same reading as for the disable condition: a clear value bit means the object is shown
    // while the tag is zero.
    if ((condition.m_values & CVfDisableObj::kHideBit) == 0)
        header.m_condFlags |= CDObjHeader::kShownWhenZero;
}


// A record holding fewer states than its caption count still gets every caption written,
// so the record keeps the length its head gives.
CStateVfObject* StateAt(const StateList& states, int i)
{
    // The sign is tested before the cast, since a negative index would turn into a huge unsigned
    // one.
    return i >= 0 && static_cast<size_t>(i) < states.size() ? states[static_cast<size_t>(i)].get() : nullptr;
}

void WriteTextCaptions(CCompileContext& context, StateList& states, int count, platform::Archive& archive,
                       const CDrawObj& object, const std::string& positionText)
{
    CCoText caption;
    for (int i = 0; i < count; ++i) {
        // Compiling a caption may correct the state itself, which is why the list is not const
        // here.
        if (CStateVfObject* state = StateAt(states, i))
            MakeCompiledText(context, *state, caption, context.m_fonts, object, positionText);
        caption.Serialize(archive);
    }
}

void WriteColorCaptions(const StateList& states, int count, platform::Archive& archive)
{
    for (int i = 0; i < count; ++i) {
        const CStateVfObject* state = StateAt(states, i);
        // In this display mode m_value is the colour itself, not a text number as in the text
        // captions.
        archive.WriteU8(state ? LowByte(state->m_value) : 0);
        archive.WriteU8(0);
    }
}

void WriteBitmapCaptions(CVantrelDoc* document, StateList& states, int count, platform::Archive& archive,
                         const MaskRect& rect, int frameStyle, CCompileContext& context, const CDrawObj& object,
                         const std::string& positionText)
{
    CCoBmp caption;
    for (int i = 0; i < count; ++i) {
        CStateVfObject* found = StateAt(states, i);
        if (!found) {
            caption.Serialize(archive);
            continue;
        }
        CStateVfObject& state = *found;
        // Must come before the check and the conversion below, as reloading can change the name
        // and the size they use.
        ReloadChangedPicture(state, document);
        // A missing picture is logged, but its caption is still compiled and written.
        if (IsPictureMissing(state))
            context.CompileLogLine(FormatResString(431, {state.m_name, positionText}), CCompileContext::kError);
        // An empty name is an error only for an object with a single caption; among several states
        // one may stay without a picture.
        if (count == 1 && state.m_name.empty())
            LogObjectLine(context, TextId(746), object, positionText, {});
        // For a picture the text fields of the state hold other values: m_font the use of the
        // background colour, m_fontSize the width, m_align the height and m_blinkText the picture
        // flag.
        MakeCompiledBitmap(context, state.m_name, state.m_font, state.m_fontSize, state.m_align, state.m_backColor,
                           caption, rect, frameStyle, state.m_blinkText);
        caption.Serialize(archive);
    }
}

}  // namespace

// Zero for any other type, which GetStateBlockSize turns into a single state.
int BitCountOfTagType(int dataType)
{
    switch (dataType) {
    case TagDataType::Byte:
        return 8;
    case TagDataType::Word:
        return 16;
    case TagDataType::DoubleWord:
        return 32;
    case TagDataType::Bit:
        return 1;
    default:
        return 0;
    }
}

std::string ObjectPositionText(const CDrawObj& object, std::string* sizeText)
{
    std::string position;
    const MaskRect& r = object.m_rect;
    // The size text only when asked for: most records need the position alone.
    FormatObjectPosition(&position, sizeText, r.left, r.top, r.right, r.bottom, object.m_nKind);
    return position;
}

void MakeCompiledPoints(int x1, int y1, int x2, int y2, CCoPnt& first, CCoPnt& second)
{
    // Only the y values lose their sign, so -40 and 40 compile to the same row; x is cut to 16
    // bits as it is.
    first.m_x = Cut16(x1);
    first.m_y = Cut16(std::abs(y1));
    second.m_x = Cut16(x2);
    second.m_y = Cut16(std::abs(y2));
}

void MakeCompiledRect(const MaskRect& rect, CCoRect& out)
{
    // The signs go before the edges are normalized, because dropping them reverses the order of
    // negative values: -60 lies below -20, but 60 above 20.
    const MaskRect absolute = MaskRect{rect.left, std::abs(rect.top), rect.right, std::abs(rect.bottom)}.Normalized();
    out.m_left = Cut16(absolute.left);
    out.m_top = Cut16(absolute.top);
    out.m_right = Cut16(absolute.right);
    out.m_bottom = Cut16(absolute.bottom);
}

void MakeCompiledText(CCompileContext& context, CStateVfObject& state, CCoText& out, std::vector<CCompFont>& fontTable,
                      const CDrawObj& object, const std::string& positionText, bool checkCharset)
{
    int textIndex = 0;
    COneText* text = FindTextByNumber(state.m_value, context.Project().m_textLists[0], &textIndex);
    if (!text) {
        // Without the text the caption is left as the caller passed it; nothing below runs and no
        // reference is added.
        LogObjectLine(context, TextId(806), object, positionText, {state.m_value});
        return;
    }
    const COneFont* font = nullptr;
    int hasSlot = 0;
    const int fontIndex =
        GetFontIndex(state.m_font, state.m_fontSize, GetModelContext().GetEditLanguage(), fontTable, &font, &hasSlot);
    // A font without a slot is logged and the caption is completed with the index returned.
    if (!hasSlot)
        LogObjectLine(context, TextId(807), object, positionText, {state.m_font, state.m_value});
    out.m_fontIndex = LowByte(fontIndex);
    // The font record can be null, and the attributes then keep the values they had in the
    // caption.
    if (font) {
        out.m_fontAttrA = font->m_attribute1;
        out.m_fontAttrB = font->m_attribute2;
    }
    out.m_foreColor = LowByte(state.m_foreColor);
    CheckTextColors(context, state, object, positionText);
    // Both branches assign the flags afresh, so the blink bits have to be added after them. A
    // transparent text always gets background colour 0.
    if (state.m_transparent) {
        out.m_backColor = 0;
        out.m_flags = CCoText::kTransparent;
    } else {
        out.m_backColor = LowByte(state.m_backColor);
        out.m_flags = 0;
    }
    // An alignment outside 0 to 2 is set to 1 in the state itself, so the project's object changes
    // and not just the record.
    if (state.m_align < 0 || state.m_align > 2)
        state.m_align = 1;
    out.m_align = LowByte(state.m_align);
    if (state.m_blinkText)
        out.m_flags |= CCoText::kTextBlinks;
    if (state.m_blinkBack)
        out.m_flags |= CCoText::kBackBlinks;
    // The reference is recorded with the font the state uses, and only for texts that were found.
    text->AddReference(static_cast<unsigned>(state.m_font));
    if (checkCharset && font)
        CheckTextCharset(context, *text, *font, object, positionText);
    // The record carries the text's position in the first text list, while the state refers to it
    // by number.
    out.m_textIndex = Cut16(textIndex);
}

void MakeCompiledBitmap(CCompileContext& context, const std::string& fileName, int useBackColor, int width,
                        int height, int backColor, CCoBmp& out, const MaskRect& rect, int frameStyle,
                        int pictureFlag)
{
    CProjectData& project = context.Project();
    BitmapQuery query;
    // The lookup counts a use of the picture; RegisterScaledPicture takes it back if the scaled
    // size is used instead.
    query.use = true;
    COneBmp* entry = nullptr;
    out.m_bitmapNumber = Cut16(project.GetBitmapNumber(fileName, query, &entry));
    out.m_backColor = LowByte(backColor);
    int panelWidth = 0;
    int panelHeight = 0;
    GetMaskSize(&panelWidth, &panelHeight, true);
    // A picture larger than the panel in either direction is logged but compiled all the same.
    if (width > panelWidth || height > panelHeight)
        context.CompileLogLine(FormatResString(221, {width, height, fileName}), CCompileContext::kError);
    out.m_width = Cut16(width);
    out.m_height = Cut16(height);
    // Only the value 1 sets the flag; other nonzero values do not.
    out.m_flags = useBackColor == 1 ? CCoBmp::kUsesBackColor : 0;
    // The rectangle may be stored with its edges reversed, so the sizes are taken without sign.
    const int objectWidth = std::abs(rect.Width());
    const int objectHeight = std::abs(rect.Height());
    const int frame = PictureFrameAllowance(frameStyle);
    // An exact fit in both directions replaces the flags and clears the colour: with frame style
    // 1, a 100 x 50 picture fills an object of 102 x 52.
    if (objectWidth == width + frame && objectHeight == height + frame) {
        out.m_flags = CCoBmp::kUsesBackColor | CCoBmp::kFillsObject;
        out.m_backColor = 0;
    }
    // Added after the exact fit has assigned the flags, which would otherwise erase it. A set flag
    // also keeps the picture from being scaled below.
    if (pictureFlag)
        out.m_flags |= CCoBmp::kPictureFlag;
    // Widened before multiplying, so that large sizes do not overflow an int.
    const long long pixels = static_cast<long long>(width) * height;
    // Scaling needs compile option 1, a named picture, no flag set so far and more than 10000
    // pixels: 200 x 100 qualifies, 100 x 100 does not.
    if (!fileName.empty() && project.m_projInfo.m_compileOption == 1 && out.m_flags == 0 &&
        pixels > kLargePicturePixels) {
        // The frame is taken off the object's size: an object of 300 x 200 with frame style 0 gets
        // a picture of 292 x 192.
        const int scaledWidth = objectWidth - frame;
        const int scaledHeight = objectHeight - frame;
        out.m_bitmapNumber = Cut16(RegisterScaledPicture(project, entry, fileName, scaledWidth, scaledHeight));
        out.m_width = Cut16(scaledWidth);
        out.m_height = Cut16(scaledHeight);
        out.m_flags = CCoBmp::kUsesBackColor;
    }
}

void BuildObjHeader(CCompileContext& context, CDObjHeader& header, int type, const CDrawObj& object, int frameStyle,
                    int displayMode, int delayedTouch, int doubleTouch, const CVfDisableObj& condition, int index,
                    int allowDisable, int optionBit7, int optionBit6)
{
    MakeCompiledRect(object.m_rect, header.m_rect);
    header.m_type = static_cast<uint16_t>(type);
    header.m_frameStyle = LowByte(frameStyle);
    header.m_displayMode = LowByte(displayMode);
    header.m_objectIndex = static_cast<uint16_t>(index);
    // Cleared first, since the two condition steps below only add bits.
    header.m_condFlags = 0;
    const std::string positionText = ObjectPositionText(object);
    COneTagInfo* disableTag = nullptr;
    COneTagInfo* hideTag = nullptr;
    if (condition.m_flags & CVfDisableObj::kDisableBit)
        CompileDisableCondition(context, header, object, condition, frameStyle, allowDisable, positionText,
                                &disableTag);
    if (condition.m_flags & CVfDisableObj::kHideBit) {
        CompileVisibilityCondition(context, header, object, condition, &hideTag);
        // Logged when one tag drives both conditions. Both pointers start as null, so a tag that
        // was not found skips the comparison.
        if (disableTag && hideTag && disableTag->m_name == hideTag->m_name)
            LogObjectLine(context, TextId(775), object, positionText, {});
    }
    // Colour and mode are stored even when the object has no disable condition.
    header.m_disableColor = LowByte(condition.m_color);
    header.m_disableMode = LowByte(condition.m_mode);
    // The input mode follows the object's own kind, not the record type passed in.
    header.m_inputMode = InputModeOf(object.m_nKind, delayedTouch, doubleTouch, allowDisable, optionBit7, optionBit6);
}

int GetStateBlockSize(const CCompileContext& context, const StateList& states, int displayMode, int* outCount,
                      int tableIndex, int count, int kind)
{
    int n = count;
    // A tag type overrides the count passed in and gives one state more than the tag has bits: 9
    // for a byte, 17 for a word, 2 for a bit.
    if (tableIndex != kNoTagTypeTable)
        n = 1 + BitCountOfTagType(tableIndex);
    else if (count == -1)
        n = static_cast<int>(states.size());
    else if (kind == 2 || kind == 3)
        n = 2;
    // The count is handed out before the display mode is looked at, so the caller gets it even
    // when the size is 0.
    if (outCount)
        *outCount = n;
    switch (displayMode) {
    case DisplayMode::Texts:
        return n * context.m_typeSizes.Get(2);
    case DisplayMode::Colors:
        return n;
    case DisplayMode::Bitmaps:
        return n * context.m_typeSizes.Get(3);
    default:
        return 0;
    }
}

void MakeObjCaption(CVantrelDoc* document, StateList& states, int displayMode, platform::Archive& archive, int count,
                    const MaskRect& rect, int frameStyle, CCompileContext& context, const CDrawObj& object,
                    const std::string& positionText)
{
    switch (displayMode) {
    case DisplayMode::Texts:
        WriteTextCaptions(context, states, count, archive, object, positionText);
        break;
    case DisplayMode::Colors:
        WriteColorCaptions(states, count, archive);
        break;
    case DisplayMode::Bitmaps:
        WriteBitmapCaptions(document, states, count, archive, rect, frameStyle, context, object, positionText);
        break;
    // Other display modes write nothing, matching the size of 0 that GetStateBlockSize gives them.
    default:
        break;
    }
}

bool ReloadChangedPicture(CStateVfObject& state, CVantrelDoc* document)
{
    if (state.CompareBitmapTime() == 0)
        return false;
    // Kept from before the reload, which works on the state itself; for a picture these two fields
    // are its width and height.
    const int width = state.m_fontSize;
    const int height = state.m_align;
    const std::string name = state.m_name;
    LoadObjectPicture(state, GetModelContext().GetProjectDir() + "image/", false, false);
    // The new time alone is kept in memory: the next compile finds the picture unchanged,
    // and a later one after a reopen measures it again to the same size.
    const bool changed = state.m_fontSize != width || state.m_align != height || state.m_name != name;
    // The document counts as modified only when size or name differ. The return value is true
    // either way, as it tells that the picture was reloaded.
    if (document && changed)
        document->SetModified(true);
    return true;
}

bool IsPictureMissing(const CStateVfObject& state)
{
    // A state without a picture name has nothing to miss; WriteBitmapCaptions logs that case
    // itself where it matters.
    if (state.m_name.empty())
        return false;
    const std::string path = state.BitmapPath();
    // A name that leads to no path counts as missing too, without asking the file system.
    return path.empty() || !platform::FileExists(path);
}
