/*
 * Runs CollectCarrierFiles on a temporary folder tree in which carrier/data/ is the source and
 * plant/ the compiled project, then compares the return code, the files on disk and the messages.
 * The fixture owns the tree, an empty project and the message sink, which records what is shown
 * and supplies the answers to questions. In these cases 1 is returned when the run went through,
 * even if single files were skipped, 2 when a password file was found but not taken, and 3 when
 * the folder holds no file of the wanted kind.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "designer/app/CarrierFiles.h"
#include "designer/base/TextResources.h"
#include "designer/model/OneUser.h"
#include "designer/model/PasswordFile.h"
#include "designer/model/ProjectData.h"
#include "support/ScriptedMessageSink.h"
#include "support/TempDir.h"

namespace {

using Texts = std::vector<std::string>;

// The message box text of that number: the library's text, or the number and its
// arguments where the tests run without a library.
std::string Shown(unsigned id, const std::vector<std::string>& args)
{
    // Without a library, Shown(459, {"*.act", folder}) becomes "459", "*.act" and the folder on
    // three lines, so number, arguments and their order are still compared.
    std::vector<platform::FormatArg> formatArgs(args.begin(), args.end());
    std::string text = FormatResString(id, formatArgs);
    if (!text.empty())
        return text;
    text = std::to_string(id);
    for (const std::string& arg : args)
        text += "\n" + arg;
    return text;
}

class CarrierFilesTest : public testing::Test {
protected:
    // Joins plain strings, so a trailing slash in the argument survives and Path("") is the
    // project folder ending in a slash.
    std::string Path(const std::string& relative) const { return dir.Path().string() + "/" + relative; }
    int Collect(int kind)
    {
        // The project is named plant.vpr in each run; the password cases depend on whether a
        // carrier file belongs to that name.
        return CollectCarrierFiles(Path("carrier/data/"), Path("plant/"), kind, nullptr,
                                   {project, Path(""), "plant.vpr"});
    }
    bool Exists(const std::string& relative) const { return std::filesystem::exists(dir.Path() / relative); }
    // A valid password file of one user written where the name says.
    void WritePasswords(const std::string& folder, const std::string& projectFile, const std::string& user)
    {
        CProjInfo info;
        info.m_users.push_back(std::make_unique<COneUser>());
        info.m_users.back()->m_name = user;
        std::filesystem::create_directories(dir.Path() / folder);
        // ASSERT_EQ leaves just this helper when writing fails, not the calling test, which then
        // goes on without the file.
        ASSERT_EQ(WritePasswordFile(true, Path(folder), projectFile, info, false, 1), 0);
    }

    // GoogleTest builds a new fixture for each test, so files, project users and recorded messages
    // do not carry over.
    test::TempDir dir;
    CProjectData project;
    test::ScriptedMessageSink sink;
};

TEST_F(CarrierFilesTest, RecipeDataComesWithItsTableWhenTheReferenceIsCompiled)
{
    // Three recipes, one complete: dough has data, table and reference, loose lacks the reference
    // and lonely lacks the table. The result is still 1, and each incomplete recipe adds one
    // message, lonely before loose.
    dir.Write("plant/appl/dough.ref", "r");
    dir.Write("carrier/data/dough.act", "act");
    dir.Write("carrier/data/dough.tab", "tab");
    dir.Write("carrier/data/loose.act", "act");
    dir.Write("carrier/data/lonely.act", "act");
    dir.Write("plant/appl/lonely.ref", "r");
    EXPECT_EQ(Collect(kCarrierRecipeData), 1);
    EXPECT_EQ(test::ReadFile(dir.Path() / "plant/data/dough.act"), "act");
    EXPECT_EQ(test::ReadFile(dir.Path() / "plant/data/dough.tab"), "tab");
    EXPECT_FALSE(Exists("plant/data/loose.act"));
    EXPECT_FALSE(Exists("plant/data/lonely.act"));
    EXPECT_EQ(sink.Texts(), (Texts{Shown(462, {Path("carrier/data/"), "lonely.tab"}),
                                   Shown(461, {Path("plant/appl/"), "loose", "loose.ref"})}));
}

TEST_F(CarrierFilesTest, NoRecipeDataIsMessageFourHundredFiftyNine)
{
    // The folder exists but is empty, so the result 3 comes from finding no *.act file and not
    // from a missing folder.
    std::filesystem::create_directories(dir.Path() / "carrier/data");
    EXPECT_EQ(Collect(kCarrierRecipeData), 3);
    EXPECT_EQ(sink.Texts(), Texts{Shown(459, {"*.act", Path("carrier/data/")})});
}

TEST_F(CarrierFilesTest, AnExistingDataFileIsReplacedOnlyOnYes)
{
    dir.Write("plant/appl/dough.ref", "r");
    dir.Write("carrier/data/dough.act", "new");
    dir.Write("carrier/data/dough.tab", "new");
    dir.Write("plant/data/dough.act", "old");
    // The answer has to be scripted before the run that asks. Declining keeps the old file yet
    // still returns 1, so the return code does not tell whether a file was replaced.
    sink.Answer(platform::MessageResult::No);
    EXPECT_EQ(Collect(kCarrierRecipeData), 1);
    EXPECT_EQ(test::ReadFile(dir.Path() / "plant/data/dough.act"), "old");
    sink.Answer(platform::MessageResult::Yes);
    EXPECT_EQ(Collect(kCarrierRecipeData), 1);
    EXPECT_EQ(test::ReadFile(dir.Path() / "plant/data/dough.act"), "new");
}

TEST_F(CarrierFilesTest, TheProjectsPasswordFileReplacesItsOwnAfterTheCheck)
{
    // Besides the file on disk, the user list read from it must reach the open project: it starts
    // without users and ends with Anna. The file lands in the project folder itself, and the copy
    // under plant/data has to go.
    WritePasswords("carrier/data/", "plant.vpr", "Anna");
    dir.Write("plant/data/plant.pwm", "compiled");
    EXPECT_EQ(Collect(kCarrierPasswordFile), 1);
    ASSERT_EQ(project.m_projInfo.m_users.size(), 1u);
    EXPECT_EQ(project.m_projInfo.m_users[0]->m_name, "Anna");
    EXPECT_TRUE(Exists("plant.pwm"));
    EXPECT_FALSE(Exists("plant/data/plant.pwm"));
}

TEST_F(CarrierFilesTest, ADamagedPasswordFileChangesNothing)
{
    dir.Write("carrier/data/plant.pwm", "not a password file");
    EXPECT_EQ(Collect(kCarrierPasswordFile), 2);
    EXPECT_FALSE(Exists("plant.pwm"));
    EXPECT_TRUE(project.m_projInfo.m_users.empty());
    // Just the number of messages is fixed here, not the wording for a damaged file.
    ASSERT_EQ(sink.Texts().size(), 1u);
}

TEST_F(CarrierFilesTest, TwoForeignPasswordFilesAreMessageThreeHundredSixtyFour)
{
    // Neither file belongs to plant.vpr and there are two of them, so none is picked and the
    // project folder stays without a password file.
    WritePasswords("carrier/data/", "other.vpr", "Anna");
    WritePasswords("carrier/data/", "third.vpr", "Bert");
    EXPECT_EQ(Collect(kCarrierPasswordFile), 2);
    EXPECT_EQ(sink.Texts(), Texts{Shown(364, {Path("carrier/data/")})});
    EXPECT_FALSE(Exists("plant.pwm"));
}

TEST_F(CarrierFilesTest, NoPasswordFileIsMessageFourHundredSixty)
{
    std::filesystem::create_directories(dir.Path() / "carrier/data");
    EXPECT_EQ(Collect(kCarrierPasswordFile), 3);
    EXPECT_EQ(sink.Texts(), Texts{Shown(460, {"*.pwm", Path("carrier/data/")})});
}

}  // namespace
