/*
 * Exercises CProjectData in memory, without its file format: a new project's defaults, clearing,
 * tag list order, counters, colour remapping and the members that search its lists. Most tests
 * first install a ProjectContext, through which the modified mark and the message texts are
 * reached, and then build a project by hand or with FillGenerated. Expected numbers in the
 * FillGenerated tests follow from that builder's index arithmetic, so a change there changes the
 * results here.
 */
#include <gtest/gtest.h>

#include <span>
#include <string>
#include <vector>

#include "ProjectDataTestSupport.h"
#include "designer/model/ProjectData.h"
#include "support/ScriptedMessageSink.h"

using projecttest::ProjectContext;

namespace {

std::unique_ptr<COneTagInfo> Tag(std::string name, int dataType)
{
    auto tag = std::make_unique<COneTagInfo>();
    tag->m_name = std::move(name);
    tag->m_dataType = dataType;
    return tag;
}

std::vector<std::string> Names(const TagList& list)
{
    std::vector<std::string> names;
    for (const auto& tag : list)
        names.push_back(tag->m_name);
    return names;
}

// Adds 100 to each index it is handed, so a remapped colour is easy to tell from an untouched one.
// The pointers lead into the project's own fields, which is why the change shows there without a
// return value.
class PaletteContext : public ProjectContext {
public:
    void RemapPaletteIndexes(const CPalette*, const CPalette*, std::span<int32_t* const> indexes) const override
    {
        for (int32_t* index : indexes)
            *index += 100;
    }
};

}  // namespace

TEST(ProjectData, NewProject)
{
    ProjectContext context;
    CProjectData project;
    EXPECT_TRUE(project.m_version == CVersion(1, 67));
    EXPECT_EQ(project.m_fileVersionCode, 0);
    EXPECT_EQ(project.m_paletteColorCount, 256);
    EXPECT_EQ(project.m_compileCounter, 0u);
    EXPECT_EQ(project.m_paletteFile, "");
    for (const TagList& list : project.m_tagLists)
        EXPECT_TRUE(list.empty());
    ASSERT_EQ(project.m_limitPresets.size(), 20u);
    for (const COneLimitGroup& preset : project.m_limitPresets)
        EXPECT_TRUE(preset == COneLimitGroup());
    EXPECT_EQ(project.m_limitPresets[19].m_minimum, "0");
    EXPECT_EQ(project.m_projInfo.m_panelType, 8);
    EXPECT_EQ(project.m_projInfo.m_printerDefinition, "default");
    EXPECT_EQ(project.m_textListCounts, (std::array<int, 3>{0, 0, 0}));
    EXPECT_EQ(project.m_renumberFlag, 0);
    EXPECT_EQ(project.ClassName(), "CProjectData");
}

