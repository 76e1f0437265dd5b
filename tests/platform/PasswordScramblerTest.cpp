/*
 * Checks the scrambling of user passwords, which depends on a key, the user's name, a level and an
 * index. Fixed byte values pin the formula, and wide sweeps show that decoding inverts encoding
 * and that safe bytes do not scramble to zero. The last tests cover which characters and passwords
 * can be entered and the marker for an empty password.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "platform/ArchiveGolden.h"
#include "platform/PasswordScrambler.h"

using platform::DecodeUserPassword;
using platform::EncodeUserPassword;
using test::Bytes;
using test::Hex;

namespace {

using Key = std::array<uint8_t, platform::kPasswordKeyLength>;

Bytes Encoded(const Key& key, const std::string& password, const std::string& name, int level, int index)
{
    // The encoder overwrites its buffer in place, so the password is copied into one first and
    // that buffer is returned.
    Bytes buffer(password.begin(), password.end());
    const Bytes nameBytes(name.begin(), name.end());
    EXPECT_EQ(EncodeUserPassword(key, buffer, nameBytes, level, index), 1);
    return buffer;
}

Bytes Decoded(const Key& key, Bytes buffer, const std::string& name, int level, int index)
{
    const Bytes nameBytes(name.begin(), name.end());
    EXPECT_EQ(DecodeUserPassword(key, buffer, nameBytes, level, index), 1);
    return buffer;
}

struct GoldenCase {
    const char* what;
    Key key;
    const char* password;
    const char* name;
    int level;
    int index;
    Bytes scrambled;
};

}  // namespace

// Worked out by hand from the constants, so a change of them, which would make every
// existing password file unreadable, fails here.
TEST(PasswordScrambler, GoldenBytes)
{
    // Each scrambled byte is the password byte plus the key term minus the name term. In the first
    // row '1' is 49 and 49 + 40 - 6 = 83, hex 53; '2' is 50 and 50 + 40 - 3 = 87, hex 57.
    const GoldenCase cases[] = {
        // key term 40; name sum 131 + 7 * 2 + 11 * 1 = 156, remainder 0; name terms 6, 3
        {"plain name", {233, 233, 233, 233, 233, 233}, "12", "AB", 2, 1, Hex("53 57")},
        // 0xE9 counts as -23: sum 0xFFE9 = 65513, remainder 6; key terms 117, 107; name
        // terms 12, 9
        {"name byte above 0x7F is signed", {0, 30, 0, 0, 0, 0}, "a-", "\xE9", 0, 0, Hex("CA 8F")},
        // the name stops at its 12th byte: "ABCDEFGHIJKL" sums to 846, remainder 1; 0x78 + 40 - 4
        {"name cut at 12 bytes", {233, 233, 233, 233, 233, 233}, "x", "ABCDEFGHIJKLMNOP", 0, 0, Hex("9C")},
    };
    for (const GoldenCase& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Encoded(c.key, c.password, c.name, c.level, c.index), c.scrambled);
        const std::string password = c.password;
        EXPECT_EQ(Decoded(c.key, c.scrambled, c.name, c.level, c.index), Bytes(password.begin(), password.end()));
    }
}

TEST(PasswordScrambler, NameEndsAtItsFirstZeroByte)
{
    const Key key{1, 2, 3, 4, 5, 6};
    // The explicit length keeps the bytes after the zero; without it the string would end at "AB"
    // and the test would compare equal inputs.
    const std::string withZero("AB\0CD", 5);
    EXPECT_EQ(Encoded(key, "pass", withZero, 3, 4), Encoded(key, "pass", "AB", 3, 4));
}

TEST(PasswordScrambler, DecodingInvertsEncodingForEveryByte)
{
    const Key keys[] = {{0, 0, 0, 0, 0, 0}, {233, 1, 100, 17, 200, 64}, {255, 254, 250, 240, 234, 0}};
    // These include the empty name, bytes that are negative as signed values, and a name of
    // exactly 12 bytes, the most that counts.
    const std::string names[] = {"", "operator", "\xC4\xD6\xDC\xE4\xF6\xFC", "ABCDEFGHIJKL"};
    for (const Key& key : keys)
        for (const std::string& name : names)
            for (int level : {0, 1, 9, 65535})
                for (int index : {0, 1, 12, 499})
                    for (int first = 0; first < 256; ++first) {
                        Bytes password(7);
                        // As first runs through all 256 values, each of the seven positions also
                        // sees every byte value, wrapped by the cast.
                        for (size_t i = 0; i < password.size(); ++i)
                            password[i] = static_cast<uint8_t>(first + 37 * i);
                        const Bytes scrambled = Encoded(key, std::string(password.begin(), password.end()), name,
                                                        level, index);
                        ASSERT_EQ(Decoded(key, scrambled, name, level, index), password);
                    }
}

// Every remainder of the name term comes up through the index (11 and 13 are coprime),
// every key term through the key byte, every position through the length.
TEST(PasswordScrambler, NoSafeByteScramblesToZero)
{
    for (int keyByte = 0; keyByte < 256; ++keyByte) {
        Key key;
        key.fill(static_cast<uint8_t>(keyByte));
        // With an empty name and level 0 the sum is just 11 * index, so the indexes 0 to 12 give
        // 13 different remainders: 1 gives 11, 2 gives 22 - 13 = 9.
        for (int index = 0; index < 13; ++index)
            for (size_t length = 1; length <= platform::kScrambledPasswordField; ++length)
                for (int byte = 1; byte < 256; ++byte) {
                    // The promise covers only the bytes this function accepts, so the others are
                    // skipped.
                    if (!platform::IsScrambleSafeByte(static_cast<uint8_t>(byte)))
                        continue;
                    const Bytes scrambled = Encoded(key, std::string(length, char(byte)), "", 0, index);
                    for (uint8_t b : scrambled)
                        ASSERT_NE(b, 0) << "key " << keyByte << " index " << index << " byte " << byte;
                }
    }
}

TEST(PasswordScrambler, EnterableCharactersAreLettersDigitsUnderscoreAndMinus)
{
    std::string enterable;
    // Values above 0x7F become negative where char is signed, and the check must reject those too.
    for (int c = 1; c < 256; ++c)
        if (platform::IsEnterablePasswordCharacter(char(c))) {
            enterable += char(c);
            EXPECT_TRUE(platform::IsScrambleSafeByte(uint8_t(c))) << c;
        }
    // The characters were collected in ascending code order, which puts the minus first and the
    // underscore between Z and a.
    EXPECT_EQ(enterable, "-0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ_abcdefghijklmnopqrstuvwxyz");
    EXPECT_FALSE(platform::IsEnterablePasswordCharacter('\0'));
}

TEST(PasswordScrambler, MarkerIsSixSafeBytesNobodyCanType)
{
    const std::string_view marker = platform::EmptyPasswordMarker();
    ASSERT_EQ(marker.size(), platform::kPasswordMaxLength);
    for (char c : marker) {
        // Since none of its characters can be entered, the marker cannot be confused with a
        // password somebody typed.
        EXPECT_FALSE(platform::IsEnterablePasswordCharacter(c));
        EXPECT_TRUE(platform::IsScrambleSafeByte(uint8_t(c)));
    }
    EXPECT_FALSE(platform::IsEnterablePassword(marker));
}

TEST(PasswordScrambler, EnterablePassword)
{
    EXPECT_TRUE(platform::IsEnterablePassword(""));
    // Exactly six characters, the longest password allowed, with every permitted sort of character
    // in it.
    EXPECT_TRUE(platform::IsEnterablePassword("a_B-9z"));
    EXPECT_FALSE(platform::IsEnterablePassword("abcdefg"));  // seven characters
    EXPECT_FALSE(platform::IsEnterablePassword("a b"));
    EXPECT_FALSE(platform::IsEnterablePassword("\xE4"));
}
