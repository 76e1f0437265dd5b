/*
 * Turns a display pattern into a percent-style time format and writes a time with it. The archive
 * carries only pattern and number, so BuildTimeFormat has to run after a load or a change of the
 * pattern; until then the derived texts keep their old content. The two free functions work on
 * plain strings and need no record.
 */
#include "designer/model/OneDateTime.h"

#include <QDateTime>

#include <cstdio>
#include <utility>

#include "platform/Archive.h"

VANTREL_REGISTER_SERIALIZABLE(COneDateTime)

namespace {

constexpr std::string_view kSeparators = ".: ,;/-\\";

// The conversion a token stands for, empty for a token the pattern drops.
std::string ConversionOf(const std::string& token)
{
    // Only the first letter counts, and its case separates month "M" from minute "m". The token
    // must not be empty.
    switch (token.front()) {
    case 'D':
        return "%d";
    case 'M':
        return "%m";
    case 'Y':
        // Exactly two letters give the short year; "Y" and "YYYY" both give four digits.
        return token.size() == 2 ? "%y" : "%Y";
    case 'h':
        return "%H";
    case 'm':
        return "%M";
    case 's':
        return "%S";
    default:
        return {};
    }
}

std::string TwoDigits(int value)
{
    char text[16];
    std::snprintf(text, sizeof text, "%02d", value);
    return text;
}

std::string FieldOf(char conversion, const QDateTime& time)
{
    const QDate date = time.date();
    const QTime clock = time.time();
    switch (conversion) {
    case 'd':
        return TwoDigits(date.day());
    case 'm':
        return TwoDigits(date.month());
    case 'y':
        // 2005 gives 5, which is padded to "05".
        return TwoDigits(date.year() % 100);
    case 'Y': {
        char text[16];
        std::snprintf(text, sizeof text, "%04d", date.year());
        return text;
    }
    case 'H':
        return TwoDigits(clock.hour());
    case 'M':
        return TwoDigits(clock.minute());
    case 'S':
        return TwoDigits(clock.second());
    default:
        return std::string("%") + conversion;
    }
}

}  // namespace

void COneDateTime::Serialize(platform::Archive& archive)
{
    archive.Exchange(m_pattern);
    archive.Exchange(m_number);
}

void COneDateTime::BuildTimeFormat(const QDateTime& time)
{
    m_timeFormat = BuildTimeFormatText(m_pattern);
    m_example = m_timeFormat.empty() ? std::string() : FormatTimeText(m_timeFormat, time);
}

std::string BuildTimeFormatText(const std::string& pattern)
{
    std::string result;
    std::string_view rest = pattern;
    // Each pass cuts off one token and the separator behind it: "DD.MM.YYYY hh:mm" becomes
    // "%d.%m.%Y %H:%M".
    while (!rest.empty()) {
        const size_t at = rest.find_first_of(kSeparators);
        const std::string token(rest.substr(0, at));
        const std::string separator = at == std::string_view::npos ? std::string() : std::string(1, rest[at]);
        rest = at == std::string_view::npos ? std::string_view() : rest.substr(at + 1);
        // A leading or doubled separator leaves an empty token and is dropped, so "hh: mm" gives
        // "%H:%M".
        if (token.empty())
            continue;
        const std::string conversion = ConversionOf(token);
        // A dropped token takes its separator along: "DD.XX.YY" gives "%d.%y".
        if (conversion.empty())
            continue;
        result += conversion;
        result += separator;
    }
    return result;
}

std::string FormatTimeText(const std::string& format, const QDateTime& time)
{
    std::string text;
    for (size_t i = 0; i < format.size(); ++i) {
        // A "%" at the very end has no letter behind it and is copied as text.
        if (format[i] == '%' && i + 1 < format.size())
            text += FieldOf(format[++i], time);
        else
            text += format[i];
    }
    return text;
}
