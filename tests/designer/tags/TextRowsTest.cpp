/*
 * Checks the helpers that prepare project texts for a list and an editor: packed item data, row
 * filtering, font sizes, cell and header texts, and conversion between stored bytes and displayed
 * Unicode. Several helpers replace an unusable stored value with a default and report through a
 * flag that the default should be stored. Conversion has to work in both directions, so that
 * showing a text and reading it back yields the same bytes.
 */
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>

#include "designer/model/Funcs.h"
#include "designer/model/OneText.h"
#include "designer/tags/TextRows.h"
#include "support/CaseNames.h"

namespace {

// The number takes the low 24 bits and the charset the top 8: 7 and 0x123456 give 0x07123456.
// Charset 255 sets the highest bit, so the packed value has to be unsigned.
TEST(TextRows, ItemDataKeepsNumberAndCharset)
{
    const uint32_t data = TextRows::PackItemData(0x123456, 7);
    EXPECT_EQ(data, 0x07123456u);
    EXPECT_EQ(TextRows::ItemNumber(data), 0x123456);
    EXPECT_EQ(TextRows::ItemCharset(data), 7);
    EXPECT_EQ(TextRows::PackItemData(65535, 255), 0xFF00FFFFu);
}

struct ListedCase {
    const char* name;
    const char* text;
    int number;
    bool includeEmpty;
    bool listed;
};

void PrintTo(const ListedCase& c, std::ostream* os)
{
    *os << c.name;
}

class TextRowsListed : public ::testing::TestWithParam<ListedCase> {};

// Number 0 stays hidden even with a non-empty text and includeEmpty set; that flag affects just
// empty texts.
TEST_P(TextRowsListed, SkipsNumberZeroAndEmptyTexts)
{
    const COneText text(GetParam().text, GetParam().number, 0);
    EXPECT_EQ(TextRows::IsListed(text, GetParam().includeEmpty), GetParam().listed);
}

INSTANTIATE_TEST_SUITE_P(Cases, TextRowsListed,
                         ::testing::Values(ListedCase{"Plain", "Start", 1, false, true},
                                           ListedCase{"EmptyHidden", "", 2, false, false},
                                           ListedCase{"EmptyIncluded", "", 2, true, true},
                                           ListedCase{"NumberZero", "Zero", 0, true, false}),
                         test::CaseName);

struct TwipsCase {
    const char* name;
    int stored;
    int twips;
    bool storeDefault;
};

void PrintTo(const TwipsCase& c, std::ostream* os)
{
    *os << c.name;
}

class TextRowsTwips : public ::testing::TestWithParam<TwipsCase> {};

// Stored values from 1 to 159 are multiplied by 15, so 159 gives 2385, while 160 and above are
// taken as twips already. Zero and negative values give 165, the same as a stored 11, and ask for
// the default to be stored.
TEST_P(TextRowsTwips, ReadsPointsOrTwips)
{
    // Starts as the opposite of the expected result, so the call has to write the flag in both
    // outcomes.
    bool store = !GetParam().storeDefault;
    EXPECT_EQ(TextRows::RichEditTwips(GetParam().stored, &store), GetParam().twips);
    EXPECT_EQ(store, GetParam().storeDefault);
}

INSTANTIATE_TEST_SUITE_P(Cases, TextRowsTwips,
                         ::testing::Values(TwipsCase{"Points10", 10, 150, false}, TwipsCase{"Twips200", 200, 200, false},
                                           TwipsCase{"Points159", 159, 2385, false}, TwipsCase{"Twips160", 160, 160, false},
                                           TwipsCase{"Zero", 0, 165, true}, TwipsCase{"Negative", -3, 165, true}),
                         test::CaseName);

// Shorter numbers are padded on the left; longer ones are kept whole, as cutting digits would show
// a different number.
TEST(TextRows, NumberCellIsFiveWide)
{
    EXPECT_EQ(TextRows::NumberCell(7), "    7");
    EXPECT_EQ(TextRows::NumberCell(123456), "123456");
}

TEST(TextRows, HeadersAreCut)
{
    EXPECT_EQ(TextRows::CutHeader(QStringLiteral("Number"), 4), QStringLiteral("Numb"));
    EXPECT_EQ(TextRows::CutHeader(QStringLiteral("No."), 4), QStringLiteral("No."));
}

// The order of calls decides the catalogue index, which is separate from the charset's own number.
void AddCharset(CFuncs& funcs, int number, const std::string& face)
{
    auto charset = std::make_unique<COneCharset>();
    charset->m_number = number;
    charset->m_fontFace = face;
    funcs.m_charsets.push_back(std::move(charset));
}

// Index 1 finds the entry with number 204. A face is cut to 31 characters, so 40 become 31. Index
// 9 lies past the end and gives face Arial with number 1, which none of the three entries has.
TEST(TextRows, FaceAndNumberComeFromTheCatalogueIndex)
{
    CFuncs funcs;
    AddCharset(funcs, 0, "Arial");
    AddCharset(funcs, 204, "Arial Cyr");
    AddCharset(funcs, 161, std::string(40, 'G'));
    EXPECT_EQ(TextRows::CharsetFace(funcs, 1), QStringLiteral("Arial Cyr"));
    EXPECT_EQ(TextRows::CharsetNumber(funcs, 1), 204);
    EXPECT_EQ(TextRows::CharsetFace(funcs, 2).size(), 31);
    EXPECT_EQ(TextRows::CharsetFace(funcs, 9), QStringLiteral("Arial"));
    EXPECT_EQ(TextRows::CharsetNumber(funcs, 9), 1);
}

// Holds the stored bytes in the charset's code page and the UTF-16 text they should appear as.
struct ConversionCase {
    const char* name;
    std::string bytes;
    int charsetNumber;
    const char16_t* shown;
};

void PrintTo(const ConversionCase& c, std::ostream* os)
{
    *os << c.name;
}

class TextRowsConversion : public ::testing::TestWithParam<ConversionCase> {};

// A stored CR LF is shown as a single line feed and has to return as CR LF, or unchanged texts
// would differ after editing.
TEST_P(TextRowsConversion, ShowsAndGivesBackTheBytes)
{
    const QString shown = TextRows::ToDisplay(GetParam().bytes, GetParam().charsetNumber);
    EXPECT_EQ(shown, QString::fromUtf16(GetParam().shown));
    // Starts as true to prove that a conversion without loss clears the flag.
    bool replaced = true;
    EXPECT_EQ(TextRows::FromDisplay(shown, GetParam().charsetNumber, &replaced), GetParam().bytes);
    EXPECT_FALSE(replaced);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TextRowsConversion,
    ::testing::Values(ConversionCase{"Western", "Gr\xFC\xDF\r\nDich", 0, u"Grüß\nDich"},
                      ConversionCase{"Cyrillic", "\xCF\xF3\xEC\xEF\xE0", 204, u"Пумпа"},
                      ConversionCase{"Greek", "\xC1\xED\xFD\xE3\xE5\xE9", 161, u"Ανύγει"}),
    test::CaseName);

// Qt's paragraph separator and a plain line feed both become CR LF, so either kind of break is
// stored alike.
TEST(TextRows, ParagraphSeparatorsBecomeLineBreaks)
{
    EXPECT_EQ(TextRows::FromDisplay(QStringLiteral("a") + QChar::ParagraphSeparator + QStringLiteral("b\nc"), 0),
              "a\r\nb\r\nc");
}

// One question mark replaces the Cyrillic letter that charset 0 lacks, and the flag lets the
// caller know that the stored text differs from the shown one.
TEST(TextRows, CharacterOutsideTheSetBecomesQuestionMark)
{
    bool replaced = false;
    EXPECT_EQ(TextRows::FromDisplay(QString::fromUtf16(u"AЖ"), 0, &replaced), "A?");
    EXPECT_TRUE(replaced);
}

}  // namespace

