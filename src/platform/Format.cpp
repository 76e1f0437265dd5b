/*
 * Fills printf-style formats from typed arguments without passing the caller's format to snprintf.
 * FormatText copies literal text and sends each conversion through ReadConversion, Fills and
 * FillConversion, which chooses by the conversion letter and the type the argument holds. Numbers
 * are printed by PrintOne or std::to_string, text by PadText. Arguments are used in order; a
 * conversion that is unknown, too wide or has no argument left is copied as written and uses none
 * up. ConversionKinds parses with the same ReadConversion and Fills, so both agree on what counts
 * as a conversion.
 */
#include "platform/Format.h"

#include <charconv>
#include <cstdint>
#include <cstdio>

namespace platform {
namespace {

// Largest width or precision accepted; beyond it the conversion is left unfilled, so a format
// cannot demand a huge run of padding.
constexpr int kMaxWidth = 999;

enum class IntegerWidth { Default, Bits8, Bits16, Bits64 };

struct Conversion {
    std::string flags;
    int width = -1;      // -1: none
    int precision = -1;  // -1: none
    // Default means 32 bits, see SignedOfWidth and UnsignedOfWidth.
    IntegerWidth integerWidth = IntegerWidth::Default;
    char kind = 0;       // 0 when the format ends inside the conversion
    size_t length = 0;   // characters of the whole conversion in the format
    bool tooWide = false;
};

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// A "*" width is not supported: it is read as an unknown kind, so "%*d" is copied through and
// takes no argument.
bool IsKnownKind(char kind)
{
    return kind != 0 && std::string_view("sdiuxXocfeEgG").find(kind) != std::string_view::npos;
}

// The value stops growing once it passes kMaxWidth, so it cannot overflow, but the remaining
// digits are still consumed and count towards the conversion's length: "12345" stops at 1234 and
// sets tooWide. Without digits the result is 0, so "%.s" has precision 0.
int ReadNumber(std::string_view format, size_t& i, bool& tooWide)
{
    int value = 0;
    while (i < format.size() && IsDigit(format[i])) {
        if (value <= kMaxWidth)
            value = value * 10 + (format[i] - '0');
        ++i;
    }
    if (value > kMaxWidth)
        tooWide = true;
    return value;
}

// The longer spellings are tested first; otherwise "h" would match the start of "hh" and the
// second h would be taken for the kind. "I32" is only skipped, as Default is already 32 bits.
void ReadLengthModifier(std::string_view format, size_t& i, Conversion& conv)
{
    auto at = [&](std::string_view text) { return format.substr(i, text.size()) == text; };
    if (at("hh")) {
        conv.integerWidth = IntegerWidth::Bits8;
        i += 2;
    } else if (at("h")) {
        conv.integerWidth = IntegerWidth::Bits16;
        i += 1;
    } else if (at("ll") || at("I64")) {
        conv.integerWidth = IntegerWidth::Bits64;
        i += at("ll") ? 2 : 3;
    } else if (at("I32")) {
        i += 3;
    } else if (at("l") || at("L") || at("z") || at("j") || at("t")) {
        // long is 32 bits on Windows; the others only ever carried sizes and counts.
        if (!at("l") && !at("L"))
            conv.integerWidth = IntegerWidth::Bits64;
        i += 1;
    }
}

// Reads "%[flags][width][.precision][length]kind" at format[pos] == '%'.
Conversion ReadConversion(std::string_view format, size_t pos)
{
    Conversion conv;
    size_t i = pos + 1;
    while (i < format.size() && std::string_view("-+ #0").find(format[i]) != std::string_view::npos)
        conv.flags += format[i++];
    if (i < format.size() && IsDigit(format[i]))
        conv.width = ReadNumber(format, i, conv.tooWide);
    if (i < format.size() && format[i] == '.') {
        ++i;
        conv.precision = ReadNumber(format, i, conv.tooWide);
    }
    ReadLengthModifier(format, i, conv);
    // The kind is consumed even when unknown, and the length is at least 1 for a lone "%" at the
    // end, so the callers' loops always advance.
    if (i < format.size())
        conv.kind = format[i++];
    conv.length = i - pos;
    return conv;
}

bool Fills(const Conversion& conv)
{
    return IsKnownKind(conv.kind) && !conv.tooWide;
}

// Length of the UTF-8 sequence a lead byte starts; 0 for a byte that cannot lead one.
size_t SequenceLength(unsigned char lead)
{
    if (lead < 0x80)
        return 1;
    if ((lead & 0xE0) == 0xC0)
        return 2;
    if ((lead & 0xF0) == 0xE0)
        return 3;
    if ((lead & 0xF8) == 0xF0)
        return 4;
    return 0;
}

// One bad or cut-off sequence makes the whole text count as single bytes. Empty text passes.
bool IsUtf8(std::string_view text)
{
    for (size_t i = 0; i < text.size();) {
        size_t length = SequenceLength(static_cast<unsigned char>(text[i]));
        if (length == 0 || i + length > text.size())
            return false;
        for (size_t k = 1; k < length; ++k)
            if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80)
                return false;
        i += length;
    }
    return true;
}

// Byte offsets of the characters of a text: UTF-8 characters when the text is UTF-8,
// else single bytes.
std::vector<size_t> CharacterStarts(std::string_view text)
{
    std::vector<size_t> starts;
    bool utf8 = IsUtf8(text);
    for (size_t i = 0; i < text.size(); ++i)
        if (!utf8 || (static_cast<unsigned char>(text[i]) & 0xC0) != 0x80)
            starts.push_back(i);
    return starts;
}

// Cuts a text to the precision and pads it to the width, as printf does for %s.
std::string PadText(std::string text, const Conversion& conv)
{
    std::vector<size_t> starts = CharacterStarts(text);
    size_t count = starts.size();
    // Precision and width count characters, not bytes, so a cut never splits a UTF-8 character:
    // for three two-byte characters, precision 2 cuts at starts[2], which is byte 4.
    if (conv.precision >= 0 && static_cast<size_t>(conv.precision) < count) {
        text.resize(starts[static_cast<size_t>(conv.precision)]);
        count = static_cast<size_t>(conv.precision);
    }
    if (conv.width > 0 && count < static_cast<size_t>(conv.width)) {
        std::string padding(static_cast<size_t>(conv.width) - count, ' ');
        text = conv.flags.find('-') != std::string::npos ? text + padding : padding + text;
    }
    return text;
}

// Runs snprintf with a format of our own making: the flags, width and precision that
// ReadConversion accepted and one conversion letter.
template <typename T>
std::string PrintOne(const Conversion& conv, std::string_view letters, T value)
{
    // The letters must carry the length modifier that fits T, such as "lld" for long long, because
    // snprintf trusts the format about the type it is given.
    std::string fmt = "%";
    // '#' is defined for the octal, hexadecimal and floating conversions only.
    for (char flag : conv.flags)
        if (flag != '#' || std::string_view("oxXeEfgG").find(letters.back()) != std::string_view::npos)
            fmt += flag;
    if (conv.width >= 0)
        fmt += std::to_string(conv.width);
    if (conv.precision >= 0)
        fmt += "." + std::to_string(conv.precision);
    fmt += letters;
    // Most conversions fit a small buffer: printed once, not measured first.
    char small[64];
    const int needed = std::snprintf(small, sizeof small, fmt.c_str(), value);
    // Zero is a valid result: "%.0d" of 0 prints nothing.
    if (needed <= 0)
        return {};
    // The count leaves out the terminating zero, so 63 characters still fit and 64 do not. The
    // larger buffer has one byte more for the terminator, which the resize then drops.
    if (static_cast<size_t>(needed) < sizeof small)
        return std::string(small, static_cast<size_t>(needed));
    std::string out(static_cast<size_t>(needed) + 1, '\0');
    std::snprintf(out.data(), out.size(), fmt.c_str(), value);
    out.resize(static_cast<size_t>(needed));
    return out;
}

// Arguments arrive as long long and are cut to the size the format names, as a C caller's smaller
// type would be: 300 for "%hhd" gives 44, and 3000000000 for "%d" gives -1294967296.
long long SignedOfWidth(long long value, IntegerWidth width)
{
    switch (width) {
    case IntegerWidth::Bits8: return static_cast<std::int8_t>(value);
    case IntegerWidth::Bits16: return static_cast<std::int16_t>(value);
    case IntegerWidth::Bits64: return value;
    default: return static_cast<std::int32_t>(value);
    }
}

// The cut also removes the sign extension: -1 for "%x" becomes 4294967295 and prints ffffffff, not
// sixteen digits.
unsigned long long UnsignedOfWidth(long long value, IntegerWidth width)
{
    switch (width) {
    case IntegerWidth::Bits8: return static_cast<std::uint8_t>(value);
    case IntegerWidth::Bits16: return static_cast<std::uint16_t>(value);
    case IntegerWidth::Bits64: return static_cast<unsigned long long>(value);
    default: return static_cast<std::uint32_t>(value);
    }
}

std::string FormatInteger(const Conversion& conv, long long value)
{
    // A bare decimal, by far the most common conversion, prints as the number's digits.
    const bool bare = conv.flags.empty() && conv.width < 0 && conv.precision < 0;
    switch (conv.kind) {
    case 'd':
    case 'i':
        if (bare)
            return std::to_string(SignedOfWidth(value, conv.integerWidth));
        return PrintOne(conv, "lld", SignedOfWidth(value, conv.integerWidth));
    case 'c': {
        // Only the low byte is kept. A zero becomes empty text, so no zero byte enters the result,
        // though a width still pads it.
        auto c = static_cast<char>(value);
        return PadText(c == 0 ? std::string() : std::string(1, c), conv);
    }
    default:
        return PrintOne(conv, std::string("ll") + conv.kind, UnsignedOfWidth(value, conv.integerWidth));
    }
}

bool IsFloatKind(char kind)
{
    return std::string_view("eEfgG").find(kind) != std::string_view::npos;
}

// The first character of a text, for %c given a text.
std::string FirstCharacter(const std::string& text)
{
    std::vector<size_t> starts = CharacterStarts(text);
    return text.substr(0, starts.size() > 1 ? starts[1] : text.size());
}

// Converting a double outside the range of long long is undefined, so such values give 0. The
// negated test also catches NaN, for which both comparisons are false. Others lose their fraction:
// -3.9 gives -3.
long long TruncateToInteger(double d)
{
    if (!(d > -9.2e18 && d < 9.2e18))
        return 0;
    return static_cast<long long>(d);
}

// Text given to a numeric conversion is used as a number only when all of it parses; otherwise it
// is shown as text. With "%05d", "12" gives "00012", while "12a" is padded with spaces to "  12a".
// Leading spaces, a leading "+" and integers too large for long long also leave it as text.
std::string FormatNumberText(const Conversion& conv, const std::string& text)
{
    if (conv.kind == 'c')
        return PadText(FirstCharacter(text), conv);
    const char* begin = text.data();
    const char* end = text.data() + text.size();
    if (IsFloatKind(conv.kind)) {
        // Decimal digits only: no "inf", "nan" or hexadecimal floats.
        bool plain = text.find_first_not_of("0123456789.eE+-") == std::string::npos;
        double d = 0;
        auto [ptr, ec] = std::from_chars(begin, end, d, std::chars_format::general);
        if (plain && ec == std::errc() && ptr == end && !text.empty())
            return PrintOne(conv, std::string(1, conv.kind), d);
    } else {
        long long n = 0;
        auto [ptr, ec] = std::from_chars(begin, end, n);
        if (ec == std::errc() && ptr == end && !text.empty())
            return FormatInteger(conv, n);
    }
    return PadText(text, conv);
}

std::string NumberAsText(const FormatArg& arg)
{
    if (auto n = std::get_if<long long>(&arg.Value()))
        return std::to_string(*n);
    // "%g" keeps six significant digits, so 1234567.0 reads 1.23457e+06, well within the buffer.
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%g", std::get<double>(arg.Value()));
    return buffer;
}

// Text arguments are dealt with first, because the std::get calls further down throw if the value
// is neither long long nor double. Numbers convert to what the letter needs: 3 for "%.1f" gives
// "3.0", and 3.9 for "%d" gives "3".
std::string FillConversion(const Conversion& conv, const FormatArg& arg)
{
    const auto& v = arg.Value();
    if (conv.kind == 's') {
        auto s = std::get_if<std::string>(&v);
        return PadText(s ? *s : NumberAsText(arg), conv);
    }
    if (auto s = std::get_if<std::string>(&v))
        return FormatNumberText(conv, *s);
    if (IsFloatKind(conv.kind)) {
        auto n = std::get_if<long long>(&v);
        return PrintOne(conv, std::string(1, conv.kind), n ? static_cast<double>(*n) : std::get<double>(v));
    }
    auto d = std::get_if<double>(&v);
    return FormatInteger(conv, d ? TruncateToInteger(*d) : std::get<long long>(v));
}

template <typename Args>
std::string FormatWith(std::string_view format, const Args& args)
{
    std::vector<const FormatArg*> list;
    for (const auto& a : args)
        list.push_back(&a);
    std::string out;
    size_t next = 0;
    for (size_t pos = 0; pos < format.size();) {
        if (format[pos] != '%') {
            out += format[pos++];
            continue;
        }
        // Tested before ReadConversion, which would take the second "%" for an unknown kind and
        // copy both.
        if (pos + 1 < format.size() && format[pos + 1] == '%') {
            out += '%';
            pos += 2;
            continue;
        }
        Conversion conv = ReadConversion(format, pos);
        // The argument index moves only when a conversion is filled: "%d %y %s" with 5 and "a"
        // gives "5 %y a". Surplus arguments are ignored.
        if (Fills(conv) && next < list.size())
            out += FillConversion(conv, *list[next++]);
        else
            out += format.substr(pos, conv.length);
        pos += conv.length;
    }
    return out;
}

}  // namespace

std::string FormatText(std::string_view format, std::initializer_list<FormatArg> args)
{
    return FormatWith(format, args);
}

std::string FormatText(std::string_view format, const std::vector<FormatArg>& args)
{
    return FormatWith(format, args);
}

std::string ConversionKinds(std::string_view format)
{
    std::string kinds;
    for (size_t pos = 0; pos < format.size();) {
        if (format[pos] != '%') {
            ++pos;
            continue;
        }
        if (pos + 1 < format.size() && format[pos + 1] == '%') {
            pos += 2;
            continue;
        }
        Conversion conv = ReadConversion(format, pos);
        if (Fills(conv))
            kinds += conv.kind == 'i' ? 'd' : conv.kind;
        pos += conv.length;
    }
    return kinds;
}

}  // namespace platform
