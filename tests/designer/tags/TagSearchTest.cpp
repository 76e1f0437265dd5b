/*
 * Runs searches for tags, for objects on masks and for the uses of a tag against a small project,
 * then checks the rules that prepare search values and arrange the result columns. The fixture
 * keeps the tags and one block in memory but writes the masks to a temporary folder, so a mask
 * search has to load them from disk. Project, document manager and folder travel together in a
 * ReferenceScope, while the search by tag name needs the project alone.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "designer/app/TagReferences.h"
#include "designer/base/TextResources.h"
#include "designer/editor/EditorTestSupport.h"
#include "designer/editor/MaskDocumentManager.h"
#include "designer/model/MaskData.h"
#include "designer/model/ObjectKinds.h"
#include "designer/model/OneBlockInfo.h"
#include "designer/model/VfBtn.h"
#include "designer/tags/TagSearch.h"
#include "platform/StringTable.h"
#include "support/TempDir.h"

// The searches of the find sheet over a project whose masks are files of their own.

namespace fs = std::filesystem;
using namespace test;

namespace {

class TagSearchTest : public EditorFixture {
protected:
    void SetUp() override
    {
        context.SetFolders("", ProjectDir(), "press.prj");
        // The expected usage lines are English texts, so this table must be loaded and installed
        // before a test runs.
        ASSERT_EQ(m_english.Load(fs::path(VANTREL_PROGRAM_DIR) / "VanEng.str"), platform::StringTable::LoadResult::Ok);
        SetResourceTable(&m_english);
        // Speed is part of three names. Two are words and one is a bit, which puts them in
        // different lists; the part search depends on that.
        AddTag("Speed", TagDataType::Word);
        AddTag("SpeedLimit", TagDataType::Word);
        AddTag("Speed_On", TagDataType::Bit);
        AddTag("Lamp", TagDataType::Bit);
        auto block = std::make_unique<COneBlockInfo>();
        block->m_name = "Drive";
        // The block is the only user of the tag Speed, because the buttons below use Speed_On and
        // Lamp.
        block->m_tagNames = {"Speed"};
        project.m_blocks.push_back(std::move(block));
        AddMask("m1.msk", {"Speed_On", "Lamp"});
        AddMask("m2.msk", {"Speed_On"});
    }
    // The table is a member of the fixture and was installed by address, so it is withdrawn before
    // the fixture is destroyed.
    void TearDown() override { SetResourceTable(nullptr); }

    std::string ProjectDir() const { return dir.Path().string() + "/"; }
    void AddTag(const std::string& name, int dataType)
    {
        auto tag = std::make_unique<COneTagInfo>();
        tag->m_name = name;
        tag->m_dataType = dataType;
        // The data type decides which list a tag belongs to. Sorting after the insertion keeps
        // that list in order.
        const size_t list = static_cast<size_t>(TagListOfDataType(dataType));
        project.m_tagLists[list].push_back(std::move(tag));
        CProjectData::SortTagList(project.m_tagLists[list]);
    }
    // A closed mask file with a button on each tag, and its directory entry.
    void AddMask(const std::string& name, const std::vector<std::string>& buttonTags)
    {
        project.AddMask(name);
        // Marks the entry just added, the last one in the list, as closed.
        project.m_masks.back()->m_open = 0;
        // This document lives only for the call, and the manager never learns of it. Afterwards
        // the mask exists just as its file and its directory entry.
        CVantrelDoc mask;
        int x = 0;
        for (const std::string& tag : buttonTags) {
            std::unique_ptr<CDrawObj> button =
                std::make_unique<CDrawRect>(MaskRect{x, 0, x + 10, -10}, ObjectKind::Button);
            // The kind passed above must be Button for the properties to be of this type. The tag
            // is set before AddObject, which is handed the owning pointer itself and may empty it.
            button->PropertiesAs<CVfBtn>()->m_tag = tag;
            EXPECT_TRUE(mask.AddObject(button));
            // Buttons are 10 wide and start 20 apart, so they do not overlap.
            x += 20;
        }
        std::string error;
        EXPECT_TRUE(mask.SaveMaskFile(ProjectDir() + name, &error)) << error;
    }
    ReferenceScope Scope() { return ReferenceScope{project, manager, ProjectDir(), {}, {}}; }

    TempDir dir;
    CMaskDocumentManager manager;
    platform::StringTable m_english;
};

TEST_F(TagSearchTest, ObjectsAreFoundInEveryMaskAndClosedMasksStayClosed)
{
    ReferenceScope scope = Scope();
    // The last argument asks for the whole text. With false, "speed" finds Speed_On as a part and
    // without regard to case; with true, "LAMP" still finds Lamp, but "Lam" finds nothing.
    std::vector<COneSearchHit> hits = SearchMaskObjects(scope, ObjectKind::Button, "speed", false);
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].maskName, "m1.msk");
    EXPECT_EQ(hits[0].text, "Speed_On");
    EXPECT_EQ(hits[1].maskName, "m2.msk");
    // The search had to read both files, yet it must leave no document open in the manager.
    EXPECT_TRUE(manager.OpenDocuments().empty());
    EXPECT_EQ(SearchMaskObjects(scope, ObjectKind::Button, "LAMP", true).size(), 1u);
    EXPECT_TRUE(SearchMaskObjects(scope, ObjectKind::Button, "Lam", true).empty());
    EXPECT_TRUE(SearchMaskObjects(scope, ObjectKind::Switch, "Speed", false).empty());
}

TEST_F(TagSearchTest, ThePartSearchStopsAtTheFirstListWithAMatch)
{
    // Speed_On contains the text too, but the word list already has matches, so the search ends
    // before the bit list. "_On" matches no word and therefore gets as far as the bits. Unlike the
    // object search, this one distinguishes upper and lower case.
    EXPECT_EQ(FindSearchedTags(project, "Speed", false), (std::vector<std::string>{"Speed", "SpeedLimit"}));
    EXPECT_EQ(FindSearchedTags(project, "_On", false), (std::vector<std::string>{"Speed_On"}));
    EXPECT_TRUE(FindSearchedTags(project, "speed", false).empty()) << "letter case counts";
    EXPECT_EQ(FindSearchedTags(project, "Lamp", true), (std::vector<std::string>{"Lamp"}));
    EXPECT_TRUE(FindSearchedTags(project, "Lam", true).empty());
}

TEST_F(TagSearchTest, UsageLinesComeFromTheChosenPlacesOnly)
{
    ReferenceScope scope = Scope();
    EXPECT_EQ(SearchTagUsageLines(scope, "Speed", true, TagSearchScope::Blocks).size(), 1u);
    // Finding nothing gives one line that says so, not an empty list, so the number of lines is
    // not the number of uses. An undefined tag gets a different line.
    EXPECT_EQ(SearchTagUsageLines(scope, "Speed", true, TagSearchScope::Masks),
              std::vector<std::string>{"No use of \"Speed\" was found."});
    EXPECT_EQ(SearchTagUsageLines(scope, "Nothing", false, TagSearchScope::All),
              std::vector<std::string>{"The tag \"Nothing\" is not defined in the project."});
}

// The kind selects how the entry is cut. The label becomes part of the test name, so it must be
// unique and consist of letters, digits and underscores.
struct EntryCase {
    const char* label;
    int kind;
    const char* entry;
    const char* value;
};

void PrintTo(const EntryCase& c, std::ostream* os)
{
    *os << c.label;
}

class SearchEntryCases : public ::testing::TestWithParam<EntryCase> {};

TEST_P(SearchEntryCases, TheValueIsTheEntrysSearchablePart)
{
    EXPECT_EQ(SearchValueOfEntry(GetParam().kind, GetParam().entry), GetParam().value);
}

// A function key entry loses the part in angle brackets and the blanks before it. Tag entries end
// at the tab or at the run of blanks before the type. Text may contain blanks, as in "Open valve",
// so only those at its end are dropped.
INSTANTIATE_TEST_SUITE_P(
    Entries, SearchEntryCases,
    ::testing::Values(EntryCase{"FunctionKey", ObjectKind::FunctionKey, "Next mask  <Masks>", "Next mask"},
                      EntryCase{"TagWithType", ObjectKind::ValueDisplay, "Speed    W", "Speed"},
                      EntryCase{"TagWithTab", ObjectKind::Button, "Lamp\tBit", "Lamp"},
                      EntryCase{"TextKeepsBlanks", ObjectKind::Text, "Open valve  ", "Open valve"},
                      EntryCase{"Empty", ObjectKind::Bitmap, "", ""}),
    [](const ::testing::TestParamInfo<EntryCase>& info) { return std::string(info.param.label); });

TEST(SearchColumns, AClickMovesTheRoleToTheFirstColumn)
{
    // The array maps a column to the role it shows. Clicking a column moves its role to the front
    // and shifts those before it to the right: {0, 1, 2} becomes {2, 0, 1} after a click on column
    // 2, and a second click there brings role 1 forward, giving {1, 2, 0}.
    SearchColumns columns;
    columns.Click(0);
    EXPECT_EQ(columns.roleAt, (std::array<int, 3>{0, 1, 2}));
    columns.Click(2);
    EXPECT_EQ(columns.roleAt, (std::array<int, 3>{2, 0, 1}));
    columns.Click(2);
    EXPECT_EQ(columns.roleAt, (std::array<int, 3>{1, 2, 0}));
    const COneSearchHit hit{"m1.msk", "10, 20", "Speed"};
    // The second argument is a role, not a column: column 0 now shows role 1, yet 0 still returns
    // the mask name.
    EXPECT_EQ(columns.TextOf(hit, 0), "m1.msk");
    EXPECT_EQ(columns.TextOf(hit, 2), "Speed");
}

TEST(SearchCriteria, KindsWithoutACriterionHaveNoValue)
{
    // A line has nothing to search for, so its criterion is -1, and the title function must accept
    // that value and answer with a title of its own.
    EXPECT_EQ(SearchCriterionOf(ObjectKind::Line), -1);
    EXPECT_EQ(CriterionTitleId(-1), 33135u);
    EXPECT_EQ(CriterionTitleId(SearchCriterionOf(ObjectKind::FlagDisplay)), 873u);
    EXPECT_EQ(CriterionTitleId(SearchCriterionOf(ObjectKind::TextDisplay)), 1640u);
}

}  // namespace
