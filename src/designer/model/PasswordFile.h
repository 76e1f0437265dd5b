#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/PasswordScrambler.h"

class CProjInfo;

// The password file beside the project file (the project file name with the extension
// "pwm"): the users and the password values of the levels, the passwords scrambled with
// six key bytes drawn anew at every store. The key bytes sit in the same file, so this
// hides the passwords from a casual look only; the file is therefore written for its
// owner alone, and nothing here logs or shows a password.
//
// Storing writes the head, one record per level and per user, and empty user slots up to
// the user limit, through a temporary file and a rename. Loading reads the whole file
// into temporaries and takes the users, levels and user limit over only when the file is
// valid; any failure leaves the project information as it was.
//
// Codes: 0 stored or loaded, 1 the signature is not "USRREF", 2 the size word differs
// from the file's length, the content version is not 100, or the tables do not fit in the
// file, 4 the file cannot be opened (loading) or written (storing). With the messages flag
// a failure shows 107 or 120 (opening, writing) or 665 (a damaged file), and a level count
// that had to be fitted to the file shows 509. Storing draws key bytes under which no
// password byte scrambles to 0; when the passwords leave no such key (only possible
// with bytes above 0x7F, from old project files), nothing is written, 42001 is shown and
// the result is 4. The compile counter goes into the head.
int WritePasswordFile(bool store, const std::string& folder, const std::string& projectFile, CProjInfo& info,
                      bool showMessages, uint32_t compileCounter);

// The folder, the project file name without its extension, ".pwm".
std::string PasswordFilePath(const std::string& folder, const std::string& projectFile);

using PasswordKey = std::array<uint8_t, platform::kPasswordKeyLength>;

// A key byte from a value of the generator: its low byte, less 23 when above 233, so every
// key byte lies in 0 to 233.
uint8_t PasswordKeyByte(uint32_t generated);
// Six key bytes from a generator seeded with the clock.
PasswordKey DrawPasswordKey();

// The drawn key with every key byte that would scramble a byte of some user's password to
// 0 (which would cut that password where it is read back) moved on to the next value in
// 0 to 233 that does not; none when some key byte has no such value.
std::optional<PasswordKey> KeyKeepingPasswordsWhole(const CProjInfo& info, PasswordKey drawn);

// The bytes of the file for the users and levels with that key.
std::vector<uint8_t> BuildPasswordFile(CProjInfo& info, uint32_t compileCounter, const PasswordKey& key);

// Reads the bytes into the project information when they are a valid file (result 0);
// otherwise returns 1 or 2 and leaves it unchanged. levelsFitted tells whether the level
// list had to be lengthened or shortened to the file's level count.
int ReadPasswordFile(std::span<const uint8_t> bytes, CProjInfo& info, bool* levelsFitted = nullptr);
