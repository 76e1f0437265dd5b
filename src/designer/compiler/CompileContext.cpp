/*
 * Collects what a compile run reports and holds the work tables its steps share. Each logged line
 * ends in AppendSummary or AppendFull, where Shown exchanges the path, and errors and warnings are
 * counted on the way. CheckTagReference resolves a tag name, notes it for the mask and hands a
 * failure to LogMissingTag, whose table chooses the message by usage. ClearLog, ResetRunCounters
 * and ClearContext reset separate parts of the state, so a new run needs all of them.
 */
#include "designer/compiler/CompileContext.h"

#include <QString>

#include "designer/app/PictureImport.h"
#include "designer/app/TagChoice.h"
#include "designer/base/MaskObjectGeometry.h"
#include "designer/base/TextResources.h"
#include "designer/compiler/FirstBlockIndex.h"
#include "designer/editor/DrawObj.h"
#include "designer/model/OneTagInfo.h"
#include "designer/model/ProjectUtilities.h"

namespace {

// The messages of an unknown tag reference by usage: for an empty name and for a name
// that names no tag (0: no line; the caller reports such references itself).
struct MissingTagMessages {
    int usage;
    unsigned emptyName;
    unsigned unknownName;
};

// A usage without a row here, such as kUsageFunctionParameter, logs nothing. For a recipe an empty
// name is silent, while an unknown one gives 33003.
constexpr MissingTagMessages kMissingTagMessages[] = {
    {CCompileContext::kUsageDynamicTag, TextId(33185), TextId(33003)},
    {CCompileContext::kUsageCondition, TextId(33008), TextId(1629)},
    {CCompileContext::kUsageRecipe, 0, TextId(33003)},
    {CCompileContext::kUsagePassword, TextId(486), TextId(486)},
    {CCompileContext::kUsageBargraphLimit, TextId(33009), TextId(33010)},
    {CCompileContext::kUsageCurveDiagram, 0, TextId(33011)},
};

// References of the remaining usages, for instance recipe and password, are resolved without
// entering m_maskTagNames.
bool CollectsName(int usage)
{
    return usage == CCompileContext::kUsageDynamicTag || usage == CCompileContext::kUsageCondition ||
           usage == CCompileContext::kUsageFunctionParameter || usage == CCompileContext::kUsageBargraphLimit ||
           usage == CCompileContext::kUsageCurveDiagram;
}

bool BeginsWithTab(const std::string& line)
{
    return !line.empty() && line.front() == '\t';
}

}  // namespace

CCompileContext::CCompileContext(CProjectData& project) : m_project(project) {}

CCompileContext::~CCompileContext() = default;

void CCompileContext::AddErrorLine(const std::string& text)
{
    CompileLogLine(text, kError);
}

void CCompileContext::AddInfoLine(const std::string& text)
{
    CompileLogLine(text, kPlain);
}

void CCompileContext::CompileLogLine(const std::string& text, int kind)
{
    if (kind != kError && kind != kWarning) {
        AppendFull(text);
        return;
    }
    std::string prefix;
    if (kind == kError) {
        prefix = LoadResString(372);
        ++m_errorCount;
    } else {
        prefix = LoadResString(373);
        ++m_warningCount;
    }
    // The line goes to both lists directly, because CompileLogText would keep it out of the
    // summary on account of its leading TAB.
    const std::string line = "\t--> " + prefix + text;
    AppendSummary(line);
    AppendFull(line);
}

void CCompileContext::CompileLogText(const std::string& text, bool indent)
{
    const std::string line = indent ? "\t" + text : text;
    AppendFull(line);
    // Tests the finished line, so a TAB from indent and one already in the text count alike. An
    // empty text with indent becomes a lone TAB and stays out of the summary.
    if (!BeginsWithTab(line))
        AppendSummary(line);
}

void CCompileContext::CompileLogMessage(unsigned messageId, int number)
{
    // text numbers: passed in
    CompileLogText("\t" + FormatResString(messageId, {number}), false);
}

// The error and warning counts are not touched; ResetRunCounters clears those.
void CCompileContext::ClearLog()
{
    m_summaryLines.clear();
    m_fullLines.clear();
}

// Bits, bytes, words and double words have a pair of codes each, the higher one for class 0: a
// word tag gives 7 with class 0 and 6 with any other. An error bit gives 3 whatever its class.
uint8_t CCompileContext::MapTagKindCode(const COneTagInfo& tag)
{
    const bool classZero = tag.m_class == 0;
    switch (tag.m_dataType) {
    case TagDataType::Bit:
        return classZero ? 2 : 1;
    case TagDataType::ErrorBit:
        return 3;
    case TagDataType::Byte:
        return classZero ? 5 : 4;
    case TagDataType::Word:
        return classZero ? 7 : 6;
    case TagDataType::DoubleWord:
        return classZero ? 9 : 8;
    default:
        // The fallback is the code of a class 0 byte, so the caller goes on with a valid table
        // number while the counted error marks the run.
        CompileLogLine(FormatResString(124, {tag.m_name, tag.m_dataType}), kError);
        return 5;
    }
}

