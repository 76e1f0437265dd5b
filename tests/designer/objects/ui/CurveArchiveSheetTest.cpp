/*
 * Tests the sheet for curve archive blocks, from creating a block to compiling it, along with its
 * condition dialog and the command that opens it. Run opens the sheet as the main frame does,
 * replaces the question for a block name with prepared answers and then calls the step. The step
 * finds controls by their object names and ends with OK or Cancel. The project's block list is
 * checked after the sheet has closed. On the block page c1123 adds a block, c1093 renames it,
 * c1092 deletes it and c1711 selects one.
 */
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>

#include "SheetFixture.h"
#include "designer/app/ui/CurveArchiveCommand.h"
#include "designer/app/ui/FilterEdit.h"
#include "designer/compiler/CurveBlockSection.h"
#include "designer/model/CurveHelpers.h"
#include "designer/model/GraphBlock.h"
#include "designer/model/MaskData.h"
#include "designer/objects/ui/GrBlockConfPage.h"
#include "designer/objects/ui/CurveArchiveSheet.h"
#include "designer/objects/ui/GrBlockCondDlg.h"
#include "designer/objects/ui/NumberSpinField.h"

namespace {

using sheet_fixture::SheetFixture;

// Finds a control by object name and type. If the name is unknown or the type does not fit, it
// records a failure with the name and returns null, so a wrong name shows up in the test's output.
template <class Widget>
Widget* Control(QWidget& page, const char* name)
{
    auto* widget = page.findChild<Widget*>(QString::fromLatin1(name));
    EXPECT_NE(widget, nullptr) << name;
    return widget;
}

class CurveArchiveSheetTest : public SheetFixture {
protected:
    // The project owns the block through a pointer, so the returned reference stays valid when
    // more blocks are added, until the block is deleted or replaced.
    CGraphBlock& AddBlock(const std::string& name, int number)
    {
        auto block = std::make_unique<CGraphBlock>();
        block->m_name = name;
        block->m_number = number;
        block->m_tagNames = {sheet_fixture::kValueTags[0]};
        project.m_graphBlocks.push_back(std::move(block));
        return *project.m_graphBlocks.back();
    }

    // Runs the main frame's sheet; names asked for come from the list in turn.
    int Run(const std::function<void(CCurveArchiveSheet&)>& step, std::vector<std::string> names = {})
    {
        return RunWith([] { return RunCurveArchiveSheet(std::string(), nullptr, true); },
                       [step, names](CMyPropSheet& sheet) mutable {
                           auto* archive = dynamic_cast<CCurveArchiveSheet*>(&sheet);
                           ASSERT_NE(archive, nullptr);
                           // Takes the place of the name dialog. Each question uses up one name;
                           // when none is left it returns false, as if the user had cancelled, so
                           // a page that asks again cannot loop for ever.
                           archive->BlockPage().m_askName = [names](int, std::string& name) mutable {
                               if (names.empty())
                                   return false;
                               name = names.front();
                               names.erase(names.begin());
                               return true;
                           };
                           step(*archive);
                       });
    }

