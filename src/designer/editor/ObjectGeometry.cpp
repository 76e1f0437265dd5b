/*
 * Corrects the rectangles of edited objects and decides which objects a mask mode admits.
 * NormalizeObjectRect gives zero extents a size, picks margin and state count by kind, and passes
 * objects showing pictures to FitObjectToPictures, which may enlarge the rectangle and then moves
 * it back into the mask. Changes go straight into object.m_rect, whose top is normally the larger
 * y because mask y runs upward. Picture sizes are read from the states' m_fontSize and m_align, so
 * these must already hold them when a fit is requested.
 */
#include "designer/editor/ObjectGeometry.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include <QFontMetrics>

#include "designer/app/PictureImport.h"
#include "designer/base/TextResources.h"
#include "designer/editor/DrawObj.h"
#include "designer/editor/FrameDrawing.h"
#include "designer/editor/VantrelDoc.h"
#include "designer/model/OneTagInfo.h"
#include "designer/model/OpenProject.h"
#include "designer/model/ProjectData.h"
#include "designer/model/VfBitmap.h"
#include "designer/model/Funcs.h"
#include "designer/model/ObjectKinds.h"
#include "designer/model/VfBargraph.h"
#include "designer/model/VfBtn.h"
#include "designer/model/VfCurveDiagram.h"
#include "designer/model/VfErrWindow.h"
#include "designer/model/VfFctKey.h"
#include "designer/model/VfFlagDisplay.h"
#include "designer/model/VfHelpBtn.h"
#include "designer/model/VfHelpWnd.h"
#include "designer/model/VfMaskChange.h"
#include "designer/model/VfRecipe.h"
#include "designer/model/VfSwitch.h"
#include "designer/model/VfTextDisplay.h"
#include "designer/model/VfTimeDate.h"
#include "designer/model/VfValueDisplay.h"
#include "designer/model/VfValueEntry.h"

namespace {

constexpr int kRaisedBorder = 4;

// The pointer form of dynamic_cast gives null for another record type, so *style is written only
// on a match, and the return value tells the caller whether to try the next type.
template <class Record>
bool FrameOf(const CVfObject& record, int* style)
{
    const auto* typed = dynamic_cast<const Record*>(&record);
    if (typed)
        *style = typed->m_frameStyle;
    return typed != nullptr;
}

// Same contract as FrameOf, for the record types that keep their style in m_headStyle.
template <class Record>
bool HeadOf(const CVfObject& record, int* style)
{
    const auto* typed = dynamic_cast<const Record*>(&record);
    if (typed)
        *style = typed->m_headStyle;
    return typed != nullptr;
}

}  // namespace

int IsStaticObjectType(const CDrawObj& object)
{
    return ObjectKind::IsStatic(object.m_nKind) ? 1 : 0;
}

int RecordFrameStyle(const CVfObject& record)
{
    int style = -1;
    // The || chain is used for its short circuit: the first type that matches fills style and ends
    // the search. When none matches, style keeps its -1.
    FrameOf<CVfMaskChange>(record, &style) || FrameOf<CVfBtn>(record, &style) || FrameOf<CVfSwitch>(record, &style) ||
        FrameOf<CVfFlagDisplay>(record, &style) || HeadOf<CVfValueDisplay>(record, &style) ||
        HeadOf<CVfValueEntry>(record, &style) || HeadOf<CVfBargraph>(record, &style) ||
        HeadOf<CVfCurveDiagram>(record, &style) || HeadOf<CVfRecipe>(record, &style) ||
        HeadOf<CVfFctKey>(record, &style) || HeadOf<CVfErrWindow>(record, &style) ||
        HeadOf<CVfTextDisplay>(record, &style) || HeadOf<CVfTimeDate>(record, &style) ||
        HeadOf<CVfHelpBtn>(record, &style) || HeadOf<CVfHelpWnd>(record, &style);
    return style;
}

