/*
 * Converts between numbers and their texts: scanners read a number from the start of a text,
 * formatters build the text of a value in a display format, and further helpers make sample texts,
 * check typed input and write dates. The scanners return the position after the number, or 0 with
 * the value untouched when there is none, and they clamp instead of overflowing. Display formats
 * share one numbering: 0 and 1 are decimal, 2 is hexadecimal, 3 binary, 4 octal, and 5 prints
 * hexadecimal digits read as decimal. A value usually goes through FormatNumber first and then
 * FormatValueText, which sets the decimal point. The last part finds used and free list numbers
 * and copies print forms.
 */
#include "designer/model/ValueTexts.h"

#include <QDateTime>
#include <QLocale>

#include <algorithm>
#include <charconv>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <limits>

#include "designer/base/TextResources.h"
#include "designer/model/FormList.h"
#include "designer/model/OneTagInfo.h"
#include "platform/WallClock.h"

namespace {

// No value text needs more: 32 binary digits, 11 octal, a sign.
constexpr int kMaxValueWidth = 64;
// Binary texts show the low 32 bits of a value.
constexpr int kMaxBinaryBits = 32;

bool IsBlank(char c)
{
    // Compared directly, so the result does not depend on the program's locale.
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool IsDecimalDigit(char c)
{
    // Unlike std::isdigit this accepts a negative char, such as a byte of a UTF-8 sequence,
    // without undefined behaviour.
    return c >= '0' && c <= '9';
}

// The value of a digit in the base, or -1.
int DigitValue(char c, int base)
{
    int digit = -1;
    if (c >= '0' && c <= '9')
        digit = c - '0';
    else if (c >= 'a' && c <= 'f')
        digit = c - 'a' + 10;
    else if (c >= 'A' && c <= 'F')
        digit = c - 'A' + 10;
    // A digit too large for the base counts as no digit, so an octal scan of 178 stops before the
    // 8.
    return digit < base ? digit : -1;
}

size_t SkipBlanks(std::string_view text, size_t position)
{
    while (position < text.size() && IsBlank(text[position]))
        ++position;
    return position;
}

// Reads an optional sign at the position; true for '-'.
bool ReadSign(std::string_view text, size_t& position)
{
    if (position < text.size() && (text[position] == '-' || text[position] == '+'))
        return text[position++] == '-';
    return false;
}

// Digits of the base from the position; the magnitude saturates just above 32 bits so
// a long text cannot overflow. Returns the count of digits read.
size_t ReadDigits(std::string_view text, size_t& position, int base, uint64_t& magnitude)
{
    // 2^33 lies above the 32-bit range, so callers can still see the overflow. One more step gives
    // at most 2^33 * 16 + 15, far below the limit of 64 bits, and the value can never fall back
    // under the mark.
    constexpr uint64_t kSaturated = uint64_t{1} << 33;
    size_t count = 0;
    magnitude = 0;
    while (position < text.size()) {
        int digit = DigitValue(text[position], base);
        if (digit < 0)
            break;
        magnitude = std::min(kSaturated, magnitude * static_cast<uint64_t>(base) + static_cast<uint64_t>(digit));
        ++position;
        ++count;
    }
    return count;
}

// Unsigned scanners of "%lu", "%lx" and "%lo": a '-' gives the two's complement.
size_t ScanUnsigned(std::string_view text, uint32_t& value, int base)
{
    size_t position = SkipBlanks(text, 0);
    bool negative = ReadSign(text, position);
    // The prefix is skipped only when a hexadecimal digit follows it. For 0x alone, or 0xg, the
    // scan reads the 0 and stops at the x.
    if (base == 16 && position + 2 < text.size() && text[position] == '0' &&
        (text[position + 1] == 'x' || text[position + 1] == 'X') && DigitValue(text[position + 2], 16) >= 0)
        position += 2;
    uint64_t magnitude = 0;
    if (ReadDigits(text, position, base, magnitude) == 0)
        return 0;
    // Clamped before the sign is applied. The text -1 gives 0xFFFFFFFF, while -4294967296 is first
    // clamped to 0xFFFFFFFF and then becomes 1.
    uint32_t clamped = magnitude > std::numeric_limits<uint32_t>::max() ? std::numeric_limits<uint32_t>::max()
                                                                      : static_cast<uint32_t>(magnitude);
    value = negative ? static_cast<uint32_t>(0u - clamped) : clamped;
    return position;
}

// The power of ten of the first significant digit of a decimal text of digits, an
// optional point and an optional exponent (0.05 gives -2, 12e3 gives 4).
long long DecimalOrder(std::string_view number)
{
    size_t exponentAt = number.find_first_of("eE");
    long long exponent = 0;
    if (exponentAt != std::string_view::npos) {
        std::string_view digits = number.substr(exponentAt + 1);
        bool negative = !digits.empty() && digits[0] == '-';
        if (!digits.empty() && (digits[0] == '-' || digits[0] == '+'))
            digits.remove_prefix(1);
        // The cap keeps an exponent of many digits from overflowing; the sign and the order of
        // magnitude of the result still come out right.
        for (char c : digits)
            exponent = std::min<long long>(exponent * 10 + (c - '0'), 1'000'000'000);
        exponent = negative ? -exponent : exponent;
        number = number.substr(0, exponentAt);
    }
    // Covers numbers without a significant digit before the point: it starts at -1 for the first
    // place after the point and drops by one for each zero there. In 0.05 one zero follows the
    // point, which gives -2.
    long long order = -1;
    bool beforePoint = true;
    for (char c : number) {
        if (c == '.') {
            beforePoint = false;
        } else if (c != '0') {
            break;
        } else if (!beforePoint) {
            --order;
        }
    }
    size_t point = number.find('.');
    // A significant digit before the point decides the order by itself, leading zeros not counted.
    // For 0012.5 the integer part has 4 characters with the first significant at index 2, so the
    // order is 4 - 2 - 1 = 1.
    std::string_view integer = number.substr(0, point);
    size_t significant = integer.find_first_not_of('0');
    if (significant != std::string_view::npos)
        order = static_cast<long long>(integer.size() - significant) - 1;
    return order + exponent;
}

std::string PrintfText(const char* pattern, int width, double value)
{
    char buffer[kMaxValueWidth + 40];
    // A width of 0 or more is passed as the argument of a star in the pattern. Pattern and width
    // must match: a pattern without a star needs a negative width, or the arguments are read
    // wrongly.
    int length = width >= 0 ? std::snprintf(buffer, sizeof buffer, pattern, width, value)
                            : std::snprintf(buffer, sizeof buffer, pattern, value);
    // snprintf returns the full length even when it cuts the text, and a negative number on
    // failure. The clamp turns the first into what the buffer holds and the second into an empty
    // string.
    return std::string(buffer, static_cast<size_t>(std::clamp(length, 0, static_cast<int>(sizeof buffer) - 1)));
}

std::string PrintfText(const char* pattern, int width, unsigned value)
{
    // The value's type selects this overload for %X and %o, which expect an unsigned argument
    // where the other passes a double.
    char buffer[kMaxValueWidth + 40];
    int length = width >= 0 ? std::snprintf(buffer, sizeof buffer, pattern, width, value)
                            : std::snprintf(buffer, sizeof buffer, pattern, value);
    return std::string(buffer, static_cast<size_t>(std::clamp(length, 0, static_cast<int>(sizeof buffer) - 1)));
}

// The digit repeated in sample texts of a display format.
char SampleDigit(int format)
{
    // The digit must be one the format can show: F in hexadecimal, 7 in octal, 9 where hexadecimal
    // digits stand for decimal ones. Formats 0 and 1 fall to the default.
    switch (format) {
    case 2:
        return 'F';
    case 3:
        return '0';
    case 4:
        return '7';
    case 5:
        return '9';
    default:
        return '8';
    }
}

// A Qt text cut to at most that many characters, as UTF-8.
std::string LimitedUtf8(const QString& text, int characters)
{
    // Characters are the UTF-16 units of QString, so the UTF-8 result can have more bytes than the
    // limit.
    return text.left(characters).toStdString();
}

// The text of one run of a Windows date picture letter ("dd", "MMMM", "yy").
QString DatePictureField(const QDate& date, char letter, int count, const QLocale& locale)
{
    // The caller caps the run at 4 letters. For the fifth day, d gives 5, dd gives 05, ddd the
    // short day name and dddd the long one. For the year 2007, y gives 7, yy gives 07 and longer
    // runs 2007.
    switch (letter) {
    case 'd':
        if (count == 1)
            return QString::number(date.day());
        if (count == 2)
            return QString::number(date.day()).rightJustified(2, QLatin1Char('0'));
        return locale.dayName(date.dayOfWeek(), count == 3 ? QLocale::ShortFormat : QLocale::LongFormat);
    case 'M':
        if (count == 1)
            return QString::number(date.month());
        if (count == 2)
            return QString::number(date.month()).rightJustified(2, QLatin1Char('0'));
        return locale.monthName(date.month(), count == 3 ? QLocale::ShortFormat : QLocale::LongFormat);
    case 'y':
        if (count == 1)
            return QString::number(date.year() % 100);
        if (count == 2)
            return QString::number(date.year() % 100).rightJustified(2, QLatin1Char('0'));
        return QString::number(date.year());
    default:
        return {};  // the era ("g", "gg") of the Gregorian calendar is not shown
    }
}

}  // namespace

size_t ScanInt32(std::string_view text, int32_t& value)
{
    size_t position = SkipBlanks(text, 0);
    bool negative = ReadSign(text, position);
    uint64_t magnitude = 0;
    if (ReadDigits(text, position, 10, magnitude) == 0)
        return 0;
    // The saturated magnitude fits easily into 64 bits, so the sign can be applied before
    // clamping: -3000000000 becomes -2147483648.
    int64_t signedValue = negative ? -static_cast<int64_t>(magnitude) : static_cast<int64_t>(magnitude);
    value = static_cast<int32_t>(std::clamp<int64_t>(signedValue, std::numeric_limits<int32_t>::min(),
                                                     std::numeric_limits<int32_t>::max()));
    return position;
}

size_t ScanUInt32(std::string_view text, uint32_t& value)
{
    return ScanUnsigned(text, value, 10);
}

size_t ScanHex32(std::string_view text, uint32_t& value)
{
    return ScanUnsigned(text, value, 16);
}

size_t ScanOctal32(std::string_view text, uint32_t& value)
{
    return ScanUnsigned(text, value, 8);
}

size_t ScanBcd32(std::string_view text, uint32_t& value)
{
    // No sign is accepted here, so a text starting with one gives 0.
    size_t position = SkipBlanks(text, 0);
    const size_t start = position;
    while (position < text.size() && IsDecimalDigit(text[position]))
        ++position;
    if (position == start)
        return 0;
    uint64_t magnitude = 0;
    size_t digitsAt = start;
    // The decimal digits are read in base 16, so the text 1234 gives 0x1234. The text is cut at
    // the end of the digits because base 16 would also take letters: 12AB gives 0x12 and stops
    // after the 2.
    ReadDigits(text.substr(0, position), digitsAt, 16, magnitude);
    value = magnitude > std::numeric_limits<uint32_t>::max() ? std::numeric_limits<uint32_t>::max()
                                                             : static_cast<uint32_t>(magnitude);
    return position;
}

size_t ScanDouble(std::string_view text, double& value)
{
    size_t position = SkipBlanks(text, 0);
    bool negative = ReadSign(text, position);
    size_t start = position;
    // Digits on both sides of the point count together, so 5. and .5 are numbers while a lone
    // point is not.
    size_t mantissaDigits = 0;
    while (position < text.size() && IsDecimalDigit(text[position])) {
        ++position;
        ++mantissaDigits;
    }
    if (position < text.size() && text[position] == '.') {
        ++position;
        while (position < text.size() && IsDecimalDigit(text[position])) {
            ++position;
            ++mantissaDigits;
        }
    }
    if (mantissaDigits == 0)
        return 0;
    if (position < text.size() && (text[position] == 'e' || text[position] == 'E')) {
        // The exponent is looked at ahead of the position and taken over only when a digit
        // follows, so 1e+ reads as 1 and stops before the e.
        size_t exponent = position + 1;
        if (exponent < text.size() && (text[exponent] == '-' || text[exponent] == '+'))
            ++exponent;
        if (exponent < text.size() && IsDecimalDigit(text[exponent])) {
            while (exponent < text.size() && IsDecimalDigit(text[exponent]))
                ++exponent;
            position = exponent;
        }
    }
    double magnitude = 0;
    // from_chars reads the C locale's point whatever the program's locale is.
    auto result = std::from_chars(text.data() + start, text.data() + position, magnitude, std::chars_format::general);
    // from_chars reports the same error for too large and too small and leaves the magnitude
    // unset, so the order of the text decides: 1e-400 becomes 0 and 1e400 becomes DBL_MAX.
    if (result.ec == std::errc::result_out_of_range)
        magnitude = DecimalOrder(text.substr(start, position - start)) < 0 ? 0.0 : DBL_MAX;  // never inf
    else if (result.ec != std::errc())
        return 0;
    // The sign was consumed before the conversion, because from_chars does not accept a plus.
    value = negative ? -magnitude : magnitude;
    return position;
}

int ParseInt(std::string_view text)
{
    int32_t value = -1;
    // Text after the number is ignored, so 12abc gives 12. The result -1 stands for no number as
    // well as for the number -1.
    if (ScanInt32(text, value) == 0)
        return -1;
    return value;
}

std::string IntToString(int value)
{
    return std::to_string(value);
}

std::string IntToText(int value)
{
    return std::to_string(value);
}

std::string FormatBinary(int64_t value, int width)
{
    // The upper half is dropped, so -1 appears as 32 ones.
    const uint32_t bits = static_cast<uint32_t>(value);
    std::string text;
    if (width <= 0) {
        if (bits == 0)
            return "0";
        bool started = false;
        for (int bit = kMaxBinaryBits - 1; bit >= 0; --bit) {
            bool one = (bits >> bit) & 1u;
            // Leading zeros are skipped until the first set bit, so 5 gives 101. Zero has no set
            // bit and is answered above, or the text would be empty.
            started = started || one;
            if (started)
                text += one ? '1' : '0';
        }
        return text;
    }
    width = std::min(width, kMaxValueWidth);
    // A width shows that many low bits: 5 gives 00000101 in width 8 and 01 in width 2. Shifting a
    // 32-bit value by 32 or more is undefined, so positions beyond bit 31 are filled with 0
    // without a shift.
    for (int bit = width - 1; bit >= 0; --bit)
        text += bit < kMaxBinaryBits && ((bits >> bit) & 1u) ? '1' : '0';
    return text;
}

// The pattern is "%" (or "%0" and the width when zero-padding with a width); the width
// grows by one for the sign of a negative decimal. A text longer than the width keeps its
// last characters, a negative decimal one more, so -12345 in width 3 gives 2345 without
// and 12345 with zero-padding.
void FormatNumber(int format, int64_t value, std::string& text, int width, bool zeroPad)
{
    // An unknown format leaves the caller's text as it is.
    if (format < 0 || format > 5)
        return;
    const bool hasWidth = width > 0;
    width = std::min(width, kMaxValueWidth);
    // From here on a negative value in format 1 follows the rules of format 0, including the extra
    // place for the sign.
    if (format == 1 && value < 0)
        format = 0;
    int fieldWidth = width;
    // The sign takes one place of the printf width, so -5 in width 3 is padded to 4 characters and
    // gives -005, with three digits.
    if (hasWidth && zeroPad && value < 0 && format == 0)
        ++fieldWidth;
    const bool padded = hasWidth && zeroPad;
    // Hexadecimal and octal texts show the low 32 bits, so -1 prints as FFFFFFFF.
    const unsigned low32 = static_cast<uint32_t>(value);
    switch (format) {
    case 0:
    case 1:
        text = padded ? PrintfText("%0*.0f", fieldWidth, static_cast<double>(value))
                      : PrintfText("%.0f", -1, static_cast<double>(value));
        break;
    // Format 5 prints the same digits as hexadecimal, which makes it the counterpart of ScanBcd32:
    // 0x1234 is shown as 1234.
    case 2:
    case 5:
        text = padded ? PrintfText("%0*X", fieldWidth, low32) : PrintfText("%X", -1, low32);
        break;
    case 4:
        text = padded ? PrintfText("%0*o", fieldWidth, low32) : PrintfText("%o", -1, low32);
        break;
    case 3:
        // FormatBinary pads with zeros by itself and takes width 0 as no padding.
        text = FormatBinary(value, padded ? width : 0);
        break;
    }
    if (!hasWidth)
        return;
    size_t keep = static_cast<size_t>(fieldWidth);
    if (text.size() > keep) {
        // The extra character leaves room for the sign. Without padding, -12 in width 2 has 3
        // characters and stays whole instead of losing its minus.
        if (value < 0 && format == 0)
            keep = std::min(text.size(), keep + 1);
        text.erase(0, text.size() - keep);
    }
}

std::string FormatDatePicture(const QDate& date, std::string_view picture, const QLocale& locale)
{
    QString result;
    size_t i = 0;
    // Each round handles a quoted part, a run of one picture letter or a run of plain text, and
    // each of the three moves the index on, so the loop ends.
    while (i < picture.size()) {
        char c = picture[i];
        if (c == '\'') {
            // Quoted text; two quotes inside stand for one.
            ++i;
            // In d' o''clock' the quoted part yields o'clock after a blank: the doubled quote adds
            // one and goes on, the single one ends the part. A quote left open runs to the end of
            // the picture.
            while (i < picture.size()) {
                if (picture[i] == '\'') {
                    if (i + 1 < picture.size() && picture[i + 1] == '\'') {
                        result += QLatin1Char('\'');
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                size_t start = i;
                while (i < picture.size() && picture[i] != '\'')
                    ++i;
                result += QString::fromUtf8(picture.data() + start, static_cast<qsizetype>(i - start));
            }
            continue;
        }
        if (c == 'd' || c == 'M' || c == 'y' || c == 'g') {
            int count = 0;
            while (i < picture.size() && picture[i] == c) {
                ++i;
                ++count;
            }
            // Runs of more than four letters act like four.
            result += DatePictureField(date, c, std::min(count, 4), locale);
            continue;
        }
        // Plain text is copied in whole runs, since converting single bytes would break characters
        // of several bytes. The letters and quotes that end a run are ASCII and cannot occur
        // inside such a character.
        size_t start = i;
        while (i < picture.size() && picture[i] != '\'' && picture[i] != 'd' && picture[i] != 'M' &&
               picture[i] != 'y' && picture[i] != 'g')
            ++i;
        result += QString::fromUtf8(picture.data() + start, static_cast<qsizetype>(i - start));
    }
    return result.toStdString();
}

void FormatNowDateTime(std::string& text)
{
    // Applies to date and time separately, so with the blank the result has at most 99 characters.
    constexpr int kPartLimit = 49;
    // The clock is read once for both parts; two readings around midnight could pair the old date
    // with the new time.
    const QDateTime now = platform::CurrentDateTime();
    const QLocale locale = QLocale::system();
    const std::string picture = LoadResString(451);
    // An empty picture text selects the short date format of the system.
    std::string date = picture.empty() ? locale.toString(now.date(), QLocale::ShortFormat).toStdString()
                                       : FormatDatePicture(now.date(), picture, locale);
    std::string time = locale.toString(now.time(), locale.timeFormat(QLocale::ShortFormat)).toStdString();
    text = LimitedUtf8(QString::fromStdString(date), kPartLimit) + " " +
           LimitedUtf8(QString::fromStdString(time), kPartLimit);
}

std::string GroupThousands(std::string_view digits)
{
    std::string text;
    const size_t count = digits.size();
    for (size_t i = 0; i < count; ++i) {
        // Groups are counted from the right: in 1234567 a mark goes before the digits with 6 and 3
        // characters left, giving 1'234'567. Each character counts as a digit, so the text should
        // come without a sign.
        if (i > 0 && (count - i) % 3 == 0)
            text += '\'';
        text += digits[i];
    }
    return text;
}

int CountDigits(int64_t value)
{
    // Negative values are not measured and count as one digit.
    if (value < 0)
        return 1;
    int count = 1;
    while (value >= 10) {
        value /= 10;
        ++count;
    }
    return count;
}

void RemoveDots(std::string& text)
{
    text.erase(std::remove(text.begin(), text.end(), '.'), text.end());
}

std::string FormatValueText(int format, int decimals, std::string text)
{
    // These formats have no decimal places, so their text passes unchanged, dots included.
    if (format == 2 || format == 3 || format == 4)
        return text;
    // A point already in the text is taken out first, so formatting a text again does not give it
    // a second one.
    RemoveDots(text);
    if (decimals <= 0)
        return text;
    const size_t places = static_cast<size_t>(std::min(decimals, kMaxValueWidth));
    // Zeros fill up the text so that a digit stands before the point; for a negative number they
    // go behind the minus. With 2 places, 5 becomes 005 and then 0.05, and -5 becomes -005 and
    // then -0.05. An empty text gives 0.00.
    if (!text.empty() && text[0] == '-') {
        if (text.size() < places + 2)
            text.insert(1, places + 2 - text.size(), '0');
    } else if (text.size() < places + 1) {
        text.insert(0, places + 1 - text.size(), '0');
    }
    text.insert(text.size() - places, 1, '.');
    return text;
}

std::string FormatValueText(const COneTagInfo& tag, std::string text, bool representation2)
{
    // Both representations share the format of the tag and differ in the number of decimals.
    return FormatValueText(tag.m_format, representation2 ? tag.m_decimals2 : tag.m_decimals1, std::move(text));
}

std::string BuildValueSampleText(int format, int dataType, int& decimals, int width)
{
    // Returns before the decimals are touched, so for other data types the caller's value remains.
    if (dataType < 0 || dataType > 2)
        return "";
    // The decimals are an output too: the caller gets 0 back for formats without decimal places
    // and for negative input.
    if (format != 0 && format != 1 && format != 5)
        decimals = 0;
    if (decimals < 0)
        decimals = 0;
    // Built in place and made a string once: every tag of a load builds two.
    char text[kMaxValueWidth + 2];
    size_t length = 0;
    // The buffer is filled to the brim at most: a sign, 64 digits and the digit added with the
    // point make 66 characters, and no terminator is needed because the string is built with its
    // length.
    if (format == 0)
        text[length++] = '-';
    const char digit = SampleDigit(format);
    const size_t digits = static_cast<size_t>(std::clamp(width, 0, kMaxValueWidth));
    std::fill_n(text + length, digits, digit);
    length += digits;
    // The places after the point are digits alike, so the point takes the first of them
    // and one more digit ends the text.
    const size_t places = static_cast<size_t>(decimals);
    // Width 5 with 2 decimals in format 0 goes from -88888 to -888.8 and then to -888.88. When the
    // decimals leave no character before the point, the text stays without one, which also keeps
    // the index inside the buffer.
    if (places > 0 && length > places) {
        text[length - places] = '.';
        text[length++] = digit;
    }
    return std::string(text, length);
}

int CheckNumberInput(std::string_view text, int inputClass, bool bigNumberMessage)
{
    enum class Fault { None, NotANumber, LeadingZero, TooBig };
    // Empty input is accepted, so a caller that needs a number must test for it separately.
    if (text.empty())
        return 1;
    Fault fault = Fault::None;
    if (inputClass == kInputDecimalDigits &&
        !std::all_of(text.begin(), text.end(), [](char c) { return IsDecimalDigit(c); }))
        fault = Fault::NotANumber;
    // Applies to both kinds of input and also to a single 0.
    if (fault == Fault::None && text[0] == '0')
        fault = Fault::LeadingZero;
    // Nine digits cannot exceed 2147483647, so the check starts at ten. Reading stops after 11
    // digits, which keeps the sum within 64 bits; longer texts are refused by their length anyway.
    // 2147483647 passes and 2147483648 is too big.
    if (fault == Fault::None && inputClass == kInputDecimalDigits && text.size() > 9) {
        uint64_t number = 0;
        for (char c : text.substr(0, std::min<size_t>(text.size(), 11)))
            number = number * 10 + static_cast<uint64_t>(c - '0');
        if (text[0] >= '4' || text.size() > 10 || number > 2147483647u)
            fault = Fault::TooBig;
    }
    // One message is shown per call, for the first fault found, and the result is then 0.
    const unsigned style = platform::MessageStyle::Ok | platform::MessageStyle::IconError;
    switch (fault) {
    case Fault::None:
        return 1;
    case Fault::TooBig:
        MessageBoxById(503, {2147483647}, style);
        break;
    case Fault::NotANumber:
        if (bigNumberMessage)
            MessageBoxById(492, {2147483647}, style);
        else
            MessageBoxById(491, std::initializer_list<platform::FormatArg>{}, style);
        break;
    case Fault::LeadingZero:
        MessageBoxById(699, std::initializer_list<platform::FormatArg>{}, style);
        break;
    }
    return 0;
}

int64_t RoundToInt(double value)
{
    // Tested first, because comparisons with NaN are false and it would slip past both limits
    // below.
    if (std::isnan(value))
        return 0;
    // 2^63 is the first double beyond the range.
    constexpr double kLimit = 9223372036854775808.0;
    // The limits come before llround, whose result is unspecified outside the range. The lower
    // test excludes -2^63 itself, which still fits. Halves round away from zero: 2.5 gives 3 and
    // -2.5 gives -3.
    if (value >= kLimit)
        return std::numeric_limits<int64_t>::max();
    if (value < -kLimit)
        return std::numeric_limits<int64_t>::min();
    return std::llround(value);
}

std::vector<bool> UsedListNumbers(const std::vector<int>& numbers)
{
    std::vector<bool> used(kHighestListNumber + 1, false);
    for (int number : numbers) {
        // Numbers outside the range are ignored and repeated ones set the same flag again.
        if (number >= 0 && number <= kHighestListNumber)
            used[static_cast<size_t>(number)] = true;
    }
    return used;
}

int LowestFreeNumber(const std::vector<int>& numbers)
{
    std::vector<bool> used = UsedListNumbers(numbers);
    auto free = std::find(used.begin(), used.end(), false);
    // The position in the table is the number itself; -1 means that the whole range is taken.
    return free == used.end() ? -1 : static_cast<int>(free - used.begin());
}

int NeighbourUsedNumber(const std::vector<int>& numbers, int number, bool backwards)
{
    std::vector<bool> used = UsedListNumbers(numbers);
    int first = -1;
    int last = -1;
    int below = -1;
    int above = -1;
    // One ascending pass finds all four candidates: below is overwritten until the number is
    // reached, above keeps its first hit. With 3, 7 and 9 in use, 7 leads to 9 forwards and 3
    // backwards, and 9 leads forwards around to 3.
    for (int n = 0; n <= kHighestListNumber; ++n) {
        if (!used[static_cast<size_t>(n)])
            continue;
        if (first < 0)
            first = n;
        last = n;
        if (n < number)
            below = n;
        if (n > number && above < 0)
            above = n;
    }
    // When the number is the only one in use the wrap leads back to it, and with no number in use
    // the result is -1.
    if (backwards)
        return below >= 0 ? below : last;
    return above >= 0 ? above : first;
}

namespace {

int FormNumberOf(const CFormList& form)
{
    // Serves as the accessor that lets the general searches below read the number of a form.
    return form.m_formNumber;
}

}  // namespace

CFormList* FindEntryByNumber(int number, const std::vector<std::unique_ptr<CFormList>>& forms, int* index)
{
    // The accessor as third argument selects the general overload, so this is no recursion.
    return FindEntryByNumber(number, forms, FormNumberOf, index);
}

CFormList* FindFreeNumber(int number, bool backwards, const std::vector<std::unique_ptr<CFormList>>& forms,
                          int* freeNumber)
{
    return FindFreeNumber(number, backwards, forms, FormNumberOf, freeNumber);
}

void ClearObArray(CFormList* form)
{
    // Clearing destroys the entries, which the form owns, so pointers to them become invalid. The
    // other fields of the form stay.
    if (form)
        form->m_entries.clear();
}

void CopyPrintForm(const CFormList* source, CFormList* target)
{
    if (!source || !target)
        return;
    // Copied aside first, so a form copied onto itself doubles its entries cleanly.
    std::vector<std::unique_ptr<COneFormEntry>> copies;
    // Each entry is copied as a new object, so the two forms share none; empty places are left
    // out.
    for (const auto& entry : source->m_entries) {
        if (entry)
            copies.push_back(std::make_unique<COneFormEntry>(*entry));
    }
    // The copies are appended to the entries the target already has. A caller that wants a plain
    // replacement empties the target first with ClearObArray.
    for (auto& copy : copies)
        target->m_entries.push_back(std::move(copy));
    // Unlike the entries, these fields replace those of the target, including its form number.
    target->m_formNumber = source->m_formNumber;
    target->m_titleText = source->m_titleText;
    target->m_formType = source->m_formType;
    target->m_option1 = source->m_option1;
    target->m_option2 = source->m_option2;
    target->m_option3 = source->m_option3;
    target->m_dateTimeFormat = source->m_dateTimeFormat;
}
