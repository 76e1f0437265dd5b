#pragma once

#include <QString>

// Which typed characters a filtered edit field accepts. The class is the low byte of the
// value the dialog sets:
//   1 digits and "-"                 2 hexadecimal digits           4 "0" and "1"
//   8 "0" to "7"                    16 digits, "-" and "."          32 digits
//  64 hexadecimal digits and blank
// 128 ASCII letters, digits, "&", "-", "_"
// 129 letters, digits, "_", "=", "@", "[", "]", "^" and blank to "."
// 130 letters, digits, "_", "-"     131 letters, digits, "_"
// 132 letters, digits, "_", "<", "=", ">"
// 133 digits and ","
// Every other class accepts everything. Characters below 32 (Backspace and the other
// control keys) always pass.
//
// "Letters" of the classes 129 to 132 are the letters the project's Western code page
// (Windows-1252) holds: A-Z, a-z and the accented and other letters of that page (such
// as ä, é, ß, œ, š, ž, ÿ, ª, º, µ, ƒ); a letter outside it (Greek, Cyrillic, ...) is
// refused, as the stored 8-bit name could not hold it. Class 128 takes ASCII letters only.
// Digits are always the ASCII digits 0 to 9.

namespace InputClass {
inline constexpr int SignedDecimal = 1;
inline constexpr int Hexadecimal = 2;
inline constexpr int Binary = 4;
inline constexpr int Octal = 8;
inline constexpr int Decimal = 16;
inline constexpr int Digits = 32;
inline constexpr int HexadecimalWithBlank = 64;
inline constexpr int AsciiName = 128;
inline constexpr int PrintableName = 129;
inline constexpr int NameWithMinus = 130;
inline constexpr int Identifier = 131;
inline constexpr int NameWithComparison = 132;
inline constexpr int NumberList = 133;
}  // namespace InputClass

// Whether the class accepts the character (a Unicode code point).
bool InputClassAccepts(int inputClass, char32_t character);

// Whether the character is a letter of Windows-1252 (ASCII letters included).
bool IsCodePageLetter(char32_t character);

// The text with the characters the class refuses left out; refused tells whether any was.
QString FilterByInputClass(int inputClass, const QString& text, bool* refused = nullptr);
