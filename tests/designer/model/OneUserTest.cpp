/*
 * Checks how a user is stored in two forms: the project file record with plain text, and the
 * fixed-size password-file record with a scrambled password. Stored and Loaded carry a user
 * through ExchangeCompiled and the record's Serialize, one in each direction. Scrambling depends
 * on the key bytes, the name, the level and the user's index, so loading needs the same key and
 * index as storing, while name and level come from the record.
 */
#include <gtest/gtest.h>

#include <array>
#include <span>

#include "designer/model/OneUser.h"
#include "designer/model/OneUserPwm.h"
#include "platform/Archive.h"
#include "platform/ArchiveGolden.h"

using test::Ascii;
using test::Bytes;
using test::Cat;
using test::Hex;

namespace {

using Key = std::array<uint8_t, platform::kPasswordKeyLength>;

// Key bytes 233 give the key term 40 at every position.
const Key kKey = {233, 233, 233, 233, 233, 233};

// Name "ann", password "pw", level 3: the record of project files up to 1.27.
const Bytes kUser = Cat(Hex("03"), Ascii("ann"), Hex("02"), Ascii("pw"), Hex("03 00 00 00"));

// Takes the user by value, so that constant test data can go into ExchangeCompiled, which serves
// both directions; true fills the record from the user.
Bytes Stored(COneUser user, const Key& key, int index)
{
    COneUserPwm record;
    user.ExchangeCompiled(true, record, key, index);
    platform::Archive archive;
    record.Serialize(archive);
    return archive.Bytes();
}

COneUser Loaded(const Bytes& bytes, const Key& key, int index)
{
    COneUserPwm record;
    platform::Archive archive{std::span<const uint8_t>(bytes)};
    record.Serialize(archive);
    COneUser user;
    user.ExchangeCompiled(false, record, key, index);
    return user;
}

// A password-file user record: name field, password field, then a zero byte, the level
// word and four zero bytes.
Bytes Record(const Bytes& name, const Bytes& password, uint16_t level)
{
    // The level goes in low byte first. With a 12-byte name and a 7-byte password field the record
    // has 12 + 7 + 1 + 2 + 4 = 26 bytes.
    return Cat(name, password, Hex("00"), Bytes{uint8_t(level), uint8_t(level >> 8)}, Hex("00 00 00 00"));
}

}  // namespace

TEST(OneUser, ProjectFileRecord)
{
    COneUser user("ann", "pw", 3);
    platform::Archive out;
    user.Serialize(out);
    EXPECT_EQ(out.Bytes(), kUser);

    COneUser loaded;
    platform::Archive in{std::span<const uint8_t>(kUser)};
    loaded.Serialize(in);
    EXPECT_TRUE(in.AtEnd());
    EXPECT_EQ(loaded, user);
    EXPECT_EQ(COneUser().m_level, 0);

    for (size_t cut = 0; cut < kUser.size(); ++cut) {
        const Bytes prefix(kUser.begin(), kUser.begin() + static_cast<std::ptrdiff_t>(cut));
        platform::Archive archive{std::span<const uint8_t>(prefix)};
        COneUser cutUser;
        EXPECT_THROW(cutUser.Serialize(archive), platform::ArchiveError) << "cut at " << cut;
    }
}

// The expected password is kept apart from the user's, because one with more than six characters
// does not come back whole.
struct CompiledCase {
    const char* what;
    COneUser user;
    int index;
    Bytes record;
    const char* loadedPassword;
};

