/*
 * Converts the parameter texts of a function key into the fixed byte fields of its record.
 * CompileFunctionParam picks the field and kind byte of parameter 1 or 2, then hands the text to
 * the converter for the kind that the catalogue function declares; the converters store their
 * result as a 16-bit word. Text that cannot be resolved is logged as an error and compiling goes
 * on. ReadDecimalNumber is the shared number reader, and it leaves its target unchanged on
 * failure, which CheckPasswordLevelParam builds on.
 */
#include "designer/compiler/FunctionKeyParams.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <vector>

#include "designer/base/TextResources.h"
#include "designer/compiler/CompileContext.h"
#include "designer/compiler/DObjFctKey.h"
#include "designer/compiler/DynamicObjectFields.h"
#include "designer/editor/VantrelDoc.h"
#include "designer/model/OneFunc.h"
#include "designer/model/OneTagInfo.h"
#include "designer/model/ProjectData.h"
#include "designer/model/ProjectGraphBlocks.h"
#include "designer/model/ProjectMasks.h"
#include "designer/model/VfCurveDiagram.h"

namespace {

// Parameter kinds of the catalogue.
enum ParamKind {
    kFreeText = 0,
    kTag = 1,
    kRecipe = 2,
    kPopupMask = 3,
    kOverlayMask = 4,
    kCurveDiagram = 5,
    kCurveBlock = 6,
    kPercent = 7,
    kDateTimeFormat = 8,
    kNumber = 9,
    kPasswordLevel = 10,
};

// The tag lists of CheckTagReference: bits, values and error bits.
constexpr int kAllTagLists = 4;
constexpr uint16_t kNoMask = 65000;
// Functions whose recipe may stand on any mask of the project.
constexpr int kAnyMaskRecipeFirst = 2048;
constexpr int kAnyMaskRecipeLast = 2049;

using Field = std::array<uint8_t, CDObjFctKey::kParameterBytes>;

void SetWord0(Field& field, uint32_t value)
{
    // Low byte first: 300 becomes 0x2C, 0x01. Bits above the sixteenth are dropped, and the
    // field's other bytes stay as they are.
    field[0] = static_cast<uint8_t>(value & 0xFF);
    field[1] = static_cast<uint8_t>((value >> 8) & 0xFF);
}

void LogError(CCompileContext& context, unsigned id, const COneFunc& function, const std::string& position,
              const std::string& text)
{
    // text numbers: passed in
    context.CompileLogLine(FormatResString(id, {function.m_name, position, text}), CCompileContext::kError);
}

void CompileTagParam(CCompileContext& context, const COneFunc& function, const std::string& text,
                     const std::string& position, const CDrawObj& object, Field& field)
{
    COneTagInfo* tag = nullptr;
    uint8_t kind = 0;
    const uint16_t number = context.CheckTagReference(kAllTagLists, CCompileContext::kUsageFunctionParameter, text,
                                                      &tag, &object, &kind);
    // The result 1, a tag class the function does not accept, is refused here; the 2 for a missing
    // tag passes, as the number decides that case. On an error the field stays unwritten.
    if (number == CCompileContext::kNoTag || CheckFunctionTag(tag, function) == 1) {
        LogError(context, TextId(756), function, position, text);
        return;
    }
    SetWord0(field, number);
    field[2] = kind;
}

// The recipe's index: among the project's recipe definitions, else among the recipes of
// this mask after them.
void CompileRecipeParam(CVantrelDoc* document, const COneFunc& function, int code, const std::string& text,
                        const std::string& position, CCompileContext& context, Field& field)
{
    short index = -1;
    context.FindRecipeDef(text, &index);
    const bool anyMask = code >= kAnyMaskRecipeFirst && code <= kAnyMaskRecipeLast;
    // Functions 2048 and 2049 search through the callback, which may be unset; then a recipe
    // outside the definitions counts as not found.
    if (index < 0 && anyMask && context.m_searchAllMasks)
        index = static_cast<short>(context.m_searchAllMasks(text));
    if (index < 0 && !anyMask && document) {
        const int onMask = document->FindRecipeIndex(text, nullptr, true);
        // With four recipe definitions, recipe 2 of the mask gets index 6.
        if (onMask >= 0)
            index = static_cast<short>(onMask + static_cast<int>(context.m_recipeDefs.size()));
    }
    if (index < 0) {
        LogError(context, anyMask ? TextId(802) : TextId(755), function, position, text);
        return;
    }
    SetWord0(field, static_cast<uint16_t>(index));
}

void CompileMaskParam(CCompileContext& context, const COneFunc& function, int kind, const std::string& text,
                      const std::string& position, Field& field)
{
    const int wantedMode = kind == kPopupMask ? 1 : 2;
    const MaskList& masks = context.Project().m_masks;
    int32_t number = 0;
    std::string name;
    int index = -1;
    // The order of the tests matters: index is set by the name lookup and has to be checked before
    // it selects a mask. A mask of the right number but the wrong mode fails as well.
    if (ReadDecimalNumber(text, &number) && GetMaskNameByNumber(masks, &name, number, &index) && index >= 0 &&
        masks[static_cast<size_t>(index)]->m_mode == wantedMode) {
        SetWord0(field, masks[static_cast<size_t>(index)]->m_maskId);
        return;
    }
    // An unusable mask reference stores 65000, whereas the tag and recipe converters leave the
    // field alone on an error.
    SetWord0(field, kNoMask);
    LogError(context, kind == kPopupMask ? TextId(791) : TextId(823), function, position, text);
}

void CompileCurveDiagramParam(CVantrelDoc* document, const COneFunc& function, const std::string& text,
                              const std::string& position, CCompileContext& context, Field& field)
{
    std::vector<CVfCurveDiagram*> diagrams;
    const CVfCurveDiagram* diagram = document ? document->FindCurveDiagram(text, diagrams, true) : nullptr;
    if (!diagram) {
        LogError(context, TextId(919), function, position, text);
        return;
    }
    if (diagram->m_diagramOption >= 0 && diagram->m_diagramOption <= 0xFFFF)
        SetWord0(field, static_cast<uint32_t>(diagram->m_diagramOption));
}

void CompileCurveBlockParam(const COneFunc& function, const std::string& text, const std::string& position,
                            CCompileContext& context, Field& field)
{
    const CGraphBlock* block = FindGraphBlock(context.Project().m_graphBlocks, text, 0);
    if (!block) {
        LogError(context, TextId(918), function, position, text);
        return;
    }
    SetWord0(field, static_cast<uint32_t>(block->m_number));
}

// The format's pattern joins the project's name table; the field holds its index there.
void CompileDateTimeParam(CCompileContext& context, const COneFunc& function, const std::string& text,
                          const std::string& position, Field& field)
{
    int32_t format = 0;
    if (!ReadDecimalNumber(text, &format)) {
        context.CompileLogLine(FormatResString(916, {function.m_name, position}), CCompileContext::kError);
        return;
    }
    SetWord0(field, DateTimeNameIndex(context, format));
}

void CompileNumberParam(CCompileContext& context, const COneFunc& function, int kind, const std::string& text,
                        const std::string& position, Field& field)
{
    int32_t number = 0;
    const bool read = ReadDecimalNumber(text, &number);
    // The value is stored before the range check, so a percentage of 120 is logged as an error and
    // still stands in the field.
    if (read)
        SetWord0(field, static_cast<uint32_t>(number));
    const int32_t maximum = kind == kPercent ? 100 : 0xFFFF;
    if (!read || number < 0 || number > maximum)
        LogError(context, TextId(917), function, position, text);
}

}  // namespace

