#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "designer/compiler/CompFont.h"
#include "designer/compiler/CompGraphBlock.h"
#include "designer/compiler/CompTypeSizes.h"
#include "designer/compiler/Msg.h"
#include "designer/compiler/OneRcpDef.h"
#include "designer/compiler/TagRecord.h"
#include "platform/CompileLog.h"

class CDrawObj;
class COneTagInfo;
class FirstBlockIndex;
class CProjectData;
class CVantrelDoc;

// What every compile step receives: the two log lists the user reads after a run, the
// error and warning counts, the cancel flag, and the work tables the steps fill and the
// project-file writers read. The shared model helpers report into it through
// platform::CompileLog: their errors are counted error lines, their information lines
// reach the full log only.
class CCompileContext : public platform::CompileLog {
public:
    // Kinds of CompileLogLine; any other kind is a plain line.
    static constexpr int kError = 0;
    static constexpr int kWarning = 1;
    static constexpr int kPlain = 2;

    static constexpr int kTagTableCount = 9;
    static constexpr int kMessageListCount = 16;
    static constexpr uint16_t kNoTag = 0xFFFF;

    // Usage codes of CheckTagReference.
    enum TagUsage {
        kUsageDynamicTag = 0,
        kUsageCondition = 1,
        kUsageRecipe = 2,
        kUsagePassword = 3,
        kUsageArchiveBlock = 5,
        kUsageFunctionParameter = 6,
        kUsageBargraphLimit = 7,
        kUsageArchiveCondition = 8,
        kUsageCurveDiagram = 10,
        kUsageSystemSignal = 11,
    };

    // The project being compiled; it must outlive the context. A run changes it: picture
    // numbers, text uses and compiled tag numbers are its own.
    explicit CCompileContext(CProjectData& project);
    ~CCompileContext() override;

    const CProjectData& Project() const { return m_project; }
    CProjectData& Project() { return m_project; }

    // platform::CompileLog: an error line, and a plain line in the full log.
    void AddErrorLine(const std::string& text) override;
    void AddInfoLine(const std::string& text) override;

    // Kinds 0 and 1 count and become "\t--> " with the error or warning prefix in both
    // lists; other kinds go unchanged into the full log only.
    void CompileLogLine(const std::string& text, int kind);
    // Into the full log (after a TAB with indent); a line that is empty or does not begin
    // with a TAB goes into the summary as well, so the summary keeps the headings.
    void CompileLogText(const std::string& text, bool indent);
    // The message of that number with the one number, as an indented full-log line.
    void CompileLogMessage(unsigned messageId, int number);

    // Empties both log lists (a new run).
    void ClearLog();
    const std::vector<std::string>& SummaryLines() const { return m_summaryLines; }
    const std::vector<std::string>& FullLines() const { return m_fullLines; }
    // Lines logged from now on name `shown` where a path begins with `written` (empty: as
    // they are): the run writes its tree beside the compiled one, and the user is shown
    // the place the files will have.
    void ShowPathsAs(std::string written, std::string shown);

    // The tag kind code 1 to 9 of the tag by its data type and class; an unknown data
    // type logs an error and gives 5.
    uint8_t MapTagKindCode(const COneTagInfo& tag);
    // The compiled number of the named tag in the lists the selector chooses (0 values,
    // 1 error bits, 2 bits, 3 bits then values, 4 bits, values, error bits), or 0xFFFF.
    // A found tag of usage 0, 1, 6, 7 or 10 joins the mask's tag names; an unknown one
    // logs the usage's error with the object's kind and position. The tag and its kind
    // code go to the out-arguments that are given.
    uint16_t CheckTagReference(int listSelector, int usage, const std::string& name, COneTagInfo** tag,
                               const CDrawObj* object, uint8_t* kindCode = nullptr);

    // The first recipe definition of that name (letter case ignored) and its index; null
    // and the index untouched when there is none.
    COneRcpDef* FindRecipeDef(const std::string& name, short* index);

    // Empties every work table; the counts, the maxima, the log and the type sizes stay.
    void ClearContext();
    // The counts and the maxima of the project file header to 0, for a new run.
    void ResetRunCounters();
    void ResetTypeSizes() { m_typeSizes.Reset(); }

    using TagTableRecords = std::vector<std::unique_ptr<CTagRecord>>;
    using MessageListRecords = std::vector<std::unique_ptr<CMsg>>;

    // Tag table 1 to 9 and message list 0 to 15; null outside those.
    TagTableRecords* TagTable(int number);
    MessageListRecords* MessageList(int number);

    int m_errorCount = 0;
    int m_warningCount = 0;
    bool m_needRecipeBitmaps = false;
    // The recipe number of a name among the recipes of all masks (-1 none); the run sets
    // it, and without it no mask is searched.
    std::function<int(const std::string&)> m_searchAllMasks;
    bool m_cancelled = false;
    uint32_t m_maxMaskDynObjects = 0;
    uint32_t m_maxFormEntries = 0;
    uint32_t m_maxMaskCurves = 0;
    uint32_t m_maxListEntries = 0;
    uint32_t m_maxMaskCurveData = 0;
    uint16_t m_totalCurves = 0;

    // Table n - 1 holds the records of the tags of kind code n; a tag's position is its
    // compiled number.
    std::array<TagTableRecords, kTagTableCount> m_tagTables;
    // The PLC messages of lists 0 to 15; a message's position is its number.
    std::array<MessageListRecords, kMessageListCount> m_msgLists;
    std::vector<std::unique_ptr<COneRcpDef>> m_recipeDefs;
    std::vector<CCompGraphBlock> m_diagramNumbers;
    std::vector<CCompFont> m_fonts;
    std::vector<std::string> m_names;
    CCompTypeSizes m_typeSizes;
    std::vector<std::string> m_maskTagNames;
    std::vector<std::string> m_maskBlockNames;
    // The project-wide entries of every mask's block table, counted once a run: the
    // project does not change while it compiles. -1 until counted.
    int m_projectBlockEntries = -1;
    // The data block carrying each tag name, built at the first mask's block table and
    // shared by every mask of the run for the same reason.
    std::shared_ptr<const FirstBlockIndex> m_blockCarriers;
    // The number of the mask being compiled (of that document), looked up once for all
    // its mask change objects; cleared as each mask begins. kNoMaskNumber until looked up.
    static constexpr uint32_t kNoMaskNumber = 0xFFFFFFFF;
    const CVantrelDoc* m_ownMaskDocument = nullptr;
    uint32_t m_ownMaskNumber = kNoMaskNumber;

private:
    void AppendSummary(const std::string& line);
    void AppendFull(const std::string& line);
    std::string Shown(const std::string& line) const;
    void LogMissingTag(int usage, const std::string& name, const CDrawObj* object);

    CProjectData& m_project;
    std::vector<std::string> m_summaryLines;
    std::vector<std::string> m_fullLines;
    std::string m_writtenPath;
    std::string m_shownPath;
};
