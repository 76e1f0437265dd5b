/*
 * Checks the services that CCompileContext offers to the compiler's steps: a log with a short and
 * a full list, the kind codes of tags, the lookup of tags for objects, recipe lookup and the work
 * tables. Most tests fill a CProjectData, build a context on it, make calls and then compare the
 * return value with the log lines and counters left behind. Tables of cases drive the log, the
 * kind codes and the tag lookup. A last test fixes the record sizes of CCompTypeSizes.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "designer/app/PictureImport.h"
#include "designer/base/MaskObjectGeometry.h"
#include "designer/base/TextResources.h"
#include "designer/compiler/CompileContext.h"
#include "designer/compiler/TagDWordRW.h"
#include "designer/editor/DrawRect.h"
#include "designer/model/ObjectKinds.h"
#include "designer/model/OneTagInfo.h"
#include "designer/model/ProjectData.h"
#include "support/CaseNames.h"

namespace {

// Builds the expected line from the text resource, so that the tests don't depend on its wording.
std::string ErrorLine(const std::string& text)
{
    return "\t--> " + LoadResString(372) + text;
}

// Differs from ErrorLine only in the resource that gives the prefix.
std::string WarningLine(const std::string& text)
{
    return "\t--> " + LoadResString(373) + text;
}

// One call of a log service: 0 CompileLogLine, 1 CompileLogText, 2 CompileLogMessage.
struct LogCall {
    int service;
    std::string text;
    int argument;  // the kind, the indent flag or the number
};

struct LogCase {
    const char* name;
    std::vector<LogCall> calls;
    std::vector<std::string> summary;
    std::vector<std::string> full;
    int errors;
    int warnings;
};
using test::PrintTo;

// A line of kind 0 is an error and of kind 1 a warning; both go to both lists and are counted.
// Kinds 2 and -1 give a plain line in the full list only. A text reaches the summary unless the
// indent flag is set or it brings its own leading tab, so an empty text without the flag counts as
// a heading. CountsAddUp ends with 2 errors and 1 warning, since its heading is not counted.
std::vector<LogCase> LogCases()
{
    // The message row passes the number 7 to resource 124, and the expected line has a tab in
    // front. The text field of that row is not used.
    const std::string message = "\t" + FormatResString(124, {7});
    return {
        {"ErrorInBothLists", {{0, "broken", 0}}, {ErrorLine("broken")}, {ErrorLine("broken")}, 1, 0},
        {"WarningInBothLists", {{0, "odd", 1}}, {WarningLine("odd")}, {WarningLine("odd")}, 0, 1},
        {"PlainLineFullOnly", {{0, "detail", 2}}, {}, {"detail"}, 0, 0},
        {"NegativeKindIsPlain", {{0, "detail", -1}}, {}, {"detail"}, 0, 0},
        {"HeadingInBothLists", {{1, "Masks", 0}}, {"Masks"}, {"Masks"}, 0, 0},
        {"IndentedTextFullOnly", {{1, "mask 3", 1}}, {}, {"\tmask 3"}, 0, 0},
        {"TextWithOwnTabFullOnly", {{1, "\tmask 3", 0}}, {}, {"\tmask 3"}, 0, 0},
        {"EmptyTextInBothLists", {{1, "", 0}}, {""}, {""}, 0, 0},
        {"EmptyIndentedTextFullOnly", {{1, "", 1}}, {}, {"\t"}, 0, 0},
        {"MessageFullOnly", {{2, "", 7}}, {}, {message}, 0, 0},
        {"CountsAddUp",
         {{0, "a", 0}, {0, "b", 1}, {0, "c", 0}, {1, "Tags", 0}},
         {ErrorLine("a"), WarningLine("b"), ErrorLine("c"), "Tags"},
         {ErrorLine("a"), WarningLine("b"), ErrorLine("c"), "Tags"},
         2,
         1},
    };
}

class CompileLogTest : public testing::TestWithParam<LogCase> {};

// One context takes all calls of a case, so order and counts are checked over the whole sequence.
TEST_P(CompileLogTest, RoutesLinesAndCounts)
{
    CProjectData project;
    CCompileContext context(project);
    for (const LogCall& call : GetParam().calls) {
        if (call.service == 0)
            context.CompileLogLine(call.text, call.argument);
        else if (call.service == 1)
            context.CompileLogText(call.text, call.argument != 0);
        else
            context.CompileLogMessage(124, call.argument);
    }
    EXPECT_EQ(context.SummaryLines(), GetParam().summary);
    EXPECT_EQ(context.FullLines(), GetParam().full);
    EXPECT_EQ(context.m_errorCount, GetParam().errors);
    EXPECT_EQ(context.m_warningCount, GetParam().warnings);
}

INSTANTIATE_TEST_SUITE_P(Lines, CompileLogTest, testing::ValuesIn(LogCases()),
                         test::CaseName);

// A plain TEST can share this name with the TEST_P above, because GoogleTest registers the other
// suite with its prefix, as Lines/CompileLogTest.
TEST(CompileLogTest, SharedReportersWriteCountedErrorsAndFullLogInfo)
{
    CProjectData project;
    CCompileContext context(project);
    // The calls go through the base class, as they do for code that knows only
    // platform::CompileLog. Errors must still be counted and written to both lists.
    platform::CompileLog& log = context;
    log.AddErrorLine("no driver");
    log.AddInfoLine("driver copied");
    EXPECT_EQ(context.m_errorCount, 1);
    EXPECT_EQ(context.SummaryLines(), std::vector<std::string>{ErrorLine("no driver")});
    EXPECT_EQ(context.FullLines(), (std::vector<std::string>{ErrorLine("no driver"), "driver copied"}));
}

TEST(CompileLogTest, ClearLogEmptiesBothListsAndKeepsTheCounts)
{
    CProjectData project;
    CCompileContext context(project);
    context.CompileLogLine("x", 0);
    context.ClearLog();
    EXPECT_TRUE(context.SummaryLines().empty());
    EXPECT_TRUE(context.FullLines().empty());
    // Clearing the lines keeps the count, so a new run needs ResetRunCounters as well as ClearLog.
    EXPECT_EQ(context.m_errorCount, 1);
    context.ResetRunCounters();
    EXPECT_EQ(context.m_errorCount, 0);
}

struct KindCase {
    const char* name;
    int dataType;
    int tagClass;
    int code;
};

class TagKindCodeTest : public testing::TestWithParam<KindCase> {};

TEST_P(TagKindCodeTest, MapsTypeAndClass)
{
    CProjectData project;
    CCompileContext context(project);
    COneTagInfo tag;
    tag.m_name = "T";
    tag.m_dataType = GetParam().dataType;
    tag.m_class = GetParam().tagClass;
    EXPECT_EQ(context.MapTagKindCode(tag), GetParam().code);
    // Each pair of type and class in the table is valid, so none may log an error.
    EXPECT_EQ(context.m_errorCount, 0);
}

// The type picks a pair of codes and the class picks one of the two: a word gives 6 for class 1
// and 7 for class 0. Bytes are tried with class 2 instead of 1. An error bit gives 3 for both
// classes.
INSTANTIATE_TEST_SUITE_P(Codes, TagKindCodeTest,
                         testing::Values(KindCase{"BitClass1", TagDataType::Bit, 1, 1},
                                         KindCase{"BitClass0", TagDataType::Bit, 0, 2},
                                         KindCase{"ErrorBitClass1", TagDataType::ErrorBit, 1, 3},
                                         KindCase{"ErrorBitClass0", TagDataType::ErrorBit, 0, 3},
                                         KindCase{"ByteClass2", TagDataType::Byte, 2, 4},
                                         KindCase{"ByteClass0", TagDataType::Byte, 0, 5},
                                         KindCase{"WordClass1", TagDataType::Word, 1, 6},
                                         KindCase{"WordClass0", TagDataType::Word, 0, 7},
                                         KindCase{"DoubleWordClass1", TagDataType::DoubleWord, 1, 8},
                                         KindCase{"DoubleWordClass0", TagDataType::DoubleWord, 0, 9}),
                         test::CaseName);

TEST(TagKindCodeTest, UnknownDataTypeLogsAnErrorAndGivesFive)
{
    CProjectData project;
    CCompileContext context(project);
    COneTagInfo tag;
    tag.m_name = "Odd";
    // This type is not known to the mapping. The result 5 is also that of a byte of class 0, so
    // only the logged error tells the two apart.
    tag.m_dataType = 7;
    EXPECT_EQ(context.MapTagKindCode(tag), 5);
    EXPECT_EQ(context.m_errorCount, 1);
    EXPECT_EQ(context.FullLines(), std::vector<std::string>{ErrorLine(FormatResString(124, {"Odd", 7}))});
}

struct ReferenceCase {
    const char* name;
    // Chooses the lists to search: 0 values, 1 error bits, 2 bits, 3 bits and then values, 4 all
    // three. Selector 9 finds nothing, even for an existing name.
    int selector;
    // Decides which message a failed lookup logs, if any, and whether a found name is collected
    // for the mask. The same missing tag can be an error for one usage and pass silently for
    // another.
    int usage;
    std::string tag;
    // 0xFFFF stands for a tag that was not found or has no compiled number.
    uint16_t number;
    unsigned message;  // 0: no line
    // Whether the name must appear in m_maskTagNames after the call.
    bool collected;
};

class CheckTagReferenceTest : public testing::TestWithParam<ReferenceCase> {
protected:
    // Each list gets a tag that is not in the others, so a hit shows which list was searched. Old
    // exists but has no compiled number, and must be reported like an unknown name.
    void SetUp() override
    {
        AddTag(0, "Old", TagDataType::Word, 0, COneTagInfo::kNotCompiled);
        AddTag(0, "Speed", TagDataType::Word, 0, 3);
        AddTag(1, "Alarm", TagDataType::ErrorBit, 1, 1);
        AddTag(2, "Motor", TagDataType::Bit, 1, 7);
    }
    void AddTag(int list, const std::string& name, int dataType, int tagClass, uint16_t number)
    {
        auto tag = std::make_unique<COneTagInfo>();
        tag->m_name = name;
        tag->m_dataType = dataType;
        tag->m_class = tagClass;
        tag->m_compiledIndex = number;
        project.m_tagLists[static_cast<size_t>(list)].push_back(std::move(tag));
    }
    // Builds the expected error. Its rectangle and object kind must stay the same as those of the
    // object in the test below.
    std::string Expected(unsigned message, int usage, const std::string& name) const
    {
        // The password message takes the name only; the others take the object's type and position
        // before it.
        if (usage == CCompileContext::kUsagePassword)
            return ErrorLine(FormatResString(message, {name}));
        std::string position;
        std::string size;
        FormatObjectPosition(&position, &size, 10, -20, 50, -40, ObjectKind::Button);
        return ErrorLine(FormatResString(message, {GetObjectTypeText(ObjectKind::Button), position, name}));
    }

    CProjectData project;
};

TEST_P(CheckTagReferenceTest, ReturnsNumberLogsAndCollects)
{
    const ReferenceCase& c = GetParam();
    CCompileContext context(project);
    CDrawRect object(MaskRect{10, -20, 50, -40}, ObjectKind::Button);
    COneTagInfo sentinel;
    // Points at a dummy tag so the test can see that the call always stores a result, be it a tag
    // or a null pointer.
    COneTagInfo* found = &sentinel;
    // A marker value. It must still be there when no tag is stored, so the code may be read only
    // together with a found tag.
    uint8_t code = 0xEE;
    EXPECT_EQ(context.CheckTagReference(c.selector, c.usage, c.tag, &found, &object, &code), c.number);
    std::vector<std::string> lines;
    if (c.message != 0)
        lines.push_back(Expected(c.message, c.usage, c.tag));
    EXPECT_EQ(context.FullLines(), lines);
    // A failed lookup logs at most one error, and a silent usage none.
    EXPECT_EQ(context.m_errorCount, c.message != 0 ? 1 : 0);
    const std::vector<std::string> collected = c.collected ? std::vector<std::string>{c.tag} : std::vector<std::string>{};
    EXPECT_EQ(context.m_maskTagNames, collected);
    EXPECT_NE(found, &sentinel);
    if (found)
        EXPECT_EQ(code, context.MapTagKindCode(*found));
    else
        EXPECT_EQ(code, 0xEE);
}

// Usages 5, 6, 8 and 11 stay silent for an unknown name; usages 2 and 10 are silent only when the
// name is empty. Found names are collected for usages 0, 1, 6, 7 and 10, but not for 2, 5 and 8.
// Motor is a bit, so selector 0 does not find it and logs the same message as for an unknown name.
// Alarm is found with selectors 1 and 4 but not with 3.
INSTANTIATE_TEST_SUITE_P(
    References, CheckTagReferenceTest,
    testing::Values(
        ReferenceCase{"ValueTagForDynamicObject", 0, 0, "Speed", 3, 0, true},
        ReferenceCase{"BitNotInValueList", 0, 0, "Motor", 0xFFFF, TextId(33003), false},
        ReferenceCase{"ErrorListFindsErrorBit", 1, 5, "Alarm", 1, 0, false},
        ReferenceCase{"BitList", 2, 1, "Motor", 7, 0, true},
        ReferenceCase{"BitsThenValues", 3, 10, "Speed", 3, 0, true},
        ReferenceCase{"BitsThenValuesLeaveErrorBits", 3, 1, "Alarm", 0xFFFF, TextId(1629), false},
        ReferenceCase{"AllListsFindErrorBit", 4, 7, "Alarm", 1, 0, true},
        ReferenceCase{"RecipeTagNotCollected", 0, 2, "Speed", 3, 0, false},
        ReferenceCase{"FunctionParameterCollected", 4, 6, "Speed", 3, 0, true},
        ReferenceCase{"ArchiveConditionNotCollected", 4, 8, "Speed", 3, 0, false},
        ReferenceCase{"EmptyDynamicTag", 0, 0, "", 0xFFFF, TextId(33185), false},
        ReferenceCase{"UnknownDynamicTag", 0, 0, "Nope", 0xFFFF, TextId(33003), false},
        ReferenceCase{"EmptyCondition", 4, 1, "", 0xFFFF, TextId(33008), false},
        ReferenceCase{"UnknownCondition", 4, 1, "Nope", 0xFFFF, TextId(1629), false},
        ReferenceCase{"EmptyRecipeTagSilent", 0, 2, "", 0xFFFF, 0, false},
        ReferenceCase{"UnknownRecipeTag", 0, 2, "Nope", 0xFFFF, TextId(33003), false},
        ReferenceCase{"EmptyPasswordTag", 4, 3, "", 0xFFFF, TextId(486), false},
        ReferenceCase{"UnknownPasswordTag", 4, 3, "Nope", 0xFFFF, TextId(486), false},
        ReferenceCase{"ArchiveTagSilent", 4, 5, "Nope", 0xFFFF, 0, false},
        ReferenceCase{"FunctionParameterSilent", 4, 6, "Nope", 0xFFFF, 0, false},
        ReferenceCase{"EmptyLimitTag", 0, 7, "", 0xFFFF, TextId(33009), false},
        ReferenceCase{"UnknownLimitTag", 0, 7, "Nope", 0xFFFF, TextId(33010), false},
        ReferenceCase{"ArchiveConditionSilent", 4, 8, "Nope", 0xFFFF, 0, false},
        ReferenceCase{"EmptyCurveTagSilent", 4, 10, "", 0xFFFF, 0, false},
        ReferenceCase{"UnknownCurveTag", 4, 10, "Nope", 0xFFFF, TextId(33011), false},
        ReferenceCase{"SystemSignalSilent", 4, 11, "Nope", 0xFFFF, 0, false},
        ReferenceCase{"UncompiledTagReportedLikeUnknown", 0, 0, "Old", 0xFFFF, TextId(33003), false},
        ReferenceCase{"BadSelectorFindsNothing", 9, 0, "Speed", 0xFFFF, TextId(33003), false}),
    test::CaseName);

TEST(CheckTagReferenceTest, CollectsANameOnceAndWithoutObjectLogsEmptyPlace)
{
    CProjectData project;
    auto tag = std::make_unique<COneTagInfo>();
    tag->m_name = "Speed";
    tag->m_dataType = TagDataType::Word;
    tag->m_compiledIndex = 2;
    project.m_tagLists[0].push_back(std::move(tag));
    CCompileContext context(project);
    EXPECT_EQ(context.CheckTagReference(0, 0, "Speed", nullptr, nullptr), 2);
    // Another usage, but the same name, so the list of collected names must not grow.
    EXPECT_EQ(context.CheckTagReference(0, 1, "Speed", nullptr, nullptr), 2);
    EXPECT_EQ(context.m_maskTagNames, std::vector<std::string>{"Speed"});
    EXPECT_EQ(context.CheckTagReference(0, 0, "Nope", nullptr, nullptr), 0xFFFF);
    // Without an object, the type and position in the message are empty and only the name remains.
    EXPECT_EQ(context.FullLines(), std::vector<std::string>{ErrorLine(FormatResString(33003, {"", "", "Nope"}))});
}

TEST(CompileContextTest, FindRecipeDefIgnoresCaseAndTakesTheFirst)
{
    CProjectData project;
    CCompileContext context(project);
    for (const char* name : {"Dough", "Bread", "BREAD"}) {
        context.m_recipeDefs.push_back(std::make_unique<COneRcpDef>());
        context.m_recipeDefs.back()->m_name = name;
    }
    short index = -1;
    // Bread and BREAD both match when case is ignored; the earlier one at index 1 wins.
    EXPECT_EQ(context.FindRecipeDef("bread", &index), context.m_recipeDefs[1].get());
    EXPECT_EQ(index, 1);
    index = 42;
    EXPECT_EQ(context.FindRecipeDef("Cake", &index), nullptr);
    // A miss returns null and leaves the caller's index alone, so the index says nothing about
    // success.
    EXPECT_EQ(index, 42);
}

TEST(CompileContextTest, WorkTablesAreBoundedAndClearedTogether)
{
    CProjectData project;
    CCompileContext context(project);
    // Tag tables are numbered from 1 to 9, so 0 and 10 give null. Message lists are numbered from
    // 0 to 15.
    EXPECT_EQ(context.TagTable(0), nullptr);
    EXPECT_EQ(context.TagTable(10), nullptr);
    EXPECT_EQ(context.MessageList(-1), nullptr);
    EXPECT_EQ(context.MessageList(16), nullptr);
    context.TagTable(9)->push_back(std::make_unique<CTagDWordRW>(9));
    // Table number 9 is stored at index 8.
    EXPECT_EQ(context.m_tagTables[8].size(), 1u);
    context.MessageList(15)->push_back(std::make_unique<CMsg>());
    // One entry in each work table shows whether ClearContext forgets one. A new table needs an
    // entry here and a check below.
    context.m_fonts.push_back({});
    context.m_names.push_back("DD.MM.YY");
    context.m_maskTagNames.push_back("Speed");
    context.m_maskBlockNames.push_back("DB1");
    context.m_diagramNumbers.push_back({});
    context.m_recipeDefs.push_back(std::make_unique<COneRcpDef>());
    context.ClearContext();
    EXPECT_TRUE(context.m_tagTables[8].empty());
    EXPECT_TRUE(context.m_msgLists[15].empty());
    EXPECT_TRUE(context.m_fonts.empty());
    EXPECT_TRUE(context.m_names.empty());
    EXPECT_TRUE(context.m_maskTagNames.empty());
    EXPECT_TRUE(context.m_maskBlockNames.empty());
    EXPECT_TRUE(context.m_diagramNumbers.empty());
    EXPECT_TRUE(context.m_recipeDefs.empty());
}

TEST(CompTypeSizesTest, DerivesTheRecordSizesFromTheBaseSizes)
{
    // The position in this list is the type index. The vectors are compared with their lengths, so
    // a change of kCount fails here until a size is added or removed.
    const std::vector<uint16_t> expected = {2,  4,  5,  4,  8,  9,  11, 9,  6,  11, 10, 14, 15, 16,
                                            21, 17, 22, 22, 27, 43, 23, 20, 21, 21, 15, 19, 43, 20};
    CCompTypeSizes sizes;
    std::vector<uint16_t> actual;
    for (int i = 0; i < CCompTypeSizes::kCount; ++i)
        actual.push_back(sizes.Get(i));
    EXPECT_EQ(actual, expected);
    EXPECT_EQ(sizes.Get(-1), 0);
    // The last valid index is 27; outside the range the size is 0.
    EXPECT_EQ(sizes.Get(28), 0);
}

}  // namespace
