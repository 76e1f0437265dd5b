/*
 * Runs the mask file operations on real files in a temporary project folder and checks the
 * project's list of masks as well as the files on disk. The context decides which files count as
 * masks, the hooks take the place of questions, document closing and picture copying, and the sink
 * collects the messages. Tests first register masks or write loose files, then call one operation
 * and compare its result, the list, the folder and the modified flag.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

#include "SettingsFixture.h"
#include "designer/base/TextResources.h"
#include "designer/model/MaskData.h"
#include "designer/model/ProjectData.h"
#include "designer/settings/MaskFileTools.h"
#include "support/CaseNames.h"
#include "support/ScriptedMessageSink.h"
#include "support/TempDir.h"

// Registering mask files of the project folder, taking masks out of the project and
// importing mask files.

namespace {

namespace fs = std::filesystem;

// A project folder in a temporary folder; a file whose first byte is 'X' is no mask.
class MaskFolderContext : public settings_test::EnglishContext {
public:
    explicit MaskFolderContext(const fs::path& dir) { SetFolders("/opt/vantrel/", dir.string() + "/", "Press.prj"); }
    // The first byte decides, and an empty file passes as a mask. The mode is set to 0 before the
    // check, so the caller gets a defined value on refusal too.
    bool GetMaskDocumentMode(const CMaskData& entry, int* mode) override
    {
        *mode = 0;
        const std::string content = test::ReadFile(fs::path(GetProjectDir()) / entry.m_fileName);
        return content.empty() || content[0] != 'X';
    }
    void RefreshMaskTree() override { ++refreshed; }
    // Number of tree refreshes, so that a test can see that an operation asked for one.
    int refreshed = 0;
};

class MaskFileToolsTest : public ::testing::Test {
protected:
    // The context already has this path from its construction, which only stores it; the folder
    // itself is made here, before the test body writes any file.
    void SetUp() override { fs::create_directories(m_dir.Path() / "project"); }
    std::string ProjectDir() const { return (m_dir.Path() / "project").string() + "/"; }
    // Writes into the project folder without registering anything; an existing file of the name is
    // replaced.
    void WriteMask(const std::string& name, const std::string& content = "mask")
    {
        std::ofstream(ProjectDir() + name, std::ios::binary) << content;
    }
    // The file is written before the name is registered. A failed assertion here leaves only this
    // helper, not the test that called it.
    void Register(const std::string& name)
    {
        WriteMask(name);
        ASSERT_TRUE(m_project.AddMask(name));
    }
    std::vector<std::string> Masks() const
    {
        std::vector<std::string> names;
        for (const auto& entry : m_project.m_masks)
            names.push_back(entry->m_fileName);
        return names;
    }

    // Must stay ahead of m_context, whose initializer uses its path. It is also destroyed last,
    // after the context and the project.
    test::TempDir m_dir;
    MaskFolderContext m_context{m_dir.Path() / "project"};
    test::ScriptedMessageSink m_sink;
    CProjectData m_project;
};

// Registered masks, other file types and a folder with a mask's name are left out. The extension
// matches in either case, and the result is sorted: b.MSK is written first but listed second.
TEST_F(MaskFileToolsTest, TheFolderListsItsMaskFilesThatAreNotProjectMasks)
{
    Register("main.msk");
    WriteMask("b.MSK");
    WriteMask("a.msk");
    WriteMask("notes.txt");
    fs::create_directories(ProjectDir() + "folder.msk");
    EXPECT_EQ(ListUnregisteredMaskFiles(m_project, ProjectDir()), (std::vector<std::string>{"a.msk", "b.MSK"}));
}

TEST_F(MaskFileToolsTest, AddingRegistersTheSelectedFilesLastFirstAndSkipsProjectMasks)
{
    Register("main.msk");
    WriteMask("a.msk");
    WriteMask("b.msk");
    // Clears the flag after the setup, so that finding it set at the end is the work of
    // AddMaskFiles.
    m_context.SetProjectModified(false);
    // The selection is worked through from its end, so b.msk is registered before a.msk.
    // "MAIN.msk" is skipped because it differs from the registered name only in case.
    EXPECT_EQ(AddMaskFiles(m_project, {"a.msk", "MAIN.msk", "b.msk"}), (std::vector<std::string>{"b.msk", "a.msk"}));
    EXPECT_EQ(Masks(), (std::vector<std::string>{"main.msk", "b.msk", "a.msk"}));
    EXPECT_TRUE(m_context.IsProjectModified());
}

struct RemoveCase {
    const char* name;
    // The mask other masks jump to (none: "") and the answer to 181.
    const char* target;
    bool confirm;
    std::vector<std::string> removed;
    std::vector<std::string> left;
    int asked;
};

void PrintTo(const RemoveCase& c, std::ostream* out) { *out << c.name; }

class RemoveMasksTest : public MaskFileToolsTest, public ::testing::WithParamInterface<RemoveCase> {};

// Masks that no other mask jumps to go without a question. In TargetKept m3.msk is removed, the
// question for m2.msk is answered with no, and the loop ends there: m1.msk stays too, although
// nothing jumps to it.
TEST_P(RemoveMasksTest, MasksGoLastFirstAndANoToTheQuestionKeepsTheRest)
{
    const RemoveCase& c = GetParam();
    for (const char* name : {"m1.msk", "m2.msk", "m3.msk"})
        Register(name);
    // -1 stays in place when the case has no target; no registered mask is then expected to match
    // it, so the hook below reports no jumps and no question is asked.
    int targetNumber = -1;
    int id = 0;
    if (*c.target) {
        ASSERT_TRUE(m_project.FindMaskNumberByName(c.target, &id, &targetNumber, false));
    }
    int asked = 0;
    MaskFileHooks hooks;
    hooks.countMaskChanges = [targetNumber](int number) { return number == targetNumber ? 2 : 0; };
    hooks.confirmRemove = [&](const std::string& name) {
        ++asked;
        EXPECT_EQ(name, c.target);
        return c.confirm;
    };
    EXPECT_EQ(RemoveMasks(m_project, {"m1.msk", "m2.msk", "m3.msk"}, hooks), c.removed);
    EXPECT_EQ(Masks(), c.left);
    EXPECT_EQ(asked, c.asked);
    // Removal only takes masks out of the project; their files stay in the folder.
    EXPECT_TRUE(fs::exists(ProjectDir() + "m1.msk") && fs::exists(ProjectDir() + "m3.msk"));
    EXPECT_GT(m_context.refreshed, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RemoveMasksTest,
    ::testing::Values(RemoveCase{"NoTarget", "", false, {"m3.msk", "m2.msk", "m1.msk"}, {}, 0},
                      RemoveCase{"TargetKept", "m2.msk", false, {"m3.msk"}, {"m1.msk", "m2.msk"}, 1},
                      RemoveCase{"TargetConfirmed", "m2.msk", true, {"m3.msk", "m2.msk", "m1.msk"}, {}, 1}),
    test::CaseName);

// How the test sets up an import. Duplicate and NotBare get an ordinary source file and fail
// through the mask name of their case, whereas Refused changes the file's content and Missing its
// path.
enum class Source { OtherFolder, Duplicate, NotBare, Refused, Missing };

struct ImportCase {
    const char* name;
    Source source;
    const char* maskName;
    bool imported;
    unsigned message;  // 0: none
};

void PrintTo(const ImportCase& c, std::ostream* out) { *out << c.name; }

class ImportMaskTest : public MaskFileToolsTest, public ::testing::WithParamInterface<ImportCase> {};

// The project starts with main.msk registered and new.msk as a loose file. A successful import
// replaces the loose file and registers it; a failing one must leave both files, the mask list and
// the modified flag as they were and give one message.
TEST_P(ImportMaskTest, ImportsOnlyANewBareNameAndLeavesTheFolderAsItWasOtherwise)
{
    const ImportCase& c = GetParam();
    Register("main.msk");
    WriteMask("new.msk", "old bytes");
    fs::create_directories(m_dir.Path() / "other");
    const std::string source = (m_dir.Path() / "other" / "src.msk").string();
    // The leading X makes MaskFolderContext reject the file as a mask, so the import fails at
    // registration and not while reading the source.
    std::ofstream(source, std::ios::binary) << (c.source == Source::Refused ? "X no mask" : "imported mask");
    int closed = 0;
    std::vector<std::string> pictures;
    MaskFileHooks hooks;
    hooks.closeDocument = [&closed](const std::string&) { ++closed; };
    hooks.copyPictures = [&pictures](const std::string& name, const std::string& from) {
        pictures.push_back(name + " from " + fs::path(from).filename().string());
        return true;
    };
    // Registering main.msk belongs to the setup, so the flag is cleared to leave only the import's
    // own effect.
    m_context.SetProjectModified(false);
    const std::string from = c.source == Source::Missing ? source + ".gone" : source;
    EXPECT_EQ(ImportMaskFile(m_project, ProjectDir(), from, c.maskName, hooks), c.imported);
    const std::vector<std::string> masks = Masks();
    if (c.imported) {
        EXPECT_EQ(masks, (std::vector<std::string>{"main.msk", c.maskName}));
        EXPECT_EQ(test::ReadFile(ProjectDir() + c.maskName), "imported mask");
        // The picture hook gets the new mask name and the source folder, not the path of the
        // source file; the last part of that path is "other".
        EXPECT_EQ(pictures, std::vector<std::string>{std::string(c.maskName) + " from other"});
        EXPECT_TRUE(m_context.IsProjectModified());
    } else {
        EXPECT_EQ(masks, std::vector<std::string>{"main.msk"});
        // Matters most for Refused, where the import had already gone as far as closing the
        // document: the earlier content must be back.
        EXPECT_EQ(test::ReadFile(ProjectDir() + "new.msk"), "old bytes");
        EXPECT_EQ(test::ReadFile(ProjectDir() + "main.msk"), "mask");
        EXPECT_TRUE(pictures.empty());
        EXPECT_FALSE(m_context.IsProjectModified());
        // Exactly one message is expected, and the assertion also guards the access to the first
        // element below. Message 107 names the source path, 111 the mask name.
        ASSERT_EQ(m_sink.Messages().size(), 1u);
        EXPECT_EQ(m_sink.Messages()[0].text,
                  FormatResString(c.message, {c.message == 107 ? from : std::string(c.maskName)}));
    }
    // Only an import that goes ahead closes an open document of the name.
    EXPECT_EQ(closed, c.source == Source::OtherFolder || c.source == Source::Refused ? 1 : 0);
    // The copy gets the mask name from the start or is cleaned up: no file under the source's own
    // name may be left in the project folder.
    EXPECT_FALSE(fs::exists(m_dir.Path() / "project" / "src.msk"));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ImportMaskTest,
    ::testing::Values(ImportCase{"FromAnotherFolderOverAFileThatIsNoMask", Source::OtherFolder, "new.msk", true, 0},
                      ImportCase{"OverAProjectMask", Source::Duplicate, "MAIN.msk", false, 111},
                      ImportCase{"NameWithAFolder", Source::NotBare, "../new.msk", false, 111},
                      ImportCase{"RegistrationRefusedRestoresTheOldFile", Source::Refused, "new.msk", false, 111},
                      ImportCase{"MissingSource", Source::Missing, "new.msk", false, 107}),
    test::CaseName);

}  // namespace