int GetObjectBorderWidth(const CDrawObj& object, bool doubled)
{
    int width = 0;
    // The range test relies on the kind constants from Rectangle to Ellipse being consecutive.
    if (object.m_nKind >= ObjectKind::Rectangle && object.m_nKind <= ObjectKind::Ellipse) {
        width = object.GetLineWidth();
    } else if (ObjectKind::IsDynamic(object.m_nKind) && object.Properties()) {
        // A record without a style gives -1, which matches neither test below and leaves the width
        // at 0.
        const int style = RecordFrameStyle(*object.Properties());
        if (style == kFrameRaised)
            width = kRaisedBorder;
        else if (style == kFrameSingle || style == kFrameSunken)
            width = 1;
    }
    // Doubling counts both opposite edges: a raised frame takes 4 on each side, so 8 in all.
    return doubled ? width * 2 : width;
}

QString CutTextToWidth(const QFontMetrics& metrics, int charWidth, int count, QString text)
{
    // With charWidth 10 and count 5 the limit is 50 units; a negative charWidth takes the font's
    // average instead.
    const int limit = count * (charWidth < 0 ? metrics.averageCharWidth() : charWidth);
    bool cut = false;
    while (!text.isEmpty() && metrics.horizontalAdvance(text) > limit) {
        text.chop(1);
        cut = true;
    }
    // A text reduced to "Tempera" ends as "Tempe...". If two or fewer characters are left, chop
    // empties the text and only the dots remain.
    if (cut) {
        text.chop(2);
        text += QStringLiteral("...");
    }
    return text;
}

namespace {

constexpr int kMaskModeTouch = 1;
constexpr int kMaskModeTwo = 2;

// Relies on the caller having cleared *message: an unknown function, or a null catalogue, returns
// 0 without touching it, so an empty message with result 0 means the function was not found.
int CheckFunctionKey(int maskMode, const CVfFctKey& key, const CFuncs* funcs, std::string* message)
{
    const COneFunc* function = funcs ? funcs->FindFunction(key.m_functionCategory, key.m_functionNumber) : nullptr;
    if (!function)
        return 0;
    if (maskMode == kMaskModeTouch) {
        if (function->HasFlag(COneFunc::kAllowedInMode1))
            return 1;
        *message = FormatResString(751, {function->m_name});
        return 0;
    }
    // Outside mode 1 the test is reversed: a function is accepted unless it is flagged as
    // belonging to mode 1 only, whereas mode 1 demands an explicit permission flag.
    if (!function->HasFlag(COneFunc::kOnlyInMode1))
        return 1;
    *message = FormatResString(782, {function->m_name});
    return 0;
}

}  // namespace

int CheckObjectReference(int maskMode, const CDrawObj& object, const CFuncs* funcs, std::string* message)
{
    // Cleared first so that no message from an earlier check survives an accepted object or a
    // silent refusal.
    message->clear();
    const int kind = object.m_nKind;
    // Static kinds and curve diagrams pass in every mode, so this has to come before the mode 1
    // test, which refuses whatever reaches it.
    if (ObjectKind::IsStatic(kind) || kind == ObjectKind::CurveDiagram)
        return 1;
    if (kind == ObjectKind::FunctionKey) {
        const auto* key = object.PropertiesAs<CVfFctKey>();
        return key ? CheckFunctionKey(maskMode, *key, funcs, message) : 0;
    }
    const bool window = kind == ObjectKind::ErrorWindow || kind == ObjectKind::HelpWindow;
    if (maskMode == kMaskModeTouch) {
        *message = FormatResString(752, {GetObjectTypeText(kind)});
        return 0;
    }
    // Mode 2 refuses only the two window kinds; in mode 0 they fall through to the final 1.
    if (maskMode == kMaskModeTwo && window) {
        *message = FormatResString(854, {GetObjectTypeText(kind)});
        return 0;
    }
    return 1;
}

