/*
 * Exercises a registry-like key store that keeps its values in INI files. A RegistryRoot turns a
 * key path into a file and a group, and CRegistryKey opens such a key and reads, writes or deletes
 * below it. Two opening modes matter throughout: the default one creates a missing key, even when
 * only asked whether it exists, while ExistingOnly leaves the store alone. The fixture gives each
 * test its own config folder, and several tests close the key and then read the INI text itself to
 * see what was stored.
 */
#include "platform/RegistryKey.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include <QByteArray>
#include <gtest/gtest.h>

#include "support/TempDir.h"
#include "support/WithoutRootRights.h"

namespace fs = std::filesystem;

using test::WithoutRootRights;

namespace {

const std::string kAppKey = "Software\\Drovane AG\\Vantrel - Panel Design Tool - Rev. 3.0";
// One level below the application key, so its values land in the [Settings] group of the
// application's file.
const std::string kSettingsKey = kAppKey + "\\Settings";

// A config folder of its own for each test, so no two tests share an INI file.
class RegistryKeyTest : public ::testing::Test {
protected:
    fs::path Config() const { return m_dir.Path() / "config"; }
    platform::RegistryRoot User() const { return platform::RegistryRoot::CurrentUserIn(Config()); }
    // The path's second part becomes the folder and the third the file name, so tests can inspect
    // the file without asking the code under test where it is.
    fs::path UserFile() const { return Config() / "Drovane AG" / "Vantrel - Panel Design Tool - Rev. 3.0.conf"; }
    std::string UserText() const { return test::ReadFile(UserFile()); }

    // Makes the folder and the file readable to everyone and writable to nobody.
    void MakeReadOnly(const fs::path& file) const
    {
        // Folders need their execute bits as well, or the file inside could not be reached even
        // for reading.
        const fs::perms readable = fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
        const fs::perms enterable = fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec;
        // Walks from the file's folder up to and including the temporary folder, stopping at that
        // folder's parent. The folders are locked too because a writable folder would still allow
        // the file to be replaced or deleted.
        for (fs::path folder = file.parent_path(); folder != m_dir.Path().parent_path(); folder = folder.parent_path())
            fs::permissions(folder, readable | enterable);
        fs::permissions(file, readable);
    }
    void MakeWritableAgain(const fs::path& file) const
    {
        // Takes the same walk and gives the owner full rights again, since entries cannot be
        // removed from a folder without write permission.
        for (fs::path folder = file.parent_path(); folder != m_dir.Path().parent_path(); folder = folder.parent_path())
            fs::permissions(folder, fs::perms::owner_all, fs::perm_options::add);
        fs::permissions(file, fs::perms::owner_write, fs::perm_options::add);
    }

