/*
 * Reads PLC address texts against a catalogue format and prints them back from their field values.
 * The scanner walks the format and moves a second position through the text, with a helper that
 * reads one number at a time; the formatter makes the same walk in the other direction. Callers
 * tell a full match by comparing the scanner's result with the number of fields in the format. The
 * remaining functions are lookups and a display helper without state.
 */
#include "designer/model/PlcAddress.h"

#include <cstdint>

#include "designer/model/ValueTexts.h"

namespace {

bool IsBlank(char c)
{
    // Compares characters directly, so the result depends on no locale and negative char values do
    // no harm.
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

size_t SkipBlanks(std::string_view text, size_t position)
{
    while (position < text.size() && IsBlank(text[position]))
        ++position;
    return position;
}

// One "%d" field at the position, as the value scanners read it: blanks, a sign, the
// digits, clamped to 32 bits. Gives the position after it, or npos when no digit follows.
size_t ScanDecimal(std::string_view text, size_t position, int& value)
{
    // Keeps substr from throwing on a position past the end of the text.
    if (position >= text.size())
        return std::string_view::npos;
    int32_t scanned = 0;
    const size_t used = ScanInt32(text.substr(position), scanned);
    if (used == 0)
        return std::string_view::npos;
    value = scanned;
    return position + used;
}

}  // namespace

int AddressUnitOfBlockType(int blockType)
{
    if (blockType >= 0 && blockType <= 4)
        return AddressUnit::Bit;
    if (blockType == 5 || blockType == 6 || blockType == 13)
        return AddressUnit::Byte;
    if (blockType == 9 || blockType == 10 || blockType > 17)
        return AddressUnit::DoubleWord;
    // Reached by 7, 8, 11, 12, 14 to 17 and negative types.
    return AddressUnit::Word;
}

int CountFormatFields(std::string_view format)
{
    int count = 0;
    // Adding 1 to i, rather than taking 1 from the size, keeps an empty format from wrapping
    // around.
    for (size_t i = 0; i + 1 < format.size(); ++i)
        if (format[i] == '%' && format[i + 1] == 'd')
            ++count;
    return count;
}

int ScanAddressFields(std::string_view text, std::string_view format, AddressFields& fields)
{
    // With "M%d.%d", the text "M10.3" gives 2, "M10.3x" gives 3 because of the leftover character,
    // "M10" gives 1, "X10" gives 0 and an empty text gives -1.
    int conversions = 0;
    size_t field = 0;
    size_t position = 0;
    auto endOfInput = [&] { return conversions == 0 ? -1 : conversions; };
    for (size_t f = 0; f < format.size(); ++f) {
        const char c = format[f];
        if (IsBlank(c)) {
            position = SkipBlanks(text, position);
            continue;
        }
        if (c != '%') {
            if (position >= text.size())
                return endOfInput();
            if (text[position] != c)
                return conversions;
            ++position;
            continue;
        }
        if (f + 1 < format.size() && format[f + 1] == '%') {
            ++f;
            if (position >= text.size())
                return endOfInput();
            if (text[position] != '%')
                return conversions;
            ++position;
            continue;
        }
        // "%%" is already handled, so a percent sign at the end of the format or before any other
        // letter stops here. Fields read earlier keep their new values.
        if (f + 1 >= format.size() || format[f + 1] != 'd')
            return kUnreadableFormat;
        ++f;
        // Only looks ahead, to tell a text that has ended from one with a wrong character: for
        // "M%d", "M " gives -1 but "Mx" gives 0.
        if (SkipBlanks(text, position) >= text.size())
            return endOfInput();
        int value = 0;
        const size_t after = ScanDecimal(text, position, value);
        if (after == std::string_view::npos)
            return conversions;
        // A sixth number is read and counted but not stored.
        if (field < fields.size())
            fields[field] = value;
        ++field;
        ++conversions;
        position = after;
    }
    // The trailing character conversion: text left over counts as one more field.
    if (position < text.size())
        return conversions + 1;
    return endOfInput();
}

std::string FormatAddressFields(std::string_view format, const AddressFields& fields)
{
    std::string text;
    size_t field = 0;
    for (size_t f = 0; f < format.size(); ++f) {
        const char c = format[f];
        if (c == '%' && f + 1 < format.size()) {
            if (format[f + 1] == '%') {
                text += '%';
                ++f;
                continue;
            }
            if (format[f + 1] == 'd') {
                if (field < fields.size())
                    text += std::to_string(fields[field]);
                ++field;
                ++f;
                continue;
            }
        }
        // Also copies a percent sign that starts no known conversion; the characters after it
        // follow in later rounds, so "%5d" comes out unchanged.
        text += c;
    }
    return text;
}

std::string CollapsePercentRuns(std::string_view format)
{
    std::string text;
    for (size_t i = 0; i < format.size(); ++i) {
        // Looks at the previous character of the format, so "%%%" also shrinks to "%". "%%d"
        // becomes "%d", which the scanner would read as a field, so the result is for display
        // only.
        if (format[i] == '%' && i > 0 && format[i - 1] == '%')
            continue;
        text += format[i];
    }
    return text;
}

std::string_view InterfaceTableName(int interfaceNumber)
{
    static constexpr std::array<std::string_view, 16> kNames = {
        "None",           "QDX/QDX1/QDX2",  "CAN",            "EIB",
        "PROFIBUS",       "ZALTRONIX",      "QDX2",           "COMDRV 232",
        "QDX1/QDX2",      "INTERBUS S",     "COMDRV 232/485", "COMDRV 232/MPI",
        "COMDRV 232/PDP", "COMDRV 232/EIB", "",               ""};
    // An empty result does not tell a number outside the table from entries 14 and 15.
    if (interfaceNumber < 0 || interfaceNumber >= static_cast<int>(kNames.size()))
        return {};
    return kNames[static_cast<size_t>(interfaceNumber)];
}