namespace {

constexpr int kMinimumSize = 10;

// Matches the doubled border width of GetObjectBorderWidth for framed objects: 2 * 4 for raised, 2
// * 1 for single or sunken.
int PictureMargin(int frameKind)
{
    switch (frameKind) {
    case kFrameRaised: return 8;
    case kFrameNone: return 0;
    default: return 2;
    }
}

// Widens (or heightens) to `needed` from the edge that stays: the left one, or the right
// one when it is the smaller; in y the upper edge stays.
void GrowWidth(MaskRect& r, int needed)
{
    if (r.left <= r.right)
        r.right = r.left + needed;
    else
        r.left = r.right + needed;
}

// The edge with the larger y is kept, whichever field holds it. With top -20, bottom -40 and 32
// needed, bottom becomes -52.
void GrowHeight(MaskRect& r, int needed)
{
    if (r.top >= r.bottom)
        r.bottom = r.top - needed;
    else
        r.top = r.bottom - needed;
}

// Shifts the rectangle without resizing it; an object without a document is left alone. The valid
// area is x from 0 to width and y from -height to 0. The tests run in order, so for a rectangle
// larger than the mask the later one decides: the right edge ends at width and the lower edge at
// -height.
void MoveIntoMask(CDrawObj& object)
{
    if (!object.m_pDoc)
        return;
    MaskRect r = object.m_rect.Normalized();
    const int width = object.m_pDoc->m_nWidth;
    const int height = object.m_pDoc->m_nHeight;
    if (r.left < 0)
        r.Offset(-r.left, 0);
    if (r.right > width)
        r.Offset(width - r.right, 0);
    if (r.bottom > 0)
        r.Offset(0, -r.bottom);
    if (r.top < -height)
        r.Offset(0, -height - r.top);
    // Normalized() makes top the smaller y, so the two are swapped here to store the upper edge in
    // top again.
    object.m_rect = {r.left, r.bottom, r.right, r.top};
}

// States a flag display shows: one per bit of its tag's type and one more.
int FlagDisplayStates(const CVfFlagDisplay& record)
{
    const COneTagInfo* tag = GetOpenProject().FindTagByName(record.m_tag);
    if (!tag || (tag->m_class != 2 && tag->m_class != 0))
        return 2;
    // A byte has 8 bits and therefore 9 states. An unknown tag, another tag class or another data
    // type counts as 2.
    switch (tag->m_dataType) {
    case TagDataType::Byte: return 9;
    case TagDataType::Word: return 17;
    case TagDataType::DoubleWord: return 33;
    default: return 2;
    }
}

// Only bitmap mode keeps picture sizes in the states; in other modes the same fields hold font
// size and alignment, so fitting to them would resize the object to meaningless values.
template <class Record>
int FitRecord(CDrawObj& object, Record& record, int frameKind, bool grow, int count)
{
    if (record.m_displayMode != DisplayMode::Bitmaps)
        return 1;
    return FitObjectToPictures(record.m_states, object, frameKind, grow, count);
}

}  // namespace

