/*
 * Compiles a function key into a binary record followed by its state captions.
 * CompileFunctionKeyObj looks up the catalogue function, builds the header, works out the record's
 * length and then has CompileFunctionKeyFunction check the function and fill the parameter fields;
 * the record is serialized after that, as its length and parameters must be final. Problems found
 * by the checks go to the compile log and the record is still written, so one run can report the
 * faults of many keys. An object without function key properties writes nothing and leaves the
 * length chain alone.
 */
#include "designer/compiler/FunctionKeyCompile.h"

#include <filesystem>
#include <iterator>

#include "designer/base/TextResources.h"
#include "designer/compiler/CompileContext.h"
#include "designer/compiler/DObjFctKey.h"
#include "designer/compiler/FunctionKeyParams.h"
#include "designer/compiler/ObjectConverters.h"
#include "designer/editor/DrawObj.h"
#include "designer/editor/VantrelDoc.h"
#include "designer/model/FormList.h"
#include "designer/model/Funcs.h"
#include "designer/model/LanguageTextFile.h"
#include "designer/model/ModelContext.h"
#include "designer/model/FunctionAccess.h"
#include "designer/model/OneFunc.h"
#include "designer/model/PanelQueries.h"
#include "designer/model/ProjectData.h"
#include "designer/model/ProjectGraphBlocks.h"
#include "designer/model/VfFctKey.h"
#include "platform/Archive.h"
#include "platform/Files.h"

namespace {

constexpr int kFunctionKeySize = 26;
// Codes are category x 256 + number, so 12 is function 12 of category 0, 778 is 3 x 256 + 10 and
// 2304 opens category 9.
constexpr int kHelpFunction = 12;
constexpr int kRecipeBitmapFunction = 48;
constexpr int kPrintFormFunction = 778;
constexpr int kCurveBlockFunctionFirst = 2304;
constexpr int kCurveBlockFunctionLast = 2403;
// The category whose functions show a text file of their own number.
constexpr int kTextFileCategory = 2;

bool IsPasswordLevelFunction(int code)
{
    // The three are functions 7, 9 and 10 of category 5, since 5 x 256 is 1280.
    return code == 1287 || code == 1289 || code == 1290;
}

void LogError(CCompileContext& context, const std::string& line)
{
    context.CompileLogLine(line, CCompileContext::kError);
}

// The project's text file of the function's number must lie in the project folder; it is
// named after the project file, as the language text files are.
void CheckFunctionTextFile(const COneFunc& function, const std::string& position, CCompileContext& context)
{
    const ModelContext& model = GetModelContext();
    const std::string path = LanguageTextFilePath(model.GetProjectDir(), model.GetProjectFile(), function.m_number);
    std::error_code error;
    // The overload with an error code does not throw: a path that cannot be examined counts as
    // missing and brings the warning.
    if (std::filesystem::is_regular_file(platform::ResolvePath(path), error))
        return;
    const std::string name = std::filesystem::path(path).filename().string();
    context.CompileLogLine(FormatResString(394, {name, position}), CCompileContext::kWarning);
}

void CheckPasswordLevelFunction(const COneFunc& function, const std::string& text, const std::string& position,
                                CCompileContext& context)
{
    int32_t level = 0;
    const auto levels = static_cast<int64_t>(context.Project().m_projInfo.m_levels.size());
    // A level must be below the number of project levels: with five levels, 4 passes and 5 is
    // reported, as is text without a number.
    if (!ReadDecimalNumber(text, &level) || level >= levels)
        LogError(context, FormatResString(499, {function.m_name, position}));
}

void CheckPrintForm(const COneFunc& function, const CDObjFctKey& record, const std::string& position,
                    CCompileContext& context)
{
    // The field holds the form number low byte first: 0x2C, 0x01 is 300. This reads the record, so
    // the parameter has to be compiled before the check.
    const int number = record.m_param1[0] | (record.m_param1[1] << 8);
    for (const auto& form : context.Project().m_printForms)
        if (form && form->m_formNumber == number)
            return;
    LogError(context, FormatResString(801, {function.m_name, position, number}));
}

// A function the panel or the mask does not offer is compiled all the same, with a warning
// that names the rule it breaks.
void CheckFunctionAccess(const CVantrelDoc* document, const COneFunc& function, const std::string& position,
                         CCompileContext& context)
{
    const int maskMode = document ? document->m_nMaskMode : 0;
    const int rule = GetObjectAccessRule(GetModelContext().GetCurrentPanel(), function, -1, GetPanelInputKind(),
                                         maskMode, GetPanelHardwareKind());
    // Indexed by the rule that was broken; 1 and 2 share a text, and 0 stands for no breach, so
    // its entry is a placeholder.
    static constexpr unsigned kWarnings[] = {0, TextId(845), TextId(845), TextId(846), TextId(847),
                                             TextId(848), TextId(849), TextId(943)};
    if (rule <= 0 || rule >= static_cast<int>(std::size(kWarnings)))
        return;
    // text numbers: 845-849, 943
    context.CompileLogLine(FormatResString(kWarnings[rule], {function.m_name, position}), CCompileContext::kWarning);
}

}  // namespace

