/*
 * Turns clock records into text and back, and converts them to second counts and Julian days.
 * Formatting splits the format at its separators and replaces each known field, while reading
 * finds a field's digits at the position the field has in the format, so text and format must line
 * up character by character. A read text passes through length, digit, 12-hour and range checks
 * before it becomes a second count. The second count uses uniform 31-day months, whereas the
 * Julian day functions follow the real calendar, so the two must not be mixed.
 */
#include "inspector/core/DateTimeFormat.h"

#include <cstdio>
#include <limits>

#include "inspector/core/RuntimeTexts.h"

namespace {

constexpr uint32_t kSecondsPerYear = 32140800;  // 12 months of 31 days
constexpr uint32_t kSecondsPerMonth = 2678400;
constexpr uint32_t kSecondsPerDay = 86400;
constexpr int kFirstYear = 1997;
constexpr char kAm[] = " am";
constexpr char kPm[] = " pm";
constexpr size_t kSuffixLength = 3;

// Hours 0 and 12 both show as 12, and 13 to 23 become 1 to 11; only the suffix tells the halves of
// the day apart.
unsigned TwelveHour(unsigned hour)
{
    if (hour == 0)
        return 12;
    return hour > 12 ? hour - 12 : hour;
}

std::string TwoDigits(unsigned value)
{
    char text[8];
    std::snprintf(text, sizeof text, "%02u", value % 100u);
    return text;
}

std::string FieldText(const std::string& field, const CRuntimeClock& date, bool& showsTime)
{
    const bool twelveHour = date.system != 0;
    // The flag is only ever set here, never cleared, so one time field anywhere in the format is
    // enough to earn the am/pm suffix.
    if (field == "ss" || field == "mm" || field == "hh")
        showsTime = true;
    if (field == "ss")
        return TwoDigits(date.second);
    if (field == "mm")
        return TwoDigits(date.minute);
    if (field == "hh")
        return TwoDigits(twelveHour ? TwelveHour(date.hour) : date.hour);
    // In 12-hour mode DD shows the month and MM the day: with the format DD.MM, 5 March gives
    // 03.05.
    if (field == "DD")
        return TwoDigits(twelveHour ? date.month : date.day);
    if (field == "MM")
        return TwoDigits(twelveHour ? date.day : date.month);
    if (field == "YY")
        return TwoDigits(date.year % 100u);
    if (field == "YYYY") {
        char text[8];
        std::snprintf(text, sizeof text, "%04u", static_cast<unsigned>(date.year) % 10000u);
        return text;
    }
    // Anything that is not a known field, including an empty piece between two separators, is
    // copied as it stands.
    return field;
}

bool EndsWith(const std::string& text, const char* suffix)
{
    // The size test comes first because the subtraction would wrap for a shorter text and compare
    // would throw.
    return text.size() >= kSuffixLength && text.compare(text.size() - kSuffixLength, kSuffixLength, suffix) == 0;
}

// The defaults stand for fields the format lacks, so a text read by hh:mm belongs to 1 January
// 1997, the start of the second count.
struct SFields {
    int year = kFirstYear;
    int month = 1;
    int day = 1;
    int hour = 0;
    int minute = 0;
    int second = 0;
};

// Reads the field when the format has it; a field that is there but holds no number
// refuses the whole text.
bool ReadField(const char* name, const std::string& format, const std::string& text, int& value)
{
    const std::string field = name;
    // An absent field is no error and keeps its default.
    if (format.find(field) == std::string::npos)
        return true;
    return ExtractDateField(field, field.size(), format, text, value);
}

bool ReadFields(const std::string& format, const std::string& text, SFields& fields)
{
    // YYYY is tested first, because a search for YY would also succeed inside it.
    if (format.find("YYYY") != std::string::npos) {
        if (!ReadField("YYYY", format, text, fields.year))
            return false;
    } else if (format.find("YY") != std::string::npos) {
        int shortYear = 0;
        if (!ReadField("YY", format, text, shortYear))
            return false;
        // Two-digit years fall in 1997 to 2096: 97 gives 1997, while 24 gives 1924, which lies
        // before the first year and so becomes 2024.
        fields.year = 1900 + shortYear + (1900 + shortYear < kFirstYear ? 100 : 0);
    }
    return ReadField("MM", format, text, fields.month) && ReadField("DD", format, text, fields.day) &&
           ReadField("hh", format, text, fields.hour) && ReadField("mm", format, text, fields.minute) &&
           ReadField("ss", format, text, fields.second);
}

// A 12-hour text has day and month exchanged and hours 1 to 12 with its suffix.
bool ToTwentyFourHours(SFields& fields, bool pm, bool hasHour)
{
    // The reader has taken DD as the day although it holds the month, so the two are exchanged
    // before the range check sees them.
    std::swap(fields.day, fields.month);
    if (!hasHour)
        return true;
    if (fields.hour < 1 || fields.hour > 12)
        return false;
    // 12 pm stays 12 and 3 pm becomes 15; below, 12 am becomes 0.
    if (pm)
        fields.hour = fields.hour == 12 ? 12 : fields.hour + 12;
    else
        fields.hour = fields.hour == 12 ? 0 : fields.hour;
    return true;
}

bool InRange(const SFields& f)
{
    // Day 31 is accepted in every month, as the 31-day calendar requires.
    return f.year >= kFirstYear && f.month >= 1 && f.month <= 12 && f.day >= 1 && f.day <= 31 && f.hour >= 0 &&
           f.hour <= 23 && f.minute >= 0 && f.minute <= 59 && f.second >= 0 && f.second <= 59;
}

uint64_t SecondsOf(const SFields& f)
{
    // The sum is 64-bit because a four-digit year can exceed 32 bits, which the caller then
    // detects. The fields must have passed InRange, since a negative difference would turn into a
    // huge number.
    return static_cast<uint64_t>(f.year - kFirstYear) * kSecondsPerYear +
           static_cast<uint64_t>(f.month - 1) * kSecondsPerMonth + static_cast<uint64_t>(f.day - 1) * kSecondsPerDay +
           static_cast<uint64_t>(f.hour) * 3600u + static_cast<uint64_t>(f.minute) * 60u +
           static_cast<uint64_t>(f.second);
}

}  // namespace

