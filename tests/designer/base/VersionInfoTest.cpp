/*
 * Checks how CVersionInfo turns a file into four version parts, a display text, string values and
 * a folder. The parsing tests write a small file into a temporary folder and load it, with a table
 * of contents and expected results behind the first test. Later tests cover a missing file, a
 * repeated load, the lookup of names, and the running program, whose parts are compared with
 * platform::kDesignerVersion.
 */
#include "designer/base/VersionInfo.h"

#include <filesystem>

#include <gtest/gtest.h>

#include "platform/Files.h"
#include "support/TempDir.h"

namespace fs = std::filesystem;

namespace {

// The text field runs the second and third parts together without a point: 3, 1, 2, 8 gives
// 3.12.8, and 3, 12, 0, 8 gives 3.120.8.
struct BlockCase {
    const char* name;
    std::string content;
    bool valid;
    std::array<int, 4> parts;
    const char* text;
};

// A rejected block expects four zeros, so its text is 0.00.0. The binary row gives its length of
// 10 because the plain string constructor would stop at the first zero byte, and it splits the
// literal after \x7F because the E of ELF would otherwise be read as another hex digit.
const BlockCase kBlocks[] = {
    {"library", "VERSION\t3.1.2.8\n1\tText\n", true, {3, 1, 2, 8}, "3.12.8"},
    {"runs together", "VERSION\t3.12.0.8", true, {3, 12, 0, 8}, "3.120.8"},
    {"mark and CR", "\xEF\xBB\xBFVERSION\t1.2.3.4\r\nmore", true, {1, 2, 3, 4}, "1.23.4"},
    {"highest", "VERSION\t65535.0.0.65535\n", true, {65535, 0, 0, 65535}, "65535.00.65535"},
    {"blank for tab", "VERSION 3.1.2.8\n", false, {0, 0, 0, 0}, "0.00.0"},
    {"three parts", "VERSION\t3.1.2\n", false, {0, 0, 0, 0}, "0.00.0"},
    {"five parts", "VERSION\t3.1.2.8.9\n", false, {0, 0, 0, 0}, "0.00.0"},
    {"too big", "VERSION\t3.1.2.65536\n", false, {0, 0, 0, 0}, "0.00.0"},
    {"negative", "VERSION\t3.-1.2.8\n", false, {0, 0, 0, 0}, "0.00.0"},
    {"behind", "VERSION\t3.1.2.8 beta\n", false, {0, 0, 0, 0}, "0.00.0"},
    {"second line", "1\tText\nVERSION\t3.1.2.8\n", false, {0, 0, 0, 0}, "0.00.0"},
    {"empty", "", false, {0, 0, 0, 0}, "0.00.0"},
    {"binary", std::string("\x7F" "ELF\x02\x01\x01\0\0\0", 10) + std::string(200, 'x'), false, {0, 0, 0, 0},
     "0.00.0"},
};

TEST(VersionInfo, ReadsTheFirstLineBlock)
{
    test::TempDir dir;
    for (const auto& c : kBlocks) {
        const fs::path file = dir.Write("lib.str", c.content);
        CVersionInfo info(file.string());
        EXPECT_EQ(info.IsValid(), c.valid) << c.name;
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(info.GetFileVersionPart(i), c.parts[static_cast<size_t>(i)]) << c.name << " part " << i;
        EXPECT_EQ(info.GetFileVersionText(), c.text) << c.name;
        // The folder is expected for rejected blocks too: it depends on finding the file, not on a
        // valid version. It ends with a slash.
        EXPECT_EQ(info.GetFolder(), dir.Path().string() + "/") << c.name;
        EXPECT_EQ(info.GetStringValue("FileVersion").empty(), !c.valid) << c.name;
    }
}

TEST(VersionInfo, PartsOutsideZeroToThreeGiveMinusOne)
{
    test::TempDir dir;
    CVersionInfo info(dir.Write("lib.str", "VERSION\t3.1.2.8\n").string());
    // An index outside 0 to 3 gives -1 even on a valid file, which keeps it apart from a part that
    // is really 0.
    EXPECT_EQ(info.GetFileVersionPart(4), -1);
    EXPECT_EQ(info.GetFileVersionPart(-1), -1);
}

TEST(VersionInfo, StringValuesAndTranslation)
{
    test::TempDir dir;
    CVersionInfo info(dir.Write("lib.str", "VERSION\t3.1.2.8\n").string());
    EXPECT_EQ(info.GetStringValue("FileVersion"), "3.1.2.8");
    EXPECT_EQ(info.GetStringValue("ProductVersion"), "3.1.2.8");
    // Walking the class's own key list means that a key added there is checked here as well.
    for (const char* key : CVersionInfo::kKeyNames) {
        if (std::string(key) != "FileVersion" && std::string(key) != "ProductVersion") {
            EXPECT_EQ(info.GetStringValue(key), "") << key;
        }
    }
    // Our block has no translation table.
    EXPECT_EQ(info.GetLanguage(), 0);
    EXPECT_EQ(info.GetCodePage(), 1252);
}

TEST(VersionInfo, AMissingFileIsInvalidWithoutFolder)
{
    test::TempDir dir;
    CVersionInfo info((dir.Path() / "missing.str").string());
    EXPECT_FALSE(info.IsValid());
    EXPECT_EQ(info.GetFolder(), "");
    // Part 0 is a legal index, so an invalid object answers 0 here and not -1.
    EXPECT_EQ(info.GetFileVersionPart(0), 0);
}

TEST(VersionInfo, ALoadStartsAfresh)
{
    test::TempDir dir;
    CVersionInfo info(dir.Write("good.str", "VERSION\t3.1.2.8\n").string());
    ASSERT_TRUE(info.IsValid());
    EXPECT_FALSE(info.Load(dir.Write("bad.str", "nothing\n").string()));
    EXPECT_EQ(info.GetFileVersionText(), "0.00.0");
    EXPECT_FALSE(info.Load((dir.Path() / "none").string()));
    // The two loads before this one found their files; this one finds none, so the folder must be
    // cleared as well.
    EXPECT_EQ(info.GetFolder(), "");
}

TEST(VersionInfo, FindsTheFileWhateverItsCase)
{
    test::TempDir dir;
    dir.Write("VanGer.str", "VERSION\t3.1.2.4\n");
    // On a file system that tells case apart, opening this spelling directly would fail, so the
    // class has to search for the name.
    CVersionInfo info((dir.Path() / "VANGER.STR").string());
    EXPECT_TRUE(info.IsValid());
    EXPECT_EQ(info.GetFileVersionText(), "3.12.4");
}

TEST(VersionInfo, TheRunningExecutableCarriesTheCompiledVersion)
{
    const std::string program = platform::ProgramFile();
    ASSERT_FALSE(program.empty());
    CVersionInfo info(program);
    ASSERT_TRUE(info.IsValid());
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(info.GetFileVersionPart(i), platform::kDesignerVersion.part[i]);
    // This text is written out, so it has to be changed together with platform::kDesignerVersion.
    EXPECT_EQ(info.GetFileVersionText(), "3.12.4");
    EXPECT_EQ(info.GetFolder(), platform::ProgramFolder());

    // Whatever its name on disk.
    test::TempDir dir;
    fs::create_symlink(program, dir.Path() / "renamed-designer");
    CVersionInfo renamed((dir.Path() / "renamed-designer").string());
    EXPECT_TRUE(renamed.IsValid());
    EXPECT_EQ(renamed.GetFileVersionText(), "3.12.4");

    CVersionInfo own("");
    EXPECT_TRUE(own.IsValid());
    EXPECT_EQ(own.GetFolder(), platform::ProgramFolder());
}

TEST(VersionInfo, ABareNameIsLookedForInTheProgramFolder)
{
    // Only the file name is passed; the folder in the result shows where it was found.
    CVersionInfo info(platform::BareFileName(platform::ProgramFile()));
    EXPECT_TRUE(info.IsValid());
    EXPECT_EQ(info.GetFolder(), platform::ProgramFolder());
    CVersionInfo missing("no-such-library.str");
    EXPECT_FALSE(missing.IsValid());
    EXPECT_EQ(missing.GetFolder(), "");
}

}  // namespace