// Scrambled bytes worked out by hand: character + 40 - name term, the name term being
// 3 x (characters left) + (name sum + 7 x level + 11 x index) mod 13.
TEST(OneUser, CompiledRecordGoldenBytes)
{
    const Bytes nameAB = Cat(Ascii("AB"), Bytes(10, 0));
    // In the first case "1" is 49, two characters are left and the remainder is 0, so the byte is
    // 49 + 40 - 6 = 83 = 0x53; for "2" it is 50 + 40 - 3 = 87 = 0x57. Unused password bytes stay 0
    // and are not scrambled.
    const CompiledCase cases[] = {
        // 65 + 66 + 14 + 11 = 156, remainder 0
        {"password", COneUser("AB", "12", 2), 1, Record(nameAB, Hex("53 57 00 00 00 00 00"), 2), "12"},
        {"six characters fill six bytes", COneUser("AB", "abcdef", 2), 1,
         Record(nameAB, Hex("77 7B 7F 83 87 8B 00"), 2), "abcdef"},
        {"longer passwords are cut to six", COneUser("AB", "abcdefgh", 2), 1,
         Record(nameAB, Hex("77 7B 7F 83 87 8B 00"), 2), "abcdef"},
        // the marker 01 02 03 04 05 06 stands for no password
        {"empty password", COneUser("AB", "", 2), 1, Record(nameAB, Hex("17 1B 1F 23 27 2B 00"), 2), ""},
        // 846 % 13 = 1
        {"twelve characters fill the name field", COneUser("ABCDEFGHIJKL", "x", 0), 0,
         Record(Ascii("ABCDEFGHIJKL"), Hex("9C 00 00 00 00 00 00"), 0), "x"},
        {"longer names are cut to twelve", COneUser("ABCDEFGHIJKLMNOP", "x", 0), 0,
         Record(Ascii("ABCDEFGHIJKL"), Hex("9C 00 00 00 00 00 00"), 0), "x"},
    };
    for (const CompiledCase& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Stored(c.user, kKey, c.index), c.record);
        const COneUser loaded = Loaded(c.record, kKey, c.index);
        EXPECT_EQ(loaded.m_name, c.user.m_name.substr(0, 12));
        EXPECT_EQ(loaded.m_password, c.loadedPassword);
        EXPECT_EQ(loaded.m_level, c.user.m_level);
    }
}

TEST(OneUser, NewKeyBytesGiveNewBytesAndTheSamePassword)
{
    const COneUser user("operator", "sec_1", 4);
    const Key first = {10, 20, 30, 40, 50, 60};
    const Key second = {200, 100, 0, 233, 17, 5};
    const Bytes a = Stored(user, first, 3);
    const Bytes b = Stored(user, second, 3);
    EXPECT_NE(a, b);
    EXPECT_EQ(Loaded(a, first, 3), user);
    EXPECT_EQ(Loaded(b, second, 3), user);
}

TEST(OneUser, EveryEnterablePasswordLoadsBackAsItself)
{
    std::string alphabet;
    for (int c = 1; c < 128; ++c)
        if (platform::IsEnterablePasswordCharacter(char(c)))
            alphabet += char(c);
    const Key keys[] = {kKey, {0, 1, 2, 3, 4, 5}, {233, 0, 117, 200, 33, 99}};
    for (const Key& key : keys)
        for (size_t start = 0; start < alphabet.size(); ++start)
            for (size_t length = 1; length <= 6; ++length) {
                std::string password;
                // Steps of 7 through the alphabet mix distant characters. As the start runs over
                // the whole alphabet, each character comes up at each of the six positions.
                for (size_t i = 0; i < length; ++i)
                    password += alphabet[(start + 7 * i) % alphabet.size()];
                const COneUser user("ABCDEFGHIJKL", password, 7);
                const COneUser loaded = Loaded(Stored(user, key, 499), key, 499);
                ASSERT_EQ(loaded.m_password, password);
            }
}

// Only the marker itself reads as no password; it cannot be typed, and a password that
// merely holds it reads back as it was.
TEST(OneUser, OnlyTheMarkerReadsAsNoPassword)
{
    const std::string marker(platform::EmptyPasswordMarker());
    EXPECT_FALSE(platform::IsEnterablePassword(marker));
    const std::string longer = marker + "x";
    // Seven bytes are one more than storing through a user lets through, so the password is put
    // into the record and scrambled there. The name has to be filled in first, since it is an
    // input, and the level and index given are the 0 used again for loading.
    COneUserPwm record;
    std::copy(longer.begin(), longer.end(), record.m_password.begin());
    const uint8_t name[] = {'A', 'B'};
    std::copy(std::begin(name), std::end(name), record.m_name.begin());
    platform::EncodeUserPassword(kKey, std::span(record.m_password).first(7), record.m_name, 0, 0);
    COneUser user;
    user.ExchangeCompiled(false, record, kKey, 0);
    EXPECT_EQ(user.m_password, longer);
}

TEST(OneUser, LoadedNameStopsAtItsFirstZeroByte)
{
    // 53 57 is "12" for the name AB alone. C and D would add 67 + 68 = 135 and turn the remainder
    // from 0 into 5, so the expected password shows that bytes behind the first zero do not count.
    const Bytes record = Record(Cat(Ascii("AB"), Hex("00"), Ascii("CD"), Bytes(7, 0)), Hex("53 57 00 00 00 00 00"), 2);
    const COneUser user = Loaded(record, kKey, 1);
    EXPECT_EQ(user.m_name, "AB");
    EXPECT_EQ(user.m_password, "12");  // the name input is the field as stored
}
