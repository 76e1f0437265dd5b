/*
 * Checks the password file that goes with a project: its bytes, the key drawn for it, and what
 * storing and loading do to the users and levels of a project. The layout tests build the bytes in
 * memory and compare them with records composed here by hand, using only the shared scrambler. The
 * other tests store and load through a temporary folder, with a context that supplies the message
 * texts and a sink that collects what would be shown. Loading is checked as all or nothing: a
 * refused file must leave the open project unchanged.
 */
#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "designer/base/TextResources.h"
#include "designer/model/ModelContext.h"
#include "designer/model/PasswordFile.h"
#include "designer/model/ProjInfo.h"
#include "platform/ArchiveGolden.h"
#include "platform/FileBytes.h"
#include "platform/PasswordScrambler.h"
#include "platform/StringTable.h"
#include "support/ScriptedMessageSink.h"
#include "support/TempDir.h"
#include "support/TreeState.h"

namespace fs = std::filesystem;
using test::Ascii;
using test::Bytes;
using test::Cat;
using test::Hex;
using test::Repeat;

namespace {

// Stands in for the running program: while it lives, it is the current model context and its table
// is the current resource table. Tests that store or load through a folder declare one first, so
// it is destroyed after the sink and the folder.
class PasswordContext : public ModelContext {
public:
    PasswordContext()
    {
        SetModelContext(this);
        m_texts.Set(107, "The file '%s' could not be opened for reading.");
        m_texts.Set(120, "The file '%s' could not be created or written.");
        m_texts.Set(509, "The levels of the password file '%s' did not match the project.");
        m_texts.Set(665, "The password file '%s' is damaged (%d).");
        m_texts.Set(42001, "The passwords cannot all be stored in '%s'.");
        SetResourceTable(&m_texts);
    }
    // Both registrations are withdrawn in the destructor body, which runs before m_texts is
    // destroyed, so no pointer to a dead table stays registered for the next test.
    ~PasswordContext() override
    {
        SetResourceTable(nullptr);
        SetModelContext(nullptr);
    }

private:
    platform::StringTable m_texts;
};

// The last byte, 0xE9, is 233, the highest value a key byte may have, so the layout tests also
// cover the upper end of the range.
const PasswordKey kKey = {0x11, 0x22, 0x33, 0x44, 0x55, 0xE9};

// The name is derived from the number. It matters in the load tests, because the level record in
// the file has no room for a name.
std::unique_ptr<COneLevel> Level(int number, int value16, int value8, int first, int second)
{
    auto level = std::make_unique<COneLevel>();
    level->m_level = number;
    level->m_value16 = value16;
    level->m_value8 = value8;
    level->m_firstFlag = first;
    level->m_secondFlag = second;
    level->m_name = "Level " + std::to_string(number);
    return level;
}

// Two levels, Anna (level 1, "1234") and Bernhard (level 0, no password), five slots.
void FillTwoUsers(CProjInfo& info)
{
    info.m_levels.push_back(Level(0, 500, 10, 1, 0));
    info.m_levels.push_back(Level(1, 0, 255, 1, 1));
    info.m_users.push_back(std::make_unique<COneUser>("Anna", "1234", 1));
    info.m_users.push_back(std::make_unique<COneUser>("Bernhard", "", 0));
    info.m_passwordSettings.m_userLimit = 5;
}

// The seven password bytes of a record: the plain bytes, zero-filled, scrambled over
// their length by the shared scrambler.
Bytes Scrambled(const std::string& plain, const Bytes& nameField, int level, int index)
{
    // The field is always seven bytes. The password must not be longer than that, as the unsigned
    // subtraction would wrap to a huge fill count.
    Bytes field = Cat(Ascii(plain), Repeat(0, 7 - plain.size()));
    // Only the password's own bytes are scrambled, so the zero fill stays zero and ends the
    // password. The name field, level and list index go in as well, so a record is only right for
    // its own user at its own position.
    platform::EncodeUserPassword(kKey, std::span(field).first(plain.size()), nameField, level, index);
    return field;
}

// Twelve bytes, zero-filled. A longer name would make the unsigned fill count wrap, so callers
// keep within twelve.
Bytes NameField(const std::string& name)
{
    return Cat(Ascii(name), Repeat(0, 12 - name.size()));
}

// One record takes 26 bytes: 12 for the name, 7 for the password, a zero, 2 for the level with the
// low byte first, and 4 zeros.
Bytes UserRecord(const std::string& name, const std::string& plain, int level, int index)
{
    const Bytes nameField = NameField(name);
    return Cat(nameField, Scrambled(plain, nameField, level, index), Hex("00"),
               Bytes{static_cast<uint8_t>(level), 0}, Hex("00 00 00 00"));
}

// As long as a user record, 19 + 7 = 26 bytes, but with FF FF where a user's level would be.
const Bytes kEmptySlot = Cat(Repeat(0, 19), Hex("00 FF FF 00 00 00 00"));

// EXPECT is used because ASSERT needs a function returning void. After a failed read the test goes
// on with whatever bytes came back.
Bytes ReadAll(const fs::path& path)
{
    platform::FileReadResult read = platform::ReadFileBytes(path);
    EXPECT_TRUE(read.ok) << read.error;
    return read.bytes;
}

// A failed ASSERT leaves only this helper, so the calling test still continues, but is marked as
// failed.
void Write(const fs::path& path, const Bytes& bytes)
{
    ASSERT_TRUE(platform::WriteFileBytes(path, bytes).ok);
}

// Compares the objects behind the pointers, not the pointers. The size checks come first because
// the loops index both lists by the length of the first; a mismatch ends the comparison there.
void ExpectSameUsersAndLevels(const CProjInfo& a, const CProjInfo& b)
{
    ASSERT_EQ(a.m_users.size(), b.m_users.size());
    for (size_t i = 0; i < a.m_users.size(); ++i)
        EXPECT_TRUE(*a.m_users[i] == *b.m_users[i]) << "user " << i;
    ASSERT_EQ(a.m_levels.size(), b.m_levels.size());
    for (size_t i = 0; i < a.m_levels.size(); ++i)
        EXPECT_TRUE(*a.m_levels[i] == *b.m_levels[i]) << "level " << i;
    EXPECT_EQ(a.m_passwordSettings.m_userLimit, b.m_passwordSettings.m_userLimit);
}

}  // namespace