    // Everything the fixture writes lies below this folder, and Config() is a subfolder that does
    // not exist until a key is created.
    test::TempDir m_dir;
};

TEST(RegistryRoot, MapsKeyPathsOntoInifilesAndGroups)
{
    const fs::path config = "/cfg";
    platform::RegistryLocation location;
    // "Software" is dropped, the next two parts name folder and file, and whatever is left becomes
    // the group.
    ASSERT_TRUE(platform::RegistryRoot::CurrentUserIn(config).Locate(kSettingsKey, &location));
    EXPECT_EQ(location.file, fs::path("/cfg/Drovane AG/Vantrel - Panel Design Tool - Rev. 3.0.conf"));
    EXPECT_EQ(location.group, "Settings");

    // The machine-wide root differs by the extra "Machine" folder, which keeps its values apart
    // from the user's for the same key path. A path that ends at the application gives an empty
    // group.
    ASSERT_TRUE(platform::RegistryRoot::LocalMachineIn(config).Locate(kAppKey, &location));
    EXPECT_EQ(location.file, fs::path("/cfg/Drovane AG/Machine/Vantrel - Panel Design Tool - Rev. 3.0.conf"));
    EXPECT_EQ(location.group, "");

    // Below() puts a prefix in front of later paths, here one that already names the application,
    // so the whole argument becomes the group. "SOFTWARE" is accepted in capitals, and doubled or
    // trailing backslashes add no empty parts: "A\\B\" ends up as "A/B".
    ASSERT_TRUE(platform::RegistryRoot::CurrentUserIn(config).Below("SOFTWARE\\Co\\App").Locate("A\\\\B\\", &location));
    EXPECT_EQ(location.file, fs::path("/cfg/Co/App.conf"));
    EXPECT_EQ(location.group, "A/B");
}

TEST(RegistryRoot, TheDefaultRootsFollowTheConfigFolderOfTheEnvironment)
{
    test::TempDir dir;
    const QByteArray saved = qgetenv("XDG_CONFIG_HOME");
    // Has to be set before the roots are made, as they take their folder from the environment; the
    // old value is put back at the end for the tests that follow in this process.
    qputenv("XDG_CONFIG_HOME", QByteArray::fromStdString(dir.Path().string()));
    EXPECT_EQ(platform::RegistryRoot::CurrentUser().ConfigFolder(), dir.Path());
    platform::RegistryLocation location;
    ASSERT_TRUE(platform::RegistryRoot::LocalMachine().Locate(kAppKey, &location));
    EXPECT_EQ(location.file, dir.Path() / "Drovane AG" / "Machine" / "Vantrel - Panel Design Tool - Rev. 3.0.conf");
    qputenv("XDG_CONFIG_HOME", saved);
}

TEST(RegistryRoot, RefusesPathsThatNameNoApplicationKey)
{
    const platform::RegistryRoot root = platform::RegistryRoot::CurrentUserIn("/cfg");
    // Refused are paths with fewer than three parts, a first part other than Software, a ".." that
    // would climb out of the config folder, and a slash inside a part, which would act as a
    // separator in the file path or the group. The location pointer may be null here because
    // nothing is filled in for a refused path.
    for (const std::string path : {"", "Software", "Software\\Drovane AG", "System\\Drovane AG\\App",
                                   "Software\\..\\App", "Software\\Co\\a/b", "Software\\Co\\App\\x/y"})
        EXPECT_FALSE(root.Locate(path, nullptr)) << path;
}

TEST_F(RegistryKeyTest, ExistsCreatesAMissingKeyButTheInspectorsWrapperOnlyTests)
{
    // Both wrappers look at the same store, so what the designer creates below becomes visible to
    // the inspector.
    CRegistryKey inspector(User(), platform::KeyOpening::ExistingOnly);
    EXPECT_EQ(inspector.Exists(kSettingsKey), 0);
    EXPECT_EQ(inspector.Open(kSettingsKey), 0);

    CRegistryKey designer(User());
    // Returns 1 although nothing was there a moment ago, because this mode creates the key in
    // order to test it. The key is closed again afterwards, so Open is still needed before
    // writing.
    EXPECT_EQ(designer.Exists(kSettingsKey), 1);
    EXPECT_FALSE(designer.IsOpen());
    // The key is there to write: the folder is made, and a value makes the group real.
    EXPECT_TRUE(fs::is_directory(UserFile().parent_path()));
    ASSERT_EQ(designer.Open(kSettingsKey), 1);
    EXPECT_EQ(designer.WriteDword("Value", 1), 1);
    EXPECT_EQ(designer.Close(), 1);

    EXPECT_EQ(inspector.Exists(kSettingsKey), 1);
    // The application key holds no value itself; it exists because a group below it does.
    EXPECT_EQ(inspector.Exists(kAppKey), 1);
    EXPECT_EQ(inspector.Exists(kAppKey + "\\Other"), 0);
}

TEST_F(RegistryKeyTest, ValuesSurviveTheKeyAndTheWrapper)
{
    // Each text is hard for an INI file: list and comment separators, outer spaces that parsers
    // trim, a leading "@" that looks like an encoded type, backslashes and quotes, UTF-8, and
    // bytes that are not valid UTF-8 yet have to come back unchanged.
    const std::vector<std::string> texts = {"",
                                            "/home/ann/Projekte/Anlage 1.prj",
                                            "a, b; c = d",
                                            "  leading and trailing  ",
                                            "@ByteArray(not really)",
                                            "C:\\Vantrel\\\"quoted\"",
                                            "Gr\xc3\xb6\xc3\x9f" "e",
                                            "code page \xe4\xf6\xfc"};
    {
        // The inner block destroys this wrapper, so the reads below can rely only on what reached
        // the file.
        CRegistryKey key(User());
        ASSERT_EQ(key.Open(kSettingsKey), 1);
        for (std::size_t i = 0; i < texts.size(); ++i)
            EXPECT_EQ(key.WriteString("Text" + std::to_string(i), texts[i]), 1);
        EXPECT_EQ(key.WriteDword("Zero", 0), 1);
        EXPECT_EQ(key.WriteDword("Largest", 0xFFFFFFFFu), 1);
        EXPECT_EQ(key.WriteInt("Minus", -1500), 1);
        EXPECT_EQ(key.WriteBool("Flag", true), 1);
        // Holds a zero byte, both line break bytes, a backslash and bytes above 0x7F, which would
        // break a store that treated the block as plain text.
        const unsigned char block[6] = {0x00, 0xFF, 0x0A, 0x0D, '\\', 0x80};
        EXPECT_EQ(key.WriteBinary("Block", block, sizeof block), 1);
        EXPECT_EQ(key.Close(), 1);
    }
    CRegistryKey key(User(), platform::KeyOpening::ExistingOnly);
    ASSERT_EQ(key.Open(kSettingsKey), 1);
    for (std::size_t i = 0; i < texts.size(); ++i) {
        std::string text;
        EXPECT_EQ(key.ReadString("Text" + std::to_string(i), text, "default"), 1) << i;
        EXPECT_EQ(text, texts[i]) << i;
    }
    // Starts at the default, so a stored zero can be told from a fallback to 7.
    std::uint32_t number = 7;
    EXPECT_EQ(key.ReadDword("Zero", number, 7), 1);
    EXPECT_EQ(number, 0u);
    EXPECT_EQ(key.ReadDword("Largest", number, 7), 1);
    EXPECT_EQ(number, 0xFFFFFFFFu);
    int signedNumber = 0;
    EXPECT_EQ(key.ReadInt("Minus", signedNumber, 0), 1);
    EXPECT_EQ(signedNumber, -1500);
    bool flag = false;
    EXPECT_EQ(key.ReadBool("Flag", flag, false), 1);
    EXPECT_TRUE(flag);
    unsigned char block[6] = {};
    EXPECT_EQ(key.ReadBinary("Block", block, sizeof block, 0x55), 1);
    // The length is given explicitly because the block begins with a zero byte, at which a plain
    // literal would end.
    EXPECT_EQ(std::string(reinterpret_cast<char*>(block), 6), std::string("\x00\xFF\x0A\x0D\\\x80", 6));
    EXPECT_EQ(key.Close(), 1);
}

TEST_F(RegistryKeyTest, NumbersAndTextsAreWrittenAsReadableText)
{
    CRegistryKey key(User());
    ASSERT_EQ(key.Open(kSettingsKey), 1);
    key.WriteDword("Destination_BaudRate", 115200);
    key.WriteInt("Minus", -1);
    key.WriteString("Last_Project", "/home/ann/a.prj");
    key.WriteString("Empty", "");
    const unsigned char bytes[4] = {0xDC, 0x05, 0x00, 0x00};
    key.WriteBinary("Print_Margins", bytes, 4);
    ASSERT_EQ(key.Close(), 1);

    const std::string text = UserText();
    // The searches include the line breaks, so each one matches a whole line and not part of a
    // longer name or value.
    EXPECT_NE(text.find("[Settings]\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\nDestination_BaudRate=115200\n"), std::string::npos) << text;
    // Signed numbers share the unsigned 32-bit form, so -1 is stored as 4294967295 and turns
    // negative again only in ReadInt.
    EXPECT_NE(text.find("\nMinus=4294967295\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\nLast_Project=/home/ann/a.prj\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\nEmpty=\n"), std::string::npos) << text;
    // Binary values are kept in an escaped form, so the two zero bytes appear as \0 and do not end
    // the text.
    EXPECT_NE(text.find("\nPrint_Margins=@ByteArray(\\xdc\\x5\\0\\0)\n"), std::string::npos) << text;
}

TEST_F(RegistryKeyTest, AnEmptyTextIsAValueNotAMissingOne)
{
    CRegistryKey key(User());
    ASSERT_EQ(key.Open(kSettingsKey), 1);
    ASSERT_EQ(key.WriteString("Last_Project", ""), 1);
    ASSERT_EQ(key.Close(), 1);
    ASSERT_EQ(key.Open(kSettingsKey), 1);
    // Differs from both the stored text and the default, so the next check shows that the read
    // really set it to empty.
    std::string text = "x";
    EXPECT_EQ(key.ReadString("Last_Project", text, "default"), 1);
    EXPECT_EQ(text, "");
    EXPECT_EQ(key.ReadString("Missing", text, "default"), 0);
    EXPECT_EQ(text, "default");
}

TEST_F(RegistryKeyTest, AStringEndsAtItsFirstZeroByte)
{
    CRegistryKey key(User());
    ASSERT_EQ(key.Open(kSettingsKey), 1);
    // Twelve is the full length with the zero byte inside: 6 letters, the zero, 5 letters. Without
    // it the text would already end at "before" ahead of the call.
    key.WriteString("Cut", std::string("before\0after", 12));
    const char bytes[] = {'a', 'b', '\0', 'c'};
    key.WriteBinary("Binary", bytes, sizeof bytes);
    std::string text;
    EXPECT_EQ(key.ReadString("Cut", text, ""), 1);
    EXPECT_EQ(text, "before");
    // The kind is not checked: a binary value reads as text up to its zero byte.
    EXPECT_EQ(key.ReadString("Binary", text, ""), 1);
    EXPECT_EQ(text, "ab");
}

TEST_F(RegistryKeyTest, ReadDwordFallsBackToTheDefault)
{
    CRegistryKey key(User());
    ASSERT_EQ(key.Open(kSettingsKey), 1);
    key.WriteString("Text", "a text longer than four bytes");
    key.WriteString("Decimal", "35");
    key.WriteString("TooLarge", "4294967296");
    // Two bytes replace only the low half of the default. Low byte first, 0xAABBCCDD is DD CC BB
    // AA; with 34 12 in front it becomes 34 12 BB AA, which is 0xAABB1234.
    const unsigned char two[2] = {0x34, 0x12};
    key.WriteBinary("Short", two, 2);
    const unsigned char five[5] = {1, 2, 3, 4, 5};
    key.WriteBinary("Long", five, 5);

    struct Case {
        const char* name;
        int result;
        std::uint32_t value;
    };
    // A text counts as a number if it is decimal and fits in 32 bits, so 4294967296 is one too
    // many. Five bytes do not fit either, and unlike two bytes they leave the default whole.
    for (const Case& c : {Case{"Text", 0, 0xAABBCCDD}, Case{"Missing", 0, 0xAABBCCDD},
                          Case{"Decimal", 1, 35}, Case{"TooLarge", 0, 0xAABBCCDD},
                          Case{"Short", 1, 0xAABB1234}, Case{"Long", 0, 0xAABBCCDD}}) {
        std::uint32_t value = 0;
        EXPECT_EQ(key.ReadDword(c.name, value, 0xAABBCCDD), c.result) << c.name;
        EXPECT_EQ(value, c.value) << c.name;
    }
}

TEST_F(RegistryKeyTest, ReadBinaryKeepsTheSizeRules)
{
    CRegistryKey key(User());
    ASSERT_EQ(key.Open(kSettingsKey), 1);
    // Sizes below, equal to and above the 16-byte buffer used for reading.
    const std::string twelve(12, '\x11'), sixteen(16, '\x22'), twenty(20, '\x33');
    key.WriteBinary("Twelve", twelve.data(), twelve.size());
    key.WriteBinary("Sixteen", sixteen.data(), sixteen.size());
    key.WriteBinary("Twenty", twenty.data(), twenty.size());
    key.WriteString("Text", std::string(16, 'x'));

    struct Case {
        const char* name;
        int result;
        char content;
    };
    // Only an exact size is copied. A shorter block still returns 1, but the buffer then holds the
    // fill byte 0x7F and none of the data. A longer block, a missing value or a text returns 0,
    // also with the buffer filled; the text has 16 characters, so its kind and not its size is
    // what rules it out.
    for (const Case& c : {Case{"Twelve", 1, '\x7F'}, Case{"Sixteen", 1, '\x22'}, Case{"Twenty", 0, '\x7F'},
                          Case{"Text", 0, '\x7F'}, Case{"Missing", 0, '\x7F'}}) {
        std::string buffer(16, '\0');
        EXPECT_EQ(key.ReadBinary(c.name, buffer.data(), buffer.size(), 0x7F), c.result) << c.name;
        EXPECT_EQ(buffer, std::string(16, c.content)) << c.name;
    }
}

TEST_F(RegistryKeyTest, DeleteValueRemovesOnlyAnExistingValue)
{
    CRegistryKey key(User());
    ASSERT_EQ(key.Open(kSettingsKey), 1);
    key.WriteDword("Keep", 1);
    key.WriteDword("Drop", 2);
    EXPECT_EQ(key.DeleteValue("Drop"), 1);
    // The return value reports whether there was something to delete, so a repeated delete gives
    // 0.
    EXPECT_EQ(key.DeleteValue("Drop"), 0);
    EXPECT_EQ(key.DeleteValue("Missing"), 0);
    ASSERT_EQ(key.Close(), 1);
    const std::string text = UserText();
    EXPECT_NE(text.find("Keep=1"), std::string::npos);
    EXPECT_EQ(text.find("Drop"), std::string::npos);
}

TEST_F(RegistryKeyTest, DeleteRecursiveRemovesTheWholeTree)
{
    {
        CRegistryKey key(User());
        // Every level gets a value of its own, so each group is present in the file before the
        // delete. "Sibling" shows that the delete stays within the named tree.
        for (const std::string sub : {"\\Tree", "\\Tree\\A", "\\Tree\\A\\Deep", "\\Tree\\B", "\\Sibling"}) {
            ASSERT_EQ(key.Open(kAppKey + sub), 1) << sub;
            ASSERT_EQ(key.WriteDword("Value", 1), 1);
            ASSERT_EQ(key.Close(), 1);
        }
    }
    CRegistryKey key(User());
    ASSERT_EQ(key.Open(kAppKey), 1);
    // The name is relative to the open key, which is the parent of the tree and stays open and
    // usable.
    EXPECT_EQ(key.DeleteRecursive("Tree"), 1);
    EXPECT_EQ(key.Close(), 1);

    // ExistingOnly is essential here: the default mode would create each key while asking for it,
    // and the answers would all be 1.
    CRegistryKey probe(User(), platform::KeyOpening::ExistingOnly);
    for (const std::string sub : {"\\Tree", "\\Tree\\A", "\\Tree\\A\\Deep", "\\Tree\\B"})
        EXPECT_EQ(probe.Exists(kAppKey + sub), 0) << sub;
    EXPECT_EQ(probe.Exists(kAppKey + "\\Sibling"), 1);
    EXPECT_EQ(UserText().find("Tree"), std::string::npos);
}

TEST_F(RegistryKeyTest, DeleteRecursiveOfAMissingKey)
{
    CRegistryKey designer(User());
    ASSERT_EQ(designer.Open(kAppKey), 1);
    // The creating mode makes the missing key first and then deletes it, hence 1. An empty name is
    // refused, so the open key cannot be deleted through itself.
    EXPECT_EQ(designer.DeleteRecursive("Missing"), 1);
    EXPECT_EQ(designer.DeleteRecursive(""), 0);
    designer.Close();

    // The inspector's wrapper does not create the key, so it has nothing to delete.
    designer.Open(kSettingsKey);
    // The value gives the inspector's last call below a Settings group that it can find and
    // delete.
    designer.WriteDword("Value", 1);
    designer.Close();
    CRegistryKey inspector(User(), platform::KeyOpening::ExistingOnly);
    ASSERT_EQ(inspector.Open(kAppKey), 1);
    EXPECT_EQ(inspector.DeleteRecursive("Missing"), 0);
    EXPECT_EQ(inspector.DeleteRecursive("Settings"), 1);
    inspector.Close();
}

TEST_F(RegistryKeyTest, NothingWorksWithoutAnOpenKey)
{
    CRegistryKey key(User());
    std::string text;
    std::uint32_t number = 0;
    char buffer[4];
    EXPECT_EQ(key.Close(), 0);
    EXPECT_EQ(key.WriteString("Name", "x"), 0);
    EXPECT_EQ(key.WriteDword("Name", 1), 0);
    // Reads fail without an open key, but they still set the output to the default, so callers
    // need not check the result before using it.
    EXPECT_EQ(key.ReadString("Name", text, "d"), 0);
    EXPECT_EQ(text, "d");
    EXPECT_EQ(key.ReadDword("Name", number, 9), 0);
    EXPECT_EQ(number, 9u);
    EXPECT_EQ(key.ReadBinary("Name", buffer, 4, 0), 0);
    EXPECT_EQ(key.DeleteValue("Name"), 0);
    EXPECT_EQ(key.DeleteRecursive("Name"), 0);
    // A path without an application part cannot be opened, even in the creating mode.
    EXPECT_EQ(key.Open("Software\\Drovane AG"), 0);

    ASSERT_EQ(key.Open(kSettingsKey), 1);
    // A slash or backslash in a value name would act as a group separator in the file and put the
    // value under another key, so both are refused, as is an empty name.
    EXPECT_EQ(key.WriteDword("a/b", 1), 0);
    EXPECT_EQ(key.WriteDword("a\\b", 1), 0);
    EXPECT_EQ(key.WriteDword("", 1), 0);
}

TEST_F(RegistryKeyTest, AReadOnlyFileRefusesWritesWithoutHarm)
{
    {
        // The file has to be filled before it is locked, and this wrapper is gone by the time the
        // permissions change.
        CRegistryKey key(User());
        ASSERT_EQ(key.Open(kSettingsKey), 1);
        ASSERT_EQ(key.WriteDword("Kept", 42), 1);
        ASSERT_EQ(key.Close(), 1);
    }
    const std::string before = UserText();
    MakeReadOnly(UserFile());
    {
        // Permission bits do not hold back root, so the checks run without root's rights. The
        // inner block ends this before the permissions are restored.
        WithoutRootRights unprivileged;
        CRegistryKey key(User());
        EXPECT_EQ(key.CreateKey(kSettingsKey), 0);
        // The creating mode answers 0 here because the missing key cannot be made, while an
        // existing key still opens for reading.
        EXPECT_EQ(key.Exists(kAppKey + "\\Missing"), 0);
        ASSERT_EQ(key.Open(kSettingsKey), 1);
        std::uint32_t number = 0;
        EXPECT_EQ(key.ReadDword("Kept", number, 0), 1);
        EXPECT_EQ(number, 42u);
        EXPECT_EQ(key.WriteDword("Kept", 7), 0);
        EXPECT_EQ(key.WriteString("New", "x"), 0);
        EXPECT_EQ(key.WriteBinary("Block", "ab", 2), 0);
        EXPECT_EQ(key.DeleteValue("Kept"), 0);
        // A refused write or delete must not linger in memory either: the same open key still
        // reads 42 after both.
        EXPECT_EQ(key.ReadDword("Kept", number, 0), 1);
        EXPECT_EQ(number, 42u);
        EXPECT_EQ(key.Close(), 1);
        ASSERT_EQ(key.Open(kAppKey), 1);
        EXPECT_EQ(key.DeleteRecursive("Settings"), 0);
        key.Close();
    }
    MakeWritableAgain(UserFile());
    // Comparing the whole text also rules out changes in order or layout, not just in the values.
    EXPECT_EQ(UserText(), before);
}

}  // namespace
