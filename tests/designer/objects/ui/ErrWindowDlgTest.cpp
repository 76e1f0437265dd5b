/*
 * Tests the sheet of an error window: the lists of available and chosen blocks, the frame and font
 * settings, and the condition page. The fixture supplies three blocks and a second fixture adds
 * two fonts. Run opens the sheet for a lambda, which ends it with OK or Cancel, and the record is
 * checked afterwards. Several tests separate what a widget shows from what is stored, since a
 * block or size that no longer exists must not be lost without a choice by the user.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QListWidget>
#include <QPushButton>

#include "ValuesSheetFixture.h"
#include "designer/app/VantrelApp.h"
#include "designer/model/OneFont.h"
#include "designer/model/OneSize.h"
#include "designer/model/VfErrWindow.h"
#include "designer/objects/ui/DisableObject.h"
#include "designer/objects/ui/ErrWindowDlg.h"
#include "designer/objects/ui/ErrWindowGeneral.h"

namespace {

class ErrWindowDlgTest
    : public values_fixture::KindSheetTest<CErrWindowDlg, CVfErrWindow, ObjectKind::ErrorWindow> {
protected:
    ErrWindowDlgTest()
    {
        // The second argument decides whether a block is offered: ALARMS with 0 and INFO with 1
        // appear in the available list, NEWS with 13 does not.
        AddBlock("ALARMS", 0);
        AddBlock("NEWS", 13);
        AddBlock("INFO", 1);
    }

    // Static, so that the lambdas given to Run can call it without capturing the test.
    static QStringList Entries(const QListWidget* list)
    {
        QStringList entries;
        for (int row = 0; row < list->count(); ++row)
            entries << list->item(row)->text();
        return entries;
    }
};

TEST_F(ErrWindowDlgTest, OkStoresTheChosenBlocksAndTheFrameAndTheRecordCompiles)
{
    record->m_headStyle = 3;
    const int result = Run([](CErrWindowDlg& dlg) {
        CErrWindowGeneral& general = dlg.GeneralPage();
        EXPECT_EQ(Entries(general.AvailableList()), (QStringList{"ALARMS", "INFO"}));
        EXPECT_FALSE(general.AddButton()->isEnabled());
        // Row 1 is INFO, because NEWS is left out of the list.
        general.AvailableList()->item(1)->setSelected(true);
        EXPECT_TRUE(general.AddButton()->isEnabled());
        general.AddButton()->click();
        EXPECT_EQ(Entries(general.ChosenList()), QStringList{"INFO"});
        // INFO has moved to the other list, and the selection passes to the row that remains,
        // ALARMS.
        EXPECT_TRUE(general.AvailableList()->item(0)->isSelected());
        general.FrameBox()->click();
        general.TextBox()->click();
        PressOk(dlg);
    });
    EXPECT_EQ(result, QDialog::Accepted);
    EXPECT_EQ(record->m_blockNames, std::vector<std::string>{"INFO"});
    // The frame box clears bit 0 and leaves the rest: 3 becomes 2.
    EXPECT_EQ(record->m_headStyle, 2);
    EXPECT_EQ(record->m_columnSwitch1, 0);
    EXPECT_EQ(CompileErrors(*object), std::vector<std::string>{});
}

// GONE matches no block, so removing it does not put it in the available list, while ALARMS
// returns there at the end, after INFO. Cancel then leaves the stored names as they were, missing
// one included.
TEST_F(ErrWindowDlgTest, AMissingBlockIsNamedStaysChosenAndIsDroppedOnRemove)
{
    record->m_blockNames = {"GONE", "ALARMS"};
    Run([](CErrWindowDlg& dlg) {
        CErrWindowGeneral& general = dlg.GeneralPage();
        EXPECT_EQ(Entries(general.ChosenList()), (QStringList{"GONE", "ALARMS"}));
        EXPECT_EQ(Entries(general.AvailableList()), QStringList{"INFO"});
        general.ChosenList()->item(0)->setSelected(true);
        general.ChosenList()->item(1)->setSelected(true);
        general.RemoveButton()->click();
        EXPECT_EQ(Entries(general.AvailableList()), (QStringList{"INFO", "ALARMS"}));
        EXPECT_TRUE(Entries(general.ChosenList()).isEmpty());
        PressCancel(dlg);
    });
    ASSERT_EQ(messages.Texts().size(), 1u);
    EXPECT_EQ(messages.Texts().front(), FormatResString(906, {std::string("- GONE")}));
    EXPECT_EQ(record->m_blockNames, (std::vector<std::string>{"GONE", "ALARMS"}));
}

// The stored flag of 1 is shown as a cleared, locked box, and OK removes it from the record.
TEST_F(ErrWindowDlgTest, TheConditionPageNeverOffersDisabling)
{
    record->m_disable.m_flags = 1;
    Run([](CErrWindowDlg& dlg) {
        dlg.SetActivePage(1);
        EXPECT_FALSE(dlg.DisablePage().DisableBox()->isEnabled());
        EXPECT_FALSE(dlg.DisablePage().DisableBox()->isChecked());
        PressOk(dlg);
    });
    EXPECT_EQ(record->m_disable.m_flags & 1, 0);
}

}  // namespace

namespace {

// Catalogue fonts 3 (sizes 8, 10, 12) and 4 (10, 14), in language slots 3 and 4.
class ErrWindowFontTest : public ErrWindowDlgTest {
protected:
    ErrWindowFontTest()
    {
        AddFont(3, {8, 10, 12});
        AddFont(4, {10, 14});
        record->m_fontNumber = 3;
    }

    // Appends to the application's font list, not to the project. The order of the calls therefore
    // sets the position of a font, and index 4 in the font combo stands for font 4.
    void AddFont(int number, std::initializer_list<int> sizes)
    {
        auto font = std::make_unique<COneFont>();
        font->m_number = number;
        font->m_displayName = "Panel " + std::to_string(number);
        for (int size : sizes)
            font->m_sizes.push_back(std::make_unique<COneSize>(size, std::to_string(size)));
        CVantrelApp::Get()->Funcs().m_fonts.push_back(std::move(font));
    }
};

// Size 10 is second among the sizes of font 3 but first for font 4, so the size has to be matched
// by value and not by its position.
TEST_F(ErrWindowFontTest, ChangingTheFontKeepsASizeTheNewFontOffers)
{
    record->m_fontSize = 10;
    Run([](CErrWindowDlg& dlg) {
        CErrWindowGeneral& general = dlg.GeneralPage();
        EXPECT_EQ(general.SizeCombo()->currentText(), QStringLiteral("10"));
        general.FontCombo()->setCurrentIndex(4);
        emit general.FontCombo()->activated(4);
        EXPECT_EQ(general.SizeCombo()->currentText(), QStringLiteral("10"));
        PressOk(dlg);
    });
    EXPECT_EQ(record->m_fontNumber, 4);
    EXPECT_EQ(record->m_fontSize, 10);
}

// Font 3 has no size 14, so the box shows a size that differs from the record. OK must not take
// that shown size for a choice.
TEST_F(ErrWindowFontTest, ASizeTheFontDoesNotOfferIsKeptByAnUntouchedOk)
{
    record->m_fontSize = 14;
    // The box shows one of the font's sizes instead of nothing; the stored size stays.
    Run([](CErrWindowDlg& dlg) {
        EXPECT_GE(dlg.GeneralPage().SizeCombo()->currentIndex(), 0);
        PressOk(dlg);
    });
    EXPECT_EQ(record->m_fontNumber, 3);
    EXPECT_EQ(record->m_fontSize, 14);
}

TEST_F(ErrWindowFontTest, ASizePickedInsteadOfAnUnofferedOneIsStored)
{
    record->m_fontSize = 14;
    Run([](CErrWindowDlg& dlg) {
        // Index 1 of 8, 10, 12 is size 10. No activated signal is sent, so the change of index
        // alone has to count as a choice and replace the stored 14.
        dlg.GeneralPage().SizeCombo()->setCurrentIndex(1);
        PressOk(dlg);
    });
    EXPECT_EQ(record->m_fontSize, 10);
}

}  // namespace