// With no levels and no users both table offsets are 3A, which is 58, the length of the head and
// of the whole file. The 7 passed in appears at offset 16.
TEST(PasswordFile, AnEmptyProjectIsTheHeadAlone)
{
    CProjInfo info;
    const Bytes expected = Hex(
        "55 53 52 52 45 46 00 00  3A 00 00 00  DD 00 00 00  07 00 00 00  64 00 00 00  00 00 00 00  00 00 00 00"
        "00 00  11 22 33 44 55 E9  00 00  00 00  3A 00 00 00  00 00  3A 00 00 00  00 00  00 00");
    EXPECT_EQ(BuildPasswordFile(info, 7, kKey), expected);
}

TEST(PasswordFile, LevelsUsersAndEmptySlotsAtTheirOffsets)
{
    CProjInfo info;
    FillTwoUsers(info);
    // D0 is the total of 208 bytes, 2A the 42 passed in. The level table starts at 3A = 58,
    // directly after the head, and the user table at 4E = 78, after two level records of 10 bytes.
    const Bytes head = Hex(
        "55 53 52 52 45 46 00 00  D0 00 00 00  DD 00 00 00  2A 00 00 00  64 00 00 00  00 00 00 00  00 00 00 00"
        "02 00  11 22 33 44 55 E9  00 00  02 00  3A 00 00 00  05 00  4E 00 00 00  00 00  00 00");
    // Each level record holds the number, the 16-bit value (F4 01 is 500), the 8-bit value, and a
    // byte with both flags: the first flag counts 1 and the second 2, so level 0 gives 01 and
    // level 1 gives 03.
    const Bytes levels = Hex("00 00 F4 01 0A 01 00 00 00 00  01 00 00 00 FF 03 00 00 00 00");
    // Bernhard has no password, yet his field is not left blank: the scrambler's marker for an
    // empty password is stored, scrambled like any other. Five slots less two users leave three
    // empty ones.
    const Bytes expected = Cat(head, levels, UserRecord("Anna", "1234", 1, 0),
                               UserRecord("Bernhard", std::string(platform::EmptyPasswordMarker()), 0, 1), kEmptySlot,
                               kEmptySlot, kEmptySlot);
    ASSERT_EQ(expected.size(), 208u);
    EXPECT_EQ(BuildPasswordFile(info, 42, kKey), expected);
}

