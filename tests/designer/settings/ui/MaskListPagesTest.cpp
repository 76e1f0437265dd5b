/*
 * Checks the rows and columns that the two list pages show for one fixed set of four mask records.
 * MakeRecords builds the records, SetMaskList hands a page their address and the name to
 * preselect, and Names reads the first column back for comparison. The page works on the test's
 * own records, so a test can change a record, call OnSetActive and see the list follow.
 */
#include <gtest/gtest.h>

#include <QHeaderView>
#include <QPushButton>
#include <QTreeWidget>

#include "designer/editor/EnglishTexts.h"
#include "designer/settings/ui/MaskSetAllPage.h"
#include "designer/settings/ui/ScrSaverAllPage.h"

// The two lists of the settings for all masks: the screen saver page lists the screen masks
// only and follows kind changes made on the other page; the mask settings page lists every
// mask in directory order.

namespace {

// Kind 0 is what the screen saver page lists. The two records of kind 0 stand first and last, so a
// list that was merely cut short would not pass for a filtered one.
AllMaskSettingsCommand::Records MakeRecords()
{
    AllMaskSettingsCommand::Records records;
    for (const auto& [name, kind] : std::vector<std::pair<std::string, int>>{
             {"start.msk", 0}, {"report.msk", 2}, {"confirm.msk", 1}, {"alarms.msk", 0}}) {
        auto record = std::make_unique<CMaskSettingsEntry>();
        record->m_maskName = name;
        record->m_maskFlags = kind;
        records.push_back(std::move(record));
    }
    return records;
}

QStringList Names(QTreeWidget* list)
{
    QStringList names;
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        names << list->topLevelItem(i)->text(0);
    return names;
}

TEST(ScreenSaverList, ListsScreenMasksAndAppendsOneSwitchedToAScreenMaskOnTheOtherPage)
{
    test::EnglishTexts texts;
    AllMaskSettingsCommand::Records records = MakeRecords();
    // The records are declared before the page and so outlive it; the page was given only their
    // address.
    CScrSaverAllPage page{MaskSetEnvironment{}};
    page.SetMaskList(&records, "ALARMS.MSK");
    page.OnSetActive();
    EXPECT_EQ(Names(page.List()), (QStringList{"start.msk", "alarms.msk"}));
    // The preselected mask is found whatever its case.
    ASSERT_NE(page.List()->currentItem(), nullptr);
    EXPECT_EQ(page.List()->currentItem()->text(0), "alarms.msk");
    EXPECT_TRUE(page.EditButton()->isEnabled());

    // report.msk becomes a screen mask and start.msk stops being one. The row that stays keeps its
    // place and the newcomer goes to the end, although report.msk precedes alarms.msk in the
    // records.
    records[1]->m_maskFlags = 0;
    records[0]->m_maskFlags = 1;
    page.OnSetActive();
    EXPECT_EQ(Names(page.List()), (QStringList{"alarms.msk", "report.msk"}));
}

TEST(ScreenSaverList, WithoutASelectionTheEditButtonIsOffAndEditDoesNothing)
{
    test::EnglishTexts texts;
    AllMaskSettingsCommand::Records records = MakeRecords();
    // Marked beforehand, so the 0 expected at the end shows that the mark was cleared and not that
    // it was never set.
    records[0]->m_saverSelected = 1;
    CScrSaverAllPage page{MaskSetEnvironment{}};
    page.SetMaskList(&records, "");
    page.List()->clearSelection();
    EXPECT_FALSE(page.EditButton()->isEnabled());
    page.EditSelected();
    EXPECT_EQ(records[0]->m_saverSelected, 0);
}

TEST(MaskSettingsList, ListsEveryMaskInDirectoryOrder)
{
    test::EnglishTexts texts;
    AllMaskSettingsCommand::Records records = MakeRecords();
    CMaskSetAllPage page{MaskSetEnvironment{}};
    page.SetMaskList(&records, "report.msk");
    EXPECT_EQ(Names(page.List()), (QStringList{"start.msk", "report.msk", "confirm.msk", "alarms.msk"}));
    EXPECT_EQ(page.List()->columnCount(), 7);
    ASSERT_NE(page.List()->currentItem(), nullptr);
    EXPECT_EQ(page.List()->currentItem()->text(0), "report.msk");
}

// Both lists open wide enough to show every column, whole, without scrolling.
template <class Page>
void ExpectEveryColumnShown()
{
    test::EnglishTexts texts;
    AllMaskSettingsCommand::Records records = MakeRecords();
    Page page{MaskSetEnvironment{}};
    page.SetMaskList(&records, "");
    page.show();
    page.adjustSize();
    QTreeWidget* list = page.List();
    // The header length is the sum of the column widths, so a viewport at least that wide needs no
    // scrolling. The loop then rules out columns that fit only because their headings are cut.
    EXPECT_GE(list->viewport()->width(), list->header()->length());
    for (int column = 0; column < list->columnCount(); ++column)
        EXPECT_GE(list->columnWidth(column), list->header()->sectionSizeHint(column)) << column;
}

TEST(ScreenSaverList, ShowsEveryColumnWhole) { ExpectEveryColumnShown<CScrSaverAllPage>(); }

TEST(MaskSettingsList, ShowsEveryColumnWhole) { ExpectEveryColumnShown<CMaskSetAllPage>(); }

}  // namespace