TEST(ProjectData, ClearEmptiesTheListsAndKeepsTheSettings)
{
    // Both values of the flag must empty the same lists. The one difference checked is the
    // modified mark at the end of the loop body, which is set when quiet is false.
    for (bool quiet : {true, false}) {
        SCOPED_TRACE(quiet ? "quiet" : "not quiet");
        ProjectContext context;
        CProjectData project;
        projecttest::FillGenerated(project, {.tags = 20, .masks = 3, .blocks = 2, .forms = 2, .graphBlocks = 2, .texts = 4});
        project.m_bitmaps.push_back(std::make_unique<COneBmp>());
        project.m_projInfo.m_users.push_back(std::make_unique<COneUser>("anna", "1", 0));
        // Replaces the 12 set by FillGenerated, so the 0 expected after Clear can come neither
        // from the builder nor from this line.
        project.m_projInfo.m_passwordSettings.m_userLimit = 9;
        project.m_changedTextNumbers = {3};
        project.m_textListCounts = {4, 4, 4};
        project.m_renumberFlag = 1;
        project.m_projInfo.m_notes = "kept";

        project.Clear(quiet);

        for (const TagList& list : project.m_tagLists)
            EXPECT_TRUE(list.empty());
        EXPECT_TRUE(project.m_blocks.empty());
        EXPECT_TRUE(project.m_masks.empty());
        for (const TextList& texts : project.m_textLists)
            EXPECT_TRUE(texts.empty());
        EXPECT_TRUE(project.m_printForms.empty());
        EXPECT_TRUE(project.m_graphBlocks.empty());
        EXPECT_TRUE(project.m_bitmaps.empty());
        EXPECT_TRUE(project.m_unitSetNames.empty());
        EXPECT_TRUE(project.m_changedTextNumbers.empty());
        EXPECT_TRUE(project.m_projInfo.m_links.empty());
        EXPECT_TRUE(project.m_projInfo.m_users.empty());
        EXPECT_TRUE(project.m_projInfo.m_levels.empty());
        EXPECT_EQ(project.m_projInfo.m_passwordSettings.m_userLimit, 0);
        // Kept: palette, colour count, counter, presets, counts, flag, other settings.
        EXPECT_EQ(project.m_paletteFile, "panel256.pal");
        // 64, 4711, the palette name and "300" are values from FillGenerated; preset 3 gets the
        // maximum 100 * 3. A new project has 256 colours and counter 0, so a Clear that reset
        // these fields would be noticed.
        EXPECT_EQ(project.m_paletteColorCount, 64);
        EXPECT_EQ(project.m_compileCounter, 4711u);
        EXPECT_EQ(project.m_limitPresets[3].m_maximum, "300");
        EXPECT_EQ(project.m_textListCounts, (std::array<int, 3>{4, 4, 4}));
        EXPECT_EQ(project.m_renumberFlag, 1);
        EXPECT_EQ(project.m_projInfo.m_notes, "kept");
        EXPECT_EQ(context.IsProjectModified(), !quiet);
    }
}

TEST(ProjectData, DestroyingAProjectDoesNotMarkItModified)
{
    // The context outlives the inner block, so the project's destructor runs while the modified
    // mark can still be observed.
    ProjectContext context;
    {
        CProjectData project;
        project.m_tagLists[0].push_back(Tag("a", 0));
    }
    EXPECT_FALSE(context.IsProjectModified());
}

TEST(ProjectData, TagListOrderIsByteWise)
{
    ProjectContext context;
    struct Case {
        std::vector<std::string> names;
        int sorted;
    } cases[] = {
        {{}, 1},
        {{"one"}, 1},
        {{"A", "B", "a", "b"}, 1},
        {{"a", "B"}, 0},           // upper case sorts before lower case
        {{"ab", "abc", "abd"}, 1}, // a name before a longer one it begins
        {{"abc", "ab"}, 0},
        {{"x", "x"}, 1},           // equal names allowed
        {{"z\xE4", "z\x7F"}, 0},   // bytes above 127 sort last
    };
    for (const Case& c : cases) {
        TagList list;
        for (const std::string& name : c.names)
            list.push_back(Tag(name, 4));
        // Compared as signed characters, 0xE4 would be -28 and come before 0x7F, which would make
        // the last case count as sorted. The expected 0 therefore requires an unsigned comparison.
        EXPECT_EQ(CProjectData::IsTagListSorted(list), c.sorted) << ::testing::PrintToString(c.names);
    }
}

TEST(ProjectData, SortingKeepsTheOrderOfEqualNames)
{
    ProjectContext context;
    TagList list;
    for (const char* name : {"m", "b", "z", "b", "a"})
        list.push_back(Tag(name, 4));
    // Indexes 1 and 3 are the two tags named "b". The error numbers tell them apart after sorting,
    // when they must stand at 1 and 2 in their former order.
    list[1]->m_errorNumber = 1;
    list[3]->m_errorNumber = 2;
    CProjectData::SortTagList(list);
    EXPECT_EQ(Names(list), (std::vector<std::string>{"a", "b", "b", "m", "z"}));
    EXPECT_EQ(list[1]->m_errorNumber, 1u);
    EXPECT_EQ(list[2]->m_errorNumber, 2u);
}

