/*
 * Checks how COneDateTime turns a display pattern such as "hh:mm" into a strftime-like format and
 * an example text. BuildTimeFormat must run first, since it fills both from the time it is given.
 * The record itself holds just the pattern and the number, so a freshly loaded format has an empty
 * example.
 */
#include <gtest/gtest.h>

#include <QDateTime>

#include "designer/model/ModelRecordGolden.h"
#include "designer/model/OneDateTime.h"

using test::Bytes;
using test::Cat;
using test::Hex;

namespace {

// Day, month, minute and second have one digit, so missing zero padding would show; hour 14 tells
// a 24-hour clock from a 12-hour one.
const QDateTime kTime(QDate(2001, 3, 5), QTime(14, 7, 9));

}  // namespace

TEST(OneDateTime, PatternsBecomeTimeFormats)
{
    const struct {
        // Case matters in a pattern: MM is the month, mm the minute.
        const char* pattern;
        const char* format;
        const char* example;
    } cases[] = {
        {"DD.MM.YYYY hh:mm", "%d.%m.%Y %H:%M", "05.03.2001 14:07"},
        {"hh:mm:ss", "%H:%M:%S", "14:07:09"},
        {"YY", "%y", "01"},
        {"Y", "%Y", "2001"},
        {"YYY", "%Y", "2001"},
        {"dd.MM", "%m", "03"},          // dd is no field: dropped with its separator
        {"DD..MM", "%d.%m", "05.03"},   // of two separators only the first stays
        {"MM/DD/YY", "%m/%d/%y", "03/05/01"},
        {"YYYY-MM-DD", "%Y-%m-%d", "2001-03-05"},
        {"D\\M;Y,h", "%d\\%m;%Y,%H", "05\\03;2001,14"},
        {"hh:mm Uhr", "%H:%M ", "14:07 "},  // "Uhr" is dropped, the blank before it stays
        {"x", "", ""},
        {"", "", ""},
        {"::", "", ""},
    };
    for (const auto& c : cases) {
        COneDateTime format(c.pattern, 0);
        // One call makes both results, so the two getters are read after it.
        format.BuildTimeFormat(kTime);
        EXPECT_EQ(format.GetTimeFormat(), c.format) << c.pattern;
        EXPECT_EQ(format.GetExample(), c.example) << c.pattern;
    }
}

TEST(OneDateTime, StoredAsPatternThenNumber)
{
    COneDateTime format("hh:mm", 12);
    const Bytes golden = Cat(recordtest::Str("hh:mm"), Hex("0C 00 00 00"));
    EXPECT_EQ(recordtest::Store(format), golden);
    const COneDateTime loaded = recordtest::Load<COneDateTime>(golden);
    EXPECT_EQ(loaded.m_pattern, "hh:mm");
    EXPECT_EQ(loaded.m_number, 12);
    EXPECT_EQ(loaded.GetExample(), "");  // made by the catalogue's load, not stored
    recordtest::ExpectEveryCutThrows<COneDateTime>(golden);
}

TEST(OneDateTime, ExampleFollowsTheTimeItIsMadeWith)
{
    COneDateTime format("DD.MM.YY hh:mm:ss", 1);
    format.BuildTimeFormat(QDateTime(QDate(1999, 12, 31), QTime(23, 59, 58)));
    EXPECT_EQ(format.GetExample(), "31.12.99 23:59:58");
    // A second call on the same object replaces the earlier example, and year 2036 gives "36".
    format.BuildTimeFormat(QDateTime(QDate(2036, 1, 2), QTime(0, 0, 0)));
    EXPECT_EQ(format.GetExample(), "02.01.36 00:00:00");
}
