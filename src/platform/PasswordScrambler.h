#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

// The byte scrambler of the passwords in a password file, shared by every program that
// reads or writes one, so a password written by one is read back by the others.
// This is obfuscation, not protection: the key bytes sit in the same file.
namespace platform {

inline constexpr size_t kPasswordKeyLength = 6;
// A password holds at most six characters; the file's field has room for seven.
inline constexpr size_t kPasswordMaxLength = 6;
inline constexpr size_t kScrambledPasswordField = 7;
// The user name that feeds the scrambler is bounded by the 12 bytes of its field.
inline constexpr size_t kPasswordNameField = 12;

// What a user may type into a password: letters, digits, "_" and "-".
bool IsEnterablePasswordCharacter(char character);
bool IsEnterablePassword(std::string_view password);

// Bytes that never scramble to 0 whatever the key, name, level and index: every byte
// from 0x01 to 0x7F. The enterable characters and the marker below are among them, so
// a scrambled password never ends early at a zero byte.
bool IsScrambleSafeByte(uint8_t byte);

// The six bytes stored in place of an empty password. They are control characters,
// outside what a user can type, so no real password reads back as "no password".
std::string_view EmptyPasswordMarker();

// Scramble and unscramble the first buffer.size() bytes in place. The name counts up to
// its first zero byte and at most its first 12 bytes. Decoding inverts encoding for
// every byte value. The result is always 1.
int EncodeUserPassword(std::span<const uint8_t, kPasswordKeyLength> key, std::span<uint8_t> buffer,
                       std::span<const uint8_t> name, int level, int userIndex);
int DecodeUserPassword(std::span<const uint8_t, kPasswordKeyLength> key, std::span<uint8_t> buffer,
                       std::span<const uint8_t> name, int level, int userIndex);

// The key bytes under which a byte of the password would scramble to 0, and so cut the
// password where it is read back: bit p stands for key byte p. Only bytes above 0x7F can.
unsigned ZeroScrambledKeyPositions(std::span<const uint8_t, kPasswordKeyLength> key,
                                   std::span<const uint8_t> password, std::span<const uint8_t> name, int level,
                                   int userIndex);

}  // namespace platform