TEST(ProjectData, UnsortedListsAfterALoadAreSortedWithAMessage)
{
    ProjectContext context;
    test::ScriptedMessageSink messages;
    CProjectData project;
    for (const char* name : {"a", "c"})
        project.m_tagLists[0].push_back(Tag(name, 0));
    for (const char* name : {"Y", "x"})
        project.m_tagLists[2].push_back(Tag(name, 4));

    // Both lists are already in order: "Y" is 0x59 and "x" is 0x78, so upper case rightly comes
    // first. Nothing is sorted, shown or marked as modified.
    EXPECT_FALSE(project.SortTagListsAfterLoad());
    EXPECT_TRUE(messages.Messages().empty());
    EXPECT_FALSE(context.IsProjectModified());

    project.m_tagLists[1].push_back(Tag("q", 3));
    project.m_tagLists[1].push_back(Tag("P", 3));
    // One unsorted list is enough for the result true, the message and the modified mark. "P" is
    // 0x50 and "q" 0x71, so the two tags change places while list 0 stays as it was.
    EXPECT_TRUE(project.SortTagListsAfterLoad());
    EXPECT_EQ(Names(project.m_tagLists[1]), (std::vector<std::string>{"P", "q"}));
    EXPECT_EQ(Names(project.m_tagLists[0]), (std::vector<std::string>{"a", "c"}));
    ASSERT_EQ(messages.Messages().size(), 1u);
    EXPECT_EQ(messages.Messages()[0].text, "The tag lists were not sorted and have been sorted again.");
    EXPECT_EQ(messages.Messages()[0].style, platform::MessageStyle::Ok | platform::MessageStyle::IconWarning);
    EXPECT_TRUE(context.IsProjectModified());
}

TEST(ProjectData, ChangedTextNumbersAreNotedOnce)
{
    CProjectData project;
    // Repeats are dropped and the numbers keep the order of their first appearance; they are not
    // sorted.
    for (uint16_t number : {5, 7, 5, 0xFFFE, 7})
        project.AddChangedTextNumber(number);
    EXPECT_EQ(project.m_changedTextNumbers, (std::vector<uint16_t>{5, 7, 0xFFFE}));
}

TEST(ProjectData, CompileCounterStartsAgainBeforeTheLastValue)
{
    CProjectData project;
    EXPECT_EQ(project.AdvanceCompileCounter(), 1u);
    project.m_compileCounter = 0xFFFFFFFD;
    // 0xFFFFFFFD moves on to 0xFFFFFFFE, and the next step goes to 0, so 0xFFFFFFFF is never
    // handed out here.
    EXPECT_EQ(project.AdvanceCompileCounter(), 0xFFFFFFFEu);
    EXPECT_EQ(project.AdvanceCompileCounter(), 0u);
}

TEST(ProjectData, InfoColoursFollowAPaletteChange)
{
    PaletteContext context;
    CProjectData project;
    project.m_projInfo.m_gridColor = 3;
    project.m_projInfo.m_errorColor4 = 4;
    project.RemapInfoColors(nullptr, nullptr);
    EXPECT_EQ(project.m_projInfo.m_gridColor, 103);
    EXPECT_EQ(project.m_projInfo.m_errorColor4, 104);
}

