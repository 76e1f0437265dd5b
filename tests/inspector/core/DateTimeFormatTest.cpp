/*
 * Checks the conversions between clock fields, formatted text, second counts and Julian day
 * numbers. Two tables drive the formatting and parsing cases, and the plain tests after them cover
 * round trips, single field reads, refusal messages, calendar arithmetic and change detection.
 * Second counts treat each month as 31 days long, while Julian day numbers follow the Gregorian
 * calendar, so 31 February survives the first and moves to March in the second. The twelve-hour
 * flag travels in the clock's system field and alters the text but not the second count.
 */
#include <gtest/gtest.h>

#include <string>

#include "inspector/core/DateTimeFormat.h"
#include "inspector/core/RuntimeTexts.h"
#include "support/CaseNames.h"

namespace {

using test::PrintTo;

// Fields are narrowed without a range check, so impossible dates such as 31 February reach the
// code under test unchanged. The hour is given on the 24-hour scale even when twelve is 1.
CRuntimeClock Date(int year, int month, int day, int hour = 0, int minute = 0, int second = 0, uint8_t twelve = 0)
{
    CRuntimeClock date;
    date.system = twelve;
    date.year = static_cast<uint16_t>(year);
    date.month = static_cast<uint8_t>(month);
    date.day = static_cast<uint8_t>(day);
    date.hour = static_cast<uint8_t>(hour);
    date.minute = static_cast<uint8_t>(minute);
    date.second = static_cast<uint8_t>(second);
    return date;
}

struct FormatCase {
    const char* name;
    CRuntimeClock date;
    const char* format;
    const char* text;
};

// Each row runs as a separate test, so one failing format does not hide the others.
class FormatDateTimeCases : public testing::TestWithParam<FormatCase> {};

TEST_P(FormatDateTimeCases, GivesTheText)
{
    EXPECT_EQ(FormatDateTime(GetParam().date, GetParam().format), GetParam().text);
}

// In twelve-hour mode DD and MM trade places, so 5 March 2001 under DD.MM.YYYY gives 03.05.2001.
// Hour 14 becomes 02 pm, hour 0 becomes 12 am and hour 12 stays 12 pm. The suffix appears as soon
// as the format has a time field, even minutes alone, and is absent from a pure date.
const FormatCase kFormatCases[] = {
    {"DayMonthYearAndTime", Date(2001, 3, 5, 14, 7, 9), "DD.MM.YYYY hh:mm:ss", "05.03.2001 14:07:09"},
    {"TwelveHourAfternoon", Date(2001, 3, 5, 14, 7, 9, 1), "DD.MM.YYYY hh:mm:ss", "03.05.2001 02:07:09 pm"},
    {"TwelveHourMidnight", Date(2001, 3, 5, 0, 0, 0, 1), "hh:mm:ss", "12:00:00 am"},
    {"TwelveHourNoon", Date(2001, 3, 5, 12, 30, 0, 1), "hh:mm", "12:30 pm"},
    {"TwelveHourMorning", Date(2001, 3, 5, 11, 59, 0, 1), "hh:mm", "11:59 am"},
    {"TwelveHourDateOnlyHasNoSuffix", Date(2001, 3, 5, 14, 0, 0, 1), "DD/MM/YY", "03/05/01"},
    {"TwelveHourMinutesOnlyHaveTheSuffix", Date(2001, 3, 5, 14, 7, 0, 1), "mm", "07 pm"},
    {"Midnight", Date(2001, 3, 5), "hh:mm:ss", "00:00:00"},
    {"ShortYear", Date(2001, 3, 5), "YY", "01"},
    {"ShortYearOfTheCentury", Date(2000, 1, 1), "DD-MM-YY", "01-01-00"},
    {"LeapDay", Date(2024, 2, 29), "YYYY-MM-DD", "2024-02-29"},
    {"PanelCalendarThirtyFirstOfFebruary", Date(2001, 2, 31), "DD.MM.YYYY", "31.02.2001"},
    {"OtherFieldCopied", Date(2001, 3, 5, 14, 7, 9), "hh Uhr", "14 Uhr"},
    {"FieldNamesAreCaseSensitive", Date(2001, 3, 5, 14, 7, 9), "MM mm", "03 07"},
    {"EverySeparator", Date(2001, 3, 5, 14, 7, 9), "hh\\mm;ss,DD/MM-YY", "14\\07;09,05/03-01"},
    {"SeparatorsInARow", Date(2001, 3, 5), "DD..MM", "05..03"},
    {"EmptyFormat", Date(2001, 3, 5), "", ""},
};

// GoogleTest needs these names to be unique within the table and made of letters and digits, since
// they become part of the test name.
INSTANTIATE_TEST_SUITE_P(Formats, FormatDateTimeCases, testing::ValuesIn(kFormatCases), test::CaseName);

struct ParseCase {
    const char* name;
    const char* format;
    const char* text;
    // Zero for each refused text, which is also the valid count of the first second of 1997; only
    // the refusal tells the two apart.
    uint32_t seconds;
    EDateTimeRefusal refusal;
};

class ParseDateTimeCases : public testing::TestWithParam<ParseCase> {};

// Both entry points get the same input: one returns the count with its refusal, the other the bare
// count, which must be 0 when the text is refused.
TEST_P(ParseDateTimeCases, GivesTheSecondCountOrTheRefusal)
{
    const SDateTimeRead read = ReadDateTimeText(GetParam().format, GetParam().text);
    EXPECT_EQ(read.refusal, GetParam().refusal);
    EXPECT_EQ(read.seconds, GetParam().seconds);
    EXPECT_EQ(ParseDateTimeText(GetParam().format, GetParam().text), GetParam().seconds);
}

// The counts are (year - 1997) x 32140800 + (month - 1) x 2678400 + (day - 1) x 86400 + the
// seconds of the day, worked out by hand.
const ParseCase kParseCases[] = {
    {"ShortYearOfThisCentury", "DD.MM.YY", "05.03.01", 134265600, EDateTimeRefusal::None},
    {"ShortYearOfTheLastCentury", "DD.MM.YY", "05.03.99", 69984000, EDateTimeRefusal::None},
    {"ShortYearBelow97IsAfter2000", "DD.MM.YY", "05.03.96", 3187641600u, EDateTimeRefusal::None},
    {"FirstSecond", "DD.MM.YY hh:mm:ss", "01.01.97 00:00:00", 0, EDateTimeRefusal::None},
    {"LeapDayLastSecond", "DD.MM.YYYY hh:mm:ss", "29.02.2024 23:59:59", 872985599, EDateTimeRefusal::None},
    {"TimeWithoutDateIsIn1997", "hh:mm", "14:07", 50820, EDateTimeRefusal::None},
    {"MidnightWithoutDate", "hh:mm", "00:00", 0, EDateTimeRefusal::None},
    {"OtherFieldIgnored", "hh Uhr", "14 Uhr", 50400, EDateTimeRefusal::None},
    {"TwelveHourAfternoon", "DD.MM.YYYY hh:mm:ss", "03.05.2001 02:07:09 pm", 134316429, EDateTimeRefusal::None},
    {"TwelveHourMidnight", "hh:mm:ss", "12:00:00 am", 0, EDateTimeRefusal::None},
    {"TwelveHourNoon", "hh:mm", "12:30 pm", 45000, EDateTimeRefusal::None},
    {"OneCharacterShort", "DD.MM.YY", "05.03.0", 0, EDateTimeRefusal::Length},
    {"OneCharacterLong", "DD.MM.YY", "05.03.011", 0, EDateTimeRefusal::Length},
    {"LetterInAField", "DD.MM.YY", "0a.03.01", 0, EDateTimeRefusal::NotANumber},
    {"BlankInAField", "DD.MM.YY", " 5.03.01", 0, EDateTimeRefusal::NotANumber},
    {"SignInAField", "DD.MM.YY", "-5.03.01", 0, EDateTimeRefusal::NotANumber},
    {"DayZero", "DD.MM.YYYY", "00.03.2001", 0, EDateTimeRefusal::OutOfRange},
    {"Day32", "DD.MM.YYYY", "32.03.2001", 0, EDateTimeRefusal::OutOfRange},
    {"Month13", "DD.MM.YYYY", "05.13.2001", 0, EDateTimeRefusal::OutOfRange},
    {"Hour24", "hh:mm", "24:00", 0, EDateTimeRefusal::OutOfRange},
    {"Minute60", "hh:mm", "23:60", 0, EDateTimeRefusal::OutOfRange},
    {"Second60", "mm:ss", "00:60", 0, EDateTimeRefusal::OutOfRange},
    {"YearBefore1997", "YYYY", "1996", 0, EDateTimeRefusal::OutOfRange},
    {"YearBeyondTheSecondCount", "YYYY", "2131", 0, EDateTimeRefusal::OutOfRange},
    {"TwelveHourHour13", "hh:mm", "13:00 pm", 0, EDateTimeRefusal::OutOfRange},
    {"TwelveHourHourZero", "hh:mm", "00:00 am", 0, EDateTimeRefusal::OutOfRange},
};

INSTANTIATE_TEST_SUITE_P(Texts, ParseDateTimeCases, testing::ValuesIn(kParseCases), test::CaseName);

// Two-digit years read back only between 1997 and 2096, because 97 to 99 mean the last century and
// lower values this one; the dates stay inside that span. The formats all contain a time, so
// twelve-hour texts carry am or pm. Without it, 03/05/01 would read as 3 May instead of 5 March.
TEST(DateTimeFormat, AFormattedDateReadsBackInBothModes)
{
    const char* formats[] = {"DD.MM.YYYY hh:mm:ss", "YYYY-MM-DD hh:mm:ss", "hh:mm:ss DD/MM/YY"};
    const CRuntimeClock dates[] = {Date(2001, 3, 5, 14, 7, 9), Date(2024, 2, 29, 0, 0, 0), Date(1999, 12, 31, 12, 0, 0),
                                   Date(2036, 1, 1, 23, 59, 59), Date(2001, 2, 31, 11, 30, 5)};
    for (const char* format : formats)
        for (CRuntimeClock date : dates)
            for (uint8_t twelve : {0, 1}) {
                // The flag changes only the text; the expected second count is the same in both
                // passes.
                date.system = twelve;
                const std::string text = FormatDateTime(date, format);
                const SDateTimeRead read = ReadDateTimeText(format, text);
                EXPECT_TRUE(read.Accepted()) << text;
                EXPECT_EQ(read.seconds, DateTimeToSeconds(date)) << format << " " << text;
            }
}

TEST(DateTimeFormat, TheFieldIsReadWhereItsNameFirstOccursWithItsWidth)
{
    // Starts at a value no field can hold, so a call that succeeds without storing a number is
    // noticed.
    int number = -1;
    EXPECT_TRUE(ExtractDateField("MM", 2, "DD.MM.YYYY", "05.03.2001", number));
    EXPECT_EQ(number, 3);
    // YY is first found at position 6 of the format, where the text has 2001, and a width of 2
    // takes just the 20.
    EXPECT_TRUE(ExtractDateField("YY", 2, "DD.MM.YYYY", "05.03.2001", number));
    EXPECT_EQ(number, 20) << "the first occurrence lies inside YYYY";
    // A field missing from the format and a blank inside the digits both make the read fail.
    EXPECT_FALSE(ExtractDateField("hh", 2, "DD.MM.YYYY", "05.03.2001", number));
    EXPECT_FALSE(ExtractDateField("MM", 2, "DD.MM.YYYY", "05. 3.2001", number));
}

TEST(DateTimeFormat, ARefusalHasItsMessage)
{
    EXPECT_EQ(DateTimeRefusalMessage(EDateTimeRefusal::Length), RuntimeText(rtext::DateTimeLength));
    EXPECT_EQ(DateTimeRefusalMessage(EDateTimeRefusal::NotANumber), RuntimeText(rtext::DateTimeNotANumber));
    EXPECT_EQ(DateTimeRefusalMessage(EDateTimeRefusal::OutOfRange), RuntimeText(rtext::DateTimeOutOfRange));
    // The checks above compare two lookups and would pass if both gave the same wrong text; the
    // literal ties the message to its wording.
    EXPECT_EQ(DateTimeRefusalMessage(EDateTimeRefusal::OutOfRange),
              "A field of the date or time is out of its range.");
    EXPECT_EQ(DateTimeRefusalMessage(EDateTimeRefusal::None), "");
}

TEST(DateTimeFormat, TheSecondCountRunsFrom1997InTheCalendarOf31DayMonths)
{
    EXPECT_EQ(DateTimeToSeconds(Date(1997, 1, 1)), 0u);
    EXPECT_EQ(DateTimeToSeconds(Date(1998, 1, 1)), 32140800u);
    EXPECT_EQ(DateTimeToSeconds(Date(1997, 2, 1)), 2678400u);
    EXPECT_EQ(DateTimeToSeconds(Date(2001, 3, 5, 14, 7, 9)), 134316429u);
    // The year difference of -1 wraps: 11 months and 30 days make 32054400, which is 86400 less
    // than a year of 32140800, so the result is 2^32 - 86400 = 4294880896.
    EXPECT_EQ(DateTimeToSeconds(Date(1996, 12, 31)), 0u - 32140800u + 11u * 2678400u + 30u * 86400u)
        << "unsigned 32-bit arithmetic";
}

TEST(DateTimeFormat, ASecondCountGivesItsFieldsEvenThe31stOfFebruary)
{
    // The flag is handed through to the system field, yet the hour still comes back as 14, not 2.
    const CRuntimeClock date = SecondsToDateTime(134316429u, 1);
    EXPECT_EQ(date.system, 1);
    EXPECT_EQ(date.year, 2001);
    EXPECT_EQ(date.month, 3);
    EXPECT_EQ(date.day, 5);
    EXPECT_EQ(date.hour, 14);
    EXPECT_EQ(date.minute, 7);
    EXPECT_EQ(date.second, 9);
    // With 31 days in each month, day 31 of February has its own count and does not collide with 1
    // March.
    const CRuntimeClock february = SecondsToDateTime(DateTimeToSeconds(Date(2001, 2, 31, 23, 59, 59)), 0);
    EXPECT_EQ(FormatDateTime(february, "DD.MM.YYYY hh:mm:ss"), "31.02.2001 23:59:59");
}

TEST(DateTimeFormat, SecondsToDateTimeTakesTheTwelveHourFlagOfTheRuntimeClock)
{
    // The clock is global and shared with other tests, so it is put back at the end. The checks in
    // between are EXPECT, not ASSERT, because an early return would skip that.
    const CRuntimeClock saved = g_runtimeClock;
    g_runtimeClock.system = 1;
    EXPECT_EQ(SecondsToDateTime(0).system, 1);
    g_runtimeClock.system = 0;
    EXPECT_EQ(SecondsToDateTime(0).system, 0);
    g_runtimeClock = saved;
}

TEST(DateTimeFormat, JulianDayNumbersOfTheGregorianCalendar)
{
    EXPECT_EQ(DateToJulianDay(Date(2000, 1, 1)), 2451545);
    // 1095 days before the value above, which is three years of 365 days, as 1997 to 1999 have no
    // leap day.
    EXPECT_EQ(DateToJulianDay(Date(1997, 1, 1)), 2450450);
    struct Step {
        CRuntimeClock date;
        int days;
        int year, month, day;
    };
    // Covers the leap rules (2000 has a 29 February, 2100 does not) and year ends in both
    // directions. The last row adds no days: 31 February 2001 lies three days past the 28th and
    // comes back as 3 March.
    const Step steps[] = {
        {Date(2024, 2, 28), 1, 2024, 2, 29},   {Date(2024, 2, 29), 1, 2024, 3, 1}, {Date(2100, 2, 28), 1, 2100, 3, 1},
        {Date(2000, 2, 28), 1, 2000, 2, 29},   {Date(2026, 12, 31), 1, 2027, 1, 1}, {Date(2027, 1, 1), -1, 2026, 12, 31},
        {Date(2001, 2, 31), 0, 2001, 3, 3},
    };
    for (const Step& step : steps) {
        int year = 0, month = 0, day = 0;
        JulianDayToDate(DateToJulianDay(step.date) + step.days, year, month, day);
        // The casts make month and day print as numbers; a uint8_t would be streamed as a
        // character.
        EXPECT_EQ(year, step.year) << step.date.year << "-" << int(step.date.month) << "-" << int(step.date.day);
        EXPECT_EQ(month, step.month) << step.date.year << "-" << int(step.date.month) << "-" << int(step.date.day);
        EXPECT_EQ(day, step.day) << step.date.year << "-" << int(step.date.month) << "-" << int(step.date.day);
    }
}

TEST(DateTimeFormat, AFormatOfHoursAndMinutesChangesOnceAMinute)
{
    CRuntimeClock clock = Date(2001, 3, 5, 14, 7, 0);
    uint32_t cache = 0;
    // The call compares with the cache and also updates it, so the first call against 0 reports a
    // change and a repeat with the same clock does not.
    EXPECT_TRUE(TimeDateChanged(clock, "hh:mm", cache));
    int changes = 0;
    for (int second = 1; second <= 180; ++second) {
        clock = SecondsToDateTime(DateTimeToSeconds(Date(2001, 3, 5, 14, 7, 0)) + static_cast<uint32_t>(second), 0);
        changes += TimeDateChanged(clock, "hh:mm", cache) ? 1 : 0;
    }
    // From 14:07:00, the minute turns at seconds 60, 120 and 180, leaving the clock at 14:10:00.
    EXPECT_EQ(changes, 3);
    EXPECT_FALSE(TimeDateChanged(clock, "hh:mm", cache));
    uint32_t secondsCache = 0;
    // Only fills the new cache, so that the one-second step below is the sole difference.
    TimeDateChanged(clock, "hh:mm:ss", secondsCache);
    clock.second = static_cast<uint8_t>((clock.second + 1) % 60);
    EXPECT_TRUE(TimeDateChanged(clock, "hh:mm:ss", secondsCache));
}

// The same instant looks different after the mode switch, so the flag must be part of the cached
// value or a display would keep the old text.
TEST(DateTimeFormat, TheTwelveHourSwitchChangesTheCachedValue)
{
    CRuntimeClock clock = Date(2001, 3, 5, 14, 7, 0);
    uint32_t cache = 0;
    TimeDateChanged(clock, "DD.MM.YY hh:mm", cache);
    clock.system = 1;
    EXPECT_TRUE(TimeDateChanged(clock, "DD.MM.YY hh:mm", cache));
    EXPECT_FALSE(TimeDateChanged(clock, "DD.MM.YY hh:mm", cache));
}

}  // namespace
