#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class CFormList;
class COneTagInfo;
class QDate;
class QLocale;

// Conversions between numbers and the texts that show them: tag values in their display
// formats, sample texts that size value fields, byte counts, entered whole numbers.
// All are free functions without state.
//
// Numbers are read and written with the widths of the Windows compilers the stored files
// come from ("long" is 32 bits there): the scanners below take exactly 32 bits, and no
// scanner accepts "inf", "nan" or hexadecimal floating-point texts.

// The scanners read one number at the start of the text the way a "%d", "%lu", "%lx",
// "%lo" or "%le" field does: leading blanks skipped, an optional sign, then the digits.
// They return the number of characters used, 0 when there is no number (value untouched).
// A number outside 32 bits is clamped to the type's limits; "%lu" and the hexadecimal
// and octal scanners take a '-' as the two's complement of what follows, as "%lu" does.
size_t ScanInt32(std::string_view text, int32_t& value);
size_t ScanUInt32(std::string_view text, uint32_t& value);
// An optional "0x" or "0X" after the sign is part of the number.
size_t ScanHex32(std::string_view text, uint32_t& value);
size_t ScanOctal32(std::string_view text, uint32_t& value);
// BCD: the decimal digits 0 to 9 only, each read as one hexadecimal digit (99 gives
// 0x99); more than eight significant digits give 0xFFFFFFFF.
size_t ScanBcd32(std::string_view text, uint32_t& value);
// Decimal digits with an optional point and exponent; never inf, nan or hex floats.
size_t ScanDouble(std::string_view text, double& value);

// A decimal integer as "%d" reads it: 12abc gives 12; no number at all gives -1, the
// same as the text -1.
int ParseInt(std::string_view text);
// "%d". Both names are in use.
std::string IntToString(int value);
std::string IntToText(int value);

// Width 0 (or none): the binary digits of the low 32 bits without leading zeros, "0"
// for 0. Width w: exactly w digits, bits w-1 to 0; widths above 32 are filled with
// leading zeros.
std::string FormatBinary(int64_t value, int width);

// The text of a value in a display format (0 signed decimal, 1 unsigned decimal,
// 2 hexadecimal, 3 binary, 4 octal, 5 BCD). A width of 1 or more is given; 0 or -1
// means none. Zero-padding pads to the width (one more for a negative decimal); a text
// longer than the width keeps its last characters (see the .cpp). An unknown format
// leaves the text as it was.
void FormatNumber(int format, int64_t value, std::string& text, int width, bool zeroPad);

// The current local date, a blank and the current local time without seconds. The date
// follows the picture of text 451 (d, dd, ddd, dddd, M, MM, MMM, MMMM, y, yy, yyyy and
// quoted parts), or the locale's short date when the picture is empty.
void FormatNowDateTime(std::string& text);
// A date by such a picture, with the day and month names of the locale.
std::string FormatDatePicture(const QDate& date, std::string_view picture, const QLocale& locale);

// "'" before every complete group of three digits from the right that has digits in
// front of it: 1234567 gives 1'234'567.
std::string GroupThousands(std::string_view digits);

// Decimal digits of a non-negative value; a negative value gives 1.
int CountDigits(int64_t value);

void RemoveDots(std::string& text);

// Places the decimal point into a value text: formats 2, 3 and 4 keep the text; other
// formats drop every point and, with decimals d > 0, pad with zeros and put a point
// before the last d digits (5 with d = 2 gives 0.05).
std::string FormatValueText(int format, int decimals, std::string text);
// The same with the tag's format and the decimals of representation 1, or 2 with the flag.
std::string FormatValueText(const COneTagInfo& tag, std::string text, bool representation2);

// The widest text a value of that format can show in width digits; "" for bit tags.
// Decimals are set to 0 for formats other than 0, 1 and 5 and when negative, and the
// corrected value is written back.
std::string BuildValueSampleText(int format, int dataType, int& decimals, int width);

// Input classes of CheckNumberInput.
inline constexpr int kInputDecimalDigits = 32;

// Checks an entered whole number: empty is valid; with class 32 only the digits 0 to 9,
// no leading zero (the text 0 too) and at most 2147483647. An invalid text is shown
// as an error box (503 too big, 491 or 492 not a number, 699 leading zero). 1 valid,
// 0 not.
int CheckNumberInput(std::string_view text, int inputClass, bool bigNumberMessage);

// Rounds half away from zero; NaN gives 0 and values beyond 64 bits are clamped.
int64_t RoundToInt(double value);

// Lists numbered by their first member (print forms): numbers 0 to 32766.
inline constexpr int kHighestListNumber = 32766;

// The first record with that number and its index, or nullptr and index -1. numberOf
// gives a record's number.
template <class Record, class NumberOf>
Record* FindEntryByNumber(int number, const std::vector<std::unique_ptr<Record>>& list, NumberOf numberOf,
                          int* index = nullptr)
{
    for (size_t i = 0; i < list.size(); ++i) {
        if (list[i] && numberOf(*list[i]) == number) {
            if (index)
                *index = static_cast<int>(i);
            return list[i].get();
        }
    }
    if (index)
        *index = -1;
    return nullptr;
}

// The numbers of a list that lie in 0 to 32766, as flags indexed by number.
std::vector<bool> UsedListNumbers(const std::vector<int>& numbers);
// The lowest number 0 to 32766 no record uses, -1 when all are used.
int LowestFreeNumber(const std::vector<int>& numbers);
// The used number next to the given one: backwards the highest below it, else the
// highest of all; forwards the lowest above it, else the lowest of all. -1 when the
// list uses no number.
int NeighbourUsedNumber(const std::vector<int>& numbers, int number, bool backwards);

// With freeNumber: it receives the lowest free number (or -1) and the result is nullptr.
// Without: the record next to the given number (see NeighbourUsedNumber), nullptr for
// an empty list.
template <class Record, class NumberOf>
Record* FindFreeNumber(int number, bool backwards, const std::vector<std::unique_ptr<Record>>& list,
                       NumberOf numberOf, int* freeNumber = nullptr)
{
    std::vector<int> numbers;
    numbers.reserve(list.size());
    for (const auto& record : list) {
        if (record)
            numbers.push_back(numberOf(*record));
    }
    if (freeNumber) {
        *freeNumber = LowestFreeNumber(numbers);
        return nullptr;
    }
    int neighbour = NeighbourUsedNumber(numbers, number, backwards);
    if (neighbour < 0)
        return nullptr;
    return FindEntryByNumber(neighbour, list, numberOf);
}

// The print forms of the project, numbered by their form number.
CFormList* FindEntryByNumber(int number, const std::vector<std::unique_ptr<CFormList>>& forms, int* index = nullptr);
CFormList* FindFreeNumber(int number, bool backwards, const std::vector<std::unique_ptr<CFormList>>& forms,
                          int* freeNumber = nullptr);

// Deletes every entry of the form; nothing without a form.
void ClearObArray(CFormList* form);
// Appends copies of the source's entries to the target's, then copies the source's
// number, title text, type, options and date/time format. Nothing without both forms.
void CopyPrintForm(const CFormList* source, CFormList* target);
