#include <gtest/gtest.h>

#include "designer/base/TextResources.h"
#include "designer/model/ModelContext.h"
#include "designer/model/ProjectMasks.h"
#include "platform/StringTable.h"
#include "support/CaseNames.h"
#include "support/ScriptedMessageSink.h"
#include "support/TempDir.h"

namespace {

class MaskContext : public ModelContext {
public:
    // The name is recorded before the answer, so refused requests are seen too. On refusal the
    // mode is left untouched.
    bool GetMaskDocumentMode(const CMaskData& entry, int* mode) override
    {
        documentsAsked.push_back(entry.m_fileName);
        if (!documentAvailable)
            return false;
        *mode = documentMode;
        return true;
    }
    // Reports success and keeps the selector, so a test can see both how often and with what value
    // it was called.
    int UpdateProjectSideFile(int selector) override
    {
        sideFileUpdates.push_back(selector);
        return 1;
    }
    void RefreshMaskTree() override { ++treeRefreshes; }

    bool documentAvailable = true;
    // Differs from the 0 a new mask gets without a file, so a test can tell where the mode came
    // from.
    int documentMode = 2;
    std::vector<std::string> documentsAsked;
    std::vector<int> sideFileUpdates;
    int treeRefreshes = 0;
};

class ProjectMasksTest : public ::testing::Test {
protected:
    // The texts are registered under the numbers the functions ask for; %s takes the mask name.
    // The project folder is the temporary one, so files written there count as mask files.
    void SetUp() override
    {
        m_texts.Set(33055, "The mask '%s' is already in the project.");
        m_texts.Set(33031, "No more masks can be added.");
        m_texts.Set(208, "No free mask number.");
        m_texts.Set(105, "The mask '%s' is not in the project.");
        SetResourceTable(&m_texts);
        m_context.SetFolders("", m_project.Path().string() + "/", "test.prj");
        SetModelContext(&m_context);
    }
    // Both pointers lead to members of the fixture and must be cleared before those are destroyed.
    void TearDown() override
    {
        SetModelContext(nullptr);
        SetResourceTable(nullptr);
    }

    // Puts an entry in directly, without the checks, lower-casing or messages of AddMask, so tests
    // can build lists that AddMask would not.
    void Add(const std::string& name, int number, int id = -1)
    {
        auto mask = std::make_unique<CMaskData>();
        mask->m_fileName = name;
        mask->m_maskNumber = static_cast<uint16_t>(number);
        // Without an id the position is used: the third entry added gets id 2.
        mask->m_maskId = static_cast<uint16_t>(id < 0 ? m_masks.size() : static_cast<size_t>(id));
        m_masks.push_back(std::move(mask));
    }

    platform::StringTable m_texts;
    test::ScriptedMessageSink m_sink;
    test::TempDir m_project;
    MaskContext m_context;
    MaskList m_masks;
};

}  // namespace

// The name is stored in lower case, and success means one side file update, one tree refresh and a
// modified project.
TEST_F(ProjectMasksTest, FirstMaskGetsNumberAndIdZero)
{
    EXPECT_EQ(AddMask(m_masks, "Start.MSK"), 1);
    ASSERT_EQ(m_masks.size(), 1u);
    const CMaskData& mask = *m_masks[0];
    EXPECT_EQ(mask.m_fileName, "start.msk");
    EXPECT_EQ(mask.m_maskNumber, 0);
    EXPECT_EQ(mask.m_maskId, 0);
    EXPECT_EQ(mask.m_open, 1);
    EXPECT_EQ(mask.m_mode, 0);
    // No file yet: no document is asked for.
    EXPECT_TRUE(m_context.documentsAsked.empty());
    EXPECT_EQ(m_context.sideFileUpdates, std::vector<int>{0});
    EXPECT_EQ(m_context.treeRefreshes, 1);
    EXPECT_TRUE(m_context.IsProjectModified());
    EXPECT_TRUE(m_sink.Messages().empty());
}

