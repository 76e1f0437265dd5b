/*
 * Checks the text list, its row delegate and the text edit without a dialog around them. A small
 * set of texts in three code pages goes in as bytes; the tests compare what the controls show as
 * Unicode, and the edit must give the same bytes back. The list tests also follow the column
 * order, which a header click changes and which some lists share through one static value. That
 * value outlives a test, so the fixture resets it before each one.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMimeData>
#include <QTest>
#include <memory>
#include <ostream>
#include <string>

#include "designer/model/Funcs.h"
#include "designer/model/OneText.h"
#include "designer/tags/TextRows.h"
#include "designer/tags/ui/TextListCtrl.h"
#include "designer/tags/ui/TextRichEdit.h"
#include "designer/tags/ui/TextRowDelegate.h"
#include "support/CaseNames.h"

namespace {

const std::string kCyrillic = "\xCF\xF3\xEC\xEF\xE0";      // "Пумпа" in 1251
const std::string kGreek = "\xC1\xED\xFD\xE3\xE5\xE9";     // "Ανύγει" in 1253
const std::string kWestern = "Gr\xFC\xDF\r\nDich";          // "Grüß", line break, "Dich" in 1252

// Appends a character set. Texts refer to it by its position in m_charsets and not by its number,
// so the order of the calls matters: the set numbered 204 is added second and is charset 1 for a
// text.
void AddCharset(CFuncs& funcs, int number, const std::string& face, const std::string& shortName)
{
    auto charset = std::make_unique<COneCharset>();
    charset->m_number = number;
    charset->m_fontFace = face;
    charset->m_englishShortName = shortName;
    charset->m_germanShortName = shortName;
    funcs.m_charsets.push_back(std::move(charset));
}

// Owns the character sets and the texts that the controls are given. The texts include two special
// cases: number 0, which gets no row, and number 3, which is empty and hidden at first.
class TextControls : public ::testing::Test {
protected:
    void SetUp() override
    {
        AddCharset(m_funcs, 0, "Arial", "Wes");
        AddCharset(m_funcs, 204, "Arial Cyr", "Cyr");
        AddCharset(m_funcs, 161, "Arial Greek", "Gre");
        m_texts.push_back(std::make_unique<COneText>("Zero", 0, 0));
        m_texts.push_back(std::make_unique<COneText>(kWestern, 1, 0));
        m_texts.push_back(std::make_unique<COneText>(kCyrillic, 2, 1));
        m_texts.push_back(std::make_unique<COneText>("", 3, 0));
        m_texts.push_back(std::make_unique<COneText>(kGreek, 4, 2));
        // The order is static and a header click in a remembering list changes it, so without this
        // line the result of one test would depend on those run before it.
        CTextListCtrl::SharedColumnOrder() = CTextColumnOrder::kStartValue;
    }

    CFuncs m_funcs;
    TextList m_texts;
};

// Makes the protected initStyleOption() callable, so the font chosen for a cell can be checked
// without painting.
struct ProbeDelegate : CTextRowDelegate {
    using CTextRowDelegate::CTextRowDelegate;
    using CTextRowDelegate::initStyleOption;
};

TEST_F(TextControls, ListShowsEachTextInItsCharsetAndReordersOnHeaderClick)
{
    CTextListCtrl list(m_funcs);
    list.resize(300, 200);
    list.SetFontList({QFont("Arial"), QFont("Arial Cyr"), QFont("Arial Greek")});
    // The three numbers are the columns of text, number and character set, so the text is in
    // column 2. Texts 1, 2 and 4 get rows 0, 1 and 2.
    list.FillTexts(true, false, &m_texts, QStringLiteral("Text"), 2, 0, 1, false, false);
    list.show();
    ASSERT_EQ(list.topLevelItemCount(), 3);
    EXPECT_EQ(list.topLevelItem(0)->text(2), QString::fromUtf16(u"Grüß\nDich"));
    EXPECT_EQ(list.topLevelItem(1)->text(2), QString::fromUtf16(u"Пумпа"));
    EXPECT_EQ(list.topLevelItem(1)->text(1), QStringLiteral("Cyr"));
    EXPECT_EQ(list.topLevelItem(2)->text(0), QStringLiteral("    4"));
    // The item data carries number and charset together, which lets the delegate below find the
    // font from the row alone.
    EXPECT_EQ(list.topLevelItem(2)->data(0, Qt::UserRole).toUInt(), TextRows::PackItemData(4, 2));
    // The shared order is not touched by a list that does not remember.
    EXPECT_EQ(CTextListCtrl::SharedColumnOrder(), CTextColumnOrder::kStartValue);

    ProbeDelegate probe([&list](uint32_t data) { return list.GetCharsetFont(TextRows::ItemCharset(data)); }, nullptr);
    probe.SetTextColumn(2);
    QStyleOptionViewItem option;
    // Row 1 is the Cyrillic text with charset 1, so the second font of the list is expected.
    probe.initStyleOption(&option, list.model()->index(1, 2));
    EXPECT_EQ(option.font.family(), QStringLiteral("Arial Cyr"));

    int row = 0;
    const COneText* record = list.SelectText(&row, nullptr, nullptr, 2);
    EXPECT_EQ(row, 1);
    EXPECT_EQ(record, m_texts[2].get());

    // A click on the character-set column puts it first and shows the empty text too.
    QTest::mouseClick(list.header()->viewport(), Qt::LeftButton, {},
                      QPoint(list.header()->sectionViewportPosition(1) + 5, 5));
    // The clicked column moves to the front and those before it shift right by one: character set
    // from 1 to 0, number from 0 to 1, while the text stays in 2.
    EXPECT_EQ(list.ColumnOrder(), CTextColumnOrder(2, 1, 0));
    EXPECT_EQ(list.topLevelItemCount(), 4);
    // The click rebuilds the rows, and the selection made above must still be on text 2.
    EXPECT_EQ(list.GetSelectedText(), 2);
}

TEST_F(TextControls, SelectTextFindsNoRowForAnotherCharsetButReturnsTheRecord)
{
    CTextListCtrl list(m_funcs);
    list.FillTexts(true, false, &m_texts, QStringLiteral("Text"), 1, 0, -1, false, false);
    EXPECT_EQ(list.ColumnOrder(), CTextColumnOrder(1, 0, -1));  // the shared start order
    EXPECT_EQ(list.columnCount(), 2);
    // The list has a text 2 as well, but with charset 1. Number and charset must both match for a
    // row to be selected.
    const COneText other("\xCF", 2, 0);
    int row = 0;
    EXPECT_EQ(list.SelectText(&row, nullptr, &other, 0), &other);
    EXPECT_EQ(row, -1);
    EXPECT_EQ(list.GetSelectedText(&row), -1);
}

TEST_F(TextControls, ListFontBeyondTheListIsTheFirstAndNoneWhenEmpty)
{
    CTextListCtrl list(m_funcs);
    EXPECT_EQ(list.GetCharsetFont(0), nullptr);
    list.SetFontList({QFont("Arial"), QFont("Arial Cyr")});
    // Index 7 is past the two fonts, so the first one is used; with no fonts at all the result is
    // null, as checked above.
    EXPECT_EQ(list.GetCharsetFont(7)->family(), QStringLiteral("Arial"));
}

// Makes the protected insertFromMimeData() callable, so a paste can be tested without the
// clipboard.
struct PasteProbe : CTextRichEdit {
    using CTextRichEdit::CTextRichEdit;
    using CTextRichEdit::insertFromMimeData;
};

struct EditCase {
    const char* name;
    std::string bytes;
    int charset;
    const char16_t* shown;
    const char* face;
};

// Lets a failing case be printed by its name, not as a dump of its members.
void PrintTo(const EditCase& c, std::ostream* os)
{
    *os << c.name;
}

class TextRichEditRoundTrip : public TextControls, public ::testing::WithParamInterface<EditCase> {};

TEST_P(TextRichEditRoundTrip, ShowsTheTextInItsFaceAndGivesBackTheBytes)
{
    CTextRichEdit edit(m_funcs, 10);
    edit.show();
    EXPECT_EQ(edit.HeightTwips(), 150);
    edit.SetLanguageText(GetParam().bytes, GetParam().charset, true);
    EXPECT_EQ(edit.toPlainText(), QString::fromUtf16(GetParam().shown));
    EXPECT_EQ(edit.document()->defaultFont().family(), QString::fromLatin1(GetParam().face));
    // 150 twips at 20 twips to the point are 7.5 points.
    EXPECT_DOUBLE_EQ(edit.document()->defaultFont().pointSizeF(), 7.5);
    // Starts as true, so the false expected below shows that GetAllText() really set it.
    bool replaced = true;
    EXPECT_EQ(edit.GetAllText(&replaced), GetParam().bytes);
    EXPECT_FALSE(replaced);
}

INSTANTIATE_TEST_SUITE_P(Cases, TextRichEditRoundTrip,
                         ::testing::Values(EditCase{"Western", kWestern, 0, u"Grüß\nDich", "Arial"},
                                           EditCase{"Cyrillic", kCyrillic, 1, u"Пумпа", "Arial Cyr"},
                                           EditCase{"Greek", kGreek, 2, u"Ανύγει", "Arial Greek"}),
                         test::CaseName);

TEST_F(TextControls, RichEditTakesNoTabAndPastesPlainText)
{
    PasteProbe edit(m_funcs, 0);
    // Size 0 gives 165 twips, which is the height of size 11: 11 * 15.
    EXPECT_EQ(edit.HeightTwips(), 165);
    edit.show();
    edit.SetLanguageText(kCyrillic, 1, true);
    edit.moveCursor(QTextCursor::End);
    // Ctrl+Tab is swallowed here, so no page or dialog around the field acts on it.
    QKeyEvent ctrlTab(QEvent::KeyPress, Qt::Key_Tab, Qt::ControlModifier);
    QApplication::sendEvent(&edit, &ctrlTab);
    EXPECT_TRUE(ctrlTab.isAccepted());
    QTest::keyClick(&edit, Qt::Key_Tab);
    // Neither Ctrl+Tab nor the plain Tab has put a character into the text.
    EXPECT_EQ(edit.GetAllText(), kCyrillic);
    QMimeData mime;
    mime.setHtml(QStringLiteral("<b>X</b>"));
    mime.setText(QStringLiteral("X"));
    edit.insertFromMimeData(&mime);
    EXPECT_EQ(edit.GetAllText(), kCyrillic + "X");
    // The mime data offers bold HTML and plain text, and only the plain text may arrive.
    EXPECT_FALSE(edit.toHtml().contains(QStringLiteral("font-weight:700")));
    bool replaced = false;
    edit.insertPlainText(QString::fromUtf16(u"€"));
    EXPECT_EQ(edit.GetAllText(&replaced), kCyrillic + "X\x88");  // the euro sign is 0x88 in 1251
    EXPECT_FALSE(replaced);
}

TEST_F(TextControls, AListOfEmptyTextsShowsNoRowUntilAHeaderClickShowsThemAll)
{
    TextList empties;
    empties.push_back(std::make_unique<COneText>("", 0, 0));
    empties.push_back(std::make_unique<COneText>("", 5, 0));
    empties.push_back(std::make_unique<COneText>("", 6, 1));
    CTextListCtrl list(m_funcs);
    list.resize(300, 200);
    // With -1 for all three columns the list takes the shared order, here text in column 1 and
    // number in column 0.
    list.FillTexts(true, false, &empties, QStringLiteral("Text"), -1, -1, -1, false, true);
    list.show();
    EXPECT_EQ(list.topLevelItemCount(), 0);
    QTest::mouseClick(list.header()->viewport(), Qt::LeftButton, {},
                      QPoint(list.header()->sectionViewportPosition(1) + 5, 5));
    // Texts 5 and 6; text 0 never gets a row.
    ASSERT_EQ(list.topLevelItemCount(), 2);
    EXPECT_EQ(TextRows::ItemNumber(list.topLevelItem(0)->data(0, Qt::UserRole).toUInt()), 5);
    EXPECT_EQ(TextRows::ItemNumber(list.topLevelItem(1)->data(0, Qt::UserRole).toUInt()), 6);
}

TEST_F(TextControls, ListsThatRememberShareTheOrderAHeaderClickGivesOne)
{
    CTextListCtrl first(m_funcs);
    first.resize(300, 200);
    first.FillTexts(true, false, &m_texts, QStringLiteral("Text"), -1, -1, -1, false, true);
    first.show();
    EXPECT_EQ(first.ColumnOrder(), CTextColumnOrder(1, 0, -1));
    QTest::mouseClick(first.header()->viewport(), Qt::LeftButton, {},
                      QPoint(first.header()->sectionViewportPosition(1) + 5, 5));
    EXPECT_EQ(first.ColumnOrder(), CTextColumnOrder(0, 1, -1));
    CTextListCtrl second(m_funcs);
    second.FillTexts(true, false, &m_texts, QStringLiteral("Text"), -1, -1, -1, false, true);
    // The second list was never clicked; it starts with the order that the click in the first one
    // left behind.
    EXPECT_EQ(second.ColumnOrder(), CTextColumnOrder(0, 1, -1));
    EXPECT_EQ(second.topLevelItem(0)->text(0), QString::fromUtf16(u"Grüß\nDich"));
    // A list that does not remember keeps its own order to itself.
    CTextListCtrl own(m_funcs);
    own.FillTexts(true, false, &m_texts, QStringLiteral("Text"), 2, 0, 1, false, false);
    own.resize(300, 200);
    own.show();
    QTest::mouseClick(own.header()->viewport(), Qt::LeftButton, {},
                      QPoint(own.header()->sectionViewportPosition(2) + 5, 5));
    EXPECT_EQ(own.ColumnOrder(), CTextColumnOrder(0, 1, 2));
    // The click in own moved its text column from 2 to 0, yet the shared order is still the one
    // set through first.
    EXPECT_EQ(CTextListCtrl::SharedColumnOrder(), CTextColumnOrder(0, 1, -1).ToShared());
}

}  // namespace
