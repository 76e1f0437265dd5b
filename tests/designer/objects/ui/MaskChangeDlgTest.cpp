/*
 * Checks the sheet of the mask change object, above all how its combo of target masks maps to the
 * mask number in the record. The fixture lists three more masks in the project before a test runs,
 * and the tests open the sheet through Edit, act on its general page and compare the record
 * afterwards. Stored values that the combos cannot show are covered too: a lost target turns into
 * a fixed number on OK, while an unlisted display mode stays as it is.
 */
#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>

#include "StateSheetSupport.h"
#include "designer/model/VfMaskChange.h"
#include "designer/objects/ui/MaskChangeDlg.h"
#include "designer/objects/ui/MaskChangeGeneral.h"

namespace {

using sheet_fixture::StateSheetTest;

class MaskChangeDlgTest : public StateSheetTest<CMaskChangeDlg, CVfMaskChange, ObjectKind::MaskChange> {
protected:
    MaskChangeDlgTest()
    {
        // The masks differ in their last argument: alarm.msk has 1 and is missing from the combo,
        // plant.msk and pumps.msk have 0 and are offered in this order.
        compile_fixture::AddMask(project, "plant.msk", 7, 7, 0);
        compile_fixture::AddMask(project, "alarm.msk", 8, 8, 1);
        compile_fixture::AddMask(project, "pumps.msk", 9, 9, 0);
    }
};

TEST_F(MaskChangeDlgTest, OffersTheOtherMasksOfModeZeroAndStoresTheChoice)
{
    const int result = Edit([](CMaskChangeDlg& sheet) {
        CMaskChangeGeneral& general = sheet.General();
        QComboBox* targets = general.TargetCombo();
        ASSERT_EQ(targets->count(), 2);
        EXPECT_EQ(targets->itemText(0), QStringLiteral("plant.msk"));
        EXPECT_EQ(targets->itemText(1), QStringLiteral("pumps.msk"));
        // A new object opens without a target.
        EXPECT_EQ(targets->currentIndex(), -1);
        targets->setCurrentIndex(1);
        general.FrameGroup()->button(2)->click();
        general.DelayedBox()->click();
        PressOk(sheet);
    });
    EXPECT_EQ(result, QDialog::Accepted);
    // The record holds the mask's number, not the combo row: row 1 is pumps.msk, which was added
    // with 9.
    EXPECT_EQ(Record().m_targetMask, 9);
    EXPECT_EQ(Record().m_frameStyle, 2);
    EXPECT_EQ(Record().m_delayedTouch, 1);
    EXPECT_EQ(Record().m_states.size(), 1u);
    const sheet_fixture::CompileLanguage language;
    EXPECT_EQ(CompileErrors(*object), std::vector<std::string>{});
}

TEST_F(MaskChangeDlgTest, AListedTargetIsSelected)
{
    // 7 belongs to plant.msk, the first row. OK without a change has to map row 0 back to 7.
    Record().m_targetMask = 7;
    Edit([](CMaskChangeDlg& sheet) {
        CMaskChangeGeneral& general = sheet.General();
        EXPECT_EQ(general.TargetCombo()->currentIndex(), 0);
        PressOk(sheet);
    });
    EXPECT_EQ(Record().m_targetMask, 7);
}

TEST_F(MaskChangeDlgTest, ADeletedTargetOpensUnselectedAndStoresNoMask)
{
    // No mask has the number 42, so no row can be selected. OK then writes 65000, which differs
    // from the -1 that a new object carries until its first OK.
    Record().m_targetMask = 42;
    Edit([](CMaskChangeDlg& sheet) {
        CMaskChangeGeneral& general = sheet.General();
        EXPECT_EQ(general.TargetCombo()->currentIndex(), -1);
        PressOk(sheet);
    });
    EXPECT_EQ(Record().m_targetMask, 65000);
}

TEST_F(MaskChangeDlgTest, AStoredModeTheComboDoesNotOfferIsKept)
{
    // The click on the delayed box gives OK something to write, so the test shows that the record
    // was stored and mode 3 still survived.
    Record().m_displayMode = 3;
    Edit([](CMaskChangeDlg& sheet) {
        sheet.General().DelayedBox()->click();
        PressOk(sheet);
    });
    EXPECT_EQ(Record().m_displayMode, 3);
    EXPECT_EQ(Record().m_delayedTouch, 1);
}

TEST_F(MaskChangeDlgTest, CancelChangesNothing)
{
    Edit([](CMaskChangeDlg& sheet) {
        CMaskChangeGeneral& general = sheet.General();
        general.TargetCombo()->setCurrentIndex(0);
        general.DoubleBox()->click();
        PressCancel(sheet);
    });
    // -1 is the value of a new record, so the row picked in the sheet has not reached it.
    EXPECT_EQ(Record().m_targetMask, -1);
    EXPECT_EQ(Record().m_doubleTouch, 0);
    EXPECT_EQ(Record().m_states.size(), 1u);
}

}  // namespace