// The search for a number starts one above that of the last entry, not above the highest: after 3
// comes 4, although 5 is in the list.
TEST_F(ProjectMasksTest, NumbersCountUpFromTheLastEntry)
{
    Add("a.msk", 0);
    Add("b.msk", 5);
    Add("c.msk", 3);
    EXPECT_EQ(AddMask(m_masks, "d.msk"), 1);
    EXPECT_EQ(m_masks.back()->m_maskNumber, 4);
    EXPECT_EQ(m_masks.back()->m_maskId, 3);
    // Numbers held further up are skipped.
    EXPECT_EQ(AddMask(m_masks, "e.msk"), 1);
    // Starts at 5, which b.msk holds, and so ends at 6.
    EXPECT_EQ(m_masks.back()->m_maskNumber, 6);
}

// The count only goes up from the last entry and does not start again at 0, so 64999 at the end
// leaves nothing to give out.
TEST_F(ProjectMasksTest, LastEntryAt64999RefusesAlthoughLowerNumbersAreFree)
{
    Add("a.msk", 64999);
    EXPECT_EQ(AddMask(m_masks, "b.msk"), 0);
    EXPECT_EQ(m_masks.size(), 1u);
    EXPECT_EQ(m_sink.Texts(), std::vector<std::string>{"No free mask number."});
    EXPECT_EQ(m_sink.Messages()[0].style, platform::MessageStyle::IconWarning);
    EXPECT_EQ(m_context.treeRefreshes, 0);
    EXPECT_TRUE(m_context.sideFileUpdates.empty());
}

TEST_F(ProjectMasksTest, ANameDifferingOnlyInCaseIsADuplicate)
{
    Add("main.msk", 0);
    // A duplicate returns 1 like a success; only the message and the unchanged list tell the two
    // apart.
    EXPECT_EQ(AddMask(m_masks, "MAIN.msk"), 1);
    EXPECT_EQ(m_masks.size(), 1u);
    EXPECT_EQ(m_sink.Texts(), std::vector<std::string>{"The mask 'main.msk' is already in the project."});
    EXPECT_FALSE(m_context.IsProjectModified());
}

// Ids are filled from the bottom, unlike numbers: 0 and 2 are taken, so the id is 1, while the
// number follows the last entry's 2 and becomes 3.
TEST_F(ProjectMasksTest, AFreedIdIsReused)
{
    Add("a.msk", 0, 0);
    Add("b.msk", 1, 1);
    Add("c.msk", 2, 2);
    m_masks.erase(m_masks.begin() + 1);
    EXPECT_EQ(AddMask(m_masks, "d.msk"), 1);
    EXPECT_EQ(m_masks.back()->m_maskId, 1);
    EXPECT_EQ(m_masks.back()->m_maskNumber, 3);
}

// Fills the list up to its limit of 65000 entries; the last place can still be taken.
TEST_F(ProjectMasksTest, AFullDirectoryRefuses)
{
    for (int i = 0; i < 64999; ++i)
        Add("m" + std::to_string(i), i);
    EXPECT_EQ(LowestFreeMaskId(m_masks), 64999);
    EXPECT_EQ(AddMask(m_masks, "one.msk"), 1);
    EXPECT_EQ(m_masks.back()->m_maskId, 64999);
    // The last entry would otherwise hold number 64999 and could lead to the message about
    // numbers; with 0 only the full list can be the reason.
    m_masks.back()->m_maskNumber = 0;
    EXPECT_EQ(AddMask(m_masks, "two.msk"), 0);
    EXPECT_EQ(m_masks.size(), 65000u);
    EXPECT_EQ(m_sink.Texts(), std::vector<std::string>{"No more masks can be added."});
}

// The file on disk is spelled differently from the name added, and is still found; its document
// then supplies the mode.
TEST_F(ProjectMasksTest, AnExistingFileGivesItsDocumentMode)
{
    m_project.Write("Main.MSK", "mask");
    EXPECT_EQ(AddMask(m_masks, "main.msk"), 1);
    EXPECT_EQ(m_context.documentsAsked, std::vector<std::string>{"main.msk"});
    EXPECT_EQ(m_masks[0]->m_mode, 2);
    EXPECT_EQ(m_context.sideFileUpdates, std::vector<int>{0});
}