namespace {

struct HeightCase {
    const char* name;
    int stored;
    int height;
    bool storeDefault;
};
using test::PrintTo;

class TextRowsItemHeight : public ::testing::TestWithParam<HeightCase> {};

// Zero stands for a missing height. Positive heights are kept as they are, down to 1, without the
// scaling used for font sizes.
TEST_P(TextRowsItemHeight, MissingOrNonPositiveGivesSixteenToStore)
{
    bool store = false;
    EXPECT_EQ(TextRows::ItemHeight(GetParam().stored, &store), GetParam().height);
    EXPECT_EQ(store, GetParam().storeDefault);
}

INSTANTIATE_TEST_SUITE_P(Cases, TextRowsItemHeight,
                         ::testing::Values(HeightCase{"Missing", 0, 16, true}, HeightCase{"Negative", -3, 16, true},
                                           HeightCase{"Stored", 14, 14, false}, HeightCase{"One", 1, 1, false}),
                         test::CaseName);

struct RowChangeCase {
    const char* name;
    int newRow;
    int currentRow;
    int number;
    bool exists;
    bool reported;
};

class TextRowsRowChange : public ::testing::TestWithParam<RowChangeCase> {};

TEST_P(TextRowsRowChange, OnlyANewListedTextOfNumberOneOrMoreIsReported)
{
    const RowChangeCase& c = GetParam();
    EXPECT_EQ(TextRows::IsReportedRowChange(c.newRow, c.currentRow, c.number, c.exists), c.reported);
}

// Each refused case breaks a single condition: the row must change, be a real row, carry a number
// of at least 1 and have an existing text. A current row of -1 means that nothing was selected
// before.
INSTANTIATE_TEST_SUITE_P(Cases, TextRowsRowChange,
                         ::testing::Values(RowChangeCase{"NewRow", 2, 1, 5, true, true},
                                           RowChangeCase{"FirstSelection", 0, -1, 1, true, true},
                                           RowChangeCase{"SameRow", 1, 1, 5, true, false},
                                           RowChangeCase{"NoRow", -1, 1, 5, true, false},
                                           RowChangeCase{"NumberZero", 2, 1, 0, true, false},
                                           RowChangeCase{"TextGone", 2, 1, 5, false, false}),
                         test::CaseName);

// Each tab becomes exactly one blank, so the text keeps its length and its line structure.
TEST(TextRows, PastedTabsBecomeBlanksAndLineBreaksStay)
{
    EXPECT_EQ(TextRows::PastedText(QStringLiteral("a\tb\n\tc")), QStringLiteral("a b\n c"));
    EXPECT_EQ(TextRows::PastedText(QString()), QString());
}

}  // namespace
