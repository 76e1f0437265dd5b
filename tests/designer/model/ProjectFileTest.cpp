/*
 * Saves projects to real files in a temporary folder and loads them back, then checks result,
 * error text, load state, modified flag and messages. A load returns 0 when the project is taken
 * over, -1 when the file cannot be read and -2 when its version is too new. The context is not
 * passed to the calls, yet they report through it, so each test builds it before the first save or
 * load. Several tests change the written bytes or the files beside them between save and load, and
 * then compare the open project with a twin filled the same way.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "ProjectDataTestSupport.h"
#include "designer/model/ProjectData.h"
#include "designer/model/ProjectFile.h"
#include "platform/Archive.h"
#include "platform/ArchiveGolden.h"
#include "platform/FileBytes.h"
#include "support/ScriptedMessageSink.h"
#include "support/TempDir.h"
#include "support/WithoutRootRights.h"

namespace fs = std::filesystem;
using projecttest::ProjectContext;
using test::Bytes;
using test::Ascii;
using test::Cat;
using test::Hex;

using test::WithoutRootRights;

namespace {

// The project open before a load: its own content, texts and synchronisation state.
void FillOpenProject(CProjectData& project)
{
    // The counts are known to the tests: 30 tags and 5 texts are what they look for when a load
    // must leave something alone.
    projecttest::FillGenerated(project, {.tags = 30, .masks = 5, .blocks = 3, .forms = 2, .graphBlocks = 2, .texts = 5});
    // The counts, the changed number and the flag all differ from zero or empty, so a load that
    // cleared them would be noticed.
    project.m_textListCounts = {5, 5, 5};
    project.m_changedTextNumbers = {2};
    project.m_renumberFlag = 1;
}

// A failed read is recorded without ending the test, so the caller goes on with whatever bytes
// came back.
Bytes FileBytes(const std::string& path)
{
    platform::FileReadResult read = platform::ReadFileBytes(path);
    EXPECT_TRUE(read.ok) << read.error;
    return read.bytes;
}

// The caller puts the tag into list 2, the list for bits, at whatever position it likes; nothing
// is sorted here.
std::unique_ptr<COneTagInfo> BitTag(const char* name)
{
    auto tag = std::make_unique<COneTagInfo>();
    tag->m_name = name;
    tag->m_dataType = TagDataType::Bit;
    return tag;
}

}  // namespace

// The full round trip: everything set below must come back equal from the project file and the
// password file together.
TEST(ProjectFile, SavesAndLoadsAProject)
{
    ProjectContext context;
    test::TempDir dir;
    const std::string path = dir.Path().string() + "/Plant.prj";
    CProjectData saved;
    projecttest::FillGenerated(saved, {.tags = 40, .masks = 6});
    // Users and the levels' password values travel in the password file beside it.
    CProjInfo& info = saved.m_projInfo;
    info.m_users.push_back(std::make_unique<COneUser>("anna", "1234", 3));
    // An empty password is a valid value and has to survive the round trip as well.
    info.m_users.push_back(std::make_unique<COneUser>("operator", "", 7));
    // This entry takes its name from LevelEntryName(2) and stands among the ordinary users.
    info.m_users.push_back(std::make_unique<COneUser>(CProjInfo::LevelEntryName(2), "4711", 2));
    // 300 does not fit into eight bits and 255 fills them, so storing either value too narrowly
    // would show in the comparison. The indexes rely on the generated project having at least six
    // levels.
    info.m_levels[2]->m_value16 = 300;
    info.m_levels[2]->m_value8 = 255;
    info.m_levels[5]->m_firstFlag = 0;
    ASSERT_EQ(SaveProjectFile(saved, path), 0);
    EXPECT_EQ(context.GetLoadState(), 0);
    // The password file takes the title of the project with the extension replaced: Plant.prj
    // gives Plant.pwm.
    EXPECT_TRUE(fs::exists(dir.Path() / "Plant.pwm"));

    CProjectData loaded;
    // Starting from 1 makes the 0 after the load a proof that the load itself set the state.
    context.SetLoadState(1);
    EXPECT_EQ(LoadProjectFile(loaded, path), 0);
    EXPECT_EQ(context.GetLoadState(), 0);
    projecttest::ExpectProjectsEqual(loaded, saved, {.passwordFile = true});
    EXPECT_FALSE(context.IsProjectModified());
    // The name is found whatever its case.
    CProjectData again;
    // The file was saved as Plant.prj, so on a file system that tells cases apart the load has to
    // look for the matching entry.
    EXPECT_EQ(LoadProjectFile(again, dir.Path().string() + "/PLANT.PRJ"), 0);
    EXPECT_EQ(again.CountTags(4), 40);
}

// Sizes far above those of the other tests, checked twice: field by field, and by saving the
// loaded project again.
TEST(ProjectFile, LargeProjectsComeBackFieldForField)
{
    ProjectContext context;
    test::TempDir dir;
    const std::string path = dir.Path().string() + "/large.prj";
    CProjectData saved;
    projecttest::FillGenerated(saved, {.tags = 6000, .masks = 400, .blocks = 120, .forms = 60, .graphBlocks = 30});
    ASSERT_EQ(SaveProjectFile(saved, path), 0);

    CProjectData loaded;
    // The checks below make sense only for a loaded project, hence the assertion that ends the
    // test here.
    ASSERT_EQ(LoadProjectFile(loaded, path), 0);
    EXPECT_EQ(loaded.CountTags(4), 6000);
    EXPECT_EQ(loaded.m_masks.size(), 400u);
    projecttest::ExpectProjectsEqual(loaded, saved, {.passwordFile = true});
    // And stored again the same bytes.
    const std::string second = dir.Path().string() + "/second.prj";
    // An order changed or a value dropped by the load would make this second file differ, even
    // where the field comparison does not look.
    ASSERT_EQ(SaveProjectFile(loaded, second), 0);
    EXPECT_EQ(FileBytes(second), FileBytes(path));
}

// A load replaces the tags of the open project but leaves its text lists, their counts, the
// changed numbers and the renumber flag.
TEST(ProjectFile, ALoadKeepsTheTextsAndTheSynchronisationState)
{
    ProjectContext context;
    test::TempDir dir;
    const std::string path = dir.Path().string() + "/p.prj";
    CProjectData other;
    projecttest::FillGenerated(other, {.tags = 10, .masks = 2});
    ASSERT_EQ(SaveProjectFile(other, path), 0);

    CProjectData open;
    FillOpenProject(open);
    ASSERT_EQ(LoadProjectFile(open, path), 0);
    // The 30 tags of the open project have given way to the 10 from the file.
    EXPECT_EQ(open.CountTags(4), 10);
    // Has to end the test on failure, because the next line reads the fifth element.
    ASSERT_EQ(open.m_textLists[1].size(), 5u);
    EXPECT_EQ(open.m_textLists[1][4]->m_text, "Text 4");
    EXPECT_EQ(open.m_textListCounts, (std::array<int, 3>{5, 5, 5}));
    EXPECT_EQ(open.m_changedTextNumbers, (std::vector<uint16_t>{2}));
    EXPECT_EQ(open.m_renumberFlag, 1);
}

// The project information of the open project is what a file lacks; its connections,
// users, levels and password settings belong to that project and never reach the loaded
// one, even when the loaded one has no password file.
TEST(ProjectFile, ALoadTakesNoUsersLinksOrPasswordSettingsFromTheOpenProject)
{
    ProjectContext context;
    test::ScriptedMessageSink messages;
    test::TempDir dir;
    const std::string path = dir.Path().string() + "/plain.prj";
    CProjectData other;
    projecttest::FillGenerated(other, {.tags = 4, .masks = 1});
    // With links, levels and settings emptied before the save, anything found in them after the
    // load can only come from the open project.
    other.m_projInfo.m_links.clear();
    other.m_projInfo.m_levels.clear();
    other.m_projInfo.m_passwordSettings.SetDefaults();
    ASSERT_EQ(SaveProjectFile(other, path), 0);
    // The save wrote a password file too; removing it forces the load down the path where no such
    // file exists.
    fs::remove(dir.Path() / "plain.pwm");

    CProjectData open;
    FillOpenProject(open);
    CProjInfo& info = open.m_projInfo;
    // One user, one link, one more level and two changed settings: each is a value that must be
    // gone after the load.
    info.m_users.push_back(std::make_unique<COneUser>("anna", "1234", 0));
    info.m_links.push_back(std::make_unique<COneLink>());
    info.m_levels.push_back(std::make_unique<COneLevel>());
    info.m_passwordSettings.m_userLimit = 9;
    info.m_passwordSettings.m_mode = 1;
    ASSERT_EQ(LoadProjectFile(open, path), 0);
    EXPECT_TRUE(open.m_projInfo.m_users.empty());
    EXPECT_TRUE(open.m_projInfo.m_links.empty());
    EXPECT_TRUE(open.m_projInfo.m_levels.empty());
    // Both zeros replace the 9 and the 1 set above, so the settings are back at those the other
    // project was saved with.
    EXPECT_EQ(open.m_projInfo.m_passwordSettings.m_userLimit, 0);
    EXPECT_EQ(open.m_projInfo.m_passwordSettings.m_mode, 0);
    // The missing password file was reported.
    EXPECT_EQ(messages.Messages().size(), 1u);
}

// A load has to read the whole file before it touches the open project, since a cut can fall at
// any point in it.
TEST(ProjectFile, ATruncatedFileLeavesTheOpenProjectAsItWas)
{
    ProjectContext context;
    test::TempDir dir;
    const std::string source = dir.Path().string() + "/source.prj";
    CProjectData saved;
    projecttest::FillGenerated(saved, {.tags = 12, .masks = 3, .blocks = 2, .forms = 2, .graphBlocks = 2});
    ASSERT_EQ(SaveProjectFile(saved, source), 0);
    const Bytes whole = FileBytes(source);

    CProjectData expected;
    // Both projects are filled by the same function, which makes this one the picture of the open
    // project before the first load.
    FillOpenProject(expected);
    CProjectData open;
    FillOpenProject(open);
    const std::string path = dir.Path().string() + "/cut.prj";
    // Every cut through the first records, then every 7th byte to the end.
    for (size_t cut = 0; cut < whole.size(); cut += cut < 600 ? 1 : 7) {
        // Cuts 0 to 600 are all tried, beginning with an empty file; from 600 on the length grows
        // by seven, so 607 and 614 follow.
        ASSERT_TRUE(platform::WriteFileBytes(path, std::span<const uint8_t>(whole.data(), cut)).ok);
        // Set anew in each round, so that the check below shows this very load left the state
        // alone.
        context.SetLoadState(1);
        std::string error;
        ASSERT_EQ(LoadProjectFile(open, path, &error), -1) << "cut at " << cut;
        EXPECT_FALSE(error.empty());
        EXPECT_EQ(context.GetLoadState(), 1) << "cut at " << cut;
        // A refused load must not write to the file it was given.
        EXPECT_EQ(FileBytes(path).size(), cut);
    }
    // One comparison after the loop is enough, because the same project went through all the
    // rounds and would still carry a change made by an earlier one.
    projecttest::ExpectProjectsEqual(open, expected, {.passwordFile = true, .unstored = true});
    EXPECT_FALSE(context.IsProjectModified());
}

// Both failures give -1 and an error text, and the open project keeps its content.
TEST(ProjectFile, MissingAndDamagedFilesAreReported)
{
    ProjectContext context;
    test::TempDir dir;
    CProjectData open;
    FillOpenProject(open);
    std::string error;
    EXPECT_EQ(LoadProjectFile(open, dir.Path().string() + "/none.prj", &error), -1);
    EXPECT_FALSE(error.empty());

    // A known class where a tag is expected.
    const std::string path = dir.Path().string() + "/damaged.prj";
    const Bytes damaged = Hex("01 00 43 00 01 00 FF FF 01 00 09 00 43 4D 61 73 6B 44 61 74 61");
    ASSERT_TRUE(platform::WriteFileBytes(path, damaged).ok);
    EXPECT_EQ(LoadProjectFile(open, path, &error), -1);
    // The text names the class that was found, which tells the user more than a bare failure.
    EXPECT_NE(error.find("CMaskData"), std::string::npos) << error;
    EXPECT_EQ(open.CountTags(4), 30);
}

// A version above the supported one is told apart from damage: the result is -2, and the user gets
// a message.
TEST(ProjectFile, ANewerFileIsRefusedAndTheProjectStays)
{
    ProjectContext context;
    test::ScriptedMessageSink messages;
    test::TempDir dir;
    const std::string path = dir.Path().string() + "/new.prj";
    CProjectData expected;
    FillOpenProject(expected);
    CProjectData open;
    FillOpenProject(open);
    // Two files, one newer in the second part of the version and one in the first. In the first
    // file 44 hex is 68, hence 1.68 in the message.
    for (const Bytes& file : {Hex("01 00 44 00"), Hex("02 00 00 00 FF FF")}) {
        ASSERT_TRUE(platform::WriteFileBytes(path, file).ok);
        // Without this the second round would count the message of the first one too.
        messages.Clear();
        EXPECT_EQ(LoadProjectFile(open, path), -2);
        EXPECT_EQ(context.GetLoadState(), 1);
        ASSERT_EQ(messages.Messages().size(), 1u);
        EXPECT_NE(messages.Messages()[0].text.find(file[0] == 1 ? "1.68" : "2.00"), std::string::npos);
    }
    projecttest::ExpectProjectsEqual(open, expected, {.passwordFile = true, .unstored = true});
}

// Saving keeps the order of the list as it is; it is the load that sorts, tells the user and marks
// the project as modified.
TEST(ProjectFile, AnUnsortedTagListIsSortedAndTheProjectMarkedModified)
{
    ProjectContext context;
    test::ScriptedMessageSink messages;
    test::TempDir dir;
    const std::string path = dir.Path().string() + "/unsorted.prj";
    CProjectData saved;
    // Pushed straight into the list in falling order, past the functions that look after the
    // sorting.
    for (const char* name : {"valve", "Pump", "motor"})
        saved.m_tagLists[2].push_back(BitTag(name));
    ASSERT_EQ(SaveProjectFile(saved, path), 0);

    CProjectData loaded;
    ASSERT_EQ(LoadProjectFile(loaded, path), 0);
    ASSERT_EQ(loaded.m_tagLists[2].size(), 3u);
    // Names are ordered by byte value, so the capital P (50 hex) comes before m (6D) and v (76).
    EXPECT_EQ(loaded.m_tagLists[2][0]->m_name, "Pump");
    EXPECT_EQ(loaded.m_tagLists[2][1]->m_name, "motor");
    EXPECT_EQ(loaded.m_tagLists[2][2]->m_name, "valve");
    EXPECT_EQ(messages.Messages().size(), 1u);
    EXPECT_TRUE(context.IsProjectModified());

    // A sorted one is left as it is, without a message.
    context.SetProjectModified(false);
    // Both the message and the modified flag of the first load are cleared, so what follows
    // belongs to the second load alone.
    messages.Clear();
    ASSERT_EQ(SaveProjectFile(loaded, path), 0);
    CProjectData again;
    ASSERT_EQ(LoadProjectFile(again, path), 0);
    EXPECT_TRUE(messages.Messages().empty());
    EXPECT_FALSE(context.IsProjectModified());

    // With a panel type the catalogue lacks the open path gives up: no sorting check.
    saved.m_tagLists[2][0]->m_name = "z";
    // The list still runs z, Pump, motor, so a sorting check would have produced a message.
    ASSERT_EQ(SaveProjectFile(saved, path), 0);
    context.panelFound = 0;
    CProjectData refused;
    // The result is 0 although the panel type is not found; only the load state, 2, tells the
    // difference.
    EXPECT_EQ(LoadProjectFile(refused, path), 0);
    EXPECT_EQ(context.GetLoadState(), 2);
    EXPECT_TRUE(messages.Messages().empty());
    EXPECT_FALSE(context.IsProjectModified());
}

// A save that fails must leave the old project file byte for byte as it was.
TEST(ProjectFile, AFailedSaveLeavesTheOldFile)
{
    ProjectContext context;
    test::TempDir dir;
    const fs::path folder = dir.Path() / "readonly";
    fs::create_directories(folder);
    const std::string path = (folder / "plant.prj").string();
    CProjectData first;
    projecttest::FillGenerated(first, {.tags = 5, .masks = 1});
    ASSERT_EQ(SaveProjectFile(first, path), 0);
    const Bytes before = FileBytes(path);

    // The save may run as another user, who needs the execute right here to reach the folder
    // below.
    fs::permissions(dir.Path(), fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
    // Without the write right no file can be created, renamed or removed in the folder, though the
    // old one can still be read.
    fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
    CProjectData second;
    projecttest::FillGenerated(second, {.tags = 50, .masks = 4});
    int result = 0;
    std::string error;
    {
        // The guard covers the save alone; the rights have to be back before the folder is opened
        // up again below.
        WithoutRootRights guard;
        if (!guard.Applies()) {
            // The skip leaves the test at once, so the write right is restored first; otherwise
            // the temporary folder could not be emptied.
            fs::permissions(folder, fs::perms::owner_all);
            GTEST_SKIP() << "running as root and cannot act as another user";
        }
        result = SaveProjectFile(second, path, &error);
    }
    fs::permissions(folder, fs::perms::owner_all);

    EXPECT_EQ(result, -1);
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(FileBytes(path), before);
    // The project file and its password file, and no temporary left behind.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 2);
}

// Bitmaps are read from a second file beside the project, found by the project's title.
TEST(ProjectFile, TheBitmapListComesFromItsSideFile)
{
    ProjectContext context;
    test::TempDir dir;
    const std::string path = dir.Path().string() + "/Plant.prj";
    CProjectData saved;
    projecttest::FillGenerated(saved, {.tags = 4, .masks = 1});
    ASSERT_EQ(SaveProjectFile(saved, path), 0);
    // Written as the compile run writes it: number 5 "Logo.bmp", number 8 "image\\pump.bmp".
    const Bytes sideFile = Cat(Ascii("ILTVF1"), Hex("00 00 46 00 00 00 DD 00 00 00 01 00 00 00 64 00 00 00"),
                               Hex("00 00 00 00 00 00 00 00  02 00  05 00 2E 00 00 00  08 00 37 00 00 00"),
                               Ascii("Logo.bmp"), Hex("00"), Ascii("image\\pump.bmp"), Hex("00"));
    // The title is in capitals here while the project is Plant.prj, so the side file too is found
    // whatever its case.
    ASSERT_TRUE(platform::WriteFileBytes(dir.Path() / "PLANT.BLT", sideFile).ok);

    CProjectData loaded;
    ASSERT_EQ(LoadProjectFile(loaded, path), 0);
    ASSERT_EQ(loaded.m_bitmaps.size(), 2u);
    // Names come back in lower case and with forward slashes: "Logo.bmp" gives "logo.bmp", and
    // "image\pump.bmp" gives "image/pump.bmp".
    EXPECT_EQ(loaded.m_bitmaps[0]->m_fileName, "logo.bmp");
    EXPECT_EQ(loaded.m_bitmaps[0]->m_number, 5);
    EXPECT_EQ(loaded.m_bitmaps[0]->m_useCount, 1);
    EXPECT_EQ(loaded.m_bitmaps[1]->m_fileName, "image/pump.bmp");
    // The numbers are taken from the file, gaps included, and not counted up by position.
    EXPECT_EQ(loaded.m_bitmaps[1]->m_number, 8);

    // Without the side file the list stays as the project file gave it: empty.
    std::filesystem::remove(dir.Path() / "PLANT.BLT");
    CProjectData again;
    ASSERT_EQ(LoadProjectFile(again, path), 0);
    EXPECT_TRUE(again.m_bitmaps.empty());
}

// Unlike a damaged project file, a damaged password file does not stop the load; it costs the
// users and gives one message.
TEST(ProjectFile, ADamagedPasswordFileIsReportedAndTheLoadGoesOn)
{
    ProjectContext context;
    test::ScriptedMessageSink messages;
    test::TempDir dir;
    const std::string path = dir.Path().string() + "/plant.prj";
    CProjectData saved;
    projecttest::FillGenerated(saved, {.tags = 4, .masks = 1});
    saved.m_projInfo.m_users.push_back(std::make_unique<COneUser>("anna", "1234", 3));
    ASSERT_EQ(SaveProjectFile(saved, path), 0);
    Bytes passwords = FileBytes(dir.Path().string() + "/plant.pwm");
    // A single byte too many at the end is enough for the file to be refused.
    passwords.push_back(0);
    ASSERT_TRUE(platform::WriteFileBytes(dir.Path() / "plant.pwm", passwords).ok);

    CProjectData loaded;
    ASSERT_EQ(LoadProjectFile(loaded, path), 0);
    EXPECT_EQ(loaded.CountTags(4), 4);
    // The entry for "anna" is intact in the file, yet no part of a refused file is taken over.
    EXPECT_TRUE(loaded.m_projInfo.m_users.empty());
    // The levels are there without the password file, which shows that they come from the project
    // file.
    ASSERT_EQ(loaded.m_projInfo.m_levels.size(), 8u);
    ASSERT_EQ(messages.Messages().size(), 1u);
    // The message must not give away a password from the file.
    EXPECT_EQ(messages.Messages()[0].text.find("1234"), std::string::npos);
}
