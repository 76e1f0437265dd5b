#pragma once

#include <string>
#include <string_view>

namespace platform {

// Windows character-set numbers as stored texts and fonts carry them.
namespace CharsetNumber {
inline constexpr int Ansi = 0;
inline constexpr int Default = 1;
inline constexpr int Symbol = 2;
}  // namespace CharsetNumber

// Code pages with a meaning beyond their number.
namespace CodePage {
inline constexpr int Ansi = 1252;
inline constexpr int MacRoman = 10000;
// The symbol set has no code page: its bytes are glyph numbers of the symbol face.
inline constexpr int Symbol = 0;
}  // namespace CodePage

// The code page of a Windows character-set number: 0 and 1 give 1252, 77 Mac Roman,
// 128 932, 129 949, 130 1361, 134 936, 136 950, 161 1253, 162 1254, 163 1258, 177 1255,
// 178 1256, 186 1257, 204 1251, 222 874, 238 1250, 255 437; 2 gives CodePage::Symbol.
// A number without a code page of its own is read as the default set, 1252.
int CodePageOfCharset(int charsetNumber);

// 8-bit text of a code page as UTF-8. A byte the code page does not define becomes
// U+FFFD, so nothing is lost silently from view. CodePage::Symbol keeps the bytes: each
// becomes the character of the same number, so the text comes back unchanged.
std::string CodePageToUtf8(std::string_view bytes, int codePage);
// UTF-8 as 8-bit text of a code page. A character the code page cannot hold, and a byte
// that is not UTF-8, becomes "?" and sets *replaced (when given); otherwise *replaced is
// left false.
std::string Utf8ToCodePage(std::string_view utf8, int codePage, bool* replaced = nullptr);

// The same by Windows character-set number.
std::string CharsetToUtf8(std::string_view bytes, int charsetNumber);
std::string Utf8ToCharset(std::string_view utf8, int charsetNumber, bool* replaced = nullptr);

}  // namespace platform