// Reads leading white space, an optional sign and the digits, and ignores what follows: " -12x"
// gives -12. Without a digit it returns false and leaves the value alone.
bool ReadDecimalNumber(const std::string& text, int32_t* value)
{
    size_t at = 0;
    while (at < text.size() && std::isspace(static_cast<unsigned char>(text[at])))
        ++at;
    bool negative = false;
    if (at < text.size() && (text[at] == '+' || text[at] == '-'))
        negative = text[at++] == '-';
    // Unsigned arithmetic makes an overlong number wrap instead of overflowing a signed type:
    // 4294967301 reads as 5.
    uint32_t magnitude = 0;
    size_t digits = 0;
    for (; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at, ++digits)
        magnitude = magnitude * 10u + static_cast<uint32_t>(text[at] - '0');
    if (digits == 0)
        return false;
    *value = static_cast<int32_t>(negative ? 0u - magnitude : magnitude);
    return true;
}

int CheckFunctionTag(const COneTagInfo* tag, const COneFunc& function)
{
    if (!tag)
        return 2;
    // Classes other than 1 and 2 share bit 0. With a selection of 5, bits 0 and 2, class 2 returns
    // 0 for accepted and class 1 returns 1 for refused.
    const int tagClass = tag->m_class == 1 || tag->m_class == 2 ? tag->m_class : 0;
    return (function.m_tagSelection >> tagClass) & 1 ? 0 : 1;
}

