#include "designer/editor/ObjectGeometry.h"

#include <QFontMetrics>

#include "designer/app/PictureImport.h"
#include "designer/base/TextResources.h"
#include "designer/editor/DrawObj.h"
#include "designer/editor/FrameDrawing.h"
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

template <class Record>
bool FrameOf(const CVfObject& record, int* style)
{
    const auto* typed = dynamic_cast<const Record*>(&record);
    if (typed)
        *style = typed->m_frameStyle;
    return typed != nullptr;
}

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
    if (object.m_nKind >= ObjectKind::Rectangle && object.m_nKind <= ObjectKind::Ellipse) {
        width = object.GetLineWidth();
    } else if (ObjectKind::IsDynamic(object.m_nKind) && object.Properties()) {
        const int style = RecordFrameStyle(*object.Properties());
        if (style == kFrameRaised)
            width = kRaisedBorder;
        else if (style == kFrameSingle || style == kFrameSunken)
            width = 1;
    }
    return doubled ? width * 2 : width;
}

QString CutTextToWidth(const QFontMetrics& metrics, int charWidth, int count, QString text)
{
    const int limit = count * (charWidth < 0 ? metrics.averageCharWidth() : charWidth);
    bool cut = false;
    while (!text.isEmpty() && metrics.horizontalAdvance(text) > limit) {
        text.chop(1);
        cut = true;
    }
    if (cut) {
        text.chop(2);
        text += QStringLiteral("...");
    }
    return text;
}

namespace {

constexpr int kMaskModeTouch = 1;
constexpr int kMaskModeTwo = 2;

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
    if (!function->HasFlag(COneFunc::kOnlyInMode1))
        return 1;
    *message = FormatResString(782, {function->m_name});
    return 0;
}

}  // namespace

int CheckObjectReference(int maskMode, const CDrawObj& object, const CFuncs* funcs, std::string* message)
{
    message->clear();
    const int kind = object.m_nKind;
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
    if (maskMode == kMaskModeTwo && window) {
        *message = FormatResString(854, {GetObjectTypeText(kind)});
        return 0;
    }
    return 1;
}
