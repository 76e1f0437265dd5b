/*
 * Drives the bargraph sheet the way a user would and checks what it leaves behind. A test prepares
 * the record, the project's tags or both, then hands Run a step that works the controls while the
 * sheet is open and ends by pressing OK or Cancel. Page 0 holds the general settings, page 1 the
 * marks and options, page 2 the condition for disabling. What the sheet stored is checked after
 * Run has returned; what its controls show has to be checked inside the step, while the pages
 * exist.
 */
#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QRadioButton>
#include <QSpinBox>

#include "ValuesSheetFixture.h"
#include "designer/app/ui/FilterEdit.h"
#include "designer/app/ui/PreviewStatic.h"
#include "designer/model/PanelQueries.h"
#include "designer/model/VfBargraph.h"
#include "designer/objects/ui/BarDlg.h"
#include "designer/objects/ui/BarOptionsPage.h"
#include "designer/objects/ui/BargraphGeneral.h"
#include "designer/objects/ui/DisableObject.h"
#include "designer/objects/ui/FunctionField.h"
#include "designer/objects/ui/GeneralTagField.h"

namespace {

using BarDlgTest = values_fixture::KindSheetTest<CBarDlg, CVfBargraph, ObjectKind::Bargraph>;

// Sends values from two pages through a single OK. The first OK is refused because both outer
// marks are 10, the second goes through with 10 and 50, so the test also shows that a refusal
// loses nothing entered before it.
TEST_F(BarDlgTest, OkStoresBothPagesAndTheRecordCompiles)
{
    bool refused = false;
    const int result = Run([&refused](CBarDlg& dlg) {
        CBargraphGeneral& general = dlg.GeneralPage();
        ASSERT_TRUE(Choose(general.TagField()->Combo(), QStringLiteral("SETPOINT")));
        general.DirectionGroup()->button(2)->click();
        general.ScaleABox()->click();
        general.DivisionsSpin()->setValue(40);
        dlg.SetActivePage(1);
        CBarOptionsPage& options = dlg.OptionsPage();
        options.MarksOnButton()->click();
        options.Mark(BargraphSheetRules::kLower).constant->setText(QStringLiteral("10"));
        options.Mark(BargraphSheetRules::kUpper).constant->setText(QStringLiteral("10"));
        PressOk(dlg);
        // Read between the two OKs: a sheet that is still visible here proves the first one did
        // not close it. After the second OK the question could no longer be answered.
        refused = dlg.isVisible();
        options.Mark(BargraphSheetRules::kUpper).constant->setText(QStringLiteral("50"));
        PressOk(dlg);
    });
    EXPECT_EQ(result, QDialog::Accepted);
    EXPECT_TRUE(refused);
    // Fatal on purpose, since front() on an empty list in the next check would be undefined.
    ASSERT_FALSE(messages.Texts().empty());
    EXPECT_EQ(messages.Texts().front(), LoadResString(911));
    EXPECT_EQ(record->m_tagName, "SETPOINT");
    EXPECT_EQ(Uses("SETPOINT"), 1);
    EXPECT_EQ(record->m_styleByte, 2);
    EXPECT_EQ(record->m_positionSwitchA, 1);
    EXPECT_EQ(record->m_positionSwitchB, 0);
    EXPECT_EQ(record->m_countByte, 40);
    // Two bits belong to a mark, the lower one for a constant and the higher one for a tag. 0x15
    // is 0x01 + 0x04 + 0x10, so the lower, middle and upper mark are all constants.
    EXPECT_EQ(record->m_markSources, 0x15);
    EXPECT_EQ(record->m_markValue1, 10);
    EXPECT_EQ(record->m_markValue3, 50);
    // No function was chosen in this run. With one, the stored frame is 0, as
    // AFunctionKeepsTheFirstFrameButtonAsRaised shows.
    EXPECT_EQ(record->m_headStyle, 3);
    EXPECT_EQ(CompileErrors(*object), std::vector<std::string>{});
}

// Edits both pages, has OK refused and then cancels. The refused OK must not have written part of
// the sheet, neither to the record nor to the tags' usage lists.
TEST_F(BarDlgTest, CancelAfterARefusedOkChangesNothing)
{
    record->m_tagName = "LEVEL";
    // The usage list has to agree with the tag name set in the record. Without this entry the
    // check for one use of LEVEL at the end could not hold.
    project.FindTagByName("LEVEL")->m_usage.push_back(maskNumber);
    const int sources = record->m_markSources;
    const int direction = record->m_styleByte;
    const int result = Run([](CBarDlg& dlg) {
        CBargraphGeneral& general = dlg.GeneralPage();
        Choose(general.TagField()->Combo(), QStringLiteral("SETPOINT"));
        general.DirectionGroup()->button(3)->click();
        dlg.SetActivePage(1);
        CBarOptionsPage& options = dlg.OptionsPage();
        options.MarksOnButton()->click();
        // A lower mark of 9 above an upper mark of 1 is out of order, so OK must refuse. Had it
        // been accepted, the result would be Accepted and not Rejected.
        options.Mark(BargraphSheetRules::kLower).constant->setText(QStringLiteral("9"));
        options.Mark(BargraphSheetRules::kUpper).constant->setText(QStringLiteral("1"));
        PressOk(dlg);
        PressCancel(dlg);
    });
    EXPECT_EQ(result, QDialog::Rejected);
    EXPECT_EQ(record->m_tagName, "LEVEL");
    EXPECT_EQ(Uses("LEVEL"), 1);
    EXPECT_EQ(Uses("SETPOINT"), 0);
    EXPECT_EQ(record->m_markSources, sources);
    EXPECT_EQ(record->m_styleByte, direction);
}

// Two marks of 0 and 0 would be refused as equal if they were on. With no source bit set the
// comparison must not apply.
TEST_F(BarDlgTest, EqualConstantsPassWhileTheMarksAreOff)
{
    record->m_markValue1 = 0;
    record->m_markValue3 = 0;
    record->m_markSources = 0;
    const int result = Run([](CBarDlg& dlg) {
        // Showing the options page and leaving it again runs both steps before OK, so neither may
        // raise the message about the marks.
        dlg.SetActivePage(1);
        dlg.SetActivePage(0);
        PressOk(dlg);
    });
    EXPECT_EQ(result, QDialog::Accepted);
    EXPECT_TRUE(messages.Texts().empty());
}

TEST_F(BarDlgTest, ScaleSidesAndTouchOptionsExcludeEachOther)
{
    Run([](CBarDlg& dlg) {
        CBargraphGeneral& general = dlg.GeneralPage();
        general.ScaleABox()->click();
        general.ScaleBBox()->click();
        EXPECT_FALSE(general.ScaleABox()->isChecked());
        EXPECT_TRUE(general.ScaleBBox()->isChecked());
        EXPECT_EQ(general.ScaleABox()->text(), QString::fromStdString(LoadResString(33048)));
        // The captions of the two scale boxes depend on the direction, so a click on a direction
        // button has to relabel them at once, without a page change.
        general.DirectionGroup()->button(2)->click();
        EXPECT_EQ(general.ScaleABox()->text(), QString::fromStdString(LoadResString(33050)));
        PressCancel(dlg);
    });
}

TEST_F(BarDlgTest, TheConditionPageOffersDisablingOnlyWithAFunction)
{
    Run([](CBarDlg& dlg) {
        dlg.SetActivePage(2);
        EXPECT_FALSE(dlg.DisablePage().DisableBox()->isEnabled());
        dlg.SetActivePage(0);
        ASSERT_TRUE(Choose(dlg.GeneralPage().FunctionField()->Combo(), QStringLiteral("Keypad")));
        // The function is chosen on page 0, so the condition page has to look at it again when it
        // is shown; its state from the first visit would be out of date.
        dlg.SetActivePage(2);
        EXPECT_TRUE(dlg.DisablePage().DisableBox()->isEnabled());
        PressCancel(dlg);
    });
}

// Starts from frame 3 so that the stored 0 can only come from choosing the function.
TEST_F(BarDlgTest, AFunctionKeepsTheFirstFrameButtonAsRaised)
{
    record->m_headStyle = 3;
    Run([](CBarDlg& dlg) {
        ASSERT_TRUE(Choose(dlg.GeneralPage().FunctionField()->Combo(), QStringLiteral("Keypad")));
        PressOk(dlg);
    });
    EXPECT_EQ(record->m_inputSwitch, 5);
    EXPECT_EQ(record->m_headStyle, 0);
}

}  // namespace

