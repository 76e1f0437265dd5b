#pragma once

#include <string>
#include <string_view>

// The arithmetic of a checked number field: what the text of an edit field means as a
// number between a minimum and a maximum, and whether the field must be corrected.

// What an empty field (or one without a number) means.
namespace EditNumberMode {
inline constexpr int EmptyIsMinimum = 0;
inline constexpr int EmptyIsMaximum = 1;
inline constexpr int EmptyIsZero = 2;  // and the field stays empty
inline constexpr int ClampOutOfRange = 3;
}  // namespace EditNumberMode

// A decimal number read as "%d%c" reads it: leading blanks and a sign are accepted, a
// number beyond 32 bits becomes the nearer 32-bit limit. fields is 0 without a number, 1
// for a number alone, 2 when a character follows it.
struct ScannedNumber {
    int fields = 0;
    int value = 0;
    char trailing = 0;
};
ScannedNumber ScanNumberAndCharacter(std::string_view text);

// A minus sign that is not the first character moves to the front (the first such one);
// then, while two or more are left, the first and the last are removed. altered tells
// whether anything changed.
std::string ShuffleMinusSigns(std::string_view text, bool* altered);

struct EditNumberCheck {
    // Always between minimum and maximum.
    int value = 0;
    // The warning sound of a refused entry.
    bool beep = false;
    // The field must show value as "%d" (caret at the end).
    bool writeBack = false;
};

// Checks the field's text:
// - without a number the value is the minimum (mode 0), the maximum (mode 1) or 0; modes
//   0 and 1 beep and write it back, modes 2 and 3 leave the field as it is;
// - a number outside the limits beeps; mode 3 takes the nearer limit, the other modes
//   take back the last keystroke: the text without its last character, its number put
//   into the limits, and without a number 0; the value is written back;
// - a character after the number beeps; it or an altered minus sign writes back.
// The value handed out is always put into the limits, also where an empty field or a
// taken-back keystroke would mean 0 outside them (then the nearer limit).
EditNumberCheck CheckEditNumber(std::string_view text, int minimum, int maximum, int mode);

// The value put into minimum to maximum (the minimum when the limits are crossed).
int ClampToLimits(int value, int minimum, int maximum);