TEST(ProjectData, MembersReachTheProjectsLists)
{
    ProjectContext context;
    CProjectData project;
    // With 50 tags the data type is the index modulo 5, which gives ten tags of each type. The
    // name prefix follows the type, so B00004 has type 4, E00003 type 3 and T00006 type 1.
    projecttest::FillGenerated(project, {.tags = 50, .masks = 4, .blocks = 2, .forms = 1, .graphBlocks = 3});

    int index = -1;
    int dataType = -1;
    EXPECT_EQ(project.LocateTag("B00004", index, &dataType, true), 1);
    EXPECT_EQ(dataType, 4);
    EXPECT_EQ(project.LocateTagDataType("E00003"), 3);
    EXPECT_EQ(project.LocateTagDataType("nothing"), -1);
    EXPECT_EQ(project.FindTagByName("T00006")->m_dataType, 1);
    // The argument is not a data type: 4 counts all 50 tags, although just ten of them have data
    // type 4.
    EXPECT_EQ(project.CountTags(4), 50);
    EXPECT_EQ(project.CountTags(1), 10);
    EXPECT_EQ(project.GetTagAt(0, 0, 3)->m_name, "E00003");
    EXPECT_TRUE(project.InsertTag(2, 0, Tag("A", 4), true));
    EXPECT_EQ(project.m_tagLists[2][0]->m_name, "A");
    EXPECT_TRUE(project.RemoveTag(2, 0, true));
    // Relies on "A" having been removed again. The list then starts with B00004 and B00009, which
    // puts B00009 at index 1; with "A" still in front it would be 2.
    EXPECT_EQ(project.FindSortedTag("B00009", index, 4, -1, true), 1);
    EXPECT_EQ(index, 1);

    std::string name;
    EXPECT_TRUE(project.GetMaskNameByNumber(&name, 2));
    EXPECT_EQ(name, "mask00002.msk");
    // Ids run against the numbers: with four masks, mask i has id 3 - i, so id 0 is mask 3. Odd
    // masks carry the "image/" directory in their name.
    EXPECT_TRUE(project.GetMaskNameById(&name, 0));
    EXPECT_EQ(name, "image/mask00003.msk");
    EXPECT_TRUE(project.FindMaskByName("MASK00002.msk"));
    project.MarkMaskOpen("mask00002.msk");
    // Mask 2 is generated closed and mask 0 open, since only indexes divisible by 5 start open.
    // Both checks therefore see a real change.
    EXPECT_EQ(project.m_masks[2]->m_open, 1);
    project.MarkMaskClosed("");
    EXPECT_EQ(project.m_masks[0]->m_open, 0);

    COneBlockInfo* block = nullptr;
    EXPECT_EQ(project.FindBlockByName("DB00001", -1, &block), 1);
    std::vector<std::string> names;
    EXPECT_TRUE(project.GetDataBlockTagNames("DB00001", &names));
    EXPECT_EQ(names, block->m_tagNames);
    // Data block names must match in case, unlike the mask, curve archive and bitmap names looked
    // up in this test.
    EXPECT_FALSE(project.GetDataBlockTagNames("db00001", &names));

    EXPECT_EQ(project.FindGraphBlock("TREND00002", 0)->m_number, 2);
    EXPECT_TRUE(project.SetGraphBlockOptionBits("trend00002", CGraphBlock::kOptionCompiledAsIs, true));
    // The result tells whether something changed: the bit was set by the call before, so setting
    // it again returns false.
    EXPECT_FALSE(project.SetGraphBlockOptionBits("trend00002", CGraphBlock::kOptionCompiledAsIs, true));
    EXPECT_FALSE(project.SetGraphBlockOptionBits("", CGraphBlock::kOptionCompiledAsIs, true));
    double memory = 0;
    double samples = 0;
    project.GetCurveArchiveTotals(&memory, &samples);
    EXPECT_EQ(samples, 100.0 + 101.0 + 102.0);

    project.m_bitmaps.push_back(std::make_unique<COneBmp>());
    project.m_bitmaps[0]->m_fileName = "logo.bmp";
    project.m_bitmaps[0]->m_number = 4;
    project.m_bitmaps[0]->m_useCount = 1;
    EXPECT_EQ(project.GetBitmapNumber("LOGO.bmp", {}), 4);
    EXPECT_EQ(project.GetBitmapNameByNumber(4, true), "logo.bmp");
    EXPECT_EQ(project.RenumberBitmap(4, 9), 1);
    EXPECT_EQ(project.AssignBitmapFileNumber(0, -1, "", true), 0);
}
