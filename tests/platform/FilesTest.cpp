/*
 * Checks file helpers that accept names in the Windows manner, with any case, backslashes, drive
 * letters and 8.3 short names, and apply them to a file system that tells case apart. The tests
 * run from pure name functions through lookup, listing and stored names to copying, comparing,
 * opening and removing real files, for which they build small trees in a TempDir and compare
 * results with exact spellings. Links, pipes and devices are used to show where a helper follows,
 * refuses or replaces. The current folder and TMPDIR belong to the whole process, so the tests
 * that change them do so under guard objects that put the old value back.
 */
#include "platform/Files.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "support/Fifo.h"
#include "support/TempDir.h"

namespace fs = std::filesystem;

namespace {

std::string S(const fs::path& path)
{
    return path.string();
}

// Keeps the order of the entries, so comparing the result with a list checks the sorting as well
// as the contents.
std::vector<std::string> Names(const std::vector<platform::FolderEntry>& entries)
{
    std::vector<std::string> names;
    for (const auto& entry : entries)
        names.push_back(entry.name);
    return names;
}

TEST(FilesMatch, WindowsWildcardsIgnoreCase)
{
    struct Case {
        const char* name;
        const char* pattern;
        bool matches;
    };
    // "*.*" also takes names without a point, and "x.*" takes plain "x" but not "xy": the point
    // may be absent only where the name ends. In the last two rows the UTF-8 letters U and u with
    // diaeresis match each other, while the lone bytes DC and FC, which are not valid UTF-8, are
    // not folded as Latin-1 letters.
    const Case cases[] = {
        {"Pic.BMP", "*.bmp", true},
        {"Pic.BMP", "pic.bmp", true},
        {"readme", "*.*", true},
        {".hidden", "*.*", true},
        {"a.b.c", "*.c", true},
        {"abc", "a?c", true},
        {"ac", "a?c", false},
        {"x", "x.*", true},
        {"x.txt", "x.*", true},
        {"xy", "x.*", false},
        {"file", "*.txt", false},
        {"file.txt", "*", true},
        {"file.txt.bak", "*.txt", false},
        {"\xC3\x9C" "bersicht.MSK", "\xC3\xBC" "bersicht.msk", true},
        {"name\xDC", "NAME\xFC", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(platform::MatchesPattern(c.name, c.pattern), c.matches) << c.name << " / " << c.pattern;
}

TEST(FilesMatch, SortOrderIgnoresCaseAndIsDeterministic)
{
    std::vector<std::string> names = {"b", "a", "C", "A", "B10", "b2"};
    std::sort(names.begin(), names.end(), platform::NameLessIgnoringCase);
    // Names that differ only in case fall back to byte order, so "A" comes before "a". Digits are
    // compared one by one, not as numbers: "B10" precedes "b2" because '1' is less than '2'.
    EXPECT_EQ(names, (std::vector<std::string>{"A", "a", "b", "B10", "b2", "C"}));
    EXPECT_TRUE(platform::NamesEqualIgnoringCase("IMAGE", "image"));
    EXPECT_FALSE(platform::NamesEqualIgnoringCase("image", "images"));
}

// Equality and order ignoring case agree with the names' shared case key, for plain ASCII
// names as for names with other characters (a Kelvin sign folds onto "k").
TEST(FilesMatch, EqualityAndOrderFollowTheCaseKey)
{
    // '@' (0x40) and '`' (0x60) differ by the same bit as 'A' and 'a', so folding by that bit
    // alone would make "Tag@" equal "tag`". '_' and '[' lie between the upper and lower case
    // letters, where the order depends on which case the key folds to. "z\xDC" is not valid UTF-8
    // and still needs a key.
    const std::vector<std::string> names = {"Tag_1", "TAG_1", "tag[1]", "tag_10", "Tag@", "tag`", "k",
                                            "\xE2\x84\xAA", "K", "\xC3\xA9t\xC3\xA9", "\xC3\x89T\xC3\x89", "z\xDC", ""};
    for (const std::string& a : names) {
        for (const std::string& b : names) {
            SCOPED_TRACE(a + " / " + b);
            const std::u32string keyA = platform::CaseKey(a);
            const std::u32string keyB = platform::CaseKey(b);
            EXPECT_EQ(platform::NamesEqualIgnoringCase(a, b), keyA == keyB);
            // Distinct names with one key, such as "k" and "K", are ordered by their bytes. A name
            // is never less than itself, which std::sort requires of its comparison.
            EXPECT_EQ(platform::NameLessIgnoringCase(a, b), keyA != keyB ? keyA < keyB : a < b);
        }
    }
}

TEST(FilesResolve, FindsEntriesWhateverTheirCase)
{
    test::TempDir dir;
    dir.Write("Pic.BMP", "p");
    dir.Write("IMAGE/x.bmp", "x");
    const std::string root = S(dir.Path()) + "/";

    EXPECT_EQ(platform::ResolvePath(root + "pic.bmp"), root + "Pic.BMP");
    EXPECT_EQ(platform::ResolvePath(root + "image/x.bmp"), root + "IMAGE/x.bmp");
    EXPECT_EQ(platform::ResolvePath(root + "image/X.BMP"), root + "IMAGE/x.bmp");
    EXPECT_EQ(platform::ResolvePath(root + "image/"), root + "IMAGE/");
    EXPECT_EQ(platform::ResolvePath(root + "Pic.BMP"), root + "Pic.BMP");
    EXPECT_EQ(platform::ResolvePath(root + "missing.bmp"), "");
    // The trailing slash asks for a folder, so the regular file Pic.BMP does not answer to it.
    EXPECT_EQ(platform::ResolvePath(root + "pic.bmp/"), "");
    EXPECT_EQ(platform::ResolvePath(""), "");
}

TEST(FilesResolve, PathOrKeepGivesTheRealSpellingOrThePathAsAsked)
{
    test::TempDir dir;
    dir.Write("IMAGE/x.bmp", "x");
    const std::string root = S(dir.Path()) + "/";

    EXPECT_EQ(platform::ResolvePathOrKeep(root + "image/X.bmp"), root + "IMAGE/x.bmp");
    // Nothing there: the name asked for, not even its folder respelt.
    EXPECT_EQ(platform::ResolvePathOrKeep(root + "image/missing.bmp"), root + "image/missing.bmp");
    EXPECT_EQ(platform::ResolvePathOrKeep(""), "");
}

// Relative names resolve against the current folder; the test enters a folder of its own
// and leaves it again.
class CurrentFolder {
public:
    // The initialiser reads the old folder before the body changes it; the other way round the
    // destructor would return to the wrong place.
    explicit CurrentFolder(const fs::path& folder) : m_saved(fs::current_path()) { fs::current_path(folder); }
    ~CurrentFolder() { fs::current_path(m_saved); }

private:
    fs::path m_saved;
};

TEST(FilesResolve, RelativePathsStayRelative)
{
    test::TempDir dir;
    dir.Write("IMAGE/Pic.BMP", "p");
    // Declared after dir and so destroyed before it: the process has left the folder by the time
    // dir goes.
    CurrentFolder inside(dir.Path());
    EXPECT_EQ(platform::ResolvePath("image/pic.bmp"), "IMAGE/Pic.BMP");
    EXPECT_EQ(platform::ResolvePath("./image/pic.bmp"), "./IMAGE/Pic.BMP");
    // ".." is passed through, not folded away; each named part around it gets its real spelling.
    EXPECT_EQ(platform::ResolvePath("image/../image/pic.bmp"), "IMAGE/../IMAGE/Pic.BMP");
    EXPECT_EQ(platform::ResolvePathForWriting("image/new.bmp"), "IMAGE/new.bmp");
    // An empty folder name lists the current folder.
    EXPECT_EQ(Names(platform::ListFolder("")), std::vector<std::string>{"IMAGE"});
}

TEST(FilesResolve, ExactSpellingWinsOverOtherCase)
{
    test::TempDir dir;
    // Both files can exist only where the file system tells case apart; elsewhere the second write
    // would land in the first file.
    dir.Write("A.TXT", "upper");
    dir.Write("a.txt", "lower");
    const std::string root = S(dir.Path()) + "/";
    EXPECT_EQ(platform::ResolvePath(root + "a.txt"), root + "a.txt");
    EXPECT_EQ(platform::ResolvePath(root + "A.TXT"), root + "A.TXT");
    // Neither spelt as asked: the first in listing order.
    EXPECT_EQ(platform::ResolvePath(root + "a.TXT"), root + "A.TXT");
}

TEST(FilesResolve, PathForWritingReusesExistingSpelling)
{
    test::TempDir dir;
    dir.Write("IMAGE/Old.bmp", "o");
    const std::string root = S(dir.Path()) + "/";
    // Unlike ResolvePathOrKeep, this respells the folder even though the last part does not exist
    // yet. Otherwise a writer would look for "image" beside the real "IMAGE" and find no folder.
    EXPECT_EQ(platform::ResolvePathForWriting(root + "image/new.bmp"), root + "IMAGE/new.bmp");
    EXPECT_EQ(platform::ResolvePathForWriting(root + "image/old.BMP"), root + "IMAGE/Old.bmp");
    // Where nothing matches, the remaining parts stay as asked, and no folder is needed for the
    // answer.
    EXPECT_EQ(platform::ResolvePathForWriting(root + "Missing/Sub/x"), root + "Missing/Sub/x");
}

TEST(FilesList, SortedWithKindsAndLinksNotFollowed)
{
    test::TempDir dir;
    test::TempDir outside;
    outside.Write("secret.txt", "12345");
    dir.Write("b.txt", "bb");
    dir.Write("A.txt", "a");
    dir.Write("c/inner.txt", "i");
    fs::create_directory_symlink(outside.Path(), dir.Path() / "Linked");
    fs::create_symlink(outside.Path() / "secret.txt", dir.Path() / "d-link.txt");
    fs::create_symlink(dir.Path() / "nowhere", dir.Path() / "e-dangling");

    const auto entries = platform::ListFolder(S(dir.Path()));
    // The order ignores case, which puts "Linked" last, after "e-dangling"; by bytes the capital L
    // would come before "b.txt". The later checks index into this order, hence the ASSERT.
    ASSERT_EQ(Names(entries), (std::vector<std::string>{"A.txt", "b.txt", "c", "d-link.txt", "e-dangling", "Linked"}));
    EXPECT_EQ(entries[0].kind, platform::EntryKind::File);
    EXPECT_EQ(entries[1].size, 2u);
    EXPECT_EQ(entries[2].kind, platform::EntryKind::Folder);
    EXPECT_EQ(entries[3].kind, platform::EntryKind::File);
    EXPECT_TRUE(entries[3].isLink);
    // The size is that of the target, the 5 bytes of "12345", and not the length of the path kept
    // in the link.
    EXPECT_EQ(entries[3].size, 5u);
    // A dangling link is still listed, but with no target to look at it is neither file nor
    // folder.
    EXPECT_EQ(entries[4].kind, platform::EntryKind::Other);
    // A link to a folder has a kind of its own, so code that walks down through Folder entries
    // does not leave the tree by it.
    EXPECT_EQ(entries[5].kind, platform::EntryKind::LinkToFolder);

    EXPECT_EQ(Names(platform::ListMatching(S(dir.Path()), "*.TXT")),
              (std::vector<std::string>{"A.txt", "b.txt", "d-link.txt"}));
    // A missing folder gives an empty list, which looks the same as a folder with nothing in it.
    EXPECT_TRUE(platform::ListFolder(S(dir.Path() / "missing")).empty());
}

TEST(FilesShortNames, GeneratedFromTheNameAlone)
{
    struct Case {
        const char* name;
        const char* shortName;
    };
    // A name that already fits 8.3 keeps its own case, as "Makefile.am" with 8 and 2 characters
    // does. Otherwise up to six characters are kept in upper case, followed by "~1" and at most
    // three characters of the last extension: "page.html" becomes "PAGE~1.HTM". Spaces, '+',
    // brackets, inner or leading points and non-ASCII letters drop out before the six are counted,
    // so "my project [1].prj" starts with "MYPROJ". If nothing is left, as with "+++", the stem is
    // "_".
    const Case cases[] = {
        {"README", "README"},
        {"Makefile.am", "Makefile.am"},
        {"abc.txt", "abc.txt"},
        {"PROJ~1.PRJ", "PROJ~1.PRJ"},
        {"Long File Name.txt", "LONGFI~1.TXT"},
        {"LongerName", "LONGER~1"},
        {"page.html", "PAGE~1.HTM"},
        {"archive.tar.gz", "ARCHIV~1.GZ"},
        {"a+b.txt", "AB~1.TXT"},
        {"my project [1].prj", "MYPROJ~1.PRJ"},
        {".profile", "PROFIL~1"},
        {"name.", "NAME~1"},
        {"+++.txt", "_~1.TXT"},
        {"\xC3\x9C" "bersicht.msk", "BERSIC~1.MSK"},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(platform::ShortName83(c.name), c.shortName) << c.name;
    EXPECT_TRUE(platform::IsShortName83("ABC.TXT"));
    // Refused for nine characters before the point; the next two fail for a second point and for a
    // space.
    EXPECT_FALSE(platform::IsShortName83("ABCDEFGHI.TXT"));
    EXPECT_FALSE(platform::IsShortName83("A.B.C"));
    EXPECT_FALSE(platform::IsShortName83("A B.TXT"));
}

TEST(FilesShortNames, CollisionsCountUpInSortedOrder)
{
    const std::vector<std::string> names = {"Long File Zeta.txt", "LONGFI~1.TXT", "Long File Alpha.txt",
                                            "Long File Beta.txt", "short.txt",    "SHORT.TXT"};
    // Results stand in the order of the input, but numbers are given in sorted order.
    // "LONGFI~1.TXT" is short already and keeps its name, which uses up number 1, so Alpha, Beta
    // and Zeta get 2, 3 and 4. Of the two names equal but for case, "SHORT.TXT" sorts first and
    // keeps its name, and "short.txt" has to take a number.
    const std::vector<std::string> expected = {"LONGFI~4.TXT", "LONGFI~1.TXT", "LONGFI~2.TXT",
                                               "LONGFI~3.TXT", "SHORT~1.TXT",  "SHORT.TXT"};
    EXPECT_EQ(platform::ShortNames83(names), expected);

    std::vector<std::string> many;
    for (int i = 0; i < 10; ++i)
        many.push_back("Picture number " + std::string(1, static_cast<char>('a' + i)) + ".bmp");
    const auto shortNames = platform::ShortNames83(many);
    EXPECT_EQ(shortNames[0], "PICTUR~1.BMP");
    EXPECT_EQ(shortNames[8], "PICTUR~9.BMP");
    // The tenth name needs two digits, so the stem gives up a letter: "PICTU~10" is still eight
    // characters long.
    EXPECT_EQ(shortNames[9], "PICTU~10.BMP");
    // One name alone is numbered as the single generator numbers it.
    EXPECT_EQ(platform::ShortNames83({"Long File Name.txt"}), std::vector<std::string>{"LONGFI~1.TXT"});
}

TEST(FilesStoredNames, SeparatorsAndWindowsPaths)
{
    EXPECT_EQ(platform::FromStoredName("image\\pic.bmp"), "image/pic.bmp");
    EXPECT_EQ(platform::ToStoredName("image/pic.bmp"), "image\\pic.bmp");
    // Either separator ends a folder part, whichever comes last, and so does the colon of a drive.
    EXPECT_EQ(platform::BareFileName("a\\b/c.txt"), "c.txt");
    EXPECT_EQ(platform::BareFileName("C:file.txt"), "file.txt");
    EXPECT_EQ(platform::BareFileName("file.txt"), "file.txt");
    struct Case {
        const char* stored;
        const char* local;
    };
    // A name with a drive, a server share or a leading backslash is cut down to its bare file
    // name, since its folders belong to another place; a relative name keeps its folders. A part
    // that is exactly ".." empties the result, even in "image\..\x.bmp", which would end up inside
    // again. "C:\Projects\.." is refused too, because the bare name left over is "..". Points
    // within longer parts, as in "..." or "a..b.bmp", are ordinary characters.
    const Case cases[] = {
        {"image\\pic.bmp", "image/pic.bmp"},
        {"C:\\Projects\\Line 1\\pal.pal", "pal.pal"},
        {"d:pal.pal", "pal.pal"},
        {"\\\\server\\share\\x.prn", "x.prn"},
        {"\\root.txt", "root.txt"},
        {"plain.txt", "plain.txt"},
        {"..\\outside.msk", ""},
        {"..\\..\\x", ""},
        {"image/../../x.bmp", ""},
        {"image\\..\\x.bmp", ""},
        {"..", ""},
        {"C:..", ""},
        {"C:\\Projects\\..", ""},
        {"...\\a..b.bmp", ".../a..b.bmp"},
        {".\\pic.bmp", "./pic.bmp"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(platform::LocalStoredName(c.stored), c.local) << c.stored;
}

TEST(FilesStoredNames, PathInItsFolderOrNoneWhenTheNameLeavesIt)
{
    test::TempDir dir;
    const std::string folder = S(dir.Path()) + "/";
    struct Case {
        const char* stored;
        const char* path;  // below the folder; nullptr when refused
    };
    // Absolute names are refused no more than by LocalStoredName: "\etc\passwd" becomes a file
    // "passwd" in the folder. The empty name and "." name no file within the folder and give no
    // path.
    const Case cases[] = {
        {"pic.bmp", "pic.bmp"},
        {"image\\pic.bmp", "image/pic.bmp"},
        {"C:\\Elsewhere\\pic.bmp", "pic.bmp"},
        {"\\etc\\passwd", "passwd"},
        {"a..b.bmp", "a..b.bmp"},
        {"../outside.msk", nullptr},
        {"..\\..\\x", nullptr},
        {"image\\..\\pic.bmp", nullptr},
        {"", nullptr},
        {".", nullptr},
    };
    for (const auto& c : cases) {
        // A refusal is reported as an empty string, so the null path turns into that here.
        const std::string expected = c.path ? folder + c.path : std::string();
        EXPECT_EQ(platform::StoredNamePath(folder, c.stored), expected) << c.stored;
        // The missing slash is supplied by the function; the expected path is the same in both
        // calls.
        EXPECT_EQ(platform::StoredNamePath(S(dir.Path()), c.stored), expected) << c.stored << " (folder without /)";
    }
}

TEST(FilesStoredNames, PathThroughALinkLeadingOutsideIsRefused)
{
    test::TempDir dir;
    test::TempDir outside;
    outside.Write("x.bmp", "outside");
    fs::create_directory(dir.Path() / "inner");
    fs::create_symlink(outside.Path(), dir.Path() / "image");
    fs::create_symlink(outside.Path() / "x.bmp", dir.Path() / "pic.bmp");
    fs::create_symlink(dir.Path() / "inner", dir.Path() / "inside");
    const std::string folder = S(dir.Path()) + "/";
    EXPECT_EQ(platform::StoredNamePath(folder, "image\\x.bmp"), "");
    // The link "image" is found whatever the case of the name, and it is refused although new.bmp
    // does not exist behind it. Checking only the spelling "IMAGE" would miss the link and give
    // out a path.
    EXPECT_EQ(platform::StoredNamePath(folder, "IMAGE\\new.bmp"), "");
    EXPECT_EQ(platform::StoredNamePath(folder, "Pic.BMP"), "");
    // A link that stays in the folder is accepted. The path keeps the link's name instead of
    // "inner", and y.bmp need not exist.
    EXPECT_EQ(platform::StoredNamePath(folder, "inside\\y.bmp"), folder + "inside/y.bmp");
}

// A writer follows a link even when its target does not exist yet, and creates the
// target; so a write is refused wherever the walk the kernel takes leaves the folder.
TEST(FilesWriteTargets, WriteThroughALinkLeadingOutsideIsRefused)
{
    test::TempDir dir;
    test::TempDir outside;
    outside.Write("Press.prj", "outside");
    fs::create_directory(dir.Path() / "inner");
    fs::create_symlink(outside.Path() / "Press.prj", dir.Path() / "Press.prj");
    fs::create_symlink(outside.Path() / "missing.msk", dir.Path() / "dangling.msk");
    fs::create_symlink(outside.Path(), dir.Path() / "image");
    fs::create_symlink(dir.Path() / "inner", dir.Path() / "inside");
    // Relative to dir the target goes into inner, back to dir and then one step up, so "climb" is
    // the parent of dir.
    fs::create_symlink("inner/../../", dir.Path() / "climb");
    // A link to itself has no end to reach, so no place inside the folder can be shown for it and
    // the answer is no.
    fs::create_symlink("loop", dir.Path() / "loop");
    dir.Write("start.msk", "mask");
    fs::create_symlink("start.msk", dir.Path() / "same.msk");
    const std::string folder = S(dir.Path()) + "/";
    struct Case {
        const char* name;
        bool allowed;
    };
    // A missing file or folder is no reason to refuse, as long as the walk stays below the folder.
    // "PRESS.PRJ" is refused because it finds the link "Press.prj" ignoring case. In
    // "inside/../../x.msk" the link is followed first, to inner; the first ".." then leads to dir
    // and the second out of it.
    const Case cases[] = {
        {"start.msk", true},
        {"new.msk", true},
        {"same.msk", true},
        {"inside/new.msk", true},
        {"missing/new.msk", true},
        {"Press.prj", false},
        {"PRESS.PRJ", false},
        {"dangling.msk", false},
        {"image/new.bmp", false},
        {"image/deeper/new.bmp", false},
        {"climb/x.msk", false},
        {"loop", false},
        {"../x.msk", false},
        {"inner/../../x.msk", false},
        {"inside/../../x.msk", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(platform::WriteStaysInside(folder, folder + c.name), c.allowed) << c.name;
        EXPECT_EQ(platform::WriteStaysInside(S(dir.Path()), folder + c.name), c.allowed)
            << c.name << " (folder without /)";
    }
    EXPECT_FALSE(platform::WriteStaysInside(folder, folder)) << "the folder itself is no file in it";
    // Reading follows the same rule.
    EXPECT_EQ(platform::StoredNamePath(folder, "dangling.msk"), "");
    EXPECT_EQ(platform::StoredNamePath(folder, "climb\\x.msk"), "");
    // The accepted link is returned under its own name, not as the "start.msk" it points to.
    EXPECT_EQ(platform::StoredNamePath(folder, "same.msk"), folder + "same.msk");
}

// The folder a write is joined to may itself be reached through a link.
TEST(FilesWriteTargets, FolderReachedThroughALinkKeepsItsOwnFiles)
{
    test::TempDir dir;
    fs::create_directory(dir.Path() / "real");
    fs::create_symlink(dir.Path() / "real", dir.Path() / "project");
    const std::string folder = S(dir.Path()) + "/project/";
    EXPECT_TRUE(platform::WriteStaysInside(folder, folder + "Press.prj"));
    // Folder and target are compared by where they really lie: "project" leads to "real", so a
    // file in "real" is inside although the two spellings differ.
    EXPECT_TRUE(platform::WriteStaysInside(folder, S(dir.Path()) + "/real/Press.prj"));
    EXPECT_FALSE(platform::WriteStaysInside(folder, S(dir.Path()) + "/Press.prj"));
}

// The folder a name is joined to may be spelt in another case than the real one.
TEST(FilesStoredNames, PathInAFolderSpeltInAnotherCase)
{
    test::TempDir dir;
    dir.Write("Image/Pic.BMP", "x");
    const std::string folder = S(dir.Path()) + "/image/";
    // The path is put together from the spellings given, not from "Image/Pic.BMP" on disk; the
    // check for links must work all the same with a folder in another case.
    EXPECT_EQ(platform::StoredNamePath(folder, "pic.bmp"), folder + "pic.bmp");
    EXPECT_EQ(platform::StoredNamePath(folder, "new.bmp"), folder + "new.bmp");
    // A folder that does not exist has no links to follow, and the name is simply joined to it.
    EXPECT_EQ(platform::StoredNamePath(S(dir.Path()) + "/missing/", "new.bmp"), S(dir.Path()) + "/missing/new.bmp");
}

TEST(FilesStoredNames, WithoutExtensionKeepsPointsOfFolders)
{
    // Only a point after the last separator, '/' or '\', starts an extension, and of several the
    // last one counts. The point of "v1.2" therefore survives, while ".profile" is all extension
    // and leaves nothing.
    for (const auto& [name, expected] : std::vector<std::pair<std::string, std::string>>{
             {"Plant.prj", "Plant"},
             {"Plant", "Plant"},
             {"Plant.old.prj", "Plant.old"},
             {".profile", ""},
             {"v1.2/Plant", "v1.2/Plant"},
             {"v1.2\\Plant", "v1.2\\Plant"},
             {"v1.2/Plant.bmp", "v1.2/Plant"},
             {"pics\\Pump.bmp", "pics\\Pump"},
             {"", ""},
         })
        EXPECT_EQ(platform::WithoutExtension(name), expected) << name;
}

TEST(FilesIdentity, SameFileByDeviceAndInode)
{
    test::TempDir dir;
    const auto file = dir.Write("File.txt", "x");
    dir.Write("other.txt", "x");
    fs::create_symlink(file, dir.Path() / "link.txt");
    // A hard link is a second name for the same inode, so it counts as the same file. other.txt
    // has equal content but its own inode, and does not.
    fs::create_hard_link(file, dir.Path() / "hard.txt");
    EXPECT_TRUE(platform::IsSameFile(S(file), S(file)));
    EXPECT_TRUE(platform::IsSameFile(S(file), S(dir.Path() / "link.txt")));
    EXPECT_TRUE(platform::IsSameFile(S(file), S(dir.Path() / "hard.txt")));
    EXPECT_FALSE(platform::IsSameFile(S(file), S(dir.Path() / "other.txt")));
    EXPECT_FALSE(platform::IsSameFile(S(file), S(dir.Path() / "missing.txt")));
}

TEST(FilesCopy, CopiesBytesPermissionsAndTime)
{
    test::TempDir dir;
    // The length is given because a string built from the literal alone would stop at the zero
    // byte.
    const auto source = dir.Write("src.bin", std::string("a\0b", 3));
    fs::permissions(source, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    // A day back sets the source apart from the moment of copying, so a copy that just took the
    // current time would fail the check.
    const auto time = fs::last_write_time(source) - std::chrono::hours(24);
    fs::last_write_time(source, time);

    ASSERT_TRUE(platform::CopyOneFile(S(source), S(dir.Path() / "dst.bin"), false));
    EXPECT_EQ(test::ReadFile(dir.Path() / "dst.bin"), std::string("a\0b", 3));
    EXPECT_EQ(fs::status(dir.Path() / "dst.bin").permissions(), fs::status(source).permissions());
    EXPECT_EQ(fs::last_write_time(dir.Path() / "dst.bin"), time);
    // A temporary file left behind by the copy would show up in this list.
    EXPECT_EQ(Names(platform::ListFolder(S(dir.Path()))), (std::vector<std::string>{"dst.bin", "src.bin"}));
}

TEST(FilesCopy, OntoItselfSucceedsAndKeepsTheFile)
{
    test::TempDir dir;
    const auto file = dir.Write("data.txt", "content");
    fs::create_symlink(file, dir.Path() / "alias.txt");
    EXPECT_TRUE(platform::CopyOneFile(S(file), S(file), false));
    // The two spellings lead to one file, and that has to be noticed before anything is written:
    // replacing alias.txt would turn the link into a regular file, and emptying the target first
    // would empty the source.
    EXPECT_TRUE(platform::CopyOneFile(S(file), S(dir.Path() / "alias.txt"), false));
    EXPECT_TRUE(platform::CopyOneFile(S(dir.Path() / "alias.txt"), S(file), false));
    EXPECT_EQ(test::ReadFile(file), "content");
    EXPECT_TRUE(fs::is_symlink(dir.Path() / "alias.txt"));
}

TEST(FilesCopy, RefusalsLeaveTheTargetWhole)
{
    test::TempDir dir;
    const auto source = dir.Write("src.txt", "new");
    const auto target = dir.Write("dst.txt", "old");
    dir.Write("folder/x", "x");

    // With true as the last argument an existing target is refused; the calls below pass false, so
    // they fail for other reasons.
    EXPECT_FALSE(platform::CopyOneFile(S(source), S(target), true));
    EXPECT_FALSE(platform::CopyOneFile(S(dir.Path() / "missing.txt"), S(target), false));
    // A folder as target is not taken as a place to copy into.
    EXPECT_FALSE(platform::CopyOneFile(S(source), S(dir.Path() / "folder"), false));
    // The copy does not create the folder missing on the way to its target.
    EXPECT_FALSE(platform::CopyOneFile(S(source), S(dir.Path() / "no-folder/dst.txt"), false));
    // A source that fails while it is read: the half-written copy is dropped.
    EXPECT_FALSE(platform::CopyOneFile("/proc/self/mem", S(target), false));
    // The last attempt read /proc/self/mem, which opens as a regular file but fails at its first
    // read, because offset 0 stands for an unmapped address. The target can only stay whole if the
    // bytes are collected elsewhere and take its name at the end.
    EXPECT_EQ(test::ReadFile(target), "old");
    EXPECT_EQ(Names(platform::ListFolder(S(dir.Path()))), (std::vector<std::string>{"dst.txt", "folder", "src.txt"}));
}

TEST(FilesCopy, ReplacesALinkNotItsTarget)
{
    test::TempDir dir;
    test::TempDir outside;
    const auto source = dir.Write("src.txt", "new");
    const auto kept = outside.Write("kept.txt", "outside");
    fs::create_symlink(kept, dir.Path() / "link.txt");
    // The source is a different file from the one behind the link, so this is a real copy, unlike
    // the copy onto an alias of the source itself. It takes over the name link.txt and leaves the
    // file in the other folder as it was.
    ASSERT_TRUE(platform::CopyOneFile(S(source), S(dir.Path() / "link.txt"), false));
    EXPECT_FALSE(fs::is_symlink(dir.Path() / "link.txt"));
    EXPECT_EQ(test::ReadFile(dir.Path() / "link.txt"), "new");
    EXPECT_EQ(test::ReadFile(kept), "outside");
}

TEST(FilesCompare, ComparesContents)
{
    test::TempDir dir;
    const std::string big(200000, 'x');
    std::string bigOther = big;
    // Both files have 200000 bytes and differ only at 150000, so neither the sizes nor a look at
    // the beginning can settle it.
    bigOther[150000] = 'y';
    const auto a = dir.Write("a", big);
    const auto b = dir.Write("b", big);
    const auto c = dir.Write("c", bigOther);
    const auto d = dir.Write("d", "short");
    const auto e1 = dir.Write("e1", "");
    const auto e2 = dir.Write("e2", "");
    EXPECT_TRUE(platform::FileContentsEqual(S(a), S(b)));
    EXPECT_FALSE(platform::FileContentsEqual(S(a), S(c)));
    EXPECT_FALSE(platform::FileContentsEqual(S(a), S(d)));
    EXPECT_TRUE(platform::FileContentsEqual(S(e1), S(e2)));
    EXPECT_FALSE(platform::FileContentsEqual(S(a), S(dir.Path() / "missing")));
    // Even one and the same folder is not equal to itself here: a folder has no contents to read
    // as a file.
    EXPECT_FALSE(platform::FileContentsEqual(S(dir.Path()), S(dir.Path())));
}

TEST(FilesCompare, RefusesAPipeWithoutWaitingForAWriter)
{
    test::TempDir dir;
    // An empty file and a pipe without a writer both yield no bytes, so only a check of the file
    // kind tells them apart.
    const auto file = dir.Write("a", "");
    const auto fifo = test::MakeFifo(dir.Path(), "pipe");
    bool equal = true;
    // Opening a pipe for reading normally blocks until someone opens it for writing. The pipe is
    // passed once on each side, since either argument could be the one opened without care.
    EXPECT_TRUE(test::ReturnsWithoutWaiting(fifo, [&] { equal = platform::FileContentsEqual(S(fifo), S(file)); }));
    EXPECT_FALSE(equal);
    EXPECT_TRUE(test::ReturnsWithoutWaiting(fifo, [&] { equal = platform::FileContentsEqual(S(file), S(fifo)); }));
    EXPECT_FALSE(equal);
    // The same device twice is refused as well, although reading it gives the end of file at once
    // on both sides.
    EXPECT_FALSE(platform::FileContentsEqual("/dev/null", "/dev/null"));
}

TEST(FilesCopy, RefusesAPipeOrDeviceAsSource)
{
    test::TempDir dir;
    const auto fifo = test::MakeFifo(dir.Path(), "pipe");
    // Starts as true, so the false checked below has to come from the call.
    bool copied = true;
    EXPECT_TRUE(test::ReturnsWithoutWaiting(
        fifo, [&] { copied = platform::CopyOneFile(S(fifo), S(dir.Path() / "copy"), false); }));
    EXPECT_FALSE(copied);
    EXPECT_FALSE(platform::CopyOneFile("/dev/null", S(dir.Path() / "copy"), false));
    // The refusal comes before a target is created, so neither attempt leaves an empty copy.
    EXPECT_FALSE(fs::exists(dir.Path() / "copy"));
}

TEST(FilesOpen, ReadingTakesRegularFilesOnly)
{
    test::TempDir dir;
    const auto file = dir.Write("a", "abc");
    fs::create_symlink(file, dir.Path() / "link");
    const auto fifo = test::MakeFifo(dir.Path(), "pipe");
    // A link is followed, and the kind of its target decides.
    for (const fs::path& readable : {file, dir.Path() / "link"}) {
        const int fd = platform::OpenRegularFileForReading(S(readable));
        EXPECT_GE(fd, 0) << readable;
        // The caller owns the descriptor and has to close it.
        if (fd >= 0)
            ::close(fd);
    }
    for (const fs::path& refused : {fs::path(dir.Path()), fifo, fs::path("/dev/null"), dir.Path() / "missing"})
        EXPECT_EQ(platform::OpenRegularFileForReading(S(refused)), -1) << refused;
}

TEST(FilesFolders, ExistenceCreationAndRemoval)
{
    test::TempDir dir;
    test::TempDir outside;
    outside.Write("keep.txt", "k");
    dir.Write("IMAGE/pic.bmp", "p");
    const std::string root = S(dir.Path()) + "/";

    EXPECT_TRUE(platform::FolderExists(root + "image"));
    EXPECT_FALSE(platform::FolderExists(root + "image/pic.bmp"));
    EXPECT_TRUE(platform::FileExists(root + "Image/PIC.bmp"));
    EXPECT_FALSE(platform::FileExists(root + "image"));

    EXPECT_TRUE(platform::EnsureFolder(root + "image"));
    // Asking for "image" was satisfied by the existing "IMAGE"; creating the name as spelt would
    // have left two folders here.
    EXPECT_EQ(Names(platform::ListFolder(root)), std::vector<std::string>{"IMAGE"});
    // Both missing levels are created below the real "IMAGE", and the trailing slash does not
    // matter.
    EXPECT_TRUE(platform::EnsureFolder(root + "image/a/b/"));
    EXPECT_TRUE(fs::is_directory(dir.Path() / "IMAGE/a/b"));
    EXPECT_FALSE(platform::EnsureFolder(root + "image/pic.bmp"));

    EXPECT_FALSE(platform::RemoveEmptyFolder(root + "image"));
    // Only the last folder of the path goes: b is removed, and a stays for the next check, where
    // RemoveFile refuses it for being a folder.
    EXPECT_TRUE(platform::RemoveEmptyFolder(root + "image/A/B"));
    EXPECT_FALSE(platform::RemoveFile(root + "image/a"));
    EXPECT_TRUE(platform::RemoveFile(root + "image/Pic.bmp"));
    EXPECT_FALSE(fs::exists(dir.Path() / "IMAGE/pic.bmp"));

    fs::create_directory_symlink(outside.Path(), dir.Path() / "link");
    // A link counts as a file to remove even when it leads to a folder. The link itself goes, and
    // what it points to keeps its contents.
    EXPECT_TRUE(platform::RemoveFile(root + "link"));
    EXPECT_FALSE(fs::exists(dir.Path() / "link"));
    EXPECT_EQ(test::ReadFile(outside.Path() / "keep.txt"), "k");
}

TEST(FilesSystem, FreeBytesOfExistingAndNewPaths)
{
    test::TempDir dir;
    const std::uint64_t free = platform::FreeBytes(S(dir.Path()));
    EXPECT_GT(free, 0u);
    // A path that does not exist yet cannot be asked itself, so the figure has to come from a
    // folder above it that does exist.
    EXPECT_GT(platform::FreeBytes(S(dir.Path() / "not/yet/there")), 0u);
    EXPECT_GT(platform::FreeBytes("/"), 0u);
}

TEST(FilesSystem, ProgramFileAndFolder)
{
    const std::string file = platform::ProgramFile();
    const std::string folder = platform::ProgramFolder();
    ASSERT_FALSE(file.empty());
    EXPECT_TRUE(fs::is_regular_file(file));
    // Ties the test to the name of its executable: building it under another name breaks this
    // check and the last one.
    EXPECT_EQ(fs::path(file).filename(), "test_platform");
    ASSERT_FALSE(folder.empty());
    // The closing slash lets callers append a file name directly, as the last check does.
    EXPECT_EQ(folder.back(), '/');
    EXPECT_EQ(folder + "test_platform", file);
}

// Puts TMPDIR back when the scope ends, also when a fatal assertion returns early. An unset
// variable and an empty one are kept apart, because they are restored in different ways.
class SavedTmpDir {
public:
    SavedTmpDir()
    {
        const char* value = std::getenv("TMPDIR");
        m_had = value != nullptr;
        // The text is copied, since a later setenv may invalidate the pointer from getenv, and a
        // string must not be built from null.
        if (value)
            m_value = value;
    }
    ~SavedTmpDir()
    {
        if (m_had)
            ::setenv("TMPDIR", m_value.c_str(), 1);
        else
            ::unsetenv("TMPDIR");
    }

private:
    bool m_had = false;
    std::string m_value;
};

TEST(FilesSystem, SystemTempFolder)
{
    test::TempDir dir;
    // Has to stand before the first setenv, or it would save the test's own value.
    SavedTmpDir saved;
    ::setenv("TMPDIR", (S(dir.Path()) + "/").c_str(), 1);
    // The slash at the end of TMPDIR is dropped from the result.
    EXPECT_EQ(platform::SystemTempFolder(), S(dir.Path()));
    ::setenv("TMPDIR", S(dir.Path() / "missing").c_str(), 1);
    // A TMPDIR that names no existing folder gives an empty result and no fallback; /tmp is used
    // below, where the variable is unset.
    EXPECT_EQ(platform::SystemTempFolder(), "");
    ::unsetenv("TMPDIR");
    EXPECT_EQ(platform::SystemTempFolder(), "/tmp");
}

TEST(FilesSystem, AbsolutePathFoldsDots)
{
    // ".." cancels the part before it and "." vanishes: "/a/b/.." becomes "/a", then "c" and "d"
    // follow.
    EXPECT_EQ(platform::AbsolutePath("/a/b/../c/./d"), "/a/c/d");
    EXPECT_EQ(platform::AbsolutePath("x").front(), '/');
    // The empty path stands for the current folder.
    EXPECT_EQ(platform::AbsolutePath(""), platform::AbsolutePath("."));
}

TEST(FilesFolders, RegularFileAtTakesThePathAsSpelt)
{
    test::TempDir dir;
    const fs::path file = dir.Write("Lib.str", "x");
    EXPECT_TRUE(platform::IsRegularFileAt(file));
    // No lookup ignoring case takes place here, whereas FileExists finds the same file under the
    // same spelling.
    EXPECT_FALSE(platform::IsRegularFileAt(dir.Path() / "LIB.STR"));
    EXPECT_TRUE(platform::FileExists(S(dir.Path() / "LIB.STR")));
    EXPECT_FALSE(platform::IsRegularFileAt(dir.Path()));
    EXPECT_FALSE(platform::IsRegularFileAt(dir.Path() / "none"));
    fs::create_symlink(file, dir.Path() / "link.str");
    EXPECT_TRUE(platform::IsRegularFileAt(dir.Path() / "link.str"));
}

TEST(FilesPaths, WithTrailingSlashEndsAFolderOnce)
{
    // The empty name stays empty, because adding a slash would turn it into the root folder. A
    // backslash is an ordinary character here and does not count as the closing separator, so "a\"
    // still gets its slash.
    for (const auto& [folder, expected] : std::vector<std::pair<std::string, std::string>>{
             {"", ""}, {"/", "/"}, {"a", "a/"}, {"a/", "a/"}, {"/tmp/Van Temp", "/tmp/Van Temp/"}, {"a\\", "a\\/"}})
        EXPECT_EQ(platform::WithTrailingSlash(folder), expected) << folder;
}

}  // namespace