    // The error lines of compiling the project's curve archive blocks, each shown by a
    // diagram.
    std::vector<std::string> CompileBlockErrors()
    {
        for (auto& block : project.m_graphBlocks)
            block->m_inUse = 1;
        CCompileContext compile{project};
        platform::Archive archive;
        WriteCurveBlockSection(compile, archive, project.m_projInfo, MaxArchiveMemory(nullptr));
        return ErrorLines(compile);
    }
};

// Follows one block through the whole sheet: naming it, picking a tag, setting its period and
// sample count and switching the archive on. The compile at the end proves that the stored values
// also suit the compiler.
TEST_F(CurveArchiveSheetTest, ANewArchiveBlockIsSetUpAndKeptOnOkAndItCompiles)
{
    const int result = Run(
        [](CCurveArchiveSheet& sheet) {
            QWidget& blocks = sheet.BlockPage();
            // With no block in the project there is nothing to delete yet.
            EXPECT_FALSE(Control<QPushButton>(blocks, "c1092")->isEnabled());
            Control<QPushButton>(blocks, "c1123")->click();
            EXPECT_EQ(Control<QComboBox>(blocks, "c1711")->count(), 1);
            auto* offered = Control<QListWidget>(blocks, "c1121");
            const int offeredBefore = offered->count();
            offered->setCurrentRow(0);
            // Moves the selected tag from the offered list to the block's own list, c1715: one
            // entry fewer on the left, one on the right. A tag is therefore not offered twice.
            Control<QPushButton>(blocks, "c1119")->click();
            EXPECT_EQ(offered->count(), offeredBefore - 1);
            EXPECT_EQ(Control<QListWidget>(blocks, "c1715")->count(), 1);
            sheet.SetActivePage(1);
            QWidget& options = sheet.OptionsPage();
            // 300 s shows as 5 minutes; to hours that is 0, so 1 hour.
            EXPECT_TRUE(Control<QRadioButton>(options, "c1721")->isChecked());
            Control<QRadioButton>(options, "c1722")->click();
            EXPECT_EQ(Control<CFilterEdit>(options, "c1714")->text(), QStringLiteral("1"));
            Control<CNumberSpinField>(options, "c1089")->Edit()->setText(QStringLiteral("500"));
            // The two buttons add and remove the fourth page. It is switched on, off and on again,
            // so OK finds the archive mode active with four pages.
            Control<QRadioButton>(options, "c1856")->click();
            EXPECT_EQ(sheet.GetPageCount(), 4);
            Control<QRadioButton>(options, "c1855")->click();
            EXPECT_EQ(sheet.GetPageCount(), 3);
            Control<QRadioButton>(options, "c1856")->click();
            SheetFixture::PressOk(sheet);
        },
        {"Oven"});
    EXPECT_EQ(result, QDialog::Accepted);
    ASSERT_EQ(project.m_graphBlocks.size(), 1u);
    const CGraphBlock& block = *project.m_graphBlocks[0];
    EXPECT_EQ(block.m_name, "Oven");
    EXPECT_EQ(block.m_number, 0);
    // One hour is 3600 seconds: the page shows the period in the chosen unit, while the block
    // stores seconds.
    EXPECT_EQ(block.m_samplingPeriod, 3600u);
    EXPECT_EQ(block.m_sampleCount, 500u);
    // Leaving the options page in archive mode (OK leaves it) sets option bit 2.
    EXPECT_EQ(block.m_options, CGraphBlock::kOptionLargeSamples | 0x4u);
    // The bit tags are offered first.
    EXPECT_EQ(block.m_tagNames, std::vector<std::string>{sheet_fixture::kBitTags[0]});
    EXPECT_EQ(CompileBlockErrors(), std::vector<std::string>{});
}

// Adds a block and presses the button that takes a tag away, then cancels. The project must still
// have its single block with its tag, so the sheet may not work on the project's blocks
// themselves.
TEST_F(CurveArchiveSheetTest, CancelLeavesTheProjectsBlocksAsTheyWere)
{
    AddBlock("Oven", 3);
    const int result = Run(
        [](CCurveArchiveSheet& sheet) {
            Control<QPushButton>(sheet.BlockPage(), "c1123")->click();
            Control<QListWidget>(sheet.BlockPage(), "c1715")->setCurrentRow(0);
            Control<QPushButton>(sheet.BlockPage(), "c1120")->click();
            SheetFixture::PressCancel(sheet);
        },
        {"Kiln"});
    EXPECT_EQ(result, QDialog::Rejected);
    ASSERT_EQ(project.m_graphBlocks.size(), 1u);
    EXPECT_EQ(project.m_graphBlocks[0]->m_name, "Oven");
    EXPECT_EQ(project.m_graphBlocks[0]->m_tagNames, std::vector<std::string>{sheet_fixture::kValueTags[0]});
}

// OVEN differs from the existing Oven in case alone and is still a duplicate. The page shows one
// message, asks again and gets Kiln from the list.
TEST_F(CurveArchiveSheetTest, ADuplicateNameIsAskedAgainWithItsMessage)
{
    AddBlock("Oven", 3);
    Run(
        [](CCurveArchiveSheet& sheet) {
            Control<QPushButton>(sheet.BlockPage(), "c1123")->click();
            SheetFixture::PressOk(sheet);
        },
        {"OVEN", "Kiln"});
    EXPECT_EQ(messages.Texts(), std::vector<std::string>{FormatResString(33023, {"OVEN"})});
    ASSERT_EQ(project.m_graphBlocks.size(), 2u);
    EXPECT_EQ(project.m_graphBlocks[1]->m_name, "Kiln");
    // Number 3 belongs to Oven, so 0 is free for the new block.
    EXPECT_EQ(project.m_graphBlocks[1]->m_number, 0);
}

// A rename takes effect at once and cannot be taken back by Cancel. The button's caption changes
// to say so, and pressing it keeps the new name.
TEST_F(CurveArchiveSheetTest, AfterARenameCancelBecomesCloseAndKeepsTheBlocks)
{
    AddBlock("Oven", 3);
    Run(
        [](CCurveArchiveSheet& sheet) {
            Control<QPushButton>(sheet.BlockPage(), "c1093")->click();
            EXPECT_EQ(sheet.GetButton(CMyPropSheet::Place::Cancel)->text(),
                      QString::fromStdString(LoadResString(33045)));
            SheetFixture::PressCancel(sheet);
        },
        {"Kiln"});
    ASSERT_EQ(project.m_graphBlocks.size(), 1u);
    EXPECT_EQ(project.m_graphBlocks[0]->m_name, "Kiln");
}

// The three numbers are chosen for the edges: 5 and 6 are neighbours, so a step has to jump over a
// taken number, and 99 is the top, from which the next step goes round to 0.
TEST_F(CurveArchiveSheetTest, TheNumberSpinSkipsTakenNumbersAndWraps)
{
    AddBlock("Oven", 5);
    AddBlock("Kiln", 6);
    AddBlock("Last", 99);
    Run([](CCurveArchiveSheet& sheet) {
        auto* number = Control<CNumberSpinField>(sheet.BlockPage(), "c1713");
        // Step(-1) counts up, as a spin control does for its upper arrow. From 5 the next number
        // is 6, which Kiln has, so the result is 7.
        number->Step(-1);
        EXPECT_EQ(number->Edit()->text(), QStringLiteral("7"));
        // Down from 7: 6 is taken, 5 is free again.
        number->Step(1);
        EXPECT_EQ(number->Edit()->text(), QStringLiteral("5"));
        number->Step(1);
        EXPECT_EQ(number->Edit()->text(), QStringLiteral("4"));
        auto* combo = Control<QComboBox>(sheet.BlockPage(), "c1711");
        combo->setCurrentIndex(2);
        // The page changes to the third block on activated, which setCurrentIndex does not send.
        // Without it the next step would still count from 4.
        emit combo->activated(2);
        number->Step(-1);
        EXPECT_EQ(number->Edit()->text(), QStringLiteral("0"));
        SheetFixture::PressOk(sheet);
    });
    // The numbers found by stepping reach the project: Oven went 5, 7, 5, 4 and Last went 99, 0.
    EXPECT_EQ(project.m_graphBlocks[0]->m_number, 4);
    EXPECT_EQ(project.m_graphBlocks[2]->m_number, 0);
}

// Like a rename, a deletion outlives Cancel. With the list empty the combo has no current entry,
// and the rename button must be off because it has no block to work on.
TEST_F(CurveArchiveSheetTest, DeletingTheLastBlockLeavesNoSelectionAndClosingKeepsIt)
{
    AddBlock("Oven", 5);
    Run([](CCurveArchiveSheet& sheet) {
        Control<QPushButton>(sheet.BlockPage(), "c1092")->click();
        EXPECT_EQ(Control<QComboBox>(sheet.BlockPage(), "c1711")->currentIndex(), -1);
        EXPECT_FALSE(Control<QPushButton>(sheet.BlockPage(), "c1093")->isEnabled());
        SheetFixture::PressCancel(sheet);
    });
    EXPECT_TRUE(project.m_graphBlocks.empty());
}

TEST_F(CurveArchiveSheetTest, TheConditionDialogProposesTheFirstTagAndLimitsBitConstants)
{
    CGraphBlock block;
    block.m_group2Value = 5;
    // 0x23 is 0x20 + 3. Opening the dialog reduces it to 3, so the higher bit is gone from the
    // block before anything is clicked.
    block.m_group2Selector = 0x23;
    // The dialog works directly on the given block, so its fields can be checked while it is still
    // open. The 1 selects the second condition group, the one checked here.
    CGrBlockCondDlg dialog(block, 1);
    EXPECT_EQ(block.m_group2Selector, 3);
    auto* tags = Control<QComboBox>(dialog, "c1309");
    ASSERT_GT(tags->count(), 0);
    EXPECT_EQ(tags->currentIndex(), 0);
    // Searched by its beginning because an entry may carry more text after the tag's name.
    const int bit = tags->findText(QString::fromLatin1(sheet_fixture::kBitTags[0]), Qt::MatchStartsWith);
    ASSERT_GE(bit, 0);
    tags->setCurrentIndex(bit);
    emit tags->activated(bit);
    // The constant follows every typed digit, clamped to the bit's 0..1.
    Control<CNumberSpinField>(dialog, "c1867")->Edit()->setText(QStringLiteral("5"));
    EXPECT_EQ(block.m_group2Value, 1);
    Control<QRadioButton>(dialog, "c1865")->click();
    // Called without running the dialog; accepting it is the step after which the tag and the new
    // selector are expected in the block.
    dialog.accept();
    EXPECT_EQ(block.m_group2Tag, sheet_fixture::kBitTags[0]);
    EXPECT_EQ(block.m_group2Selector, 4);
}

TEST_F(CurveArchiveSheetTest, StorageNoneClearsThePathFieldsAndStorageOneDropsTheColon)
{
    CGraphBlock& block = AddBlock("Oven", 5);
    block.m_filePath = "c:\\log\\oven";
    Run([](CCurveArchiveSheet& sheet) {
        sheet.SetActivePage(2);
        CGraphArchivePage& storage = sheet.StoragePage();
        storage.StorageChange(1);
        EXPECT_EQ(storage.m_strFolder, "\\log\\");
        Control<QLineEdit>(storage, "c1088")->setText(QStringLiteral("d:data"));
        EXPECT_EQ(storage.m_strFolder, "ddata");
        storage.StorageChange(0);
        EXPECT_TRUE(storage.m_strFolder.empty());
        EXPECT_TRUE(storage.m_strFileName.empty());
        SheetFixture::PressOk(sheet);
    });
    // Choosing kind 0 empties the fields of the page but not the path in the block, which keeps
    // the last folder and name joined by a backslash. That nothing is to be stored is told by the
    // 0 in m_fileByte.
    EXPECT_EQ(project.m_graphBlocks[0]->m_filePath, "ddata\\oven");
    EXPECT_EQ(project.m_graphBlocks[0]->m_fileByte, 0);
}

TEST_F(CurveArchiveSheetTest, TheInstalledCommandRunsTheSheetOfTheMainFrame)
{
    // The command is held globally. Removing it first makes the check independent of earlier
    // tests, and removing it at the end keeps it from later ones.
    InstallCurveArchiveSheet(nullptr);
    EXPECT_FALSE(HasCurveArchiveSheet());
    InstallCurveArchiveCommand();
    ASSERT_TRUE(HasCurveArchiveSheet());
    // Both flags start with the opposite of what is expected, so the test fails if the step never
    // runs.
    bool helpShown = false;
    bool applyShown = true;
    RunWith(
        [] {
            RunInstalledCurveArchiveSheet(nullptr);
            return 0;
        },
        [&](CMyPropSheet& sheet) {
            helpShown = !sheet.GetButton(CMyPropSheet::Place::Help)->isHidden();
            applyShown = !sheet.GetButton(CMyPropSheet::Place::Apply)->isHidden();
            SheetFixture::PressCancel(sheet);
        });
    EXPECT_TRUE(helpShown);
    EXPECT_FALSE(applyShown);
    InstallCurveArchiveSheet(nullptr);
}

TEST_F(CurveArchiveSheetTest, OpenedFromADiagramItShowsADisabledApplyAndNoHelp)
{
    bool applyEnabled = true;
    bool helpShown = true;
    // The false at the end stands for a sheet opened from a diagram; Run passes true for the main
    // frame.
    RunWith([] { return RunCurveArchiveSheet(std::string(), nullptr, false); },
            [&](CMyPropSheet& sheet) {
                QPushButton* apply = sheet.GetButton(CMyPropSheet::Place::Apply);
                applyEnabled = !apply->isHidden() && apply->isEnabled();
                helpShown = !sheet.GetButton(CMyPropSheet::Place::Help)->isHidden();
                SheetFixture::PressCancel(sheet);
            });
    EXPECT_FALSE(applyEnabled);
    EXPECT_FALSE(helpShown);
}

TEST_F(CurveArchiveSheetTest, TheMaskPageSetsTheMaskOfEachArchiveFunctionByItsLine)
{
    CGraphBlock& block = AddBlock("Oven", 5);
    // A block that already has this option opens the sheet with the fourth page, with no need to
    // click the archive button first.
    block.m_options = CGraphBlock::kOptionLargeSamples;
    auto mask = std::make_unique<CMaskData>();
    mask->m_fileName = "archive.msk";
    // Number and id differ so that the check at the end can tell which of them is stored: it is
    // the number, 12.
    mask->m_maskNumber = 12;
    mask->m_maskId = 4;
    mask->m_mode = 1;
    project.m_masks.push_back(std::move(mask));
    Run([](CCurveArchiveSheet& sheet) {
        ASSERT_EQ(sheet.GetPageCount(), 4);
        sheet.SetActivePage(3);
        auto* page = dynamic_cast<CGrBlockConfPage*>(sheet.GetPage(3));
        ASSERT_NE(page, nullptr);
        auto* lines = Control<QTreeWidget>(*page, "c1773");
        ASSERT_EQ(lines->topLevelItemCount(), 3);
        auto* masks = Control<QComboBox>(*page, "c1768");
        // Only the masks of mode 1 are offered.
        ASSERT_EQ(masks->count(), 1);
        lines->setCurrentItem(lines->topLevelItem(1));
        page->UsedChange(true);
        masks->setCurrentIndex(0);
        page->MaskChange();
        // Column 0 marks the line as used and column 2 names the mask. Both have to follow the
        // change at once, before OK.
        EXPECT_EQ(lines->topLevelItem(1)->text(0), QStringLiteral("X"));
        EXPECT_EQ(lines->topLevelItem(1)->text(2), QStringLiteral("archive.msk"));
        SheetFixture::PressOk(sheet);
    });
    const CGraphBlock& kept = *project.m_graphBlocks[0];
    EXPECT_EQ(kept.m_maskSwitches, CGraphBlock::kSwitchMask2);
    EXPECT_EQ(kept.m_mask2, 12);
    EXPECT_EQ(kept.m_mask1, CGraphBlock::kNoMask);
}

}  // namespace