std::string FormatDateTime(const CRuntimeClock& date, const std::string& format)
{
    std::string out;
    bool showsTime = false;
    size_t at = 0;
    // A format that ends in a separator gets one more pass with an empty field, which adds
    // nothing; the loop leaves by the break once no separator remains.
    while (at <= format.size()) {
        const size_t separator = format.find_first_of(kDateFieldSeparators, at);
        const size_t end = separator == std::string::npos ? format.size() : separator;
        out += FieldText(format.substr(at, end - at), date, showsTime);
        if (separator == std::string::npos)
            break;
        out += format[separator];
        at = separator + 1;
    }
    // The suffix waits until all fields are done, because only then is it known whether a time was
    // shown.
    if (date.system != 0 && showsTime)
        out += date.hour > 11 ? kPm : kAm;
    return out;
}

bool ExtractDateField(const std::string& field, size_t width, const std::string& format, const std::string& text,
                      int& number)
{
    const size_t at = format.find(field);
    // An empty field would be found at position 0, so it is refused explicitly. The result is left
    // alone on every failure.
    if (field.empty() || at == std::string::npos || width == 0 || at + width > text.size())
        return false;
    int value = 0;
    // The format supplies the position: mm stands at 3 in hh:mm, so 14:05 yields 5. A sign or
    // blank among the digits is refused.
    for (size_t i = at; i < at + width; ++i) {
        const char c = text[i];
        if (c < '0' || c > '9')
            return false;
        value = value * 10 + (c - '0');
    }
    number = value;
    return true;
}

SDateTimeRead ReadDateTimeText(const std::string& format, const std::string& text)
{
    std::string body = text;
    // The text itself, not the clock's current setting, decides whether it is read as 12-hour: it
    // must be exactly three characters longer than the format and end in a suffix.
    const bool twelveHour =
        text.size() == format.size() + kSuffixLength && (EndsWith(text, kAm) || EndsWith(text, kPm));
    if (twelveHour)
        body.resize(format.size());
    // Equal lengths are what make the format's field positions valid in the text.
    if (body.size() != format.size())
        return {0, EDateTimeRefusal::Length};
    SFields fields;
    if (!ReadFields(format, body, fields))
        return {0, EDateTimeRefusal::NotANumber};
    if (twelveHour && !ToTwentyFourHours(fields, EndsWith(text, kPm), format.find("hh") != std::string::npos))
        return {0, EDateTimeRefusal::OutOfRange};
    if (!InRange(fields))
        return {0, EDateTimeRefusal::OutOfRange};
    const uint64_t seconds = SecondsOf(fields);
    // The 32-bit count ends during August 2130, so later dates are refused rather than wrapped.
    if (seconds > std::numeric_limits<uint32_t>::max())
        return {0, EDateTimeRefusal::OutOfRange};
    return {static_cast<uint32_t>(seconds), EDateTimeRefusal::None};
}

uint32_t ParseDateTimeText(const std::string& format, const std::string& text)
{
    // A result of 0 is also the valid time 1 January 1997 00:00:00; callers that must tell the two
    // apart need ReadDateTimeText.
    return ReadDateTimeText(format, text).seconds;
}

