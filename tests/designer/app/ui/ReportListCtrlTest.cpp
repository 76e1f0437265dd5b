/*
 * Drives the report list through SetEntry and compares the rows, the selection and the index that
 * comes back. An entry holds just a text number and a tag name, so the fixture supplies what turns
 * it into a line: two character sets, three tags, two texts and a font for the Greek one. The type
 * column comes from the tag, and the number column from the line's place, which is why inserting
 * and deleting must renumber.
 */
#include <gtest/gtest.h>

#include <memory>

#include <QFont>
#include <QHeaderView>
#include <QScrollBar>

#include "designer/app/ui/ReportListCtrl.h"
#include "designer/base/TextResources.h"
#include "designer/model/Funcs.h"
#include "designer/model/ModelContext.h"
#include "designer/model/OneFormEntry.h"
#include "designer/model/OneTagInfo.h"
#include "designer/model/ProjectData.h"
#include "designer/model/ProjectTags.h"
#include "platform/StringTable.h"

namespace {

// Two character sets: Western (0) and Greek (161).
class GreekCatalogue : public ModelContext {
public:
    GreekCatalogue()
    {
        // The order counts: 161 lands at position 1, and the Greek text and the font lookup of the
        // fixture refer to it by that position, not by 161.
        for (int number : {0, 161}) {
            auto charset = std::make_unique<COneCharset>();
            charset->m_number = number;
            charset->m_fontFace = "Arial";
            m_funcs.m_charsets.push_back(std::move(charset));
        }
        SetModelContext(this);
    }
    // Takes the context away before m_funcs goes, so no global pointer to a dead catalogue remains
    // for the next test.
    ~GreekCatalogue() override { SetModelContext(nullptr); }
    const CFuncs* GetFuncs() const override { return &m_funcs; }

private:
    CFuncs m_funcs;
};

class ReportListCtrlTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_texts.Set(792, "No.");
        m_texts.Set(793, "Text");
        m_texts.Set(794, "Tag");
        m_texts.Set(795, "Type");
        SetResourceTable(&m_texts);
        AddTag("Level", 1);
        AddTag("Alarm", 3);
        AddTag("Pump", 4);
        m_project.m_textLists[0].push_back(std::make_unique<COneText>("Tank level", 10, 0));
        // The four bytes are Greek letters in the Greek character set. In another set they would
        // read as different letters, so the last argument, position 1, decides what the line
        // shows.
        m_project.m_textLists[0].push_back(std::make_unique<COneText>("\xD3\xF9\xF4\xF2", 11, 1));
        m_list.SetProject(&m_project);
        m_greekFont.setFamily(QStringLiteral("DejaVu Sans"));
        // Italic marks the font, so a test can recognise it without relying on the font family
        // being installed.
        m_greekFont.setItalic(true);
        // Sets other than 1 get a null font, and their lines then stay in the list's own font.
        m_list.SetFontLookup([this](int charset) { return charset == 1 ? &m_greekFont : nullptr; });
        m_list.resize(400, 200);
        // Comes after the resize because the width of the text column is worked out from the
        // viewport.
        m_list.SetupColumns(4);
    }
    void TearDown() override { SetResourceTable(nullptr); }

    void AddTag(const std::string& name, int dataType)
    {
        auto tag = std::make_unique<COneTagInfo>();
        tag->m_name = name;
        tag->m_dataType = dataType;
        // Type 3 goes to list 1, type 4 to list 2 and the rest to list 0, so Level, Alarm and Pump
        // each land in a different list.
        const int list = dataType == 3 ? 1 : dataType == 4 ? 2 : 0;
        InsertTag(m_project.m_tagLists, list, static_cast<int>(m_project.m_tagLists[list].size()), std::move(tag), true);
    }

    COneFormEntry Entry(int text, const std::string& tag)
    {
        COneFormEntry entry;
        entry.m_textNumber = text;
        entry.m_tagName = tag;
        return entry;
    }

    QStringList Line(int index) const
    {
        QStringList columns;
        for (int column = 0; column < 4; ++column)
            columns << m_list.topLevelItem(index)->text(column);
        return columns;
    }

    // Gives the first selected line, or -1 when nothing is selected.
    int SelectedLine() const
    {
        const QList<QTreeWidgetItem*> selected = m_list.selectedItems();
        return selected.isEmpty() ? -1 : m_list.indexOfTopLevelItem(selected.first());
    }

    GreekCatalogue m_catalogue;
    platform::StringTable m_texts;
    CProjectData m_project;
    QFont m_greekFont;
    // Declared last and so destroyed first, while the project and the font it was handed still
    // exist.
    CReportListCtrl m_list;
};

