/*
 * Checks how the application object passes calls on to an installed data-block sheet and what it
 * hands to runs over tag references. The fixture opens a new project, installs fakes for the masks
 * and the sheet, and clears the modified mark. A test then sets the sheet's scripted answer, calls
 * the application and reads back what the fakes recorded. The fakes are members of the fixture, so
 * they have to be uninstalled before it is destroyed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ProjectLifecycleTestSupport.h"
#include "designer/app/TagReferences.h"

using namespace lifecycletest;

// The application's entry to the data-block sheet and to the runs over references: a
// sheet that changed something marks the project and redraws the masks; a run works on
// the open project in its folder.

namespace {

// Records each redraw request instead of drawing, so a test can count them.
class RedrawnMasks : public FakeMasks {
public:
    void UpdateMaskViews(int objectFlags, bool rescale) override
    {
        updates.push_back({objectFlags, rescale ? 1 : 0});
    }
    std::vector<std::pair<int, int>> updates;
};

// Stands in for the dialog: it notes the name it was asked for and returns the scripted name and
// change flag.
class BlockSheet : public CVantrelApp::Sheets {
public:
    std::string RunDataBlockSheet(const std::string& name, bool* changed) override
    {
        asked.push_back(name);
        *changed = change;
        return chosen;
    }
    std::vector<std::string> asked;
    bool change = false;
    std::string chosen = "Tank";
};

class DataBlockSheetEntryTest : public LifecycleTest {
protected:
    void SetUp() override
    {
        LifecycleTest::SetUp();
        m_folder = Folder("plant");
        NewProject(m_folder, "plant.prj");
        ASSERT_TRUE(App().IsProjectOpen());
        App().InstallMaskDocuments(&m_masks);
        App().InstallSheets(&m_sheet);
        // Cleared last, so that a modified mark seen in a test stems from the call under test and
        // not from creating the project.
        App().SetProjectModified(false);
    }
    void TearDown() override
    {
        // The application was given plain pointers to members of this fixture, so they are taken
        // back before the base class ends the application's test run.
        App().InstallSheets(nullptr);
        App().InstallMaskDocuments(nullptr);
        LifecycleTest::TearDown();
    }
    std::string m_folder;
    RedrawnMasks m_masks;
    BlockSheet m_sheet;
};

TEST_F(DataBlockSheetEntryTest, AChangingSheetMarksTheProjectAndRedrawsTheMasks)
{
    m_sheet.change = true;
    EXPECT_EQ(App().RunDataBlockSheet("Motor"), "Tank");
    EXPECT_EQ(m_sheet.asked, std::vector<std::string>{"Motor"});
    EXPECT_TRUE(App().IsProjectModified());
    EXPECT_EQ(m_masks.updates.size(), 1u);
}

TEST_F(DataBlockSheetEntryTest, AnUnchangingSheetLeavesTheProjectAsItWas)
{
    EXPECT_EQ(App().RunDataBlockSheet("Motor"), "Tank");
    EXPECT_FALSE(App().IsProjectModified());
    EXPECT_TRUE(m_masks.updates.empty());
}

TEST_F(DataBlockSheetEntryTest, WithoutTheSheetTheNameComesBack)
{
    // With no sheet to ask, the given name is returned unchanged, so a caller keeps its current
    // block.
    App().InstallSheets(nullptr);
    EXPECT_EQ(App().RunDataBlockSheet("Motor"), "Motor");
}

TEST_F(DataBlockSheetEntryTest, ARunWorksOnTheOpenProjectInItsFolderAndNeedsAViewerToConfirm)
{
    ReferenceScope scope = App().GetReferenceScope();
    EXPECT_EQ(&scope.project, &Project());
    EXPECT_EQ(&scope.masks, &m_masks);
    EXPECT_EQ(scope.projectDir, m_folder);
    // The viewer is an empty function until one is installed, so code using the scope has to test
    // it before calling.
    EXPECT_FALSE(scope.viewer);
    bool shown = false;
    // The assignment is also the return value: the lambda notes the call and answers true.
    App().InstallReferenceListViewer([&shown](const ReferenceListing&) { return shown = true; });
    EXPECT_TRUE(App().GetReferenceScope().viewer(ReferenceListing{{}, 932, 940, 0}));
    EXPECT_TRUE(shown);
}

}  // namespace