// The entry is put in before the document is asked for and removed when there is none. One tree
// refresh still takes place, but no side file update.
TEST_F(ProjectMasksTest, AFileWithoutDocumentIsTakenOutAgain)
{
    Add("a.msk", 0);
    m_project.Write("broken.msk", "x");
    m_context.documentAvailable = false;
    EXPECT_EQ(AddMask(m_masks, "broken.msk"), 0);
    EXPECT_EQ(m_masks.size(), 1u);
    EXPECT_TRUE(m_context.sideFileUpdates.empty());
    EXPECT_EQ(m_context.treeRefreshes, 1);
    EXPECT_FALSE(m_context.IsProjectModified());
}

TEST_F(ProjectMasksTest, OpenMarks)
{
    Add("a.msk", 0);
    Add("b.msk", 1);
    MarkMaskOpen(m_masks, "A.msk");
    MarkMaskOpen(m_masks, "b.msk");
    // An unknown name changes nothing and raises no error.
    MarkMaskOpen(m_masks, "none.msk");
    EXPECT_EQ(m_masks[0]->m_open, 1);
    EXPECT_EQ(m_masks[1]->m_open, 1);
    MarkMaskClosed(m_masks, "b.MSK");
    EXPECT_EQ(m_masks[0]->m_open, 1);
    EXPECT_EQ(m_masks[1]->m_open, 0);
    MarkMaskOpen(m_masks, "b.msk");
    // An empty name closes all masks at once.
    MarkMaskClosed(m_masks, "");
    EXPECT_EQ(m_masks[0]->m_open, 0);
    EXPECT_EQ(m_masks[1]->m_open, 0);
}

TEST_F(ProjectMasksTest, FindMaskByName)
{
    Add("a.msk", 0);
    Add("image/b.msk", 7);
    CMaskData* entry = nullptr;
    // A value no search returns, so that both results below are known to have been written.
    int index = -5;
    EXPECT_TRUE(FindMaskByName(m_masks, "IMAGE/B.msk", &entry, &index));
    EXPECT_EQ(entry, m_masks[1].get());
    EXPECT_EQ(index, 1);
    // A miss clears the pointer and sets the index to -1 instead of keeping the earlier hit.
    EXPECT_FALSE(FindMaskByName(m_masks, "c.msk", &entry, &index));
    EXPECT_EQ(entry, nullptr);
    EXPECT_EQ(index, -1);
}

TEST_F(ProjectMasksTest, FindMaskNumberByName)
{
    Add("Main.msk", 4, 9);
    int id = 0;
    int number = 0;
    EXPECT_TRUE(FindMaskNumberByName(m_masks, "MAIN.MSK", &id, &number, true));
    EXPECT_EQ(id, 9);
    EXPECT_EQ(number, 4);
    // The lookup has also turned the stored name into lower case; it was added as "Main.msk".
    EXPECT_EQ(m_masks[0]->m_fileName, "main.msk");

    EXPECT_FALSE(FindMaskNumberByName(m_masks, "other.msk", &id, &number, false));
    // On a miss both values are set to 65000, and the last argument decides whether the user is
    // told.
    EXPECT_EQ(id, 65000);
    EXPECT_EQ(number, 65000);
    EXPECT_TRUE(m_sink.Messages().empty());

    EXPECT_FALSE(FindMaskNumberByName(m_masks, "other.msk", &id, &number, true));
    EXPECT_EQ(m_sink.Texts(), std::vector<std::string>{"The mask 'other.msk' is not in the project."});
    EXPECT_EQ(m_sink.Messages()[0].style, platform::MessageStyle::Ok);
}