namespace {

TEST_F(BarDlgTest, SwitchingTheMarksOffAndOnGivesConstantsFromTheTagsLimits)
{
    COneTagInfo* level = project.FindTagByName("LEVEL");
    // Two limits that differ from each other and from usual defaults make it plain which limit
    // ends up in which mark.
    level->m_minimum = -40;
    level->m_maximum = 900;
    record->m_tagName = "LEVEL";
    // 0x22 is 0x02 + 0x20: the lower and the upper mark come from a tag, and the middle one has no
    // source.
    record->m_markSources = 0x22;
    record->m_markTag1 = "SETPOINT";
    record->m_markTag3 = "SETPOINT";
    Run([](CBarDlg& dlg) {
        dlg.SetActivePage(1);
        CBarOptionsPage& options = dlg.OptionsPage();
        EXPECT_TRUE(options.MarksOnButton()->isChecked());
        EXPECT_TRUE(options.Mark(BargraphSheetRules::kLower).tagButton->isChecked());
        // Switching off replaces the tag sources by constants taken from the limits of LEVEL, the
        // lower mark getting the minimum and the upper one the maximum. The fields show these
        // values although they are disabled.
        options.MarksOffButton()->click();
        EXPECT_FALSE(options.Mark(BargraphSheetRules::kLower).constant->isEnabled());
        EXPECT_EQ(options.Mark(BargraphSheetRules::kLower).constant->text(), QStringLiteral("-40"));
        EXPECT_EQ(options.Mark(BargraphSheetRules::kUpper).constant->text(), QStringLiteral("900"));
        options.MarksOnButton()->click();
        // Switching on again does not bring the former tags back; the marks stay constants, now
        // open for editing.
        EXPECT_TRUE(options.Mark(BargraphSheetRules::kUpper).constantButton->isChecked());
        PressOk(dlg);
    });
    EXPECT_EQ(record->m_markSources, 0x15);
    EXPECT_EQ(record->m_markValue1, -40);
    // The middle mark starts from the minimum as well, which is why two of the three values are
    // -40.
    EXPECT_EQ(record->m_markValue2, -40);
    EXPECT_EQ(record->m_markValue3, 900);
    EXPECT_EQ(Uses("SETPOINT"), 0);
}

TEST_F(BarDlgTest, TheMarkPreviewsShowThePanelsSystemFontAndSize)
{
    Run([](CBarDlg& dlg) {
        dlg.SetActivePage(1);
        CBarOptionsPage& options = dlg.OptionsPage();
        for (int i = 0; i < 4; ++i) {
            // Without a panel type of the catalogue: those of a new panel, font 0 in size 12.
            EXPECT_EQ(options.Preview(i)->m_nFontSlot, GetPlcOptionByte(0)) << i;
            EXPECT_EQ(options.Preview(i)->m_nFontHeight, 12) << i;
            EXPECT_EQ(options.Preview(i)->PreviewFont().pixelSize(), 12) << i;
        }
        PressOk(dlg);
    });
}

// With 0x04 just the middle mark has a source, and that is enough for the page to open with the
// marks on. The option value 5 is 1 + 4, so boxes 0 and 2 are checked and box 1 is not.
TEST_F(BarDlgTest, AMiddleMarkAloneOpensWithTheMarksOnAndTheOptionBitsStay)
{
    record->m_markSources = 0x04;
    record->m_barOption = 5;
    Run([](CBarDlg& dlg) {
        dlg.SetActivePage(1);
        CBarOptionsPage& options = dlg.OptionsPage();
        EXPECT_TRUE(options.MarksOnButton()->isChecked());
        EXPECT_TRUE(options.OptionBox(0)->isChecked());
        EXPECT_FALSE(options.OptionBox(1)->isChecked());
        EXPECT_TRUE(options.OptionBox(2)->isChecked());
        PressOk(dlg);
    });
    // An untouched page must not complete the outer marks, which would turn 0x04 into 0x15.
    EXPECT_EQ(record->m_markSources, 0x04);
    EXPECT_EQ(record->m_barOption, 5);
}

}  // namespace