uint16_t CCompileContext::CheckTagReference(int listSelector, int usage, const std::string& name,
                                            COneTagInfo** tag, const CDrawObj* object, uint8_t* kindCode)
{
    COneTagInfo* found = nullptr;
    // Narrowing to 16 bits turns a result of -1 into 0xFFFF, which is kNoTag, so the single
    // comparison below covers it.
    const auto number = static_cast<uint16_t>(FindTagNumberByName(m_project, listSelector, name, &found));
    // Written even when nothing was found, so no old pointer survives in the caller; the kind code
    // is left untouched in that case. A tag can be found and still have no number, so callers must
    // go by the returned number and not by the pointer.
    if (tag)
        *tag = found;
    if (kindCode && found)
        *kindCode = MapTagKindCode(*found);
    // A tag left out of this run's tables has no compiled number, and a reference to it
    // would point into an unrelated record; it is reported like an unknown name.
    if (number != kNoTag) {
        if (CollectsName(usage))
            FindOrAddString(name, &m_maskTagNames);
        return number;
    }
    LogMissingTag(usage, name, object);
    return kNoTag;
}

void CCompileContext::LogMissingTag(int usage, const std::string& name, const CDrawObj* object)
{
    const MissingTagMessages* messages = nullptr;
    for (const auto& entry : kMissingTagMessages) {
        if (entry.usage == usage)
            messages = &entry;
    }
    if (!messages)
        return;
    const unsigned id = name.empty() ? messages->emptyName : messages->unknownName;
    if (id == 0)
        return;
    std::string position;
    std::string kindText;
    // Without an object the kind and position stay empty texts in the message.
    if (object) {
        std::string size;
        const MaskRect& r = object->m_rect;
        FormatObjectPosition(&position, &size, r.left, r.top, r.right, r.bottom, object->m_nKind);
        kindText = GetObjectTypeText(object->m_nKind);
    }
    // The password settings are no object: their message names the tag alone.
    const std::vector<platform::FormatArg> args =
        usage == kUsagePassword ? std::vector<platform::FormatArg>{name}
                                : std::vector<platform::FormatArg>{kindText, position, name};
    // text numbers: 486, 1629, 33003, 33008-33011, 33185
    CompileLogLine(FormatResString(id, args), kError);
}

COneRcpDef* CCompileContext::FindRecipeDef(const std::string& name, short* index)
{
    // Comparing as QString ignores case for letters beyond ASCII too, which a bytewise comparison
    // of the UTF-8 names would not. Of two names that differ only in case, the later definition is
    // never reached.
    const QString wanted = QString::fromStdString(name);
    for (size_t i = 0; i < m_recipeDefs.size(); ++i) {
        const QString candidate = QString::fromStdString(m_recipeDefs[i]->m_name);
        if (candidate.compare(wanted, Qt::CaseInsensitive) == 0) {
            if (index)
                *index = static_cast<short>(i);
            return m_recipeDefs[i].get();
        }
    }
    return nullptr;
}

// The records are owned through unique_ptr, so a pointer obtained from FindRecipeDef dangles after
// this call.
void CCompileContext::ClearContext()
{
    m_fonts.clear();
    for (auto& table : m_tagTables)
        table.clear();
    for (auto& list : m_msgLists)
        list.clear();
    m_recipeDefs.clear();
    m_diagramNumbers.clear();
    m_names.clear();
    m_maskTagNames.clear();
    m_maskBlockNames.clear();
    // Back to "not counted"; a 0 would pass for a finished count.
    m_projectBlockEntries = -1;
    m_blockCarriers.reset();
    m_ownMaskNumber = kNoMaskNumber;
}

// This also withdraws a cancel, so it belongs before the first step of a run and not between
// steps.
void CCompileContext::ResetRunCounters()
{
    m_errorCount = 0;
    m_warningCount = 0;
    m_maxMaskDynObjects = 0;
    m_maxFormEntries = 0;
    m_maxMaskCurves = 0;
    m_maxListEntries = 0;
    m_maxMaskCurveData = 0;
    m_totalCurves = 0;
    m_cancelled = false;
    m_needRecipeBitmaps = false;
}

CCompileContext::TagTableRecords* CCompileContext::TagTable(int number)
{
    // Table numbers start at 1 like the kind codes: 1 is index 0 and 9 is index 8. Message lists
    // count from 0.
    if (number < 1 || number > kTagTableCount)
        return nullptr;
    return &m_tagTables[static_cast<size_t>(number - 1)];
}

CCompileContext::MessageListRecords* CCompileContext::MessageList(int number)
{
    if (number < 0 || number >= kMessageListCount)
        return nullptr;
    return &m_msgLists[static_cast<size_t>(number)];
}

void CCompileContext::ShowPathsAs(std::string written, std::string shown)
{
    m_writtenPath = std::move(written);
    m_shownPath = std::move(shown);
}

std::string CCompileContext::Shown(const std::string& line) const
{
    // An empty search text would match at every position, and the loop below would not end.
    if (m_writtenPath.empty())
        return line;
    std::string shown = line;
    // The search goes on behind the inserted text, so a shown path that contains the written one
    // is not replaced again.
    for (size_t at = shown.find(m_writtenPath); at != std::string::npos;
         at = shown.find(m_writtenPath, at + m_shownPath.size()))
        shown.replace(at, m_writtenPath.size(), m_shownPath);
    return shown;
}

void CCompileContext::AppendSummary(const std::string& line)
{
    m_summaryLines.push_back(Shown(line));
}

void CCompileContext::AppendFull(const std::string& line)
{
    m_fullLines.push_back(Shown(line));
}
