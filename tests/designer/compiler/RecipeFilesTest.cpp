/*
 * Checks how recipes become panel data: the binary definition with its PLC block references, the
 * section that holds the definitions, and the recipe files on disk. BuildRecipeBlockTable turns
 * tag names into block references, and a COneRcpDef writes such references behind its fixed 40
 * bytes. WriteRecipeRefFile stores the columns of a recipe in a .ref file; WriteRecipeDataFiles
 * later copies that file to .act and provides the .tab text table, so the .ref file has to be
 * written first. Tests that touch files work in a temporary folder, and questions to the user are
 * answered in advance through a scripted sink.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "designer/base/TextResources.h"
#include "designer/compiler/CompileContext.h"
#include "designer/compiler/OneRcpDef.h"
#include "designer/compiler/RecipeBlockTable.h"
#include "designer/compiler/RecipeDataFiles.h"
#include "designer/compiler/RecipeRefFile.h"
#include "designer/compiler/RecipeSection.h"
#include "designer/model/OneLevel.h"
#include "designer/model/OneTagInfo.h"
#include "designer/model/ProjectData.h"
#include "designer/model/RcpHeader.h"
#include "designer/model/RecipeFiles.h"
#include "designer/model/VfRecipe.h"
#include "platform/Archive.h"
#include "platform/StringTable.h"
#include "support/CaseNames.h"
#include "support/CompileTestSupport.h"
#include "support/ScriptedMessageSink.h"
#include "support/TempDir.h"

namespace {

using Bytes = std::vector<uint8_t>;

using test::CompileErrorLine;

// The conversion from char to uint8_t keeps the bit pattern, so file bytes above 0x7F compare
// equal to constants such as 0xFF.
Bytes ReadBytes(const std::filesystem::path& file)
{
    const std::string text = test::ReadFile(file);
    return Bytes(text.begin(), text.end());
}

// The writers join folder and file name directly, so the folder has to end with a slash.
std::string Folder(const test::TempDir& dir)
{
    return dir.Path().string() + "/";
}

// A project with three sorted value tags and one bit tag, numbered as a run would.
class RecipeProject {
public:
    RecipeProject()
    {
        // Speed is the second entry of list 0; a test below reaches it as m_tagLists[0][1], so a
        // tag placed before it would break that test.
        AddTag(0, "Flour", TagDataType::Word, 0, 4);
        AddTag(0, "Speed", TagDataType::Byte, 0, 2);
        AddTag(0, "Water", TagDataType::Word, 1, 5);
        AddTag(2, "Mixer", TagDataType::Bit, 0, 9);
    }
    void AddTag(int list, const std::string& name, int dataType, int tagClass, uint16_t number)
    {
        test::AddCompiledTag(project, list, name, dataType, tagClass, number);
    }
    // The block lives on the heap and the project owns it, so the returned reference stays good
    // when more blocks are added. Only the first start address is set, and an empty one means a
    // block without an address.
    COneBlockInfo& AddBlock(const std::string& name, int type, uint16_t message, std::vector<std::string> tags,
                            const std::string& address)
    {
        auto block = std::make_unique<COneBlockInfo>();
        block->m_name = name;
        block->m_type = type;
        block->m_compiledIndex = message;
        block->m_tagNames = std::move(tags);
        block->m_startAddresses[0] = address;
        project.m_blocks.push_back(std::move(block));
        return *project.m_blocks.back();
    }
    // A single level is enough to make the project one with levels, which decides whether a
    // recipe's first group is stored in its reference file.
    void AddLevel() { project.m_projInfo.m_levels.push_back(std::make_unique<COneLevel>()); }

    CProjectData project;
};

// The two group options keep their constructed values; tests that need others set m_optionC and
// m_optionD afterwards.
CVfRecipe MakeRecipe(const std::string& name, std::vector<std::string> tags, int records)
{
    CVfRecipe recipe(1);
    recipe.m_recipeName = name;
    recipe.m_tagNames = std::move(tags);
    recipe.m_recordCount = records;
    return recipe;
}

// The fixed part takes 40 bytes, or 20 words, and one reference adds 4 bytes, or 2 words, hence
// the size of 22. The masks that are not set show their default, 0xFDE8.
TEST(OneRcpDefTest, WritesTheDefinitionFieldByField)
{
    COneRcpDef def;
    def.m_size = 22;
    def.m_number = 3;
    def.m_name = "Dough";
    def.m_indexTag = 0x0105;
    def.m_indexKind = 7;
    def.m_flags = 0x11;
    def.m_blockMessage = 2;
    def.m_functionFlags = 0x21;
    def.m_targetMasks[0] = 4;
    def.m_targetMasks[5] = 0x0209;
    def.m_refCount = 1;
    // Only the block code 7 and the message number reach the archive. The name "DB1" and the
    // address flag stay in memory and serve the compile run.
    def.m_refs.push_back(std::make_unique<COneMsgDef>(0x0302, 7, "DB1", true));
    platform::Archive archive;
    def.Serialize(archive);
    const Bytes expected = {
        22, 0,                                    // size in words: 20 + 2 x 1
        3, 0,                                     // fixed recipe number
        'D', 'o', 'u', 'g', 'h', 0, 0, 0, 0, 0,   // name, 10 bytes
        0x05, 0x01,                               // index tag
        7,                                        // its kind code
        0x11,                                     // mode 1, block option
        2, 0,                                     // message of the PLC-TEXT block
        0x21,                                     // mode-1 functions 0 and 5
        0,                                        // reserved
        4, 0, 0xE8, 0xFD, 0xE8, 0xFD, 0xE8, 0xFD,  // target masks 0 to 3
        0xE8, 0xFD, 0x09, 0x02, 0xE8, 0xFD,       // target masks 4 to 6
        0, 0,                                     // reserved
        1, 0,                                     // reference count
        7, 0, 0x02, 0x03,                         // block code, 0, message number
    };
    EXPECT_EQ(archive.Bytes(), expected);
}

struct NameFieldCase {
    std::string name;
    Bytes field;
};
using test::PrintTo;

class RecipeNameFieldTest : public testing::TestWithParam<NameFieldCase> {};

// The field has no room reserved for a terminating zero. Nine characters are followed by one zero,
// ten fill the field completely, and longer names are cut after the tenth, so a reader must not
// rely on finding a zero.
TEST_P(RecipeNameFieldTest, KeepsTheNameInsideItsTenBytes)
{
    COneRcpDef def;
    def.m_name = GetParam().name;
    const auto field = def.NameField();
    EXPECT_EQ(Bytes(field.begin(), field.end()), GetParam().field);
}

INSTANTIATE_TEST_SUITE_P(
    Names, RecipeNameFieldTest,
    testing::Values(NameFieldCase{"", Bytes(10, 0)},
                    NameFieldCase{"ABCDEFGHI", {'A', 'B', 'C', 'D', 'E', 'F', 'G', 'H', 'I', 0}},
                    NameFieldCase{"ABCDEFGHIJ", {'A', 'B', 'C', 'D', 'E', 'F', 'G', 'H', 'I', 'J'}},
                    NameFieldCase{"ABCDEFGHIJKL", {'A', 'B', 'C', 'D', 'E', 'F', 'G', 'H', 'I', 'J'}}),
    [](const testing::TestParamInfo<NameFieldCase>& info) { return test::NamePart(info.param.name); });

// The mode sits in the upper four bits of m_flags: setting 0 turns 0x11 into 0x01, and setting 1
// brings 0x11 back, with the low bit untouched both times.
TEST(OneRcpDefTest, ModeNibbleKeepsTheLowBitsAndCopiesOwnTheirReferences)
{
    COneRcpDef def;
    def.m_flags = 0x11;
    def.SetModeNibble(0);
    EXPECT_EQ(def.m_flags, 0x01);
    def.SetModeNibble(1);
    EXPECT_EQ(def.m_flags, 0x11);
    def.m_refs.push_back(std::make_unique<COneMsgDef>(1, 7, "DB1", false));
    def.m_tagNames = {"Speed"};
    COneRcpDef copy;
    copy.CopyFrom(def);
    ASSERT_EQ(copy.m_refs.size(), 1u);
    // Different pointers to equal blocks show a deep copy, so each definition can destroy its own
    // references.
    EXPECT_NE(copy.m_refs[0].get(), def.m_refs[0].get());
    EXPECT_TRUE(copy.m_refs[0]->IsSameBlock(*def.m_refs[0]));
    EXPECT_EQ(copy.m_tagNames, def.m_tagNames);
    EXPECT_EQ(copy.m_flags, 0x11);
}

// Both tags lie in the same block, and a block is listed once however many of the tags it carries.
// The reference takes the message number from the block's m_compiledIndex.
TEST(RecipeBlockTableTest, OneBlockWithAnAddressGivesOneReference)
{
    RecipeProject fixture;
    fixture.AddBlock("DB1", 6, 3, {"Speed", "Flour"}, "DB10.DBB0");
    std::vector<std::string> tags = {"Speed", "Flour"};
    MsgDefList refs;
    EXPECT_EQ(BuildRecipeBlockTable(fixture.project, &tags, nullptr, RecipeBlockMode::Recipe, &refs, false), 1);
    ASSERT_EQ(refs.size(), 1u);
    EXPECT_EQ(refs[0]->m_message, 3);
    // The code in a reference is one more than the block type here: type 6 gives 7, as type 13
    // gives 14 further down.
    EXPECT_EQ(refs[0]->m_blockType, 7);
    EXPECT_TRUE(refs[0]->m_hasAddress);
}

// Two empty names would match in a plain comparison and pull in a block that nobody asked for. The
// last argument is true, so a missing address cannot be what keeps the count at 0.
TEST(RecipeBlockTableTest, AnEmptyTagNameIsCarriedByNoBlock)
{
    RecipeProject fixture;
    // The block's free slot is an empty name; an empty recipe column names no tag.
    fixture.AddBlock("DB1", 6, 3, {"", "Speed"}, "DB10.DBB0");
    std::vector<std::string> tags = {""};
    MsgDefList refs;
    EXPECT_EQ(BuildRecipeBlockTable(fixture.project, &tags, nullptr, RecipeBlockMode::Recipe, &refs, true), 0);
    EXPECT_TRUE(refs.empty());
}

// The last argument decides: false drops a block with an empty start address, true keeps it. The
// message number and type are the same in both calls.
TEST(RecipeBlockTableTest, BlocksWithoutAddressAreDroppedUnlessAllAreKept)
{
    RecipeProject fixture;
    fixture.AddBlock("DB1", 6, 3, {"Speed"}, "");
    std::vector<std::string> tags = {"Speed"};
    MsgDefList refs;
    EXPECT_EQ(BuildRecipeBlockTable(fixture.project, &tags, nullptr, RecipeBlockMode::Recipe, &refs, false), 0);
    EXPECT_EQ(BuildRecipeBlockTable(fixture.project, &tags, nullptr, RecipeBlockMode::Recipe, &refs, true), 1);
}

struct SkipCase {
    int type;
    RecipeBlockMode mode;
    int count;
};

void PrintTo(const SkipCase& c, std::ostream* os)
{
    *os << "type " << c.type << " mode " << static_cast<int>(c.mode);
}

class RecipeBlockSkipTest : public testing::TestWithParam<SkipCase> {};

// The block has an address and carries the tag, so a count of 0 can only come from its type. The
// null list is allowed when just the count is wanted.
TEST_P(RecipeBlockSkipTest, LeavesOutTheBlockTypesOfTheMode)
{
    RecipeProject fixture;
    fixture.AddBlock("DB1", GetParam().type, 3, {"Speed"}, "A0");
    std::vector<std::string> tags = {"Speed"};
    EXPECT_EQ(BuildRecipeBlockTable(fixture.project, &tags, nullptr, GetParam().mode, nullptr, false),
              GetParam().count);
}

// The same type can be treated differently by mode: type 3 counts for a recipe but not for a mask.
INSTANTIATE_TEST_SUITE_P(Types, RecipeBlockSkipTest,
                         testing::Values(SkipCase{0, RecipeBlockMode::Recipe, 0}, SkipCase{2, RecipeBlockMode::Recipe, 0},
                                         SkipCase{17, RecipeBlockMode::Recipe, 0}, SkipCase{3, RecipeBlockMode::Recipe, 1},
                                         SkipCase{3, RecipeBlockMode::Mask, 0}, SkipCase{9, RecipeBlockMode::Mask, 0},
                                         SkipCase{6, RecipeBlockMode::Mask, 1}, SkipCase{4, RecipeBlockMode::Mask, 1}),
                         [](const testing::TestParamInfo<SkipCase>& info) {
                             return "Type" + test::NamePart(info.param.type) + "Mode" +
                                    test::NamePart(static_cast<int>(info.param.mode));
                         });

// In mask mode the tag list is input and output at once. Speed brings in its limit tags Water and
// Flour behind it, and Water then leads to DB2, giving two blocks from one tag.
TEST(RecipeBlockTableTest, MaskModeAddsLimitTagsAndTheCurveModeTheBlockTags)
{
    RecipeProject fixture;
    COneTagInfo& speed = *fixture.project.m_tagLists[0][1];
    speed.m_limitMode = COneTagInfo::kLimitsFromTags;
    speed.m_upperTagName = "Water";
    speed.m_maxTagName = "Flour";
    fixture.AddBlock("DB1", 6, 3, {"Speed"}, "A0");
    fixture.AddBlock("DB2", 8, 4, {"Water"}, "A2");
    std::vector<std::string> tags = {"Speed"};
    EXPECT_EQ(BuildRecipeBlockTable(fixture.project, &tags, nullptr, RecipeBlockMode::Mask, nullptr, false), 2);
    EXPECT_EQ(tags, (std::vector<std::string>{"Speed", "Water", "Flour"}));

    // Added only after the mask call, so the first count of 2 cannot come from this curve block.
    // It carries Water, the tag of DB2.
    auto block = std::make_unique<CGraphBlock>();
    block->m_tagNames = {"Water"};
    fixture.project.m_graphBlocks.push_back(std::move(block));
    std::vector<std::string> recipeTags = {"Speed"};
    EXPECT_EQ(BuildRecipeBlockTable(fixture.project, &recipeTags, nullptr, RecipeBlockMode::WithCurveBlocks, nullptr,
                                    false),
              2);
}

// Text blocks are asked for by block name, so the tag list may be null. An interval choice of 0
// leaves "Names" out although it has an address, while 2 lets "Texts" in.
TEST(RecipeBlockTableTest, NamedTextBlocksCountOnlyWhenReadCyclically)
{
    RecipeProject fixture;
    fixture.AddBlock("Names", 13, 6, {}, "A0").m_intervalChoice = 0;
    fixture.AddBlock("Texts", 13, 7, {}, "A4").m_intervalChoice = 2;
    const std::vector<std::string> blocks = {"Names", "Texts"};
    MsgDefList refs;
    EXPECT_EQ(BuildRecipeBlockTable(fixture.project, nullptr, &blocks, RecipeBlockMode::Recipe, &refs, false), 1);
    ASSERT_EQ(refs.size(), 1u);
    EXPECT_EQ(refs[0]->m_message, 7);
    EXPECT_EQ(refs[0]->m_blockType, 14);
}

// The head takes 48 bytes and a column 22: an 18-byte name, a number and a kind of two bytes each.
// With three columns the file has 48 + 3 x 22 = 114 bytes, which is also the return value.
TEST(RecipeRefFileTest, WritesTheReferenceFieldByField)
{
    RecipeProject fixture;
    fixture.AddLevel();
    CCompileContext context(fixture.project);
    test::TempDir dir;
    CVfRecipe recipe = MakeRecipe("Dough", {"Speed", "", "Nope"}, 3);
    recipe.m_optionC = 2;
    recipe.m_optionD = 1;
    EXPECT_EQ(WriteRecipeRefFile(context, Folder(dir), 0x01020304, recipe, false), 114u);
    const Bytes expected = {
        'R', 'C', 'P', 'R', 'E', 'F', 0, 0,   // signature
        114, 0, 0, 0,                         // file size: 48 + 3 x 22
        221, 0, 0, 0,                         // format version
        4, 3, 2, 1,                           // compile counter
        0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,   // reserved
        3, 0,                                 // records
        2, 0,                                 // first group (the project has levels)
        1, 0,                                 // second group
        3, 0,                                 // columns
        0, 0, 0, 0, 0, 0, 0, 0,               // reserved
        // Speed: name, number 2, kind 5 (byte of class 0), reserved
        'S', 'p', 'e', 'e', 'd', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 0, 5, 0,
        // the empty name
        0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xFF, 0xFF, 0, 0,
        // the name of no tag
        0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xFF, 0xFF, 0, 0,
    };
    EXPECT_EQ(ReadBytes(dir.Path() / "dough.ref"), expected);
    // The empty column and the unknown one are stored alike, with number 0xFFFF, but only the
    // unknown one is an error. The file is written all the same, under the recipe name in lower
    // case.
    EXPECT_EQ(context.SummaryLines(),
              (std::vector<std::string>{CompileErrorLine(FormatResString(33018, {"Nope"})),
                                        FormatResString(449, {Folder(dir) + "dough.ref"})}));
    EXPECT_EQ(context.m_maxListEntries, 3u);
}

// Without levels the first group is stored as 0 even though the recipe says 2. The later object
// has to be compared with that stored 0; comparing its raw 2 would report a difference between two
// identical objects.
TEST(RecipeRefFileTest, ALaterObjectOfAProjectWithoutLevelsComparesTheFirstGroupAsStored)
{
    RecipeProject fixture;
    CCompileContext context(fixture.project);
    test::TempDir dir;
    CVfRecipe recipe = MakeRecipe("Dough", {"Speed"}, 4);
    recipe.m_optionC = 2;
    ASSERT_GT(WriteRecipeRefFile(context, Folder(dir), 1, recipe, false), 0u);
    // Byte 34 is the low byte of the first group, right behind the record count at 32.
    EXPECT_EQ(ReadBytes(dir.Path() / "dough.ref")[34], 0);
    // One column gives 48 + 22 = 70 bytes.
    EXPECT_EQ(WriteRecipeRefFile(context, Folder(dir), 1, recipe, true), 70u);
    EXPECT_EQ(context.m_errorCount, 0);
}

// The texts are the resource numbers of the reasons expected, each put into its own error 716; an
// empty list means that the two objects agree.
struct DifferenceCase {
    const char* name;
    int records;
    int group2;
    std::vector<std::string> tags;
    std::vector<unsigned> texts;
};

// The library's texts, so that the log lines carry their arguments.
class RecipeRefDifferenceTest : public testing::TestWithParam<DifferenceCase> {
protected:
    // If loading fails, the assertion ends the setup before the table is installed, and the test
    // body does not run.
    void SetUp() override
    {
        ASSERT_EQ(m_english.Load(std::filesystem::path(VANTREL_PROGRAM_DIR) / "VanEng.str"),
                  platform::StringTable::LoadResult::Ok);
        SetResourceTable(&m_english);
    }
    // The table is a member of the fixture and is destroyed after this call, so its pointer must
    // be withdrawn first.
    void TearDown() override { SetResourceTable(nullptr); }
    platform::StringTable m_english;
};

// The first object writes dough.ref, and the later one is checked against it. The log is cleared
// in between, so that only the messages of the second call are compared.
TEST_P(RecipeRefDifferenceTest, EachDifferenceFromTheFirstObjectIsAnError)
{
    RecipeProject fixture;
    CCompileContext context(fixture.project);
    test::TempDir dir;
    const CVfRecipe first = MakeRecipe("Dough", {"Speed", "Flour"}, 4);
    ASSERT_GT(WriteRecipeRefFile(context, Folder(dir), 1, first, false), 0u);
    context.ClearLog();
    // Upper case here reaches the same dough.ref and is no difference in itself: the case "Same"
    // expects no error.
    CVfRecipe later = MakeRecipe("DOUGH", GetParam().tags, GetParam().records);
    later.m_optionD = GetParam().group2;
    WriteRecipeRefFile(context, Folder(dir), 1, later, true);
    std::vector<std::string> expected;
    for (unsigned text : GetParam().texts)
        expected.push_back(CompileErrorLine(FormatResString(716, {"DOUGH", "DOUGH", LoadResString(text)})));
    // The line names the file the later object was compared with.
    expected.push_back(FormatResString(449, {Folder(dir) + "dough.ref"}));
    EXPECT_EQ(context.SummaryLines(), expected);
}

// Differing columns are reported once and not per column: swapping Speed and Flour changes both
// places but gives a single 722. With another column count, 723 stands alone. An unknown column of
// a later object shows up as 722, without the separate message for unknown tags.
INSTANTIATE_TEST_SUITE_P(
    Differences, RecipeRefDifferenceTest,
    testing::Values(DifferenceCase{"Same", 4, 0, {"Speed", "Flour"}, {}},
                    DifferenceCase{"Records", 5, 0, {"Speed", "Flour"}, {719}},
                    DifferenceCase{"SecondGroup", 4, 1, {"Speed", "Flour"}, {720}},
                    DifferenceCase{"ColumnCount", 4, 0, {"Speed"}, {723}},
                    DifferenceCase{"ColumnTag", 4, 0, {"Flour", "Speed"}, {722}},
                    DifferenceCase{"UnknownColumn", 4, 0, {"Speed", "Nope"}, {722}}),
    test::CaseName);

class RecipeFileNameTest : public testing::TestWithParam<std::string> {};

// The recipe name becomes a file name, so path parts, dots, blanks and characters outside ASCII
// are refused before anything is written.
TEST_P(RecipeFileNameTest, ANameThatCannotBeAPanelFileNameIsRefused)
{
    RecipeProject fixture;
    CCompileContext context(fixture.project);
    test::TempDir dir;
    // The target is a subfolder, so "../up" would land in the temporary folder itself. That is why
    // the parent is checked too: it may hold "appl" and nothing else.
    std::filesystem::create_directories(dir.Path() / "appl");
    const CVfRecipe recipe = MakeRecipe(GetParam(), {"Speed"}, 1);
    EXPECT_EQ(WriteRecipeRefFile(context, Folder(dir) + "appl/", 1, recipe, false), 0u);
    EXPECT_EQ(context.SummaryLines(), std::vector<std::string>{CompileErrorLine(FormatResString(44250, {GetParam()}))});
    EXPECT_TRUE(std::filesystem::is_empty(dir.Path() / "appl"));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 1);
    // A later object of the refused name says nothing more.
    context.ClearLog();
    EXPECT_EQ(WriteRecipeRefFile(context, Folder(dir) + "appl/", 1, recipe, true), 0u);
    EXPECT_TRUE(context.SummaryLines().empty());
}

INSTANTIATE_TEST_SUITE_P(Names, RecipeFileNameTest,
                         testing::Values("../up", "..", "a/b", "a\\b", "rcp.ref", "two words", "Gr\xFC\xDF"),
                         [](const testing::TestParamInfo<std::string>& info) { return test::NamePart(info.param); });

// The folder is never created, so opening the file fails. The result is 0, as for a refused name,
// but the message carries the full path.
TEST(RecipeRefFileTest, AnUnwritableFolderIsErrorOneHundredTwenty)
{
    RecipeProject fixture;
    CCompileContext context(fixture.project);
    test::TempDir dir;
    const std::string folder = Folder(dir) + "missing/";
    EXPECT_EQ(WriteRecipeRefFile(context, folder, 1, MakeRecipe("Dough", {"Speed"}, 1), false), 0u);
    EXPECT_EQ(context.SummaryLines(),
              std::vector<std::string>{CompileErrorLine(FormatResString(120, {folder + "dough.ref"}))});
}

// The context owns the definition through a pointer, so the returned reference survives later
// additions. Tests that do not need a fixed recipe number pass 0xFFFF.
COneRcpDef& AddDefinition(CCompileContext& context, const std::string& name, uint16_t number,
                          std::vector<std::string> tags = {})
{
    context.m_recipeDefs.push_back(std::make_unique<COneRcpDef>());
    COneRcpDef& def = *context.m_recipeDefs.back();
    def.m_name = name;
    def.m_number = number;
    def.m_tagNames = std::move(tags);
    return def;
}

// The test sets neither size nor references. The section has to find DB1 through the tag Speed and
// derive 20 + 2 = 22 words by itself before it writes.
TEST(RecipeSectionTest, WritesTheDefinitionsWithTheirBlocksWhereTheSectionBegins)
{
    RecipeProject fixture;
    fixture.AddBlock("DB1", 6, 3, {"Speed"}, "A0");
    CCompileContext context(fixture.project);
    test::TempDir dir;
    AddDefinition(context, "Dough", 1, {"Speed"});
    platform::Archive archive;
    // Bytes written earlier make the section start at 2, which the returned place has to report.
    archive.WriteU16(0xAAAA);
    const SectionPlace place = WriteRecipeSection(context, archive, Folder(dir));
    EXPECT_EQ(place.m_offset, 2u);
    EXPECT_EQ(place.m_count, 1u);
    const Bytes expected = {
        0xAA, 0xAA,                                // what came before
        22, 0, 1, 0,                               // size 20 + 2, number 1
        'D', 'o', 'u', 'g', 'h', 0, 0, 0, 0, 0,    // name
        0xFF, 0xFF, 0, 0x10, 0xFF, 0xFF, 0, 0,     // no index tag, mode 1, no block, no functions
        0xE8, 0xFD, 0xE8, 0xFD, 0xE8, 0xFD, 0xE8, 0xFD, 0xE8, 0xFD, 0xE8, 0xFD, 0xE8, 0xFD,
        0, 0, 1, 0,                                // reserved, one reference
        7, 0, 3, 0,                                // block DB1
    };
    EXPECT_EQ(archive.Bytes(), expected);
    EXPECT_EQ(context.SummaryLines(), std::vector<std::string>{FormatResString(193, {1, LoadResString(473)})});
}

// Each definition is compared with those before it, and a shared number is an error for every
// earlier one with another name. Names are compared without regard to case, so "a" clashes with
// "B" but not with "A". The errors do not stop the section: all five definitions are still
// counted.
TEST(RecipeSectionTest, ARecipeNumberTakenByAnotherNameIsReportedPerEarlierDefinition)
{
    RecipeProject fixture;
    CCompileContext context(fixture.project);
    test::TempDir dir;
    AddDefinition(context, "A", 4);
    AddDefinition(context, "B", 4);
    AddDefinition(context, "free", 0xFFFF);
    AddDefinition(context, "a", 4);
    AddDefinition(context, "C", 4);
    platform::Archive archive;
    WriteRecipeSection(context, archive, Folder(dir));
    const std::vector<std::string> expected = {
        CompileErrorLine(FormatResString(472, {"B", "A", 4})), CompileErrorLine(FormatResString(472, {"a", "B", 4})),
        CompileErrorLine(FormatResString(472, {"C", "A", 4})), CompileErrorLine(FormatResString(472, {"C", "B", 4})),
        CompileErrorLine(FormatResString(472, {"C", "a", 4})), FormatResString(193, {5, LoadResString(473)})};
    EXPECT_EQ(context.SummaryLines(), expected);
}

// The limit of 32 is reported but does not cut the list. The definition has 40 + 33 x 4 = 172
// bytes, which are the 20 + 66 = 86 words in m_size.
TEST(RecipeSectionTest, ThirtyThreeBlocksAreAnErrorAndAllAreWritten)
{
    RecipeProject fixture;
    std::vector<std::string> tags;
    for (int i = 0; i < 33; ++i) {
        const std::string name = "T" + std::to_string(100 + i);
        fixture.AddTag(0, name, TagDataType::Word, 0, static_cast<uint16_t>(i));
        // Every tag gets a block of its own, since tags sharing a block would give just one
        // reference.
        fixture.AddBlock("DB" + std::to_string(i), 8, static_cast<uint16_t>(i), {name}, "A0");
        tags.push_back(name);
    }
    CCompileContext context(fixture.project);
    test::TempDir dir;
    AddDefinition(context, "Big", 0xFFFF, tags);
    platform::Archive archive;
    WriteRecipeSection(context, archive, Folder(dir));
    EXPECT_EQ(context.SummaryLines()[0], CompileErrorLine(FormatResString(832, {"Big", 33, 32})));
    EXPECT_EQ(archive.Bytes().size(), 40u + 33 * 4);
    EXPECT_EQ(context.m_recipeDefs[0]->m_size, 20 + 66);
}

// Recipe files whose title matches no definition are offered for deletion, title by title, without
// regard to case, so "Keep" protects keep.act and keep.tab. A title stands for both its files: one
// answer for OLD removes OLD.act and old.tab.
TEST(RecipeSectionTest, DataOfRecipesNoLongerThereGoesAfterTheQuestion)
{
    RecipeProject fixture;
    CCompileContext context(fixture.project);
    test::TempDir dir;
    for (const char* file : {"keep.act", "keep.tab", "OLD.act", "old.tab", "gone.tab", "late.act"})
        dir.Write(file, "x");
    AddDefinition(context, "Keep", 0xFFFF);
    test::ScriptedMessageSink sink;
    // The answers are used in order. No keeps late.act; YesToAll deletes the files of OLD and
    // covers the rest, so gone.tab disappears without a third question.
    sink.Answer(platform::QuestionAnswer::No);
    sink.Answer(platform::QuestionAnswer::YesToAll);
    platform::Archive archive;
    WriteRecipeSection(context, archive, Folder(dir));
    // The data titles first, then those of tables alone: keep, late, OLD, gone.
    EXPECT_EQ(sink.Texts(), (std::vector<std::string>{FormatResString(771, {"late"}), FormatResString(771, {"OLD"})}));
    EXPECT_TRUE(std::filesystem::exists(dir.Path() / "late.act"));
    EXPECT_FALSE(std::filesystem::exists(dir.Path() / "OLD.act"));
    EXPECT_FALSE(std::filesystem::exists(dir.Path() / "old.tab"));
    EXPECT_FALSE(std::filesystem::exists(dir.Path() / "gone.tab"));
    EXPECT_TRUE(std::filesystem::exists(dir.Path() / "keep.act"));
    EXPECT_TRUE(std::filesystem::exists(dir.Path() / "keep.tab"));
}

// The tag count is derived from the names, so the two cannot disagree. The caller owns the head.
std::unique_ptr<CRcpHeader> MakeHead(uint16_t records, const std::vector<std::string>& names)
{
    auto head = std::make_unique<CRcpHeader>();
    CRcpHeader& h = *head;
    h.m_recordCount = records;
    h.m_tagCount = static_cast<uint16_t>(names.size());
    for (const std::string& name : names) {
        h.m_tags.push_back(std::make_unique<COneRcpTag>());
        h.m_tags.back()->m_name = name;
    }
    return head;
}

TEST(RecipeDataFileTest, ANewTableHasTheHeadAndBlankRecords)
{
    test::TempDir dir;
    const CVfRecipe recipe = MakeRecipe("Dough", {"Speed", "> ??? <"}, 3);
    bool convert = false;
    EXPECT_EQ(WriteRecipeDataFile(nullptr, Folder(dir), &recipe, convert, nullptr, "", nullptr), 0);
    // 37 + 19 x 2 = 75 bytes a line, the last one without CR LF.
    const std::string blankName(32, ' ');
    const std::string blankColumn(18, ' ');
    // Names are aligned to the left in 32 characters, values and headings to the right in 18:
    // "Speed" has 13 blanks before it.
    const std::string head = "*\tDough" + std::string(27, ' ') + "\t" + std::string(13, ' ') + "Speed\t" +
                             blankColumn + "\t\r\n";
    const std::string record = " \t" + blankName + "\t" + blankColumn + "\t" + blankColumn + "\t\r\n";
    const std::string last = " \t" + blankName + "\t" + blankColumn + "\t" + blankColumn + "\t";
    ASSERT_EQ(head.size(), 75u);
    EXPECT_EQ(test::ReadFile(dir.Path() / "dough.tab"), head + record + record + last);
}

// Builds one table line without its CR LF. A name may have at most 32 characters and a value at
// most 18; a longer one would wrap the unsigned subtraction and ask for an enormous string.
std::string FixedLine(char flag, const std::string& name, const std::vector<std::string>& values)
{
    std::string line(1, flag);
    line += "\t" + name + std::string(32 - name.size(), ' ') + "\t";
    for (const std::string& value : values)
        line += std::string(18 - value.size(), ' ') + value + "\t";
    return line;
}

// The old head says which value belongs to which column, and the new head fixes the new order. For
// "first", C = 3 and A = 1 move to their new places, B is dropped and D is blank. The third record
// is new and blank, and the flag characters of the old lines are kept.
TEST(RecipeDataFileTest, ConvertingKeepsValuesByColumnNameAndRecordPosition)
{
    test::TempDir dir;
    // The old lines are separated by tabs and not padded; reading accepts this, and the rewritten
    // table has fixed widths.
    dir.Write("dough.tab", "#\tDough\tA\tB\tC\t\r\n#\tfirst\t1\t2\t3\t\r\n \tsecond\t4\t5\t6\t");
    const auto oldHead = MakeHead(2, {"A", "B", "C"});
    const auto newHead = MakeHead(3, {"C", "A", "D"});
    bool convert = true;
    EXPECT_EQ(WriteRecipeDataFile(nullptr, Folder(dir), nullptr, convert, oldHead.get(), "Dough", newHead.get()), 0);
    const std::string expected = FixedLine('#', "Dough", {"C", "A", "D"}) + "\r\n" +
                                 FixedLine('#', "first", {"3", "1", ""}) + "\r\n" +
                                 FixedLine(' ', "second", {"6", "4", ""}) + "\r\n" + FixedLine(' ', "", {"", "", ""});
    EXPECT_EQ(test::ReadFile(dir.Path() / "dough.tab"), expected);
}

// Records are matched by position, so going from three to two drops r3, whatever it contains. The
// line that becomes the last one loses its CR LF.
TEST(RecipeDataFileTest, FewerRecordsDropTheLastOnes)
{
    test::TempDir dir;
    dir.Write("dough.tab", "*\tDough\tA\t\r\n*\tr1\t1\t\r\n \tr2\t2\t\r\n \tr3\t3\t");
    const auto oldHead = MakeHead(3, {"A"});
    const auto newHead = MakeHead(2, {"A"});
    bool convert = true;
    EXPECT_EQ(WriteRecipeDataFile(nullptr, Folder(dir), nullptr, convert, oldHead.get(), "Dough", newHead.get()), 0);
    EXPECT_EQ(test::ReadFile(dir.Path() / "dough.tab"),
              FixedLine('*', "Dough", {"A"}) + "\r\n" + FixedLine('*', "r1", {"1"}) + "\r\n" +
                  FixedLine(' ', "r2", {"2"}));
}

// A blank value and a wholly blank record are valid content and must not count as a mismatch with
// the old head. With equal heads the conversion gives back the same text byte for byte.
TEST(RecipeDataFileTest, ATableWithBlankValuesIsConvertedWithoutAQuestionAndKeepsItsValues)
{
    test::TempDir dir;
    const std::string table = FixedLine('*', "Dough", {"A", "B"}) + "\r\n" + FixedLine(' ', "first", {"5", ""}) +
                              "\r\n" + FixedLine(' ', "", {"", ""});
    dir.Write("dough.tab", table);
    const auto oldHead = MakeHead(2, {"A", "B"});
    const auto newHead = MakeHead(2, {"A", "B"});
    test::ScriptedMessageSink sink;
    // This answer should stay unused. If the question did come, Yes would replace the table by a
    // blank one, and the content check at the end would fail as well.
    sink.Answer(platform::MessageResult::Yes);
    bool convert = true;
    EXPECT_EQ(WriteRecipeDataFile(nullptr, Folder(dir), nullptr, convert, oldHead.get(), "Dough", newHead.get()), 0);
    // The streamed text is evaluated only when the check fails, that is, when there is a first
    // question to show.
    EXPECT_TRUE(sink.Texts().empty()) << sink.Texts().front();
    EXPECT_EQ(test::ReadFile(dir.Path() / "dough.tab"), table);
}

struct MismatchCase {
    const char* name;
    int answer;
    bool rewritten;
};

class RecipeTableMismatchTest : public testing::TestWithParam<MismatchCase> {};

// Yes gives up the old contents: the table is made anew from the new head with a blank record, so
// r1 and its value are gone, and the result is 0. No leaves the file untouched and returns 1.
TEST_P(RecipeTableMismatchTest, ATableNotMatchingItsOldHeadIsRewrittenOnlyOnYes)
{
    test::TempDir dir;
    // The heading X contradicts the old head, which names the column A; this alone raises the
    // question.
    const std::string old = "*\tDough\tX\t\r\n \tr1\t1\t";
    dir.Write("dough.tab", old);
    const auto oldHead = MakeHead(1, {"A"});
    const auto newHead = MakeHead(1, {"A"});
    test::ScriptedMessageSink sink;
    sink.Answer(GetParam().answer);
    bool convert = true;
    const int result = WriteRecipeDataFile(nullptr, Folder(dir), nullptr, convert, oldHead.get(), "Dough", newHead.get());
    const std::string table = Folder(dir) + "dough.tab";
    EXPECT_EQ(sink.Texts(), std::vector<std::string>{FormatResString(765, {table})});
    EXPECT_EQ(result, GetParam().rewritten ? 0 : 1);
    const std::string expected =
        GetParam().rewritten ? FixedLine('*', "Dough", {"A"}) + "\r\n" + FixedLine(' ', "", {""}) : old;
    EXPECT_EQ(test::ReadFile(table), expected);
}

INSTANTIATE_TEST_SUITE_P(Answers, RecipeTableMismatchTest,
                         testing::Values(MismatchCase{"Yes", platform::MessageResult::Yes, true},
                                         MismatchCase{"No", platform::MessageResult::No, false}),
                         test::CaseName);

// A valid definition needs the reference file of its recipe in the first folder; its copy and the
// table go into the second. An invalid definition gives error 869 and does not hold up the others.
TEST(RecipeDataFilesTest, ValidRecipesGetTheirTableAndDataReferenceInvalidOnesAnError)
{
    RecipeProject fixture;
    CCompileContext context(fixture.project);
    test::TempDir dir;
    const std::string appl = Folder(dir) + "appl/";
    const std::string data = Folder(dir) + "data/";
    std::filesystem::create_directories(dir.Path() / "appl");
    std::filesystem::create_directories(dir.Path() / "data");
    ASSERT_GT(WriteRecipeRefFile(context, appl, 1, MakeRecipe("Dough", {"Speed"}, 2), false), 0u);
    AddDefinition(context, "Dough", 0xFFFF);
    AddDefinition(context, "Bad", 0xFFFF).m_valid = false;
    // Removes the line left by writing the reference file, so that the expected lines start with
    // those of this step.
    context.ClearLog();

    WriteRecipeDataFiles(context, appl, data);
    EXPECT_EQ(context.SummaryLines(),
              (std::vector<std::string>{LoadResString(975), CompileErrorLine(FormatResString(869, {"Bad", "Bad"}))}));
    EXPECT_EQ(context.FullLines()[1], "\t" + FormatResString(776, {"Dough", "Dough"}));
    // The .act file is an exact copy of the reference file under another extension.
    EXPECT_EQ(ReadBytes(dir.Path() / "data/dough.act"), ReadBytes(dir.Path() / "appl/dough.ref"));
    // 56 bytes a line for one column: the head and two records, the last without CR LF.
    EXPECT_EQ(test::ReadFile(dir.Path() / "data/dough.tab").size(), 3u * 56 - 2);

    context.ClearLog();
    // Now the files from the first run are already there, and the log has text 777 for the recipe
    // where the first run had 776.
    WriteRecipeDataFiles(context, appl, data);
    EXPECT_EQ(context.FullLines()[2], "\t" + FormatResString(777, {"Dough", "Dough"}));
}

}  // namespace