// Returns 0 as soon as one picture did not fit, even if `grow` has since made room, so 0 also
// tells the caller that the rectangle may have changed.
int FitObjectToPictures(StateList& states, CDrawObj& object, int frameKind, bool grow, int count)
{
    const int margin = PictureMargin(frameKind);
    // A count above the number of stored states is cut to that number, so a flag display with 9
    // possible states but 4 stored ones checks 4.
    const size_t n = count < 0 ? states.size() : std::min(states.size(), static_cast<size_t>(count));
    int result = 1;
    for (size_t i = 0; i < n; ++i) {
        CStateVfObject& state = *states[i];
        if (state.m_name.empty())
            continue;
        std::error_code error;
        // The error_code overload does not throw; a failed check returns false and is treated like
        // a missing file.
        if (!std::filesystem::exists(state.BitmapPath(), error)) {
            state.m_name.clear();
            continue;
        }
        // States showing pictures keep the picture's width and height in these fields.
        const int neededWidth = state.m_fontSize + margin;
        const int neededHeight = state.m_align + margin;
        // Compares with the rectangle as already grown, so it ends up fitting the largest picture.
        // Pictures 40 and 60 wide with margin 8 take a width of 30 to 48, then to 68. Width() can
        // be negative for a rectangle drawn backwards, hence the abs.
        if (std::abs(object.m_rect.Width()) < neededWidth) {
            result = 0;
            if (grow)
                GrowWidth(object.m_rect, neededWidth);
        }
        if (std::abs(object.m_rect.Height()) < neededHeight) {
            result = 0;
            if (grow)
                GrowHeight(object.m_rect, neededHeight);
        }
    }
    if (result == 0)
        MoveIntoMask(object);
    return result;
}

int NormalizeObjectRect(CDrawObj& object, bool grow, int maskWidth, int maskHeight)
{
    MaskRect& r = object.m_rect;
    // Lines and polygons may be flat: a horizontal line legitimately has height 0.
    if (object.m_nKind != ObjectKind::Line && object.m_nKind != ObjectKind::Polygon) {
        // Strict comparison: in a mask 320 wide, left 309 is widened to 319, while left 310 keeps
        // width 0. This step does not depend on `grow`.
        if (r.Width() == 0 && r.left + kMinimumSize < maskWidth)
            r.right = r.left + kMinimumSize;
        if (r.Height() == 0 && r.top - kMinimumSize > -maskHeight)
            r.bottom = r.top - kMinimumSize;
    }
    CVfObject* properties = object.Properties();
    if (!properties)
        return 1;
    switch (object.m_nKind) {
    // Bitmap objects have no display mode to test and no frame, so they go to the fit directly
    // with margin 0.
    case ObjectKind::Bitmap:
        if (auto* bitmap = dynamic_cast<CVfBitmap*>(properties))
            return FitObjectToPictures(bitmap->m_states, object, kFrameNone, grow, -1);
        return 1;
    case ObjectKind::MaskChange: {
        auto* typed = dynamic_cast<CVfMaskChange*>(properties);
        if (!typed)
            return 1;
        auto& record = *typed;
        return FitRecord(object, record, record.m_frameStyle, grow, -1);
    }
    case ObjectKind::Button: {
        auto* typed = dynamic_cast<CVfBtn*>(properties);
        if (!typed)
            return 1;
        auto& record = *typed;
        return FitRecord(object, record, record.m_frameStyle, grow, -1);
    }
    case ObjectKind::FunctionKey: {
        auto* typed = dynamic_cast<CVfFctKey*>(properties);
        if (!typed)
            return 1;
        auto& record = *typed;
        return FitRecord(object, record, record.m_headStyle, grow, -1);
    }
    case ObjectKind::HelpButton: {
        auto* typed = dynamic_cast<CVfHelpBtn*>(properties);
        if (!typed)
            return 1;
        auto& record = *typed;
        return FitRecord(object, record, record.m_headStyle, grow, -1);
    }
    case ObjectKind::Switch: {
        auto* typed = dynamic_cast<CVfSwitch*>(properties);
        if (!typed)
            return 1;
        auto& record = *typed;
        // Switch types 2 and 3 are fitted to their first two states only; pictures in further
        // states do not affect the size.
        const int states = record.m_switchType == 2 || record.m_switchType == 3 ? 2 : -1;
        return FitRecord(object, record, record.m_frameStyle, grow, states);
    }
    case ObjectKind::FlagDisplay: {
        auto* typed = dynamic_cast<CVfFlagDisplay*>(properties);
        if (!typed)
            return 1;
        auto& record = *typed;
        return FitRecord(object, record, record.m_frameStyle, grow, FlagDisplayStates(record));
    }
    default:
        return 1;
    }
}