// Two entries share number 3, and the first in the list wins.
TEST_F(ProjectMasksTest, NamesByNumberAndById)
{
    Add("a.msk", 3, 1);
    Add("b.msk", 3, 2);
    std::string name = "kept";
    int index = 5;
    EXPECT_TRUE(GetMaskNameByNumber(m_masks, &name, 3, &index));
    EXPECT_EQ(name, "a.msk");
    EXPECT_EQ(index, 0);

    name = "kept";
    EXPECT_FALSE(GetMaskNameByNumber(m_masks, &name, 65000, &index));
    // A miss by number keeps the caller's name, whereas a miss by id, further down, empties it.
    EXPECT_EQ(name, "kept");
    EXPECT_EQ(index, -1);

    EXPECT_TRUE(GetMaskNameById(m_masks, &name, 2, &index));
    EXPECT_EQ(name, "b.msk");
    EXPECT_EQ(index, 1);
    EXPECT_FALSE(GetMaskNameById(m_masks, &name, 7, &index));
    EXPECT_EQ(name, "");
    EXPECT_EQ(index, -1);
}

// An entry may itself carry 65000; asking for that value must still find nothing, or "no mask"
// would turn into a real one.
TEST_F(ProjectMasksTest, AnEntryWithoutNumberIsNotFoundAsNoMask)
{
    Add("a.msk", 65000, 65000);
    std::string name = "kept";
    EXPECT_FALSE(GetMaskNameByNumber(m_masks, &name, 65000));
    EXPECT_EQ(name, "kept");
    EXPECT_FALSE(GetMaskNameById(m_masks, &name, 65000));
}

// One row of the table below: the project folder, the full path of a mask and the name expected in
// the list.
struct ListedNameCase {
    const char* name;
    const char* projectDir;
    const char* path;
    const char* listed;
};

// GoogleTest picks this up to print the parameter, which gives the case name instead of raw bytes.
void PrintTo(const ListedNameCase& c, std::ostream* out) { *out << c.name; }

class ListedName : public ::testing::TestWithParam<ListedNameCase> {};

TEST_P(ListedName, IsThePathBelowTheProjectFolderOrTheBareName)
{
    const ListedNameCase& c = GetParam();
    EXPECT_EQ(MaskNameInProject(c.projectDir, c.path), c.listed);
}

// The folder matches only as a whole: "/p" is no folder of "/px/m1.msk". Case does not matter in
// the comparison, but the rest of the path keeps its own spelling.
INSTANTIATE_TEST_SUITE_P(
    Paths, ListedName,
    ::testing::Values(ListedNameCase{"InTheFolder", "/p/", "/p/Main.msk", "Main.msk"},
                      ListedNameCase{"InASubfolder", "/p/", "/p/Image/M1.msk", "Image/M1.msk"},
                      ListedNameCase{"FolderWithoutSlash", "/p", "/p/image/m1.msk", "image/m1.msk"},
                      ListedNameCase{"FolderInOtherCase", "/Proj/", "/proj/image/m1.msk", "image/m1.msk"},
                      ListedNameCase{"ElsewhereGivesTheBareName", "/p/", "/q/image/m1.msk", "m1.msk"},
                      ListedNameCase{"FolderNamePrefixIsNotTheFolder", "/p", "/px/m1.msk", "m1.msk"},
                      ListedNameCase{"NoProjectFolder", "", "/p/image/m1.msk", "m1.msk"}),
    test::CaseName);

// Backslash and slash count as equal in both lookups and in the duplicate check, so the list stays
// at one entry.
TEST_F(ProjectMasksTest, NamesMatchWhateverTheSeparatorAndCase)
{
    Add("image\\b.msk", 7);
    CMaskData* entry = nullptr;
    EXPECT_TRUE(FindMaskByName(m_masks, "Image/B.msk", &entry));
    EXPECT_EQ(entry, m_masks[0].get());
    int id = 0;
    int number = 0;
    EXPECT_TRUE(FindMaskNumberByName(m_masks, "IMAGE\\B.MSK", &id, &number, false));
    EXPECT_EQ(number, m_masks[0]->m_maskNumber);
    EXPECT_EQ(AddMask(m_masks, "image/B.msk"), 1);
    EXPECT_EQ(m_masks.size(), 1u);
}
