/*
 * Runs the value display and value entry sheets and checks how tag, frame, function and state
 * edits reach the record. Both kinds use the same fixture, whose catalogue offers the functions
 * None (0) and Keypad (5). They differ in two ways that the tests pin down: a display can never be
 * disabled, and an entry has an input function that also decides what its frame buttons store.
 * Uses counts the places where a tag is used, which has to follow the record on OK and stay put on
 * Cancel.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QRadioButton>

#include "ValuesSheetFixture.h"
#include "designer/app/ui/PreviewStatic.h"
#include "designer/model/VfValueDisplay.h"
#include "designer/model/VfValueEntry.h"
#include "designer/objects/ui/ColorSelPage.h"
#include "designer/objects/ui/DisableObject.h"
#include "designer/objects/ui/FrameChoiceBox.h"
#include "designer/objects/ui/FunctionField.h"
#include "designer/objects/ui/GeneralTagField.h"
#include "designer/objects/ui/ValueDispDlg.h"
#include "designer/objects/ui/ValueEntryDlg.h"

namespace {

class ValueDispDlgTest
    : public values_fixture::KindSheetTest<CValueDispDlg, CVfValueDisplay, ObjectKind::ValueDisplay> {
protected:
    // Keeps only the part of each entry before its first blank, so the tests compare names without
    // anything that follows them.
    static QStringList Entries(const QComboBox* combo)
    {
        QStringList entries;
        for (int index = 0; index < combo->count(); ++index)
            entries << combo->itemText(index).section(' ', 0, 0);
        return entries;
    }
};

TEST_F(ValueDispDlgTest, OkStoresTheGeneralPageAndTheStatesAndTheRecordCompiles)
{
    record->m_headStyle = 1;
    const int result = Run([](CValueDispDlg& dlg) {
        CValueDispGeneral& general = dlg.GeneralPage();
        // SETPOINT, which the entry sheet further down does offer, is not in the list for a
        // display.
        EXPECT_EQ(Entries(general.TagField()->Combo()), (QStringList{"LEVEL", "SPEED"}));
        EXPECT_TRUE(general.FrameGroup()->Button(1)->isChecked());
        general.FrameGroup()->Button(0)->click();
        ASSERT_TRUE(Choose(general.TagField()->Combo(), QStringLiteral("SPEED")));
        general.LeadingZerosBox()->click();
        general.TextPositionCombo()->setCurrentIndex(2);
        dlg.SetActivePage(2);
        general.States()[0]->m_foreColor = 33;
        // Going back to the first page before OK checks that the colour set on the other page
        // outlasts the change of pages.
        dlg.SetActivePage(0);
        PressOk(dlg);
    });
    EXPECT_EQ(result, QDialog::Accepted);
    EXPECT_EQ(record->m_tagName, "SPEED");
    EXPECT_EQ(Uses("SPEED"), 1);
    // The first frame button stores 3 for a display, not its own index 0.
    EXPECT_EQ(record->m_headStyle, 3);
    EXPECT_EQ(record->m_displayFlag, 1);
    EXPECT_EQ(record->m_displayByte, 2);
    ASSERT_EQ(record->m_states.size(), 3u);
    EXPECT_EQ(record->m_states[0]->m_foreColor, 33);
    EXPECT_EQ(CompileErrors(*object), std::vector<std::string>{});
}

TEST_F(ValueDispDlgTest, CancelChangesNeitherTheRecordNorItsStates)
{
    record->m_tagName = "LEVEL";
    // Setting the name on the record does not enter the tag's use, so the mask is added by hand;
    // the count of 1 after Cancel then means that nothing was moved to SPEED.
    project.FindTagByName("LEVEL")->m_usage.push_back(maskNumber);
    const int color = record->m_states[0]->m_foreColor;
    const int result = Run([color](CValueDispDlg& dlg) {
        CValueDispGeneral& general = dlg.GeneralPage();
        Choose(general.TagField()->Combo(), QStringLiteral("SPEED"));
        general.LeadingZerosBox()->click();
        // One more than the stored colour is sure to differ from it, whatever the default is.
        general.States()[0]->m_foreColor = color + 1;
        PressCancel(dlg);
    });
    EXPECT_EQ(result, QDialog::Rejected);
    EXPECT_EQ(record->m_tagName, "LEVEL");
    EXPECT_EQ(Uses("LEVEL"), 1);
    EXPECT_EQ(Uses("SPEED"), 0);
    EXPECT_EQ(record->m_displayFlag, 0);
    EXPECT_EQ(record->m_states[0]->m_foreColor, color);
}

TEST_F(ValueDispDlgTest, LeadingZerosPadThePreviews)
{
    COneTagInfo* level = project.FindTagByName("LEVEL");
    // The preview shows the tag's preset: 42 as it stands, and 00042 once leading zeros fill it up
    // to the five digits set here.
    level->m_preset = 42;
    level->m_digits1 = 5;
    record->m_tagName = "LEVEL";
    Run([](CValueDispDlg& dlg) {
        CValueDispGeneral& general = dlg.GeneralPage();
        EXPECT_EQ(general.Preview(2)->m_strText, "42");
        general.LeadingZerosBox()->click();
        EXPECT_EQ(general.Preview(2)->m_strText, "00042");
        PressCancel(dlg);
    });
}

TEST_F(ValueDispDlgTest, AValueDisplayCanNeverBeDisabled)
{
    // A record may arrive with the flag set. The box is locked, so the user cannot clear it, and
    // OK has to remove bit 0 itself.
    record->m_disable.m_flags = 1;
    Run([](CValueDispDlg& dlg) {
        dlg.SetActivePage(1);
        EXPECT_FALSE(dlg.DisablePage().DisableBox()->isEnabled());
        PressOk(dlg);
    });
    EXPECT_EQ(record->m_disable.m_flags & 1, 0);
}

using ValueEntryDlgTest = values_fixture::KindSheetTest<CValueEntryDlg, CVfValueEntry, ObjectKind::ValueEntry>;

TEST_F(ValueEntryDlgTest, AnInputFunctionRaisesTheFrameAndTheRecordCompiles)
{
    // 3 is the sunken frame of an entry without a function. No frame button is clicked below, so
    // the 0 stored at the end comes from choosing Keypad alone.
    record->m_headStyle = 3;
    const int result = Run([](CValueEntryDlg& dlg) {
        CValueEntryGeneral& general = dlg.GeneralPage();
        EXPECT_FALSE(general.FunctionField()->DelayedBox()->isEnabled());
        ASSERT_TRUE(Choose(general.FunctionField()->Combo(), QStringLiteral("Keypad")));
        EXPECT_TRUE(general.FunctionField()->DelayedBox()->isEnabled());
        general.FunctionField()->DoubleBox()->click();
        // The two touch options exclude each other: checking the delayed one clears the double one
        // clicked just before, which gives 1 in m_frameSwitchA and 0 in m_frameSwitchB.
        general.FunctionField()->DelayedBox()->click();
        EXPECT_FALSE(general.FunctionField()->DoubleBox()->isChecked());
        ASSERT_TRUE(Choose(general.TagField()->Combo(), QStringLiteral("SETPOINT")));
        dlg.SetActivePage(1);
        // Unlike a value display, an entry can be disabled.
        EXPECT_TRUE(dlg.DisablePage().DisableBox()->isEnabled());
        PressOk(dlg);
    });
    EXPECT_EQ(result, QDialog::Accepted);
    EXPECT_EQ(record->m_tagName, "SETPOINT");
    EXPECT_EQ(record->m_inputSwitch, 5);
    EXPECT_EQ(record->m_headStyle, 0);
    EXPECT_EQ(record->m_frameSwitchA, 1);
    EXPECT_EQ(record->m_frameSwitchB, 0);
    EXPECT_EQ(CompileErrors(*object), std::vector<std::string>{});
}

// Showing the sheet changes nothing: the stored raised frame stays, though the first frame
// button of an entry without a function stands for the sunken one.
TEST_F(ValueEntryDlgTest, WithoutAFunctionTheTouchOptionsAndAnUntouchedFrameAreKept)
{
    record->m_headStyle = 0;
    record->m_inputSwitch = 0;
    // The option stays checked though its box is locked without a function, so OK writes back 1
    // and does not lose it.
    record->m_frameSwitchB = 1;
    Run([](CValueEntryDlg& dlg) {
        EXPECT_FALSE(dlg.GeneralPage().FunctionField()->DoubleBox()->isEnabled());
        EXPECT_TRUE(dlg.GeneralPage().FunctionField()->DoubleBox()->isChecked());
        PressOk(dlg);
    });
    EXPECT_EQ(record->m_headStyle, 0);
    EXPECT_EQ(record->m_frameSwitchB, 1);
    EXPECT_EQ(record->m_inputSwitch, 0);
}

}  // namespace

namespace {

// 77 is not in the catalogue, so the combo shows None and OK stores its number 0, without a
// message. This differs from an unknown date format, which an untouched OK keeps.
TEST_F(ValueEntryDlgTest, AFunctionTheCatalogueLacksBecomesTheFirstEntrysOnOk)
{
    record->m_inputSwitch = 77;
    Run([](CValueEntryDlg& dlg) {
        EXPECT_EQ(dlg.GeneralPage().FunctionField()->Combo()->currentText(), QStringLiteral("None"));
        PressOk(dlg);
    });
    EXPECT_EQ(record->m_inputSwitch, 0);
    EXPECT_TRUE(messages.Texts().empty());
}

}  // namespace
