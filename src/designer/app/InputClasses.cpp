/*
 * Decides which characters of a text a filtered field keeps. FilterByInputClass splits the text
 * into code points and puts each to InputClassAccepts, which picks one rule by the class number;
 * the name classes share IsNameCharacter, built on IsCodePageLetter. Each test sees a single
 * character without its neighbours, so "1--2" passes as SignedDecimal.
 */
#include "designer/app/InputClasses.h"

#include <algorithm>
#include <array>
#include <string_view>

#include <QList>

namespace {

bool IsDigit(char32_t c)
{
    return c >= U'0' && c <= U'9';
}

bool IsHexDigit(char32_t c)
{
    return IsDigit(c) || (c >= U'A' && c <= U'F') || (c >= U'a' && c <= U'f');
}

bool IsAsciiLetter(char32_t c)
{
    return (c >= U'A' && c <= U'Z') || (c >= U'a' && c <= U'z');
}

bool IsOneOf(char32_t c, std::u32string_view set)
{
    return set.find(c) != std::u32string_view::npos;
}

// The letters of Windows-1252 beyond ASCII that lie outside the Latin-1 range.
constexpr std::array<char32_t, 8> kCodePageExtraLetters = {
    U'\u0160', U'\u0152', U'\u017D', U'\u0161', U'\u0153', U'\u017E', U'\u0178', U'\u0192'};

bool IsNameCharacter(char32_t c)
{
    return IsCodePageLetter(c) || IsDigit(c) || c == U'_';
}

}  // namespace

bool IsCodePageLetter(char32_t c)
{
    if (IsAsciiLetter(c))
        return true;
    if (c == U'\u00AA' || c == U'\u00B5' || c == U'\u00BA')
        return true;
    // From À to ÿ only the multiplication and division signs are not letters.
    if (c >= U'\u00C0' && c <= U'\u00FF')
        return c != U'\u00D7' && c != U'\u00F7';
    return std::find(kCodePageExtraLetters.begin(), kCodePageExtraLetters.end(), c) != kCodePageExtraLetters.end();
}

bool InputClassAccepts(int inputClass, char32_t c)
{
    if (c < 32)
        return true;
    // Higher bits are ignored: 0x183 is masked to 0x83, which is 131, the Identifier rule.
    switch (inputClass & 0xFF) {
    case InputClass::SignedDecimal:
        return IsDigit(c) || c == U'-';
    case InputClass::Hexadecimal:
        return IsHexDigit(c);
    case InputClass::Binary:
        return c == U'0' || c == U'1';
    case InputClass::Octal:
        return c >= U'0' && c <= U'7';
    case InputClass::Decimal:
        return IsDigit(c) || c == U'-' || c == U'.';
    case InputClass::Digits:
        return IsDigit(c);
    case InputClass::HexadecimalWithBlank:
        return IsHexDigit(c) || c == U' ';
    case InputClass::AsciiName:
        return IsAsciiLetter(c) || IsDigit(c) || IsOneOf(c, U"&-_");
    case InputClass::PrintableName:
        // The range from blank to "." also takes in "&", "," and "-", while "/" directly behind it
        // is refused.
        return IsNameCharacter(c) || IsOneOf(c, U"=@[]^") || (c >= U' ' && c <= U'.');
    case InputClass::NameWithMinus:
        return IsNameCharacter(c) || c == U'-';
    case InputClass::Identifier:
        return IsNameCharacter(c);
    case InputClass::NameWithComparison:
        return IsNameCharacter(c) || IsOneOf(c, U"<=>");
    case InputClass::NumberList:
        return IsDigit(c) || c == U',';
    default:
        return true;
    }
}

QString FilterByInputClass(int inputClass, const QString& text, bool* refused)
{
    QString kept;
    bool anyRefused = false;
    // UTF-16 splits a character above U+FFFF into two surrogates; as UCS-4 it is judged once and
    // kept or dropped whole.
    for (const char32_t character : text.toUcs4()) {
        if (InputClassAccepts(inputClass, character))
            kept.append(QString::fromUcs4(&character, 1));
        else
            anyRefused = true;
    }
    // Written on every call that passes a pointer, false included, so the caller need not preset
    // it.
    if (refused)
        *refused = anyRefused;
    return kept;
}