// The limit only adds slots and never cuts users. Two users under a limit of 1 give 58 + 20 + 52 =
// 130 bytes, while the head still states the limit of 1.
TEST(PasswordFile, AUserLimitBelowTheUserCountWritesEveryUserAndNoSlot)
{
    CProjInfo info;
    FillTwoUsers(info);
    info.m_passwordSettings.m_userLimit = 1;
    const Bytes bytes = BuildPasswordFile(info, 0, kKey);
    EXPECT_EQ(bytes.size(), 58u + 2 * 10 + 2 * 26);
    EXPECT_EQ(bytes[32], 2);  // user count
    EXPECT_EQ(bytes[48], 1);  // user limit
}

// The head and the slots always agree, and the limit never passes 500, whatever the
// project holds.
TEST(PasswordFile, TheUserLimitWrittenStopsAt500)
{
    // The limit has to be cut before it is narrowed to 16 bits: 70000 would otherwise wrap to
    // 4464. Negative limits count as 0. Without users or levels the rest of the file is empty
    // slots, so a limit of 500 gives 58 + 500 * 26 = 13058 bytes.
    const struct {
        int32_t limit;
        uint16_t written;
    } cases[] = {{0, 0}, {3, 3}, {500, 500}, {501, 500}, {70000, 500}, {-1, 0}, {INT32_MIN, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.limit);
        CProjInfo info;
        info.m_passwordSettings.m_userLimit = c.limit;
        const Bytes bytes = BuildPasswordFile(info, 0, kKey);
        ASSERT_GE(bytes.size(), 58u);
        EXPECT_EQ(bytes[48] | (bytes[49] << 8), c.written);
        EXPECT_EQ(bytes.size(), 58u + size_t{c.written} * kEmptySlot.size());
    }
}

TEST(PasswordFile, AUserLimitReadAbove500Becomes500)
{
    CProjInfo source;
    FillTwoUsers(source);
    Bytes bytes = BuildPasswordFile(source, 0, kKey);
    // Both bytes set make 65535. The file gains no slots to match, and the read still has to
    // succeed, so the limit is not held against the file's length.
    bytes[48] = 0xFF;
    bytes[49] = 0xFF;
    CProjInfo loaded;
    // The file holds two levels, so the project gets two as well, which keeps the fitting of
    // differing level counts out of this test.
    loaded.m_levels.push_back(Level(0, 0, 10, 1, 1));
    loaded.m_levels.push_back(Level(1, 0, 10, 1, 1));
    ASSERT_EQ(ReadPasswordFile(bytes, loaded), 0);
    EXPECT_EQ(loaded.m_passwordSettings.m_userLimit, 500);
}

TEST(PasswordFile, KeyBytesStayWithin0To233)
{
    // Only the low byte of the drawn number counts, and a value above 233 is lowered by 23: 234
    // becomes 211, 255 becomes 232, and 0x1E9 has the low byte 233, which stays.
    const struct {
        uint32_t drawn;
        uint8_t key;
    } cases[] = {{0, 0}, {233, 233}, {234, 211}, {255, 232}, {0x100, 0}, {0x1E9, 233}, {0xABCDEFFF, 232}};
    for (const auto& c : cases)
        EXPECT_EQ(PasswordKeyByte(c.drawn), c.key) << c.drawn;
    // The drawn bytes are random, so only their upper bound can be tested, here on 200 keys of six
    // bytes.
    for (int i = 0; i < 200; ++i)
        for (uint8_t byte : DrawPasswordKey())
            EXPECT_LE(byte, 233);
}