void CompileFunctionKeyFunction(CVantrelDoc* document, const COneFunc* function, int code, const std::string& text1,
                                const std::string& text2, const std::string& position, CCompileContext& context,
                                CDObjFctKey* record, const CDrawObj& object)
{
    // Without a catalogue function nothing tells how to read the parameter texts, so the record's
    // parameter fields stay untouched.
    if (!function) {
        context.CompileLogLine(FormatResString(637, {position}), CCompileContext::kWarning);
        return;
    }
    CheckFunctionAccess(document, *function, position, context);
    if (code == kRecipeBitmapFunction)
        context.m_needRecipeBitmaps = true;
    if (function->m_category == kTextFileCategory)
        CheckFunctionTextFile(*function, position, context);
    if (function->m_flags & COneFunc::kFirstParameter)
        CompileFunctionParam(document, *function, code, 1, text1, position, context, record, object);
    if (function->m_flags & COneFunc::kSecondParameter)
        CompileFunctionParam(document, *function, code, 2, text2, position, context, record, object);
    if (IsPasswordLevelFunction(code) && !text1.empty())
        CheckPasswordLevelFunction(*function, text1, position, context);
    // A code in this range names a curve block by its distance from the first: 2310 needs block 6,
    // and the range covers blocks 0 to 99.
    if (code >= kCurveBlockFunctionFirst && code <= kCurveBlockFunctionLast &&
        !FindGraphBlock(context.Project().m_graphBlocks, "", code - kCurveBlockFunctionFirst))
        LogError(context, FormatResString(638, {function->m_name, position, code - kCurveBlockFunctionFirst}));
    if (code == kPrintFormFunction)
        CheckPrintForm(*function, *record, position, context);
}

void CompileFunctionKeyObj(CCompileContext& context, platform::Archive& archive, CDrawObj& object,
                           const std::string& position, uint16_t* previousLength, uint16_t objectIndex,
                           bool* helpFlag)
{
    auto* properties = object.PropertiesAs<CVfFctKey>();
    if (!properties)
        return;
    const CFuncs* funcs = GetModelContext().GetFuncs();
    const COneFunc* function =
        funcs ? funcs->FindFunction(properties->m_functionCategory, properties->m_functionNumber) : nullptr;
    CDObjFctKey record;
    const int code = properties->m_functionCategory * 256 + properties->m_functionNumber;
    record.m_functionCode = static_cast<uint16_t>(code);
    // A key that shows a text of its own is no touch key and takes no disable condition.
    const uint32_t flags = function ? function->m_flags : 0;
    // A key whose function is unknown has flags 0 and so is built as a touch key without repeat or
    // input on release.
    BuildObjHeader(context, record.m_header, CDObjFctKey::kType, object, properties->m_headStyle,
                   properties->m_displayMode, properties->m_frameSwitchA, properties->m_frameSwitchB,
                   properties->m_disable, objectIndex, (flags & COneFunc::kParameterText) ? 0 : 1,
                   (flags & COneFunc::kInputOnRelease) ? 1 : 0, (flags & COneFunc::kRepeat) ? 1 : 0);
    int captions = 0;
    // The call also fills captions, which MakeObjCaption needs once the record is out.
    const int captionWords = GetStateBlockSize(context, properties->m_states, properties->m_displayMode, &captions,
                                               kNoTagTypeTable, -1, 0);
    record.m_header.m_length = static_cast<uint16_t>(context.m_typeSizes.Get(kFunctionKeySize) + captionWords);
    // Records are chained by length: if the previous object took 40 and this one takes 52, the
    // record stores 40 and 52 is left for the next.
    record.m_header.m_prevLength = *previousLength;
    *previousLength = record.m_header.m_length;
    CompileFunctionKeyFunction(object.m_pDoc, function, code, properties->m_parameterText1,
                               properties->m_parameterText2, position, context, &record, object);
    // The flag is set but not cleared here, so a caller can gather it over several keys.
    if (code == kHelpFunction && helpFlag)
        *helpFlag = true;
    record.Serialize(archive);
    MakeObjCaption(object.m_pDoc, properties->m_states, properties->m_displayMode, archive, captions, object.m_rect,
                   properties->m_headStyle, context, object, position);
}
