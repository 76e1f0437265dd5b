/*
 * Checks the functions that only read: splitting path texts, finding and listing files, comparing
 * and measuring them, resolving short names and asking for free space. The path tests work on text
 * alone, the others on temporary folders. Two rules run through the disk tests: names are matched
 * without regard to case but returned as spelled on disk, and links to folders are not entered.
 */
#include "designer/base/FileFunctions.h"

#include <filesystem>

#include <gtest/gtest.h>

#include "support/TempDir.h"

namespace fs = std::filesystem;

namespace {

std::string Root(const test::TempDir& dir)
{
    return dir.Path().string() + "/";
}

TEST(FileFunctionsPaths, PartsOfPathTexts)
{
    struct Case {
        const char* path;
        const char* root;
        const char* directory;
        const char* fileName;
        const char* stripped;
        const char* extension;
    };
    // The root runs up to and including the first "/", so "image/pic.BMP" gives "image/". The
    // extension begins after the last dot of the whole text, even when that dot is in a folder
    // name: "/a.b/file" gives "b/file" and is stripped to "/a".
    const Case cases[] = {
        {"abc", "", "", "abc", "abc", ""},
        {"/x/", "/", "/x/", "", "/x/", ""},
        {"/a/b.txt", "/", "/a/", "b.txt", "/a/b", "txt"},
        {"/a.b/file", "/", "/a.b/", "file", "/a", "b/file"},
        {"image/pic.BMP", "image/", "image/", "pic.BMP", "image/pic", "BMP"},
        {"archive.tar.gz", "", "", "archive.tar.gz", "archive.tar", "gz"},
        {"", "", "", "", "", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(GetPathRoot(c.path), c.root) << c.path;
        EXPECT_EQ(GetDirectoryPart(c.path), c.directory) << c.path;
        EXPECT_EQ(GetFileNamePart(c.path), c.fileName) << c.path;
        EXPECT_EQ(StripExtension(c.path), c.stripped) << c.path;
        EXPECT_EQ(GetExtension(c.path), c.extension) << c.path;
    }
}

TEST(FileFunctionsPaths, StripTrailingBackslashRemovesOnlyOne)
{
    // Of two closing slashes one is left, so a caller cannot rely on the result being free of
    // them.
    EXPECT_EQ(StripTrailingBackslash("/a/b//"), "/a/b/");
    EXPECT_EQ(StripTrailingBackslash("/a/b/"), "/a/b");
    EXPECT_EQ(StripTrailingBackslash("/a/b"), "/a/b");
    EXPECT_EQ(StripTrailingBackslash(""), "");
    EXPECT_EQ(GetWin9xVersion(), 0);
}

TEST(FileFunctionsFind, FoldersMatchLikeFilesUnlessFilesOnly)
{
    test::TempDir dir;
    dir.Write("data/x.txt", "x");
    // A marker value, used to show that the output is written only when something is found.
    std::string found = "untouched";
    EXPECT_TRUE(FindFileByPattern(Root(dir) + "data", &found));
    EXPECT_EQ(found, Root(dir) + "data");
    EXPECT_TRUE(FindFileByPattern(Root(dir) + "data/"));
    // The last argument accepts files only, so the folder that matched above is now refused.
    EXPECT_FALSE(FindFileByPattern(Root(dir) + "data", nullptr, false, true));
    EXPECT_TRUE(FindFileByPattern(Root(dir) + "data/x.txt", nullptr, false, true));
    found = "untouched";
    EXPECT_FALSE(FindFileByPattern(Root(dir) + "missing.txt", &found));
    EXPECT_EQ(found, "untouched");
    EXPECT_FALSE(FindFileByPattern(""));
}

TEST(FileFunctionsFind, ResolvesCaseAndGivesTheRealSpelling)
{
    test::TempDir dir;
    dir.Write("Pic.BMP", "p");
    dir.Write("IMAGE/x.bmp", "x");
    std::string found;
    EXPECT_TRUE(FindFileByPattern(Root(dir) + "pic.bmp", &found, false, true));
    // The output carries the name as it is on disk, not as it was asked for. For a folder in the
    // path the same holds, as IMAGE shows.
    EXPECT_EQ(found, Root(dir) + "Pic.BMP");
    EXPECT_TRUE(FindFileByPattern(Root(dir) + "image/x.bmp", &found, false, true));
    EXPECT_EQ(found, Root(dir) + "IMAGE/x.bmp");
    EXPECT_TRUE(FindFileByPattern(Root(dir) + "image/*.*", &found));
    EXPECT_EQ(found, Root(dir) + "IMAGE/x.bmp");
    EXPECT_TRUE(FindFileByPattern(Root(dir) + "*.bmp", &found));
    EXPECT_EQ(found, Root(dir) + "Pic.BMP");
}

TEST(FileFunctionsFind, SubfolderSearchGoesDepthFirstInSortedOrder)
{
    test::TempDir dir;
    dir.Write("p/readme.txt", "r");
    dir.Write("p/q/r/Colors.PAL", "c");
    dir.Write("p/s/other.pal", "o");
    std::string found;
    EXPECT_FALSE(FindFileByPattern(Root(dir) + "p/*.pal", &found));
    EXPECT_TRUE(FindFileByPattern(Root(dir) + "p/*.pal", &found, true));
    // q is searched to its full depth before s, so Colors.PAL two levels down comes before
    // other.pal one level down.
    EXPECT_EQ(found, Root(dir) + "p/q/r/Colors.PAL");
    // A name without wildcards is looked for in the subfolders too, and the folder P is matched to
    // p.
    EXPECT_TRUE(FindFileByPattern(Root(dir) + "P/OTHER.pal", &found, true));
    EXPECT_EQ(found, Root(dir) + "p/s/other.pal");
}

TEST(FileFunctionsFind, SubfolderSearchDoesNotEnterLinkedFolders)
{
    test::TempDir dir;
    test::TempDir outside;
    outside.Write("found.pal", "f");
    dir.Write("p/readme.txt", "r");
    fs::create_directory_symlink(outside.Path(), dir.Path() / "p/link");
    EXPECT_FALSE(FindFileByPattern(Root(dir) + "p/*.pal", nullptr, true));
    // The link itself is an entry and matches by its own name.
    EXPECT_TRUE(FindFileByPattern(Root(dir) + "p/LINK"));
    // The link leads to a folder, so it does not pass as a file.
    EXPECT_FALSE(FindFileByPattern(Root(dir) + "p/link", nullptr, false, true));
}

// Changes the working folder for one scope. It belongs to the whole process, so the destructor
// puts it back even when a test ends early, and other tests are not affected.
class CurrentFolder {
public:
    explicit CurrentFolder(const fs::path& folder) : m_saved(fs::current_path()) { fs::current_path(folder); }
    ~CurrentFolder() { fs::current_path(m_saved); }

private:
    fs::path m_saved;
};

TEST(FileFunctionsFind, PatternWithoutFolderSearchesTheCurrentFolder)
{
    test::TempDir dir;
    dir.Write("Project.PRJ", "p");
    dir.Write("masks/Sub/Start.msk", "m");
    // Declared after dir and therefore destroyed before it, so the process has left the temporary
    // folder by the time dir goes away.
    CurrentFolder inside(dir.Path());
    std::string found;
    EXPECT_TRUE(FindFileByPattern("project.prj", &found, false, true));
    // The result stays relative: a pattern without a folder gives a name without one.
    EXPECT_EQ(found, "Project.PRJ");
    EXPECT_TRUE(FindFileByPattern("*.msk", &found, true));
    EXPECT_EQ(found, "masks/Sub/Start.msk");
    std::vector<std::string> names;
    EXPECT_TRUE(ListFiles(&names, "*.*", nullptr, true, true, false, true, true));
    // Sorted without regard to case: by byte value the capital P would come before the small m.
    EXPECT_EQ(names, (std::vector<std::string>{"masks/Sub/Start.msk", "Project.PRJ"}));
}

TEST(FileFunctionsCompare, FilesEqualNeedsBothFilesAndSameBytes)
{
    test::TempDir dir;
    dir.Write("A.txt", "same");
    dir.Write("b.txt", "same");
    dir.Write("c.txt", "diff");
    dir.Write("e1", "");
    dir.Write("e2", "");
    // Both names differ in case from the files on disk and still have to be found.
    EXPECT_TRUE(FilesEqual(Root(dir) + "a.txt", Root(dir) + "B.TXT"));
    EXPECT_FALSE(FilesEqual(Root(dir) + "a.txt", Root(dir) + "c.txt"));
    // A missing file equals nothing, whichever side it is on, whereas two empty files are equal.
    EXPECT_FALSE(FilesEqual(Root(dir) + "a.txt", Root(dir) + "missing.txt"));
    EXPECT_FALSE(FilesEqual(Root(dir) + "missing.txt", Root(dir) + "a.txt"));
    EXPECT_TRUE(FilesEqual(Root(dir) + "e1", Root(dir) + "e2"));
}

TEST(FileFunctionsSize, WholeTreeOnlyForTheEveryFilePattern)
{
    test::TempDir dir;
    test::TempDir outside;
    outside.Write("big.act", std::string(1000, 'o'));
    dir.Write("t/a.act", std::string(10, 'a'));
    dir.Write("t/b.txt", std::string(20, 'b'));
    dir.Write("t/sub/c.act", std::string(30, 'c'));
    fs::create_directory_symlink(outside.Path(), dir.Path() / "t/linked");

    int count = 0;
    // "*.*" takes in the whole tree: 10 + 20 + 30 = 60 bytes in 3 files. The 1000 bytes behind the
    // link are left out.
    EXPECT_EQ(GetFilesSize(Root(dir) + "t/*.*", &count), 60.0);
    EXPECT_EQ(count, 3);
    count = 0;
    // A narrower pattern stays in its own folder, so c.act in sub is not added to the 10 bytes.
    EXPECT_EQ(GetFilesSize(Root(dir) + "T/*.ACT", &count), 10.0);
    EXPECT_EQ(count, 1);
    EXPECT_EQ(GetFilesSize(Root(dir) + "missing/*.*"), 0.0);
    EXPECT_EQ(GetFilesSize(Root(dir) + "t/nothing*.x"), 0.0);
}

TEST(FileFunctionsList, NamesWithOptions)
{
    test::TempDir dir;
    dir.Write("L/b.txt", "b");
    dir.Write("L/A.Txt", "a");
    dir.Write("L/c.dat", "c");
    dir.Write("L/sub/d.txt", "d");
    const std::string folder = Root(dir) + "L/";

    std::vector<std::string> names = {"old"};
    int count = -1;
    // The flags stand for: keep extensions, include subfolders, skip duplicates, clear the list
    // first, give full paths. With none set, "old" stays and bare names are added; the count of 2
    // covers only the new ones.
    EXPECT_TRUE(ListFiles(&names, folder + "*.txt", &count, false, false, false, false, false));
    EXPECT_EQ(names, (std::vector<std::string>{"old", "A", "b"}));
    EXPECT_EQ(count, 2);

    // Clearing is on now, so the three earlier entries disappear, and files in sub follow those of
    // the folder itself.
    EXPECT_TRUE(ListFiles(&names, folder + "*.*", &count, true, true, false, true, true));
    EXPECT_EQ(names, (std::vector<std::string>{folder + "A.Txt", folder + "b.txt", folder + "c.dat",
                                               folder + "sub/d.txt"}));
    EXPECT_EQ(count, 4);

    // Without a list to fill the call fails.
    EXPECT_FALSE(ListFiles(nullptr, folder + "*.*", &count, true, true, false, true, true));
}

TEST(FileFunctionsList, NoDuplicatesIgnoresCase)
{
    test::TempDir dir;
    dir.Write("a.txt", "a");
    dir.Write("b.txt", "b");
    std::vector<std::string> names = {"A.TXT"};
    int count = -1;
    EXPECT_TRUE(ListFiles(&names, Root(dir) + "*.*", &count, true, false, true, false, false));
    // a.txt is already covered by the "A.TXT" in the list, so only b.txt is added and counted.
    EXPECT_EQ(names, (std::vector<std::string>{"A.TXT", "b.txt"}));
    EXPECT_EQ(count, 1);
}

TEST(FileFunctionsList, LinkedFoldersAreNeitherListedNorEntered)
{
    test::TempDir dir;
    test::TempDir outside;
    outside.Write("secret.txt", "s");
    dir.Write("own.txt", "o");
    fs::create_directory_symlink(outside.Path(), dir.Path() / "link");
    std::vector<std::string> names;
    EXPECT_TRUE(ListFiles(&names, Root(dir) + "*.*", nullptr, true, true, false, true, false));
    EXPECT_EQ(names, std::vector<std::string>{"own.txt"});
}

TEST(FileFunctionsShortNames, LongNameOfAnAlias)
{
    test::TempDir dir;
    dir.Write("Long File Name.txt", "1");
    dir.Write("Long File Other.txt", "2");
    dir.Write("image/Landscape picture.bmp", "3");
    dir.Write("Picture Folder/x", "4");
    const std::string root = Root(dir);

    // An alias is built from the first six characters without spaces, then "~" and a number. Long
    // File Name.txt and Long File Other.txt both give LONGFI, so the number follows their sorted
    // order.
    EXPECT_EQ(ResolveShortFileName(root + "LONGFI~1.TXT"), "Long File Name.txt");
    EXPECT_EQ(ResolveShortFileName(root + "longfi~2.txt"), "Long File Other.txt");
    // The second argument is the folder a relative alias starts from. Only the file name comes
    // back, without image/.
    EXPECT_EQ(ResolveShortFileName("image/LANDSC~1.BMP", root), "Landscape picture.bmp");
    EXPECT_EQ(ResolveShortFileName("IMAGE/LANDSC~1.BMP", root), "Landscape picture.bmp");
    // Only a folder matches, no match, or no "~": the name comes back unchanged.
    EXPECT_EQ(ResolveShortFileName("PICTUR~1", root), "PICTUR~1");
    EXPECT_EQ(ResolveShortFileName("LONGFI~3.TXT", root), "LONGFI~3.TXT");
    EXPECT_EQ(ResolveShortFileName("Long File Name.txt", root), "Long File Name.txt");
}

TEST(FileFunctionsDisk, FreeBytesOfRelativeAndEmptyPaths)
{
    test::TempDir dir;
    EXPECT_GT(GetDiskFreeBytes(""), 0u);
    // A path that does not exist yet must still give an answer, so space can be checked before a
    // target folder is created.
    EXPECT_GT(GetDiskFreeBytes("relative/not/there"), 0u);
    EXPECT_GT(GetDiskFreeBytes(Root(dir)), 0u);
    EXPECT_GT(GetDiskFreeBytes(Root(dir) + "new/folder/"), 0u);
}

}  // namespace
