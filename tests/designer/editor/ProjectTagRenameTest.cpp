/*
 * Runs RenameProjectTag, RemoveProjectTag and ReplaceTagReferences on a small project and compares
 * the outcome in memory with the outcome on disk. Each call gets a ReferenceScope whose callback
 * plays the listing dialog: it records what it was shown and answers with the fixture's confirm
 * flag. Mask files are read back directly after the call, so the call itself must have saved them,
 * while the project file is first written by ReloadedReferences.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "designer/editor/ShowingMaskWindows.h"
#include "EditorTestSupport.h"
#include "designer/app/TagReferences.h"
#include "designer/base/TextResources.h"
#include "designer/editor/MaskDocumentManager.h"
#include "designer/editor/MaskWindows.h"
#include "designer/model/FormList.h"
#include "designer/model/GraphBlock.h"
#include "designer/model/MaskData.h"
#include "designer/model/ObjectKinds.h"
#include "designer/model/OneFormEntry.h"
#include "designer/model/OneLevel.h"
#include "designer/model/ProjectFile.h"
#include "designer/model/VfBtn.h"
#include "platform/MessageSink.h"
#include "platform/StringTable.h"
#include "support/CaseNames.h"
#include "support/TempDir.h"

// Renaming and removing a tag over a project that uses it in every kind of place: the tag
// lists' limits, a data block, a curve archive block, two masks (one used three times),
// a print form, the password settings, a level and the system messages. The project and
// its masks are saved and read again to see what really changed.

namespace fs = std::filesystem;
using namespace test;

namespace {

// The project holds the tags Speed, Pressure and Self. Speed is the one the tests rename or
// remove; the other two carry references that must survive untouched.
class ProjectTagRenameTest : public EditorFixture {
protected:
    void SetUp() override
    {
        context.SetFolders("", ProjectDir(), "press.prj");
        // The listing test compares whole English sentences, so the English table has to be
        // installed before any text is built.
        ASSERT_EQ(m_english.Load(fs::path(VANTREL_PROGRAM_DIR) / "VanEng.str"), platform::StringTable::LoadResult::Ok);
        SetResourceTable(&m_english);
        BuildProject();
    }
    // The global table pointer refers to a member of this fixture and is cleared before that
    // member is destroyed.
    void TearDown() override { SetResourceTable(nullptr); }

    std::string ProjectDir() const { return dir.Path().string() + "/"; }
    std::string PathOf(const std::string& name) const { return ProjectDir() + name; }

    COneTagInfo& AddWord(const std::string& name)
    {
        auto tag = std::make_unique<COneTagInfo>();
        tag->m_name = name;
        tag->m_dataType = TagDataType::Word;
        project.m_tagLists[0].push_back(std::move(tag));
        CProjectData::SortTagList(project.m_tagLists[0]);
        // The pointer was moved into the list and sorting may have shifted the entry, so it is
        // looked up by name. Names given to AddWord therefore have to be unique.
        return *project.FindTagByName(name);
    }
    // A mask file with that many buttons on the tag, and its directory entry, closed.
    uint16_t AddMask(const std::string& name, const std::vector<std::string>& buttonTags)
    {
        project.AddMask(name);
        CMaskData& entry = *project.m_masks.back();
        // The mask is built in a local document that the manager never sees, so its directory
        // entry is marked closed to match.
        entry.m_open = 0;
        CVantrelDoc mask;
        for (const std::string& tag : buttonTags) {
            std::unique_ptr<CDrawObj> button =
                std::make_unique<CDrawRect>(MaskRect{0, 0, 10, -10}, ObjectKind::Button);
            button->PropertiesAs<CVfBtn>()->m_tag = tag;
            EXPECT_TRUE(mask.AddObject(button));
        }
        std::string error;
        EXPECT_TRUE(mask.SaveMaskFile(PathOf(name), &error)) << error;
        return static_cast<uint16_t>(entry.m_maskNumber);
    }
    void BuildProject()
    {
        AddWord("Speed");
        COneTagInfo& limited = AddWord("Pressure");
        limited.m_limitMode = COneTagInfo::kLimitsFromTags;
        // The maximum names Speed and has to follow it. The minimum names "Other", which is no tag
        // of this project, and has to stay as it is.
        limited.m_maxTagName = "Speed";
        limited.m_minTagName = "Other";
        COneTagInfo& itself = AddWord("Self");
        itself.m_limitMode = COneTagInfo::kLimitsFromTags;
        // A tag that names itself as a limit, to show that such a reference is left alone when a
        // different tag is renamed.
        itself.m_upperTagName = "Self";
        auto block = std::make_unique<COneBlockInfo>();
        block->m_name = "Motor";
        block->m_tagNames = {"Pressure", "Speed"};
        project.m_blocks.push_back(std::move(block));
        auto curves = std::make_unique<CGraphBlock>();
        curves->m_name = "Trend";
        curves->m_number = 3;
        curves->m_group1Tag = "Speed";
        curves->m_tagNames = {"Speed", "Pressure"};
        project.m_graphBlocks.push_back(std::move(curves));
        auto form = std::make_unique<CFormList>();
        auto line = std::make_unique<COneFormEntry>();
        line->m_tagName = "Speed";
        form->m_entries.push_back(std::move(line));
        project.m_printForms.push_back(std::move(form));
        project.m_projInfo.m_passwordSettings.m_tagName = "Speed";
        auto level = std::make_unique<COneLevel>();
        level->m_name = "Operator";
        level->m_tagName = "Speed";
        project.m_projInfo.m_levels.push_back(std::move(level));
        project.m_projInfo.m_systemMessageTag = "Speed";
        // Speed sits on buttons 0, 1 and 3 and Pressure on button 2; ReloadedReferences and the
        // rename test read these positions. The order of the AddMask calls matters as well: m4.msk
        // gets mask number 0 and m9.msk number 1.
        const uint16_t first = AddMask("m4.msk", {"Speed", "Speed", "Pressure", "Speed"});
        const uint16_t second = AddMask("m9.msk", {"Speed"});
        // This mask does not use Speed, so its number is left out of the usage list below.
        AddMask("m5.msk", {"Pressure"});
        // A use of a mask the directory no longer holds.
        project.FindTagByName("Speed")->m_usage = {first, first, 777, second, first};
    }

    ReferenceScope Scope()
    {
        // The scope refers to members of the fixture and its callback captures this, so it must
        // not outlive the test. The callback reads confirm when it is called, not when the scope
        // is made.
        return ReferenceScope{project, manager, ProjectDir(),
                                 [this](const ReferenceListing& listing) {
                                     shownCaptions.push_back(listing.captionId);
                                     shownLines = listing.lines;
                                     return confirm;
                                 },
                                 {}};
    }
    // The button tags of the mask file as read again.
    std::vector<std::string> ButtonTags(const std::string& name)
    {
        // Reads through a document of its own and not through the manager, so the result shows
        // what is on disk even while the same mask is open. Tags come in the order the buttons
        // were added, and every object must be a button.
        CVantrelDoc mask;
        EXPECT_TRUE(mask.OnOpenDocument(PathOf(name)));
        std::vector<std::string> tags;
        for (const auto& object : mask.Objects())
            tags.push_back(object->PropertiesAs<CVfBtn>()->m_tag);
        return tags;
    }
    // Every tag name the places outside the masks hold, after a save and a load.
    std::vector<std::string> ReloadedReferences()
    {
        // Loads into a fresh CProjectData, so a reference changed only in memory cannot pass. The
        // result has twelve values, eight from the project file and four from mask buttons. A
        // missing entry makes at() throw, and "?" stands for a lost Pressure tag, so a dropped
        // place is not mistaken for an emptied one.
        std::string error;
        EXPECT_EQ(SaveProjectFile(project, PathOf("press.prj"), &error), platform::LoaderResult::Ok) << error;
        CProjectData loaded;
        EXPECT_EQ(LoadProjectFile(loaded, PathOf("press.prj"), &error), 0) << error;
        const COneTagInfo* limited = loaded.FindTagByName("Pressure");
        const CGraphBlock& curves = *loaded.m_graphBlocks.at(0);
        const CProjInfo& info = loaded.m_projInfo;
        return {limited ? limited->m_maxTagName : "?",
                loaded.m_blocks.at(0)->m_tagNames.at(1),
                curves.m_group1Tag,
                curves.m_tagNames.at(0),
                loaded.m_printForms.at(0)->m_entries.at(0)->m_tagName,
                info.m_passwordSettings.m_tagName,
                info.m_levels.at(0)->m_tagName,
                info.m_systemMessageTag,
                ButtonTags("m4.msk").at(0),
                ButtonTags("m4.msk").at(1),
                ButtonTags("m4.msk").at(3),
                ButtonTags("m9.msk").at(0)};
    }

    TempDir dir;
    CMaskDocumentManager manager;
    platform::StringTable m_english;
    // The answer the listing callback gives; false stands for a cancelled listing.
    bool confirm = true;
    // Collects the caption of each listing shown, so its length also tells how often the callback
    // ran. shownLines keeps just the last listing.
    std::vector<int> shownCaptions;
    std::vector<std::string> shownLines;
};

TEST_F(ProjectTagRenameTest, ARenamedTagIsRenamedInEveryPlaceAndStaysSoAfterSavingAndLoading)
{
    ReferenceScope scope = Scope();
    ASSERT_TRUE(RenameProjectTag(scope, "Speed", "Rate"));
    EXPECT_EQ(shownCaptions, std::vector<int>{932});
    // One "Rate" for each of the twelve places ReloadedReferences reads.
    EXPECT_EQ(ReloadedReferences(), std::vector<std::string>(12, "Rate"));
    EXPECT_NE(project.FindTagByName("Rate"), nullptr);
    EXPECT_EQ(project.FindTagByName("Speed"), nullptr);
    // What did not name the tag is left as it was.
    EXPECT_EQ(ButtonTags("m4.msk").at(2), "Pressure");
    EXPECT_EQ(project.FindTagByName("Pressure")->m_minTagName, "Other");
    EXPECT_EQ(project.FindTagByName("Self")->m_upperTagName, "Self");
    // The list was {first, first, 777, second, first}. The number without a mask is dropped, and
    // the others keep their order and their repeats: 0, 0, 1, 0.
    EXPECT_EQ(project.FindTagByName("Rate")->m_usage, (std::vector<uint16_t>{0, 0, 1, 0}));
    // The closed masks were changed on disk without staying open in the manager.
    EXPECT_TRUE(manager.OpenDocuments().empty());
    EXPECT_TRUE(messages.Texts().empty()) << ::testing::PrintToString(messages.Texts());
}

TEST_F(ProjectTagRenameTest, TheListingNamesEveryPlaceOnceAndMasksOncePerUse)
{
    ReferenceScope scope = Scope();
    std::vector<std::string> lines;
    // Only the name and the place for the lines are set, which makes this a pure listing: the
    // callback is not called and no reference changes.
    TagReferenceRequest request;
    request.name = "Speed";
    request.lines = &lines;
    EXPECT_EQ(ReplaceTagReferences(scope, request), 1);
    // The mask lines follow the usage list: m4, m4, m9, m4, with no line for 777. The curve block
    // names Speed in two fields but gets one line. The print form's name is empty because
    // BuildProject sets none.
    const std::vector<std::string> expected = {
        "Tag Speed is an entry of the data block Motor.",
        "Tag Speed is used by the curve archive block 3.",
        "Tag Speed is used on the mask m4.msk.",
        "Tag Speed is used on the mask m4.msk.",
        "Tag Speed is used on the mask m9.msk.",
        "Tag Speed is used on the mask m4.msk.",
        "Tag Speed gives a limit of the tag Pressure.",
        "Tag Speed is printed by the print form \"\".",
        "Tag Speed is the tag of the password settings.",
        "Tag Speed is the tag of the level Operator.",
        "Tag Speed is the tag of the system messages.",
    };
    EXPECT_EQ(lines, expected);
    EXPECT_TRUE(shownCaptions.empty());
    // Listing alone changes nothing.
    EXPECT_EQ(ButtonTags("m9.msk").at(0), "Speed");
    EXPECT_EQ(project.m_projInfo.m_systemMessageTag, "Speed");
}

TEST_F(ProjectTagRenameTest, ARemovedTagLeavesNoReferenceAnywhere)
{
    // The question is asked during RemoveProjectTag, so the answer is scripted beforehand. Removal
    // has two hurdles, the listing callback and this yes or no message.
    messages.Answer(platform::MessageResult::Yes);
    ReferenceScope scope = Scope();
    ASSERT_TRUE(RemoveProjectTag(scope, "Speed"));
    EXPECT_EQ(shownCaptions, std::vector<int>{938});
    EXPECT_EQ(messages.Texts(), std::vector<std::string>{FormatResString(33035, {"Speed"})});
    EXPECT_EQ(project.FindTagByName("Speed"), nullptr);
    const std::vector<std::string> references = ReloadedReferences();
    // References are emptied, not erased: the data block still has its second entry, now an empty
    // string, or at(1) would throw.
    EXPECT_EQ(references, std::vector<std::string>(12, ""));
}

TEST_F(ProjectTagRenameTest, AnOpenMaskIsRenamedInPlaceSavedAndRedrawnAndStaysOpen)
{
    ShowingMaskWindows windows;
    manager.InstallWindows(&windows);
    ASSERT_TRUE(manager.OpenMaskFile(PathOf("m9.msk")));
    // m9.msk was added second, so it is entry 1. AddMask marked it closed, and the flag is set
    // here by hand to agree with the document just opened.
    project.m_masks[1]->m_open = 1;
    ReferenceScope scope = Scope();
    ASSERT_TRUE(RenameProjectTag(scope, "Speed", "Rate"));
    ASSERT_EQ(manager.OpenDocuments().size(), 1u);
    // Unmodified although its tag changed: the rename also saved the open document, and the file
    // read back below agrees with it.
    EXPECT_FALSE(manager.OpenDocuments().front()->IsModified());
    EXPECT_EQ(windows.active->Objects().front()->PropertiesAs<CVfBtn>()->m_tag, "Rate");
    EXPECT_EQ(ButtonTags("m9.msk").at(0), "Rate");
    EXPECT_EQ(windows.updated, std::vector<std::string>{"m9.msk"});
    // windows is a local while the manager is a fixture member that outlives it. The documents are
    // closed while the windows still exist, and then the pointer is taken back.
    manager.CloseAll();
    manager.InstallWindows(nullptr);
}

struct RefusalCase {
    const char* name;
    const char* newName;
    // True in the cases with a bad name, so that only the name itself can be the reason for the
    // refusal.
    bool confirm;
    // The message shown; 0 none.
    unsigned message;
};

// Makes GoogleTest print a failing case by its name instead of its raw bytes. It has to be in the
// namespace of RefusalCase to be found.
void PrintTo(const RefusalCase& c, std::ostream* out) { *out << c.name; }

class RefusedRename : public ProjectTagRenameTest, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(RefusedRename, ChangesNothing)
{
    const RefusalCase& c = GetParam();
    confirm = c.confirm;
    const auto before = ButtonTags("m4.msk");
    ReferenceScope scope = Scope();
    EXPECT_FALSE(RenameProjectTag(scope, "Speed", c.newName));
    if (c.message)
        EXPECT_EQ(messages.Texts(), std::vector<std::string>{FormatResString(c.message, {c.newName})});
    else
        EXPECT_TRUE(messages.Texts().empty());
    // A refusal must leave nothing half done, so the tag list, a mask file, the data block and the
    // settings are each looked at.
    EXPECT_NE(project.FindTagByName("Speed"), nullptr);
    EXPECT_EQ(ButtonTags("m4.msk"), before);
    EXPECT_EQ(project.m_blocks[0]->m_tagNames[1], "Speed");
    EXPECT_EQ(project.m_projInfo.m_systemMessageTag, "Speed");
}

// A name already in use has its own message; an empty name, one of 17 characters and one with a
// blank share another. Cancelling the listing is refused without any message.
INSTANTIATE_TEST_SUITE_P(Names, RefusedRename,
                         ::testing::Values(RefusalCase{"Taken", "Pressure", true, 43700},
                                           RefusalCase{"Empty", "", true, 43701},
                                           RefusalCase{"TooLong", "A234567890123456X", true, 43701},
                                           RefusalCase{"Blank", "Fast Speed", true, 43701},
                                           RefusalCase{"ListingCancelled", "Rate", false, 0}),
                         test::CaseName);

TEST_F(ProjectTagRenameTest, ARemovalAnsweredNoChangesNothing)
{
    // The listing is still confirmed, as confirm stays true, so the No given here is what stops
    // the removal.
    messages.Answer(platform::MessageResult::No);
    ReferenceScope scope = Scope();
    EXPECT_FALSE(RemoveProjectTag(scope, "Speed"));
    EXPECT_NE(project.FindTagByName("Speed"), nullptr);
    EXPECT_EQ(ButtonTags("m9.msk").at(0), "Speed");
}

}  // namespace
