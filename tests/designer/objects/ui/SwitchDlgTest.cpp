/*
 * Drives the switch sheet through its General page and checks how the switch type, the number, the
 * masks and the position list depend on each other. The type limits the number, and the number
 * gives the mask or the count of positions. Edit from the shared fixture runs the sheet on a new
 * object's record, which changes only when the step presses OK.
 */
#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QSpinBox>

#include "StateSheetSupport.h"
#include "designer/app/ui/FilterEdit.h"
#include "designer/app/ui/ResText.h"
#include "designer/model/VfSwitch.h"
#include "designer/objects/ui/GeneralTagField.h"
#include "designer/objects/ui/StatePageControl.h"
#include "designer/objects/ui/SwitchDlg.h"
#include "designer/objects/ui/SwitchGeneral.h"

namespace {

using sheet_fixture::StateSheetTest;

class SwitchDlgTest : public StateSheetTest<CSwitchDlg, CVfSwitch, ObjectKind::Switch> {};

// The new record has no tag and number 0, as the cancel test below shows. The sheet offers the
// first tag and raises the number to 1, which gives one entry in the position combo.
TEST_F(SwitchDlgTest, ANewSwitchOpensOnTheFirstTagWithOnePosition)
{
    Edit([](CSwitchDlg& sheet) {
        CSwitchGeneral& general = sheet.General();
        EXPECT_EQ(general.TagField().SelectedName(), "LEVEL");
        EXPECT_EQ(general.NumberSpin()->value(), 1);
        EXPECT_EQ(general.StateCombo()->count(), 1);
        EXPECT_TRUE(general.WrapAroundBox()->isEnabled());
        EXPECT_FALSE(general.MaskEntryBox()->isEnabled());
        PressCancel(sheet);
    });
    EXPECT_TRUE(messages.Messages().empty());
}

TEST_F(SwitchDlgTest, SetMaskOfBitTenOnAWordTagStoresItsMaskAndCompiles)
{
    const int result = Edit([](CSwitchDlg& sheet) {
        CSwitchGeneral& general = sheet.General();
        general.TypeGroup()->button(2)->click();
        general.NumberSpin()->setValue(10);
        // Each edit shows one byte, lowest first. Bit 10 is 1 << 10 = 1024, or 00000100 00000000,
        // so byte 0 is zero and byte 1 has its third bit set; the third edit stays empty because a
        // word has two bytes.
        EXPECT_EQ(general.MaskEdit(0)->text(), QStringLiteral("00000000"));
        EXPECT_EQ(general.MaskEdit(1)->text(), QStringLiteral("00000100"));
        EXPECT_EQ(general.MaskEdit(2)->text(), QString());
        EXPECT_EQ(general.StateCombo()->count(), 2);
        EXPECT_EQ(general.NumberLabel()->text(), ResText(33046));
        // The OFF mask is the toggle type's only.
        general.MaskEntryBox()->click();
        EXPECT_TRUE(general.MaskEdit(1)->isEnabled());
        EXPECT_FALSE(general.MaskEdit(5)->isEnabled());
        EXPECT_FALSE(general.MaskEdit(2)->isEnabled());
        // The second click ends the manual entry again, so OK stores the mask that follows from
        // the number.
        general.MaskEntryBox()->click();
        PressOk(sheet);
    });
    EXPECT_EQ(result, QDialog::Accepted);
    EXPECT_EQ(Record().m_tag, "LEVEL");
    EXPECT_EQ(Uses("LEVEL"), 1);
    EXPECT_EQ(Record().m_switchType, 2);
    EXPECT_EQ(Record().m_number, 10);
    EXPECT_EQ(Record().m_maskOn, 1024);
    // A new switch starts with an OFF mask of 1, so the 0 comes from OK on this type.
    EXPECT_EQ(Record().m_maskOff, 0);
    // The combo offers two states for this type, but the record receives the full set of 33.
    EXPECT_EQ(Record().m_states.size(), 33u);
    // Has to be alive while the object is compiled, so it is declared before the call.
    const sheet_fixture::CompileLanguage language;
    EXPECT_EQ(CompileErrors(*object), std::vector<std::string>{});
}

// Type 2 takes a bit number up to 15, so 16 drops to 15; type 0 counts positions from 1, so 0
// rises to 1. OK on type 0 also stores an ON mask of 0.
TEST_F(SwitchDlgTest, ATypeChangeClampsTheNumber)
{
    Record().m_tag = "LEVEL";
    Record().m_number = 16;
    Edit([](CSwitchDlg& sheet) {
        CSwitchGeneral& general = sheet.General();
        EXPECT_EQ(general.NumberSpin()->value(), 16);
        general.TypeGroup()->button(2)->click();
        EXPECT_EQ(general.NumberSpin()->value(), 15);
        general.NumberSpin()->setValue(0);
        general.TypeGroup()->button(0)->click();
        EXPECT_EQ(general.NumberSpin()->value(), 1);
        PressOk(sheet);
    });
    EXPECT_EQ(Record().m_number, 1);
    EXPECT_EQ(Record().m_maskOn, 0);
}

TEST_F(SwitchDlgTest, AnUntouchedToggleSwitchKeepsItsOffMask)
{
    Record().m_tag = "LEVEL";
    Record().m_switchType = 3;
    Record().m_number = 0;
    Record().m_maskOn = 1;
    // 6 sets bits 1 and 2 while the ON mask has bit 0 only. The sheet opens such a record with
    // mask entry checked, and OK must not work the masks out anew from number 0.
    Record().m_maskOff = 6;
    Edit([](CSwitchDlg& sheet) {
        CSwitchGeneral& general = sheet.General();
        EXPECT_TRUE(general.MaskEntryBox()->isChecked());
        PressOk(sheet);
    });
    EXPECT_EQ(Record().m_maskOn, 1);
    EXPECT_EQ(Record().m_maskOff, 6);
}

TEST_F(SwitchDlgTest, FewerPositionsSelectTheNewLast)
{
    Record().m_tag = "LEVEL";
    Record().m_number = 8;
    Edit([](CSwitchDlg& sheet) {
        CSwitchGeneral& general = sheet.General();
        // Index 6 is the seventh of eight positions. With three left it no longer exists, so the
        // selection falls back to index 2, the new last one.
        general.StateCombo()->setCurrentIndex(6);
        emit general.StateCombo()->activated(6);
        EXPECT_EQ(general.States().CurrentIndex(), 6);
        general.NumberSpin()->setValue(3);
        EXPECT_EQ(general.States().CurrentIndex(), 2);
        EXPECT_EQ(general.StateCombo()->count(), 3);
        PressCancel(sheet);
    });
    EXPECT_EQ(Record().m_number, 8);
}

TEST_F(SwitchDlgTest, CancelChangesNothing)
{
    Edit([](CSwitchDlg& sheet) {
        CSwitchGeneral& general = sheet.General();
        general.TypeGroup()->button(3)->click();
        general.NumberSpin()->setValue(5);
        PressCancel(sheet);
    });
    EXPECT_EQ(Record().m_tag, "");
    EXPECT_EQ(Record().m_switchType, 0);
    EXPECT_EQ(Record().m_number, 0);
    EXPECT_EQ(Record().m_maskOn, 1);
    EXPECT_EQ(Record().m_maskOff, 1);
    // The tag's use is entered on OK only; showing LEVEL in the sheet does not count.
    EXPECT_EQ(Uses("LEVEL"), 0);
}

}  // namespace