TEST_F(ReportListCtrlTest, ColumnsHaveTheirHeadingsAndWidths)
{
    ASSERT_EQ(m_list.columnCount(), 4);
    EXPECT_EQ(m_list.headerItem()->text(0), QStringLiteral("No."));
    EXPECT_EQ(m_list.headerItem()->text(3), QStringLiteral("Type"));
    EXPECT_EQ(m_list.verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    EXPECT_EQ(m_list.columnWidth(0), 35);
    // The fixed columns take 35 + 87 + 40 = 162 pixels, and the text column gets what is left of
    // the viewport.
    EXPECT_EQ(m_list.columnWidth(1), m_list.viewport()->width() - 162);
    EXPECT_EQ(m_list.columnWidth(2), 87);
    EXPECT_EQ(m_list.columnWidth(3), 40);
    m_list.SetupColumns(2);
    EXPECT_EQ(m_list.columnCount(), 2);
}

TEST_F(ReportListCtrlTest, LinesShowNumberTextTagAndType)
{
    COneFormEntry entries[] = {Entry(10, "Level"), Entry(11, "Alarm"), Entry(99, "Pump")};
    for (COneFormEntry& entry : entries) {
        // No line has the index -5; appending works all the same, since the new line goes to the
        // end whatever index comes in.
        int index = -5;
        ASSERT_EQ(m_list.SetEntry(CReportListCtrl::Append, index, &entry), 1);
    }
    ASSERT_EQ(m_list.topLevelItemCount(), 3);
    EXPECT_EQ(Line(0), (QStringList{"0", "Tank level", "Level", "W"}));
    EXPECT_EQ(Line(1), (QStringList{"1", QString::fromUtf8("\xCE\xA3\xCF\x89\xCF\x84\xCF\x82"), "Alarm", "Err"}));
    // Text 99 does not exist. The line is still added, with an empty text column and its tag and
    // type filled in.
    EXPECT_EQ(Line(2), (QStringList{"2", "", "Pump", "Bit"}));
    // The Greek text is drawn in the font of its character set, the others in the list's.
    EXPECT_TRUE(m_list.topLevelItem(1)->font(1).italic());
    EXPECT_FALSE(m_list.topLevelItem(0)->font(1).italic());
    // Each append moves the selection to the new line, so the last of the three ends up both
    // selected and current.
    EXPECT_EQ(SelectedLine(), 2);
    EXPECT_EQ(m_list.indexOfTopLevelItem(m_list.currentItem()), 2);
}

TEST_F(ReportListCtrlTest, InsertAndDeleteRenumberTheLines)
{
    COneFormEntry first = Entry(10, "Level");
    COneFormEntry second = Entry(10, "Pump");
    COneFormEntry inserted = Entry(11, "");
    int index = 0;
    m_list.SetEntry(CReportListCtrl::Append, index, &first);
    m_list.SetEntry(CReportListCtrl::Append, index, &second);
    // Inserting at 1 puts the new line between the two others; the Pump line moves from 1 to 2 and
    // its number column has to follow.
    index = 1;
    ASSERT_EQ(m_list.SetEntry(CReportListCtrl::Insert, index, &inserted), 1);
    EXPECT_EQ(Line(1)[0], QStringLiteral("1"));
    EXPECT_EQ(Line(1)[2], QString());
    EXPECT_EQ(Line(2), (QStringList{"2", "Tank level", "Pump", "Bit"}));
    EXPECT_EQ(SelectedLine(), 1);

    index = 0;
    ASSERT_EQ(m_list.SetEntry(CReportListCtrl::Delete, index, &first), 1);
    ASSERT_EQ(m_list.topLevelItemCount(), 2);
    EXPECT_EQ(Line(0)[0], QStringLiteral("0"));
    EXPECT_EQ(Line(1), (QStringList{"1", "Tank level", "Pump", "Bit"}));
    EXPECT_EQ(SelectedLine(), 0);

    // Updating keeps the line's place.
    COneFormEntry changed = Entry(10, "Alarm");
    index = 1;
    ASSERT_EQ(m_list.SetEntry(CReportListCtrl::Update, index, &changed), 1);
    EXPECT_EQ(Line(1), (QStringList{"1", "Tank level", "Alarm", "Err"}));
    index = 7;
    EXPECT_EQ(m_list.SetEntry(CReportListCtrl::Replace, index, &changed), 0);
    EXPECT_EQ(m_list.SetEntry(CReportListCtrl::Append, index, nullptr), 0);
}

TEST_F(ReportListCtrlTest, DeletingTheLastLineLeavesNoneSelected)
{
    COneFormEntry a = Entry(10, "Level");
    COneFormEntry b = Entry(11, "Pump");
    int index = 0;
    m_list.SetEntry(CReportListCtrl::Append, index, &a);
    m_list.SetEntry(CReportListCtrl::Append, index, &b);
    index = 1;
    ASSERT_EQ(m_list.SetEntry(CReportListCtrl::Delete, index, &b), 1);
    EXPECT_EQ(m_list.topLevelItemCount(), 1);
    EXPECT_EQ(SelectedLine(), -1);

    index = 0;
    ASSERT_EQ(m_list.SetEntry(CReportListCtrl::Delete, index, &a), 1);
    EXPECT_EQ(m_list.topLevelItemCount(), 0);
    EXPECT_EQ(SelectedLine(), -1);

    // No such line: the index becomes -1.
    index = 3;
    // Deleting a line that isn't there still returns 1, unlike Replace, so a caller has to look at
    // the index to learn that nothing was removed.
    EXPECT_EQ(m_list.SetEntry(CReportListCtrl::Delete, index, &a), 1);
    EXPECT_EQ(index, -1);
}

TEST_F(ReportListCtrlTest, AnUnknownTagIsClearedInTheEntry)
{
    // No tag list holds "Removed". SetEntry empties the name in the caller's own entry, not just
    // in the display, so the entry must be writable; the text column is unaffected.
    COneFormEntry entry = Entry(10, "Removed");
    int index = 0;
    ASSERT_EQ(m_list.SetEntry(CReportListCtrl::Append, index, &entry), 1);
    EXPECT_TRUE(entry.m_tagName.empty());
    EXPECT_EQ(Line(0), (QStringList{"0", "Tank level", "", ""}));
}

TEST_F(ReportListCtrlTest, TheUserMovingTheSelectionIsReported)
{
    COneFormEntry a = Entry(10, "Level");
    COneFormEntry b = Entry(11, "Pump");
    int index = 0;
    m_list.SetEntry(CReportListCtrl::Append, index, &a);
    m_list.SetEntry(CReportListCtrl::Append, index, &b);
    int moved = -1;
    QObject::connect(&m_list, &CReportListCtrl::SelectionMoved, [&moved](int line) { moved = line; });
    m_list.setCurrentItem(m_list.topLevelItem(0));
    EXPECT_EQ(moved, 0);
    EXPECT_EQ(SelectedLine(), 0);

    // OnItemChanged compares the line with the remembered one: 0 against 0 returns 0, while 1
    // against 0 returns 1 and stores 1. A line of -1 returns 0 and clears the selection.
    int selected = 0;
    EXPECT_EQ(m_list.OnItemChanged(0, selected), 0);
    EXPECT_EQ(m_list.OnItemChanged(1, selected), 1);
    EXPECT_EQ(selected, 1);
    EXPECT_EQ(m_list.OnItemChanged(-1, selected), 0);
    EXPECT_EQ(SelectedLine(), -1);
}

TEST(ReportListCtrl, TypeAbbreviations)
{
    // The position in the array is the type number, so 1 gives W, 3 gives Err and 4 gives Bit, as
    // in the lines above. Numbers outside 0 to 5 give an empty text, while 5 gives the question
    // marks.
    const char* expected[] = {"B", "W", "DW", "Err", "Bit", "??"};
    for (int type = 0; type < 6; ++type)
        EXPECT_EQ(CReportListCtrl::TypeAbbreviation(type), QString::fromLatin1(expected[type]));
    EXPECT_TRUE(CReportListCtrl::TypeAbbreviation(6).isEmpty());
    EXPECT_TRUE(CReportListCtrl::TypeAbbreviation(-1).isEmpty());
}

}  // namespace
