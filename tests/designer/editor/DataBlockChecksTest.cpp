/*
 * Runs RunDataBlockCheck and RunGraphBlockCheck over two closed mask files and looks at the report
 * lines, the viewer, the messages and the names left in the files. Scope hands the checks the
 * project, the mask manager, the folder and a lambda in place of the viewer, which notes what it
 * was shown in shown and answers with closedWithConfirm. The mode decides whether the list is
 * shown and whether the uses are renamed or removed. BlockNames loads a mask file again, so only
 * saved changes count.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "EditorTestSupport.h"
#include "designer/app/DataBlockChecks.h"
#include "designer/base/TextResources.h"
#include "designer/editor/MaskDocumentManager.h"
#include "designer/model/GraphBlock.h"
#include "designer/model/MaskData.h"
#include "designer/model/ObjectKinds.h"
#include "designer/model/VfCurveDiagram.h"
#include "designer/model/VfTextDisplay.h"
#include "platform/MessageSink.h"
#include "platform/StringTable.h"
#include "support/CaseNames.h"
#include "support/TempDir.h"

// Before a data block or a curve archive block is renamed or deleted, its uses on masks
// and in the password settings are listed; once confirmed they follow the new name, in
// the mask files too.

namespace fs = std::filesystem;
using namespace test;

namespace {

class DataBlockChecksTest : public EditorFixture {
protected:
    void SetUp() override
    {
        context.SetFolders("", ProjectDir(), "press.prj");
        ASSERT_EQ(m_english.Load(fs::path(VANTREL_PROGRAM_DIR) / "VanEng.str"), platform::StringTable::LoadResult::Ok);
        SetResourceTable(&m_english);
        auto block = std::make_unique<COneBlockInfo>();
        block->m_name = "Motor";
        project.m_blocks.push_back(std::move(block));
        auto curves = std::make_unique<CGraphBlock>();
        curves->m_name = "Trend";
        project.m_graphBlocks.push_back(std::move(curves));
        const uint16_t first = AddMask("m1.msk");
        const uint16_t second = AddMask("m2.msk");
        // The first mask is entered twice and 555 belongs to no mask of the project. The report
        // must give one line for each known entry, in this order, and pass over 555.
        project.m_blocks[0]->m_maskUses = {first, 555, second, first};
        // Both mask files hold a curve diagram on Trend, but only the second is entered here. The
        // curve block test depends on this difference.
        project.m_graphBlocks[0]->m_wordList = {second};
    }
    // The table goes away with the fixture, so the global pointer must not outlast it.
    void TearDown() override { SetResourceTable(nullptr); }

    std::string ProjectDir() const { return dir.Path().string() + "/"; }
    std::string PathOf(const std::string& name) const { return ProjectDir() + name; }

    // A mask with a text display on the data block and a curve diagram on the curve block.
    uint16_t AddMask(const std::string& name)
    {
        project.AddMask(name);
        CMaskData& entry = *project.m_masks.back();
        entry.m_open = 0;
        CVantrelDoc mask;
        std::unique_ptr<CDrawObj> display =
            std::make_unique<CDrawRect>(MaskRect{0, 0, 10, -10}, ObjectKind::TextDisplay);
        display->PropertiesAs<CVfTextDisplay>()->m_dataBlockName = "Motor";
        // The display is added first and the curve last; BlockNames finds them by taking the front
        // and the back object.
        EXPECT_TRUE(mask.AddObject(display));
        std::unique_ptr<CDrawObj> curve =
            std::make_unique<CDrawRect>(MaskRect{0, 0, 10, -10}, ObjectKind::CurveDiagram);
        curve->PropertiesAs<CVfCurveDiagram>()->m_archiveName = "Trend";
        EXPECT_TRUE(mask.AddObject(curve));
        std::string error;
        EXPECT_TRUE(mask.SaveMaskFile(PathOf(name), &error)) << error;
        return static_cast<uint16_t>(entry.m_maskNumber);
    }
    // The data block and curve block names of the mask file as read again.
    std::pair<std::string, std::string> BlockNames(const std::string& name)
    {
        CVantrelDoc mask;
        EXPECT_TRUE(mask.OnOpenDocument(PathOf(name)));
        return {mask.Objects().front()->PropertiesAs<CVfTextDisplay>()->m_dataBlockName,
                mask.Objects().back()->PropertiesAs<CVfCurveDiagram>()->m_archiveName};
    }
    // The lambda captures this fixture, so the scope must not be kept beyond the test.
    ReferenceScope Scope()
    {
        return ReferenceScope{project, manager, ProjectDir(),
                              [this](const ReferenceListing& listing) {
                                  // The ids tell a rename from a deletion and a data block from a
                                  // curve block without comparing texts.
                                  shown.push_back({listing.captionId, listing.confirmId, listing.helpTopic});
                                  return closedWithConfirm;
                              },
                              {}};
    }

    TempDir dir;
    CMaskDocumentManager manager;
    platform::StringTable m_english;
    // True plays a user who confirms the list; false one who just closes it.
    bool closedWithConfirm = true;
    // One entry of caption, confirm button and help topic each time the viewer opens. Empty means
    // that it was not opened.
    std::vector<std::array<int, 3>> shown;
};

TEST_F(DataBlockChecksTest, TheReportListsEachUseOfAMaskInTheDirectoryAndTheSettings)
{
    // Adds a use outside the masks, which gives the last line of the report.
    project.m_projInfo.m_passwordSettings.m_blockName = "Motor";
    ReferenceScope scope = Scope();
    std::vector<std::string> lines;
    // Without a flag the call only collects its lines: no viewer opens, and the name Drive passed
    // along changes nothing.
    int mode = 0;
    EXPECT_EQ(RunDataBlockCheck(scope, "Motor", "Drive", &lines, &mode, true, true), 1);
    EXPECT_EQ(lines, (std::vector<std::string>{"Block Motor is used on the mask m1.msk.",
                                               "Block Motor is used on the mask m2.msk.",
                                               "Block Motor is used on the mask m1.msk.",
                                               "Data block Motor is the block of the password settings."}));
    EXPECT_TRUE(shown.empty());
    EXPECT_EQ(BlockNames("m1.msk").first, "Motor");
}

TEST_F(DataBlockChecksTest, AConfirmedRenameReachesEveryMaskAndTheSettings)
{
    project.m_projInfo.m_passwordSettings.m_blockName = "Motor";
    ReferenceScope scope = Scope();
    int mode = TagReferenceMode::kRename | TagReferenceMode::kShowList;
    EXPECT_EQ(RunDataBlockCheck(scope, "Motor", "Drive", nullptr, &mode, true, true), 1);
    EXPECT_EQ(shown, (std::vector<std::array<int, 3>>{{956, 940, 162}}));
    // The curve diagram on the same mask keeps Trend, so only the uses of the data block are
    // touched.
    EXPECT_EQ(BlockNames("m1.msk"), (std::pair<std::string, std::string>{"Drive", "Trend"}));
    EXPECT_EQ(BlockNames("m2.msk").first, "Drive");
    EXPECT_EQ(project.m_projInfo.m_passwordSettings.m_blockName, "Drive");
    // The masks are closed in this project, and a rename in their files must not leave them open
    // in the editor.
    EXPECT_TRUE(manager.OpenDocuments().empty());
}

struct CancelCase {
    const char* name;
    int mode;
    // How the viewer closes, copied to closedWithConfirm before the check runs.
    bool confirm;
    // The answer to 33034; 0 not asked.
    int answer;
};

void PrintTo(const CancelCase& c, std::ostream* out) { *out << c.name; }

class CancelledCheck : public DataBlockChecksTest, public ::testing::WithParamInterface<CancelCase> {};

TEST_P(CancelledCheck, ChangesNothingAndReturns0)
{
    const CancelCase& c = GetParam();
    closedWithConfirm = c.confirm;
    // An answer is queued only where a question is expected. The count of messages at the end
    // confirms that none came otherwise.
    if (c.answer)
        messages.Answer(c.answer);
    ReferenceScope scope = Scope();
    int mode = c.mode;
    // 0 tells the caller not to go ahead with its own rename or deletion.
    EXPECT_EQ(RunDataBlockCheck(scope, "Motor", "", nullptr, &mode, true, true), 0);
    EXPECT_EQ(BlockNames("m1.msk").first, "Motor");
    EXPECT_EQ(messages.Texts().size(), c.answer ? 1u : 0u);
}

// Three ways to end with 0: the list is closed without confirming, the question after the
// confirmed list is answered No, or the list is shown with neither rename nor removal in the mode.
// The last gives 0 even though the viewer was confirmed.
INSTANTIATE_TEST_SUITE_P(Closes, CancelledCheck,
                         ::testing::Values(CancelCase{"ViewerClosed", 1 | 4, false, 0},
                                           CancelCase{"DeleteAnsweredNo", 2 | 4, true, platform::MessageResult::No},
                                           CancelCase{"ShownWithoutAnAction", 4, true, 0}),
                         test::CaseName);

TEST_F(DataBlockChecksTest, AConfirmedDeletionAsksAndLeavesTheUsesEmpty)
{
    messages.Answer(platform::MessageResult::Yes);
    ReferenceScope scope = Scope();
    int mode = TagReferenceMode::kRemove | TagReferenceMode::kShowList;
    EXPECT_EQ(RunDataBlockCheck(scope, "Motor", "", nullptr, &mode, true, false), 1);
    // A deletion has a caption and a confirm button of its own but shares the help topic 162 with
    // the rename.
    EXPECT_EQ(shown, (std::vector<std::array<int, 3>>{{957, 939, 162}}));
    EXPECT_EQ(messages.Texts(), std::vector<std::string>{FormatResString(33034, {"Motor"})});
    // The text display itself stays on the mask; only its block name is emptied.
    EXPECT_EQ(BlockNames("m2.msk").first, "");
}

TEST_F(DataBlockChecksTest, ABlockUsedNowhereShowsNothingAndGoesOn)
{
    ReferenceScope scope = Scope();
    int mode = TagReferenceMode::kShowList;
    // The project has no block Tank, so there is nothing to list. The viewer stays closed in spite
    // of kShowList, and 1 lets the caller go on.
    EXPECT_EQ(RunDataBlockCheck(scope, "Tank", "Vessel", nullptr, &mode, true, true), 1);
    EXPECT_TRUE(shown.empty());
}

TEST_F(DataBlockChecksTest, ACurveArchiveBlockIsRenamedOnItsMasksOnly)
{
    ReferenceScope scope = Scope();
    int mode = TagReferenceMode::kRename | TagReferenceMode::kShowList;
    EXPECT_EQ(RunGraphBlockCheck(scope, project.m_graphBlocks, "Trend", "History", nullptr, &mode), 1);
    // Caption and button are those of the data block rename; only the help topic differs, 1588 in
    // place of 162.
    EXPECT_EQ(shown, (std::vector<std::array<int, 3>>{{956, 940, 1588}}));
    EXPECT_EQ(BlockNames("m2.msk"), (std::pair<std::string, std::string>{"Motor", "History"}));
    // m1.msk has a diagram on Trend too but is not entered in m_wordList, so its file is left as
    // it was.
    EXPECT_EQ(BlockNames("m1.msk").second, "Trend");
}

}  // namespace
