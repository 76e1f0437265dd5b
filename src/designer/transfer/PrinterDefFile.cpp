/*
 * Keeps printer definition files as a table of text values, addressed by a section letter and an
 * entry number, and checks two kinds of value such a file can hold. Lines shaped like "#S01#
 * label: value" fill the table when a file is read; when it is written, the same lines are rebuilt
 * around the table's values and other lines pass through as they are. The constructor loads the
 * table, ExchangeValues moves settings between it and the printer page, and ProcessFile in write
 * mode puts it on disk. A change made through SetValue or ExchangeValues therefore stays in memory
 * until ProcessFile writes it.
 */
#include "designer/transfer/PrinterDefFile.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>

#include "designer/base/FileFunctions.h"
#include "designer/base/TextResources.h"
#include "designer/transfer/PrinterPageValues.h"
#include "platform/FileBytes.h"
#include "platform/Files.h"

namespace {

// A letter's position here is its row in m_values and m_lastIndex, so the number of letters has to
// agree with kSections.
constexpr char kSectionLetters[] = "SIGRPU";
constexpr int kSettingEntries = 8;
// Highest value a print format may hold, itself included.
constexpr int kPrintFormatLimit = 32768;

bool IsWhiteSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool IsHexDigit(char c)
{
    return IsDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

std::string Trimmed(std::string_view text)
{
    size_t begin = 0;
    size_t end = text.size();
    while (begin < end && IsWhiteSpace(text[begin]))
        ++begin;
    while (end > begin && IsWhiteSpace(text[end - 1]))
        --end;
    return std::string(text.substr(begin, end - begin));
}

// The entry index of characters 2 and 3: blanks, then digits; a sign or no digit is none.
std::optional<int> ReadEntryIndex(std::string_view line)
{
    // ProcessLine has already made sure of five characters, so both places exist. " 7" and "07"
    // both give 7, while "-1" gives none.
    const std::string_view field = line.substr(2, 2);
    size_t position = 0;
    while (position < field.size() && field[position] == ' ')
        ++position;
    int value = 0;
    const size_t digits = position;
    while (position < field.size() && IsDigit(field[position]))
        value = value * 10 + (field[position++] - '0');
    if (position == digits)
        return std::nullopt;
    return value;
}

// Right for 0 to 99 only, which two characters of a line cannot exceed.
std::string TwoDigits(int index)
{
    return std::string(1, static_cast<char>('0' + index / 10)) + static_cast<char>('0' + index % 10);
}

// A decimal number as a scan for one takes it: white space, an optional sign, digits.
std::optional<int64_t> ScanNumber(std::string_view text, size_t& position)
{
    while (position < text.size() && IsWhiteSpace(text[position]))
        ++position;
    bool negative = false;
    if (position < text.size() && (text[position] == '-' || text[position] == '+'))
        negative = text[position++] == '-';
    const size_t digits = position;
    int64_t value = 0;
    while (position < text.size() && IsDigit(text[position])) {
        value = value * 10 + (text[position++] - '0');
        // Holding the value at 32769 keeps a long run of digits from overflowing, yet still moves
        // the position past all of them. The result stays outside the range ParsePrintFormat
        // accepts.
        if (value > kPrintFormatLimit)
            value = kPrintFormatLimit + 1;
    }
    if (position == digits)
        return std::nullopt;
    return negative ? -value : value;
}

// A setting read as a decimal number; the page's value stays when it is none.
void ReadSetting(const std::string& text, int& target)
{
    size_t position = 0;
    bool negative = false;
    if (position < text.size() && (text[position] == '-' || text[position] == '+'))
        negative = text[position++] == '-';
    const size_t digits = position;
    int64_t value = 0;
    // Stops at the first value above INT32_MAX, so the 64-bit sum cannot overflow. Text after the
    // digits is ignored: "9600 x" reads as 9600, whereas "2147483648" leaves the target alone.
    while (position < text.size() && IsDigit(text[position]) && value <= INT32_MAX)
        value = value * 10 + (text[position++] - '0');
    if (position == digits || value > INT32_MAX)
        return;
    target = static_cast<int>(negative ? -value : value);
}

// Returns 0, the checks' failure result, so that a check can report and return in one statement.
// Either output may be null.
int Fail(unsigned id, int position, std::string* message, int* faultPosition)
{
    // text numbers: passed in
    if (message)
        *message = LoadResString(id);
    if (faultPosition)
        *faultPosition = position;
    return 0;
}

}  // namespace

// An existing file is read as it is; otherwise the default file is first copied to the path. When
// there is no default or the copy fails, a message is shown and nothing is read.
CPrinterDefFile::CPrinterDefFile(const std::string& path, const std::string& defaultFile)
{
    if (FindFileByPattern(path, nullptr, false, true)) {
        ProcessFile(path, false);
        return;
    }
    std::string source;
    if (defaultFile.empty() || !FindFileByPattern(defaultFile, &source, false, true)) {
        MessageBoxById(107, defaultFile, platform::MessageStyle::Ok | platform::MessageStyle::IconError);
        return;
    }
    const std::string folder = std::filesystem::path(path).parent_path().string();
    // A bare file name has no parent folder, so there is none to create.
    if ((!folder.empty() && !platform::EnsureFolder(folder)) || !platform::CopyOneFile(source, path, true)) {
        MessageBoxById(120, path, platform::MessageStyle::Ok | platform::MessageStyle::IconError);
        return;
    }
    ProcessFile(path, false);
}

int CPrinterDefFile::SectionIndex(char letter)
{
    for (int i = 0; i < kSections; ++i)
        if (kSectionLetters[i] == letter)
            return i;
    return -1;
}

// Writing uses the file at the path as a template: only entries that have a line there are stored,
// in that file's order. Results of ProcessLine are not looked at, so a malformed line is kept
// unchanged and does not stop the run. Gives 0 when the file is not found, read or written, else
// 1.
int CPrinterDefFile::ProcessFile(const std::string& path, bool write, const std::string& target)
{
    std::string found;
    if (!FindFileByPattern(path, &found, false, true))
        return 0;
    const platform::FileReadResult read = platform::ReadFileBytes(found);
    if (!read.ok)
        return 0;
    std::string output;
    for (std::string& line : platform::SplitTextLines(read.bytes)) {
        ProcessLine(write, line);
        output += line + "\r\n";
    }
    if (!write)
        return 1;
    // The output is complete before anything is written, so without a target the template itself
    // can be overwritten.
    const std::string written = platform::ResolvePathForWriting(target.empty() ? found : target);
    const auto* bytes = reinterpret_cast<const uint8_t*>(output.data());
    return platform::WriteFileBytes(written, {bytes, output.size()}).ok ? 1 : 0;
}

int CPrinterDefFile::ProcessLine(bool write, std::string& line)
{
    // Text that is not an entry line counts as fine and stays untouched.
    if (line.size() < 5 || line[0] != '#' || line[4] != '#')
        return kLineOk;
    const int section = SectionIndex(line[1]);
    if (section < 0)
        return kUnknownSection;
    m_lastIndex[section] = 0;
    const std::optional<int> index = ReadEntryIndex(line);
    if (!index)
        return kNoIndex;
    if (*index >= kEntries)
        return kIndexOutOfRange;
    // The value starts after the last colon, so a label may contain colons itself.
    const size_t colon = line.rfind(':');
    if (colon == std::string::npos)
        return kNoColon;
    std::string& entry = m_values[section][*index];
    if (!write) {
        entry = Trimmed(std::string_view(line).substr(colon + 1));
        m_lastIndex[section] = std::max(m_lastIndex[section], *index);
        return kLineOk;
    }
    // The label starts at character 6, after the blank behind the second '#'. A colon at 5 or 6
    // leaves no label, and the test also keeps the unsigned subtraction from wrapping. "#S 1#
    // Baud: 1200" with the entry "9600" becomes "#S01# Baud: 9600".
    const std::string label = colon > 6 ? line.substr(6, colon - 6) : std::string();
    line = std::string("#") + line[1] + TwoDigits(*index) + "# " + label + ": " + entry;
    return kLineOk;
}

int CPrinterDefFile::ExchangeValues(bool toFile, platform::PrinterPageValues& page, std::string& leading,
                                    std::string& trailing)
{
    auto& settings = m_values[SectionIndex('S')];
    auto& sequences = m_values[SectionIndex('I')];
    if (toFile) {
        // The file holds the opposite of the page's flag: "1" stands for a printer being there.
        settings[0] = page.noPrinter ? "0" : "1";
        settings[1] = std::to_string(page.baudRate);
        settings[2] = page.option == 1 ? std::to_string(page.number) : "0";
        settings[3] = page.twoLine ? "1" : "0";
        settings[4] = std::to_string(page.lineWidth);
        settings[5] = std::to_string(page.textWidth);
        settings[6] = std::to_string(page.valueWidth);
        settings[7] = std::to_string(page.unitWidth);
        sequences[0] = leading;
        sequences[1] = trailing;
        return 0;
    }
    static_assert(kSettingEntries == 8);
    page.noPrinter = settings[0] == "0" ? 1 : 0;
    ReadSetting(settings[1], page.baudRate);
    // Entry 2 carries both option and number: "0" means option 0, and other text means option 1
    // with that number. "3" gives option 1, number 3; text that is no number still selects option
    // 1 but keeps the page's number.
    if (settings[2] == "0") {
        page.option = 0;
        page.number = 0;
    } else {
        page.option = 1;
        ReadSetting(settings[2], page.number);
    }
    page.twoLine = settings[3] == "0" ? 0 : 1;
    ReadSetting(settings[4], page.lineWidth);
    ReadSetting(settings[5], page.textWidth);
    ReadSetting(settings[6], page.valueWidth);
    ReadSetting(settings[7], page.unitWidth);
    leading = sequences[0];
    trailing = sequences[1];
    return 0;
}

int CPrinterDefFile::GetPrintFormats(std::vector<std::string>& formats) const
{
    formats.clear();
    const int section = SectionIndex('R');
    // Entry 0 is left out and empty entries are kept, so element n of the list is entry n + 1.
    for (int index = 1; index <= m_lastIndex[section] && index < kEntries; ++index)
        formats.push_back(m_values[section][index]);
    return 0;
}

const std::string& CPrinterDefFile::GetValue(char section, int index) const
{
    // The function returns a reference, so an unknown section or index needs an empty string that
    // outlives the call.
    static const std::string none;
    const int s = SectionIndex(section);
    if (s < 0 || index < 0 || index >= kEntries)
        return none;
    return m_values[s][index];
}

// An unknown section or an index out of range is ignored. The last index does not move.
void CPrinterDefFile::SetValue(char section, int index, const std::string& value)
{
    const int s = SectionIndex(section);
    if (s >= 0 && index >= 0 && index < kEntries)
        m_values[s][index] = value;
}

int CPrinterDefFile::GetLastIndex(char section) const
{
    const int s = SectionIndex(section);
    return s < 0 ? 0 : m_lastIndex[s];
}

// Accepts pairs of hex digits parted by single blanks, with an optional leading blank, as in "1B
// 40" or " 1B 40". Empty text and one or two digits alone pass too.
int CheckHexSequence(const std::string& text, std::string* message, int* faultPosition)
{
    for (size_t i = 0; i < text.size(); ++i)
        if (!IsHexDigit(text[i]) && text[i] != ' ')
            return Fail(TextId(475), static_cast<int>(i), message, faultPosition);
    const size_t firstBlank = text.find(' ');
    // Text longer than two characters must have its first blank at 0 or 2. "1B40" has none and
    // reports position -1.
    if (text.size() > 2 && firstBlank != 2 && firstBlank != 0)
        return Fail(TextId(476), firstBlank == std::string::npos ? -1 : static_cast<int>(firstBlank), message,
                    faultPosition);
    if (firstBlank == std::string::npos)
        return 1;
    // From the first blank on, each third place must be blank: "1B 4041" fails at position 5.
    for (size_t i = firstBlank; i < text.size(); i += 3)
        if (text[i] != ' ')
            return Fail(TextId(476), static_cast<int>(i), message, faultPosition);
    // Only the separator places may hold a blank: the panel takes single blanks alone and
    // refuses the whole file for a doubled one.
    for (size_t i = 0; i < text.size(); ++i) {
        // "1B  4" passes the loop above, since place 2 is blank, and fails here at position 3.
        const bool separator = i >= firstBlank && (i - firstBlank) % 3 == 0;
        if (!separator && text[i] == ' ')
            return Fail(TextId(476), static_cast<int>(i), message, faultPosition);
    }
    return 1;
}

// Takes exactly two numbers, resolution then width, each from 0 to 32768, with white space allowed
// around them. On failure both number outputs keep their values, but the display text is still
// made, with zeros.
int ParsePrintFormat(const std::string& text, int* resolution, int* width, int formatNumber, std::string* display)
{
    size_t position = 0;
    const std::optional<int64_t> first = ScanNumber(text, position);
    const std::optional<int64_t> second = first ? ScanNumber(text, position) : std::nullopt;
    while (position < text.size() && IsWhiteSpace(text[position]))
        ++position;
    const auto inRange = [](const std::optional<int64_t>& n) { return n && *n >= 0 && *n <= kPrintFormatLimit; };
    // Anything left after the second number makes the format invalid, so "300 200 1" is refused.
    const bool valid = inRange(first) && inRange(second) && position == text.size();
    const int dpi = valid ? static_cast<int>(*first) : 0;
    const int dots = valid ? static_cast<int>(*second) : 0;
    if (valid) {
        if (resolution)
            *resolution = dpi;
        if (width)
            *width = dots;
    }
    if (display)
        *display = FormatResString(831, {formatNumber, dpi, dots});
    return valid ? 1 : 0;
}