int CompileFunctionParam(CVantrelDoc* document, const COneFunc& function, int code, int which,
                         const std::string& text, const std::string& position, CCompileContext& context,
                         CDObjFctKey* record, const CDrawObj& object)
{
    const int kind = which == 1 ? function.m_param1Kind : function.m_param2Kind;
    Field& field = which == 1 ? record->m_param1 : record->m_param2;
    uint8_t& kindByte = which == 1 ? record->m_param1Kind : record->m_param2Kind;
    // An empty text leaves both the field and the kind byte untouched.
    if (text.empty()) {
        context.CompileLogLine(FormatResString(489, {function.m_name, position}), CCompileContext::kWarning);
        return 1;
    }
    // Raw text is cut to the field's length, and a text that fills the field gets no terminator.
    if (kind == kFreeText || kind == kPasswordLevel)
        std::copy_n(text.begin(), std::min(text.size(), field.size()), field.begin());
    // Set before the conversion, so the kind stands in the record even when the converter logs an
    // error.
    kindByte = static_cast<uint8_t>(kind & 0xFF);
    switch (kind) {
    case kTag:
        CompileTagParam(context, function, text, position, object, field);
        break;
    case kRecipe:
        CompileRecipeParam(document, function, code, text, position, context, field);
        break;
    case kPopupMask:
    case kOverlayMask:
        CompileMaskParam(context, function, kind, text, position, field);
        break;
    case kCurveDiagram:
        CompileCurveDiagramParam(document, function, text, position, context, field);
        break;
    case kCurveBlock:
        CompileCurveBlockParam(function, text, position, context, field);
        break;
    case kDateTimeFormat:
        CompileDateTimeParam(context, function, text, position, field);
        break;
    case kPercent:
    case kNumber:
        CompileNumberParam(context, function, kind, text, position, field);
        break;
    case kPasswordLevel:
        CheckPasswordLevelParam(function, text, position, context);
        // The record marks a password level as kind 0, the same as free text, since its text is
        // already in the field as characters.
        kindByte = 0;
        break;
    // Free text ends here, having been copied above; for a kind not listed, the low eight bits are
    // kept and no parameter bytes are written.
    default:
        break;
    }
    return 1;
}

void CheckPasswordLevelParam(const COneFunc& function, const std::string& text, const std::string& position,
                             CCompileContext& context)
{
    // Unreadable text leaves 201 in place, which is reported as long as the project has no more
    // than 201 levels.
    int32_t level = 201;
    ReadDecimalNumber(text, &level);
    const auto levels = static_cast<int64_t>(context.Project().m_projInfo.m_levels.size());
    if (level >= levels)
        LogError(context, TextId(959), function, position, text);
}