TEST(PasswordFile, StoredAndLoadedTheUsersComeBackOwnerOnly)
{
    PasswordContext context;
    test::ScriptedMessageSink messages;
    test::TempDir dir;
    const std::string folder = dir.Path().string() + "/";
    CProjInfo saved;
    FillTwoUsers(saved);
    // The first argument selects storing (true) or loading (false). The file name comes from the
    // project name with its extension replaced by .pwm.
    ASSERT_EQ(WritePasswordFile(true, folder, "Plant.prj", saved, true, 3), 0);
    const fs::path file = dir.Path() / "Plant.pwm";
    ASSERT_TRUE(fs::exists(file));
    EXPECT_EQ(fs::status(file).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
    // The passwords are not in the file as typed.
    const Bytes bytes = ReadAll(file);
    EXPECT_EQ(std::search(bytes.begin(), bytes.end(), std::begin("1234"), std::end("1234") - 1), bytes.end());

    CProjInfo loaded;
    loaded.m_levels.push_back(Level(0, 0, 10, 1, 1));
    loaded.m_levels.push_back(Level(1, 0, 10, 1, 1));
    // Level names are not stored in the file, so the loading project has to bring the same ones
    // for the levels to compare equal.
    loaded.m_levels[0]->m_name = saved.m_levels[0]->m_name;
    loaded.m_levels[1]->m_name = saved.m_levels[1]->m_name;
    // The project name is given in capitals, yet the file stored as Plant.pwm must be found, so
    // letter case must not decide.
    ASSERT_EQ(WritePasswordFile(false, folder, "PLANT.PRJ", loaded, true, 0), 0);
    ExpectSameUsersAndLevels(loaded, saved);
    EXPECT_TRUE(messages.Messages().empty());
    EXPECT_FALSE(context.IsProjectModified());

    // Rewriting an existing file that others could read makes it owner-only too.
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                              fs::perms::others_read);
    ASSERT_EQ(WritePasswordFile(true, folder, "Plant.prj", saved, true, 3), 0);
    EXPECT_EQ(fs::status(file).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
}

TEST(PasswordFile, AStoreThroughALinkLeadingOutOfTheFolderIsRefused)
{
    PasswordContext context;
    test::TempDir dir;
    const fs::path project = dir.Path() / "project";
    const fs::path outside = dir.Path() / "outside";
    dir.Write("outside/victim", "not ours");
    fs::create_directories(project);
    const std::string folder = project.string() + "/";
    CProjInfo info;
    FillTwoUsers(info);
    // The first link points to an existing file, which a store would overwrite; the second to a
    // missing one, which a store would create outside the folder.
    for (const char* target : {"victim", "gone.pwm"}) {
        // Removes the link of the round before, not its target, since create_symlink fails when
        // the name is taken. In the first round there is nothing to remove.
        fs::remove(project / "Plant.pwm");
        fs::create_symlink(outside / target, project / "Plant.pwm");
        // Taken after the link is made, so the later comparison shows that the link, its target
        // and the rest of the tree were left alone.
        const std::vector<std::string> before = test::TreeState(dir.Path());
        test::ScriptedMessageSink messages;
        EXPECT_EQ(WritePasswordFile(true, folder, "Plant.prj", info, true, 3), 4) << target;
        EXPECT_EQ(messages.Texts(), std::vector<std::string>{FormatResString(120, {folder + "Plant.pwm"})})
            << target;
        EXPECT_EQ(test::TreeState(dir.Path()), before) << target;
    }
}

TEST(PasswordFile, ADamagedOrMissingFileLeavesUsersAndLevelsAsTheyWere)
{
    PasswordContext context;
    test::ScriptedMessageSink messages;
    test::TempDir dir;
    const std::string folder = dir.Path().string() + "/";
    CProjInfo source;
    FillTwoUsers(source);
    const Bytes good = BuildPasswordFile(source, 0, kKey);
    Bytes wrongSize = good;
    // The size word now says 209 while the file has 208 bytes.
    wrongSize[8] = 0xD1;
    Bytes wrongVersion = good;
    wrongVersion[20] = 0x65;
    Bytes wrongSignature = good;
    wrongSignature[0] = 'u';
    // The head claims a third user whose record is not in the file.
    Bytes tooManyUsers = good;
    // The table is moved to B6 = 182, which leaves room for just one record of 26 bytes before the
    // end at 208, while three users are claimed.
    tooManyUsers[32] = 3;
    tooManyUsers[50] = 0xB6;
    Bytes levelTableOutside = good;
    // Puts the level table at 255, past the end of the 208 bytes.
    levelTableOutside[44] = 0xFF;
    const struct {
        const char* what;
        Bytes bytes;
        int result;
    } cases[] = {
        {"size word", wrongSize, 2},
        {"content version", wrongVersion, 2},
        {"signature", wrongSignature, 1},
        {"user table", tooManyUsers, 2},
        {"level table", levelTableOutside, 2},
        {"cut head", Bytes(good.begin(), good.begin() + 40), 2},
        {"foreign bytes", Ascii("hello"), 1},
        {"empty", Bytes{}, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Write(dir.Path() / "p.pwm", c.bytes);
        CProjInfo open;
        FillTwoUsers(open);
        // The open project is made to differ from the file in a user name and in the number of
        // levels. A load that changed something before refusing the file would show in the
        // comparison.
        open.m_users[0]->m_name = "Open";
        open.m_levels.push_back(Level(2, 1, 2, 0, 0));
        CProjInfo before(open);
        messages.Clear();
        EXPECT_EQ(WritePasswordFile(false, folder, "p.prj", open, true, 0), c.result);
        ExpectSameUsersAndLevels(open, before);
        // Must be an ASSERT, as the next lines index the first message.
        ASSERT_EQ(messages.Texts().size(), 1u);
        EXPECT_NE(messages.Texts()[0].find("p.pwm"), std::string::npos);
        EXPECT_EQ(messages.Texts()[0].find("1234"), std::string::npos);
        EXPECT_FALSE(context.IsProjectModified());
    }

    CProjInfo open;
    FillTwoUsers(open);
    CProjInfo before(open);
    messages.Clear();
    // A missing file gives 4, apart from the 1 for foreign content and the 2 for a damaged file.
    EXPECT_EQ(WritePasswordFile(false, folder, "none.prj", open, true, 0), 4);
    ExpectSameUsersAndLevels(open, before);
    ASSERT_EQ(messages.Texts().size(), 1u);
    EXPECT_NE(messages.Texts()[0].find("could not be opened"), std::string::npos);
    // Without messages nothing is shown.
    messages.Clear();
    EXPECT_EQ(WritePasswordFile(false, folder, "none.prj", open, false, 0), 4);
    EXPECT_TRUE(messages.Texts().empty());
}

TEST(PasswordFile, ALevelCountOtherThanTheFilesIsFittedAndMarksTheProject)
{
    PasswordContext context;
    test::ScriptedMessageSink messages;
    test::TempDir dir;
    const std::string folder = dir.Path().string() + "/";
    CProjInfo source;
    FillTwoUsers(source);
    Write(dir.Path() / "p.pwm", BuildPasswordFile(source, 0, kKey));

    CProjInfo more;
    // Four levels against the file's two: the surplus ones are dropped, and the two that stay take
    // the file's values but keep their own names.
    for (int i = 0; i < 4; ++i)
        more.m_levels.push_back(Level(i, 7, 7, 0, 0));
    ASSERT_EQ(WritePasswordFile(false, folder, "p.prj", more, true, 0), 0);
    ASSERT_EQ(more.m_levels.size(), 2u);
    EXPECT_EQ(more.m_levels[1]->m_value8, 255);
    EXPECT_EQ(more.m_levels[1]->m_name, "Level 1");
    EXPECT_TRUE(context.IsProjectModified());
    ASSERT_EQ(messages.Texts().size(), 1u);
    EXPECT_NE(messages.Texts()[0].find("did not match"), std::string::npos);

    // The first load has set the flag. Without the reset the later check would hold even if the
    // second load never set it.
    context.SetProjectModified(false);
    CProjInfo fewer;
    fewer.m_levels.push_back(Level(0, 7, 7, 0, 0));
    // With messages switched off the project must still be marked as modified. The missing second
    // level is created from the file's record, so its number, values and flags are the file's.
    ASSERT_EQ(WritePasswordFile(false, folder, "p.prj", fewer, false, 0), 0);
    ASSERT_EQ(fewer.m_levels.size(), 2u);
    EXPECT_EQ(fewer.m_levels[0]->m_value16, 500);
    EXPECT_EQ(fewer.m_levels[1]->m_level, 1);
    EXPECT_EQ(fewer.m_levels[1]->m_value16, 0);
    EXPECT_EQ(fewer.m_levels[1]->m_firstFlag, 1);
    EXPECT_EQ(fewer.m_levels[1]->m_secondFlag, 1);
    EXPECT_TRUE(context.IsProjectModified());
    ASSERT_EQ(fewer.m_users.size(), 2u);
    EXPECT_EQ(fewer.m_passwordSettings.m_userLimit, 5);
}

TEST(PasswordFile, EmptyNamesAreDroppedAndUnknownLevelsBecomeTheLast)
{
    CProjInfo source;
    FillTwoUsers(source);
    source.m_users.push_back(std::make_unique<COneUser>("", "99", 0));
    // Level 9 does not exist among the two levels of the loading project, so Carl gets the last
    // one, 1. His password depends on his list position, so reading it back as typed shows that
    // building and reading count positions alike despite the nameless user before him.
    source.m_users.push_back(std::make_unique<COneUser>("Carl", "77", 9));
    const Bytes bytes = BuildPasswordFile(source, 0, kKey);

    CProjInfo loaded;
    loaded.m_levels.push_back(Level(0, 0, 10, 1, 1));
    loaded.m_levels.push_back(Level(1, 0, 10, 1, 1));
    ASSERT_EQ(ReadPasswordFile(bytes, loaded), 0);
    ASSERT_EQ(loaded.m_users.size(), 3u);
    EXPECT_EQ(loaded.m_users[0]->m_name, "Anna");
    EXPECT_EQ(loaded.m_users[0]->m_password, "1234");
    EXPECT_EQ(loaded.m_users[1]->m_name, "Bernhard");
    EXPECT_EQ(loaded.m_users[1]->m_password, "");
    EXPECT_EQ(loaded.m_users[2]->m_name, "Carl");
    EXPECT_EQ(loaded.m_users[2]->m_password, "77");
    EXPECT_EQ(loaded.m_users[2]->m_level, 1);
}

TEST(PasswordFile, EveryCutOfAFileIsRefused)
{
    CProjInfo source;
    FillTwoUsers(source);
    const Bytes whole = BuildPasswordFile(source, 0, kKey);
    for (size_t cut = 0; cut < whole.size(); ++cut) {
        CProjInfo open;
        FillTwoUsers(open);
        // Leaves one user, so the open project differs from the file and a partial load would be
        // noticed.
        open.m_users.pop_back();
        CProjInfo before(open);
        // Just not 0 is demanded, because the code depends on the cut: without a whole signature
        // it is 1, after that 2.
        EXPECT_NE(ReadPasswordFile(std::span(whole).first(cut), open), 0) << "cut at " << cut;
        ExpectSameUsersAndLevels(open, before);
    }
}

namespace {

std::string HexByte(int byte)
{
    static const char digits[] = "0123456789ABCDEF";
    return {'0', 'x', digits[(byte >> 4) & 15], digits[byte & 15]};
}

// Writes the bytes in decimal, as the key tables here do: kKey gives "17 34 51 68 85 233".
std::string KeyName(const PasswordKey& key)
{
    std::string name;
    for (uint8_t byte : key)
        name += (name.empty() ? "" : " ") + std::to_string(byte);
    return name;
}

// The users as they read back from a file built with the key the drawn one gives.
std::vector<COneUser> ReadBack(CProjInfo& info, const PasswordKey& drawn)
{
    const std::optional<PasswordKey> key = KeyKeepingPasswordsWhole(info, drawn);
    // This cannot be an ASSERT in a function that returns a value. Without a key the empty list
    // goes back, and the size check in the calling test stops it there.
    EXPECT_TRUE(key.has_value());
    if (!key)
        return {};
    // The copy already holds the expected users, and a refused read would leave them in place, so
    // the result has to be checked for the comparison to mean anything.
    CProjInfo loaded(info);
    EXPECT_EQ(ReadPasswordFile(BuildPasswordFile(info, 0, *key), loaded), 0);
    std::vector<COneUser> users;
    for (const auto& user : loaded.m_users)
        users.push_back(*user);
    return users;
}

}  // namespace

// Passwords carried over from old project files may hold any 8-bit byte; the key bytes of
// the file are drawn so that none of them scrambles to 0 and cuts the password.
TEST(PasswordFile, PasswordsWithBytesAbove0x7FReadBackWhole)
{
    // The first two keys are the ends of the permitted range. Each key is tried with all 128 high
    // bytes and three users, so every list position and every place in a six-byte password is
    // covered.
    const PasswordKey keys[] = {{233, 233, 233, 233, 233, 233}, {0, 0, 0, 0, 0, 0}, {231, 1, 100, 17, 200, 64},
                                {211, 232, 3, 150, 76, 222}, kKey};
    for (const PasswordKey& drawn : keys)
        for (int byte = 0x80; byte <= 0xFF; ++byte) {
            SCOPED_TRACE("key " + KeyName(drawn) + ", byte " + HexByte(byte));
            const auto b = static_cast<char>(byte);
            CProjInfo info;
            info.m_users.push_back(std::make_unique<COneUser>("A", std::string{b, '1', '2'}, 0));
            // Six different bytes, all from 0x80 to 0xFF: for 0x80 they are 80, 97, AE, C5, DC and
            // F3. Six is one less than the field holds, so a closing zero remains.
            std::string six;
            for (int i = 0; i < 6; ++i)
                six += static_cast<char>(0x80 + (byte + 23 * i) % 0x80);
            info.m_users.push_back(std::make_unique<COneUser>("Operator", six, 1));
            info.m_users.push_back(std::make_unique<COneUser>("B", std::string(6, b), 0));
            const std::vector<COneUser> users = ReadBack(info, drawn);
            ASSERT_EQ(users.size(), 3u);
            for (size_t i = 0; i < users.size(); ++i)
                EXPECT_EQ(users[i].m_password, info.m_users[i]->m_password) << "user " << i;
        }
}

TEST(PasswordFile, TheDrawnKeyStaysWhenNoPasswordNeedsAnother)
{
    CProjInfo info;
    FillTwoUsers(info);
    info.m_users.push_back(std::make_unique<COneUser>("Carl", "zZ_-09", 1));
    // Plain ASCII passwords give no reason to change the key, so it must come back exactly as
    // drawn.
    EXPECT_EQ(KeyKeepingPasswordsWhole(info, kKey), kKey);
    // User "A" with E1 31 32 at the first position of the list: the key byte 233 would
    // scramble E1 to 0; only the first key byte moves on.
    info.m_users.insert(info.m_users.begin(), std::make_unique<COneUser>("A", "\xE1" "12", 0));
    const PasswordKey drawn = {233, 233, 233, 233, 233, 233};
    const std::optional<PasswordKey> key = KeyKeepingPasswordsWhole(info, drawn);
    ASSERT_TRUE(key.has_value());
    // 233 is the top of the range, so the next value tried is 0. Inserting "A" in front also moved
    // the other users by one position, and they must still fit the new key.
    EXPECT_EQ(*key, (PasswordKey{0, 233, 233, 233, 233, 233}));
}

// Seventy-eight users whose first password bytes rule out every value the first key
// byte can give: the file cannot hold them all.
TEST(PasswordFile, NoKeyWhenEveryValueOfAKeyByteCutsAPassword)
{
    CProjInfo info;
    for (int i = 0; i < 78; ++i) {
        // name term 3 + (65 + 11 i) mod 13; key term 40 + i
        const int nameTerm = 3 + (65 + 11 * i) % 13;
        // Chosen so that the byte, less the name term, plus the key term gives 256, which is 0 in
        // a byte. User 0 gets 256 + 3 - 40 = 219, user 77 gets 256 + 5 - 117 = 144. User i thus
        // rules out key term 40 + i, so the order of the list matters.
        const auto byte = static_cast<char>(256 + nameTerm - (40 + i));
        info.m_users.push_back(std::make_unique<COneUser>("A", std::string{byte}, 0));
    }
    EXPECT_FALSE(KeyKeepingPasswordsWhole(info, kKey).has_value());

    // Storing writes nothing and says so, without a password in the message.
    PasswordContext context;
    test::ScriptedMessageSink messages;
    test::TempDir dir;
    const std::string folder = dir.Path().string() + "/";
    EXPECT_EQ(WritePasswordFile(true, folder, "old.prj", info, true, 0), 4);
    EXPECT_FALSE(fs::exists(dir.Path() / "old.pwm"));
    EXPECT_EQ(messages.Texts(), std::vector<std::string>{"The passwords cannot all be stored in '" + folder +
                                                         "old.pwm'."});

    // Without the last user the key term 117 is free again, so one value remains for the first key
    // byte and storing succeeds.
    info.m_users.pop_back();
    EXPECT_TRUE(KeyKeepingPasswordsWhole(info, kKey).has_value());
    EXPECT_EQ(WritePasswordFile(true, folder, "old.prj", info, true, 0), 0);
    // Starts empty, so the users compared below can only have come from the file.
    CProjInfo loaded;
    ASSERT_EQ(WritePasswordFile(false, folder, "old.prj", loaded, true, 0), 0);
    ASSERT_EQ(loaded.m_users.size(), info.m_users.size());
    for (size_t i = 0; i < loaded.m_users.size(); ++i)
        EXPECT_EQ(loaded.m_users[i]->m_password, info.m_users[i]->m_password) << "user " << i;
}