std::string DateTimeRefusalMessage(EDateTimeRefusal refusal)
{
    switch (refusal) {
    case EDateTimeRefusal::Length: return RuntimeText(rtext::DateTimeLength);
    case EDateTimeRefusal::NotANumber: return RuntimeText(rtext::DateTimeNotANumber);
    case EDateTimeRefusal::OutOfRange: return RuntimeText(rtext::DateTimeOutOfRange);
    case EDateTimeRefusal::None: break;
    }
    return {};
}

uint32_t DateTimeToSeconds(const CRuntimeClock& date)
{
    // Unsigned 32-bit on purpose: a stored count wraps as the panel's does.
    return (static_cast<uint32_t>(date.year) - kFirstYear) * kSecondsPerYear +
           (static_cast<uint32_t>(date.month) - 1u) * kSecondsPerMonth +
           (static_cast<uint32_t>(date.day) - 1u) * kSecondsPerDay + date.hour * 3600u + date.minute * 60u +
           date.second;
}

CRuntimeClock SecondsToDateTime(uint32_t seconds, uint8_t twelveHourFlag)
{
    CRuntimeClock date;
    date.system = twelveHourFlag;
    // Each division takes out one unit and the remainder passes to the next: 32227200 is one year
    // plus 86400 seconds, giving 2 January 1998.
    date.year = static_cast<uint16_t>(seconds / kSecondsPerYear + kFirstYear);
    const uint32_t inYear = seconds % kSecondsPerYear;
    date.month = static_cast<uint8_t>(inYear / kSecondsPerMonth + 1);
    const uint32_t inMonth = inYear % kSecondsPerMonth;
    date.day = static_cast<uint8_t>(inMonth / kSecondsPerDay + 1);
    const uint32_t inDay = inMonth % kSecondsPerDay;
    date.hour = static_cast<uint8_t>(inDay / 3600);
    date.minute = static_cast<uint8_t>(inDay % 3600 / 60);
    date.second = static_cast<uint8_t>(inDay % 60);
    return date;
}

CRuntimeClock SecondsToDateTime(uint32_t seconds)
{
    return SecondsToDateTime(seconds, g_runtimeClock.system);
}

int32_t DateToJulianDay(const CRuntimeClock& date)
{
    const int32_t y = date.year;
    const int32_t m = date.month;
    const int32_t d = date.day;
    // This is -1 for January and February and 0 otherwise, which counts those months with the
    // preceding year so that a leap day falls at the year's end. It relies on division truncating
    // toward zero.
    const int32_t a = (m - 14) / 12;
    // The order of the integer divisions matters, as each drops its remainder on purpose; 1
    // January 2000 gives 2451545.
    return d - 32075 + 1461 * (y + 4800 + a) / 4 + 367 * (m - 2 - a * 12) / 12 - 3 * ((y + 4900 + a) / 100) / 4;
}

void JulianDayToDate(int32_t day, int& year, int& month, int& dayOfMonth)
{
    // The inverse of DateToJulianDay, reusing l as the remaining days at each stage; 2451545 gives
    // back 1 January 2000.
    int32_t l = day + 68569;
    const int32_t n = 4 * l / 146097;
    l = l - (146097 * n + 3) / 4;
    const int32_t i = 4000 * (l + 1) / 1461001;
    l = l - 1461 * i / 4 + 31;
    const int32_t j = 80 * l / 2447;
    dayOfMonth = l - 2447 * j / 80;
    l = j / 11;
    month = j + 2 - 12 * l;
    year = 100 * (n - 49) + i + l;
}

bool TimeDateChanged(const CRuntimeClock& clock, const std::string& format, uint32_t& cache)
{
    const auto has = [&format](char c) { return format.find(c) != std::string::npos; };
    // Only shown fields are weighted in, so with hh:mm a passing second changes nothing and
    // triggers no redraw. The search is case-sensitive: m is minutes, M months.
    uint32_t value = 0;
    if (has('s'))
        value += clock.second;
    if (has('m'))
        value += clock.minute * 60u;
    if (has('h'))
        value += clock.hour * 3600u;
    if (has('D'))
        value += clock.day * kSecondsPerDay;
    if (has('M'))
        value += clock.month * kSecondsPerMonth;
    if (has('Y'))
        value += (static_cast<uint32_t>(clock.year) - kFirstYear) * kSecondsPerYear;
    // The offset makes a switch of the 12-hour flag count as a change even when the time is the
    // same.
    if (clock.system != 0)
        value -= 99u;
    if (value == cache)
        return false;
    cache = value;
    return true;
}
