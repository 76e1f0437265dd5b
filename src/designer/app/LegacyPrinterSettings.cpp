/*
 * Turns line-based printer files into numbered settings or a control text. RenumberIniEntries and
 * NormalizeIniFile both start with ReadLines, and an absent result makes them return before they
 * touch their output. Setting lines go on through ParseSettingLine, which scans two numbers along
 * one shared position, and reach the target through SetValue, where the range and switch rules are
 * applied.
 */
#include "designer/app/LegacyPrinterSettings.h"

#include <cstdint>
#include <limits>
#include <optional>
#include <string_view>
#include <vector>

#include "designer/base/FileFunctions.h"
#include "designer/model/ModelContext.h"
#include "platform/FileBytes.h"

namespace {

// The index is the entry number, so the order of these values must not change.
constexpr std::array<int, platform::PrinterIniValues::kCount> kDefaults = {0, 9600, 40, 18, 21, 79, 1, 1, 750};

bool IsSwitch(int entry)
{
    return entry == 0 || entry == 6 || entry == 7;
}

std::optional<std::vector<std::string>> ReadLines(const std::string& path)
{
    std::string found;
    if (!FindFileByPattern(path, &found, false, true))
        return std::nullopt;
    // Opens the name that the search found, since its case may differ from the path asked for.
    const platform::FileReadResult read = platform::ReadFileBytes(found);
    if (!read.ok)
        return std::nullopt;
    return platform::SplitTextLines(read.bytes);
}

bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// A decimal number as a scan for one would take it: blanks skipped, an optional sign,
// at least one digit; a number beyond 32 bits is no number.
std::optional<int> ScanInt(std::string_view text, size_t& position)
{
    while (position < text.size() && IsBlank(text[position]))
        ++position;
    bool negative = false;
    if (position < text.size() && (text[position] == '-' || text[position] == '+'))
        negative = text[position++] == '-';
    const size_t digitsStart = position;
    int64_t value = 0;
    while (position < text.size() && text[position] >= '0' && text[position] <= '9') {
        value = value * 10 + (text[position++] - '0');
        // Checked per digit, so a long run of digits cannot overflow the 64-bit value. The limit
        // is one above the 32-bit maximum to let -2147483648 through; the check after the sign
        // refuses 2147483648 without a minus.
        if (value > int64_t(std::numeric_limits<int32_t>::max()) + 1)
            return std::nullopt;
    }
    if (position == digitsStart)
        return std::nullopt;
    value = negative ? -value : value;
    if (value > std::numeric_limits<int32_t>::max() || value < std::numeric_limits<int32_t>::min())
        return std::nullopt;
    return static_cast<int>(value);
}

// "#", the entry number, one separator character of any kind, the value.
bool ParseSettingLine(std::string_view line, int& entry, int& value)
{
    // Starts behind the "#", which the caller has already found at the start of the line.
    size_t position = 1;
    const std::optional<int> number = ScanInt(line, position);
    if (!number || position >= line.size())
        return false;
    // The separator is skipped whatever it is, even a minus: "#1=-5" gives -5, but "#1-5" gives 5.
    // "#12" ends before a separator and is refused.
    ++position;
    const std::optional<int> scanned = ScanInt(line, position);
    if (!scanned)
        return false;
    entry = *number;
    value = *scanned;
    return true;
}

}  // namespace

namespace platform {

void PrinterIniValues::SetDefaults()
{
    values = kDefaults;
}

void PrinterIniValues::SetValue(int entry, int value)
{
    // Must come before the cast below, which would turn a negative entry into a huge index.
    if (entry < 0 || entry >= kCount) {
        GetModelContext().WarningBeep();
        return;
    }
    values[static_cast<size_t>(entry)] = IsSwitch(entry) ? (value != 0 ? 1 : 0) : value;
}

}  // namespace platform

int RenumberIniEntries(platform::PrinterIniTarget& page, const std::string& path)
{
    const std::optional<std::vector<std::string>> lines = ReadLines(path);
    if (!lines)
        return 0;
    page.SetDefaults();
    for (const std::string& line : *lines) {
        int entry = 0;
        int value = 0;
        if (!line.starts_with('#') || !ParseSettingLine(line, entry, value))
            continue;
        page.SetValue(entry, value);
    }
    return 1;
}

int NormalizeIniFile(const std::string& path, std::string& controlText)
{
    // A missing file is not replaced by a default one: its first "#" line is a setting,
    // not a control text.
    const std::optional<std::vector<std::string>> lines = ReadLines(path);
    if (!lines)
        return 0;
    for (const std::string& line : *lines) {
        // The first matching line decides, and a lone "#" gives an empty text as well.
        if (line.empty() || line.starts_with('#')) {
            controlText = line.empty() ? std::string() : line.substr(1);
            break;
        }
    }
    return 1;
}
