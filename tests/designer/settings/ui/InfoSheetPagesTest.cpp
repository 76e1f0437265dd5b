/*
 * Shows the tag and block pages of the information sheet over a small project and checks what they
 * list and print. Clicks on the check boxes go to the page, which rebuilds its list, while the
 * sheet's buttons are passed on to whichever page is active. The sheet has its own meaning for the
 * button slots: Ok opens the page setup and Cancel prints. Printed output is read back as text
 * from the PDF files that the test dialogs collect.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QTreeWidget>

#include "designer/app/ui/InfoSheet.h"
#include "designer/settings/SettingsFixture.h"
#include "designer/settings/ui/InfoBlockPage.h"
#include "designer/settings/ui/InfoTagPage.h"

// The project information sheet: check boxes choose the columns, widths survive a
// rebuild, print and page setup act on the active page, and the project is only read.

using namespace settings_test;

namespace {

class InfoSheetPagesTest : public PrintingTest {
protected:
    void SetUp() override
    {
        AddTag(m_project, 0, "Level", TagDataType::Word);
        AddTag(m_project, 2, "Pump", TagDataType::Bit);
        AddLink(m_project, 9);
        // The project has one connection, and the block's first link entry is set to 0; the block
        // page is expected to list Tank under that connection.
        AddBlock(m_project, "Tank", 8).m_links[0] = 0;
        m_sheet.m_bHasHelp = true;
        m_tags = new CInfoTagPage(m_project, nullptr, &m_job);
        m_blocks = new CInfoBlockPage(m_project, nullptr, &m_job);
        m_sheet.AddPage(m_tags, QStringLiteral("Tags"));
        m_sheet.AddPage(m_blocks, QStringLiteral("Blocks"));
        m_sheet.show();
    }

    QStringList Headings(QTreeWidget* list)
    {
        QStringList headings;
        for (int c = 0; c < list->columnCount(); ++c)
            headings << list->headerItem()->text(c);
        return headings;
    }

    // The project and the print job belong to the base class, so they are built before the sheet
    // and destroyed after it, and the pages can keep referring to them.
    CInfoSheet m_sheet{TextId(33160)};
    CInfoTagPage* m_tags = nullptr;
    CInfoBlockPage* m_blocks = nullptr;
};

}  // namespace

TEST_F(InfoSheetPagesTest, ClickingACheckBoxRebuildsTheListWithThatColumn)
{
    QTreeWidget* list = m_tags->List();
    EXPECT_EQ(Headings(list), (QStringList{QString::fromStdString(LoadResString(1328)),
                                           QString::fromStdString(LoadResString(1637))}));
    // At first only the word tag is listed; the bit tag Pump joins it when its box is clicked.
    ASSERT_EQ(list->topLevelItemCount(), 1);
    EXPECT_EQ(list->topLevelItem(0)->text(1), QStringLiteral("Level"));
    m_tags->Box(InfoBox::BitTags)->click();
    EXPECT_EQ(list->topLevelItemCount(), 2);
    m_tags->Box(InfoBox::Direction)->click();
    EXPECT_EQ(list->columnCount(), 3);
    // A click toggles, so only boxes that are checked may be clicked; clicking the others would
    // switch more columns or tags on.
    for (int box : TagListBoxes())
        if (m_tags->Box(box)->isChecked())
            m_tags->Box(box)->click();
    EXPECT_EQ(list->columnCount(), 2) << "no type column without a tag list";
    EXPECT_EQ(list->topLevelItemCount(), 0);
}

TEST_F(InfoSheetPagesTest, AColumnDraggedWiderKeepsItsWidthWhenAnotherIsSwitched)
{
    QTreeWidget* list = m_tags->List();
    // A width set from code stands for the user's drag; the click below rebuilds the columns and
    // has to restore it.
    list->setColumnWidth(1, 217);
    m_tags->Box(InfoBox::Masks)->click();
    EXPECT_EQ(list->columnWidth(1), 217);
    // The new last column is stretched over the rest of the row; it was given its width of 80.
    list->header()->setStretchLastSection(false);
    EXPECT_EQ(list->columnWidth(2), 80);
}

TEST_F(InfoSheetPagesTest, TheBlockPageListsTheBlocksOfTheChosenConnection)
{
    m_sheet.SetActivePage(1);
    EXPECT_EQ(m_blocks->Connections()->count(), 1);
    ASSERT_EQ(m_blocks->List()->topLevelItemCount(), 1);
    EXPECT_EQ(m_blocks->List()->topLevelItem(0)->text(0), QStringLiteral("Tank"));
}

TEST_F(InfoSheetPagesTest, PrintActsOnTheActivePageOneJobEachAndChangesNothing)
{
    m_sheet.PressButton(CMyPropSheet::Place::Cancel);
    m_sheet.SetActivePage(1);
    m_sheet.PressButton(CMyPropSheet::Place::Cancel);
    // The files are indexed below, so the test stops here unless both jobs have left one.
    ASSERT_EQ(m_dialogs.Files().size(), 2u);
    const std::string tags = test::PdfText(m_dialogs.Files()[0]);
    const std::string blocks = test::PdfText(m_dialogs.Files()[1]);
    EXPECT_TRUE(Contains(tags, LoadResString(201)) && Contains(tags, "Level")) << tags;
    EXPECT_TRUE(Contains(blocks, LoadResString(211)) && Contains(blocks, "Tank")) << blocks;
    // Level is a tag, so finding it here would mean that the second job had also printed the page
    // that is not active.
    EXPECT_FALSE(Contains(blocks, "Level")) << blocks;
    EXPECT_TRUE(m_sheet.isVisible());
    EXPECT_EQ(m_project.m_tagLists[0].size(), 1u);
}

TEST_F(InfoSheetPagesTest, PageSetupOpensInLandscapeOnTheApplicationsMargins)
{
    // The page setup is answered with a refusal; the test needs only the layout that the dialog
    // was opened with.
    m_dialogs.acceptPageSetup = false;
    m_sheet.PressButton(CMyPropSheet::Place::Ok);
    EXPECT_EQ(m_dialogs.pageSetups, 1);
    // The layout is optional and stays empty if the dialog was never opened, so this must hold
    // before it is read.
    ASSERT_TRUE(m_dialogs.seenLayout.has_value());
    EXPECT_EQ(m_dialogs.seenLayout->orientation(), QPageLayout::Landscape);
    EXPECT_EQ(m_dialogs.printDialogs, 0);
}
