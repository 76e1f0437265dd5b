/*
 * Checks the name and file helpers against real files: text file extensions, a list lookup that
 * appends, short names in the 8.3 form and moving one file. The name tests call the helpers
 * directly, except that the project short name depends on folders set in a test context.
 * CopyProjectTest gives each move its own source, target and temporary folders, and its tests
 * judge the move by the result and by what is left on disk.
 */
#include "designer/model/ProjectUtilities.h"

#include <filesystem>

#include <gtest/gtest.h>

#include "ProjectUtilitiesTestContext.h"
#include "support/ScriptedMessageSink.h"
#include "support/TempDir.h"

namespace fs = std::filesystem;

namespace {

// Kind picks the letter: 0 gives t, 1 gives h, 2 gives e, and -1 takes the letter passed in. Other
// kinds, such as 7 and -2, fall back to t. The language is padded to two digits but not shortened,
// so 7 becomes 07 and 123 stays 123.
struct ExtensionCase {
    const char* letter;
    unsigned language;
    int kind;
    const char* extension;
};

TEST(MakeTextFileExtension, LetterByKind)
{
    const ExtensionCase cases[] = {
        {"x", 3, 0, ".t03"},  {"x", 12, 2, ".e12"}, {"x", 5, 1, ".h05"},   {"g", 7, -1, ".g07"},
        {"x", 1, 7, ".t01"},  {"x", 0, -2, ".t00"}, {"g", 123, -1, ".g123"}, {"g", 99, -1, ".g99"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MakeTextFileExtension(c.letter, c.language, c.kind), c.extension) << c.letter << c.kind;
}

// Returns the zero-based position of the match or of the new entry: "BETA" finds "beta" at 1, and
// "gamma" is appended at 2. An empty text is not appended and gives -1.
TEST(FindOrAddString, FindsIgnoringCaseOrAppends)
{
    std::vector<std::string> list = {"Alpha", "beta"};
    EXPECT_EQ(FindOrAddString("BETA", &list), 1);
    EXPECT_EQ(list.size(), 2u);
    EXPECT_EQ(FindOrAddString("gamma", &list), 2);
    EXPECT_EQ(list, (std::vector<std::string>{"Alpha", "beta", "gamma"}));
    EXPECT_EQ(FindOrAddString("", &list), -1);
    EXPECT_EQ(FindOrAddString("x", nullptr), -1);
    EXPECT_EQ(list.size(), 3u);
}

TEST(GetShortFileName, AliasOrOwnNameOfAnExistingFile)
{
    test::TempDir dir;
    dir.Write("Short.prj", "p");
    dir.Write("LongProjectName.prj", "p");
    const std::string root = dir.Path().string() + "/";

    std::string name = "untouched";
    // The result tells where the name came from: 0 for no such file, 1 for a generated alias, 2
    // for the file's own name. On 0 the output keeps its old content.
    EXPECT_EQ(GetShortFileName(name, root + "Missing.prj"), 0);
    EXPECT_EQ(name, "untouched");
    EXPECT_EQ(GetShortFileName(name, root + "Short.prj"), 2);
    EXPECT_EQ(name, "Short.prj");
    // The lookup ignores case, and the name comes back as spelled on disk, not as the caller typed
    // it.
    EXPECT_EQ(GetShortFileName(name, root + "SHORT.PRJ"), 2);
    EXPECT_EQ(name, "Short.prj");
    EXPECT_EQ(GetShortFileName(name, root + "longprojectname.PRJ"), 1);
    // LongProjectName exceeds the eight characters of a short name, so its first six letters are
    // put in upper case and followed by ~1.
    EXPECT_EQ(name, "LONGPR~1.PRJ");
}

TEST(GetProjectShortName, FollowsTheProjectFile)
{
    test::UtilitiesContext context;
    test::TempDir dir;
    const std::string root = dir.Path().string() + "/";
    EXPECT_EQ(GetProjectShortName(), "");
    context.SetFolders("", root, "MachineControl.prj");
    // Setting the folders is not enough: the name stays empty until the project file exists. The
    // empty answer is not remembered once the file is written.
    EXPECT_EQ(GetProjectShortName(), "");
    dir.Write("MachineControl.prj", "p");
    EXPECT_EQ(GetProjectShortName(), "MACHIN~1.PRJ");
    context.SetFolders("", root, "Line2.prj");
    dir.Write("Line2.prj", "p");
    EXPECT_EQ(GetProjectShortName(), "Line2.prj");
}

// Source, target and temporary folders of one move.
class CopyProjectTest : public ::testing::Test {
protected:
    CopyProjectTest()
    {
        m_context.tempDir = Folder("temp");
        m_source = m_dir.Write("project/Picture.bmp", "picture bytes").string();
        fs::create_directories(m_dir.Path() / "other");
    }

    std::string Folder(const std::string& name) const
    {
        fs::create_directories(m_dir.Path() / name);
        // The trailing slash matters, because callers append file names to the result directly.
        return (m_dir.Path() / name).string() + "/";
    }
    std::string TempEntry(const std::string& name) const { return m_context.tempDir + name; }
    bool TempIsEmpty() const { return fs::is_empty(m_context.tempDir); }

    test::TempDir m_dir;
    test::UtilitiesContext m_context;
    test::ScriptedMessageSink m_sink;
    std::string m_source;
};

TEST_F(CopyProjectTest, MovesTheFileOverAnOldTarget)
{
    const std::string target = m_dir.Write("other/Picture65536.bmp", "old").string();
    EXPECT_EQ(CopyProject(m_source, target), 1);
    EXPECT_EQ(test::ReadFile(target), "picture bytes");
    EXPECT_FALSE(fs::exists(m_source));
    EXPECT_TRUE(TempIsEmpty());
    EXPECT_TRUE(m_sink.Messages().empty());
}

TEST_F(CopyProjectTest, FindsTheSourceWhateverItsCase)
{
    const std::string target = Folder("other") + "moved.bmp";
    EXPECT_EQ(CopyProject((m_dir.Path() / "PROJECT/PICTURE.BMP").string(), target), 1);
    EXPECT_EQ(test::ReadFile(target), "picture bytes");
    EXPECT_FALSE(fs::exists(m_source));
}

TEST_F(CopyProjectTest, IntoTheTemporaryFolderWorksThroughVanCopy)
{
    const std::string target = TempEntry("Picture.bmp");
    EXPECT_EQ(CopyProject(m_source, target), 1);
    EXPECT_EQ(test::ReadFile(target), "picture bytes");
    EXPECT_FALSE(fs::exists(m_source));
    // This move made the work folder itself, so the folder is gone afterwards. One that was there
    // before is kept, as AnExistingVanCopyFolderStays checks.
    EXPECT_FALSE(fs::exists(TempEntry("Van_Copy")));
}

TEST_F(CopyProjectTest, IntoTheTemporaryFolderNeedsVanCopy)
{
    // A file where the work folder would be created stops the move before anything changes.
    m_dir.Write("temp/Van_Copy", "in the way");
    EXPECT_EQ(CopyProject(m_source, TempEntry("Picture.bmp")), 0);
    EXPECT_EQ(test::ReadFile(m_source), "picture bytes");
    EXPECT_FALSE(fs::exists(TempEntry("Picture.bmp")));
}

TEST_F(CopyProjectTest, AnExistingVanCopyFolderStays)
{
    fs::create_directories(TempEntry("Van_Copy"));
    EXPECT_EQ(CopyProject(m_source, TempEntry("Moved.bmp")), 1);
    EXPECT_TRUE(fs::is_directory(TempEntry("Van_Copy")));
    EXPECT_TRUE(fs::is_empty(TempEntry("Van_Copy")));
}

TEST_F(CopyProjectTest, ASourceInTheTemporaryFolderIsNotItsOwnWorkCopy)
{
    // Source and target share the name Data.pwm, and the source already lies in the temporary
    // folder. A work copy written there under that name would hit the source itself.
    const std::string source = m_dir.Write("temp/Data.pwm", "passwords").string();
    const std::string target = Folder("other") + "Data.pwm";
    EXPECT_EQ(CopyProject(source, target), 1);
    EXPECT_EQ(test::ReadFile(target), "passwords");
    EXPECT_FALSE(fs::exists(source));
    EXPECT_TRUE(TempIsEmpty());
}

TEST_F(CopyProjectTest, AnUnwritableTargetRestoresTheSource)
{
    // A file in the way of the target's folder: the target cannot be written, even by root.
    m_dir.Write("other/blocker", "a file, not a folder");
    const std::string target = Folder("other") + "blocker/Picture.bmp";
    EXPECT_EQ(CopyProject(m_source, target), 0);
    EXPECT_EQ(test::ReadFile(m_source), "picture bytes");
    EXPECT_EQ(test::ReadFile(m_dir.Path() / "other/blocker"), "a file, not a folder");
    EXPECT_TRUE(TempIsEmpty());
    EXPECT_TRUE(m_sink.Messages().empty());
}

TEST_F(CopyProjectTest, AnUnwritableTargetInTheTemporaryFolderLeavesNoVanCopy)
{
    fs::create_directories(TempEntry("Picture.bmp"));  // a folder where the target should go
    EXPECT_EQ(CopyProject(m_source, TempEntry("Picture.bmp")), 0);
    EXPECT_EQ(test::ReadFile(m_source), "picture bytes");
    // The failure path has to remove the work folder too, but not the folder that blocks the
    // target.
    EXPECT_FALSE(fs::exists(TempEntry("Van_Copy")));
    EXPECT_TRUE(fs::is_directory(TempEntry("Picture.bmp")));
}

TEST_F(CopyProjectTest, AMissingSourceChangesNothing)
{
    const std::string target = Folder("other") + "x.bmp";
    EXPECT_EQ(CopyProject(m_source + ".missing", target), 0);
    EXPECT_FALSE(fs::exists(target));
    EXPECT_TRUE(TempIsEmpty());
    EXPECT_EQ(test::ReadFile(m_source), "picture bytes");
}

TEST_F(CopyProjectTest, WithoutAnApplicationFolderTheSystemTemporaryFolderServes)
{
    // An empty tempDir stands for no application folder. TempIsEmpty cannot be used from here on,
    // because fs::is_empty throws for an empty path.
    m_context.tempDir.clear();
    const std::string target = Folder("other") + m_dir.Path().filename().string() + ".bmp";
    EXPECT_EQ(CopyProject(m_source, target), 1);
    EXPECT_EQ(test::ReadFile(target), "picture bytes");
}

}  // namespace
