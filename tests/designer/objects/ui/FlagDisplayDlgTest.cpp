/*
 * Drives the flag display's property sheet through its widgets and checks what OK or Cancel leaves
 * in the object's record. Each test prepares the record, passes Edit a step that runs on the open
 * sheet and ends by pressing a button, then reads the record and the tag's use count. The cases
 * centre on how tag type, selection mode and display mode limit the number of states and the frame
 * choice.
 */
#include <QAbstractButton>
#include <QButtonGroup>
#include <QComboBox>
#include <QGroupBox>
#include <QSpinBox>

#include "StateSheetSupport.h"
#include "designer/model/VfFlagDisplay.h"
#include "designer/objects/ui/FlagDisplayDlg.h"
#include "designer/objects/ui/FlagDisplayGeneral.h"
#include "designer/objects/ui/GeneralTagField.h"
#include "designer/objects/ui/StatePageControl.h"

namespace {

using sheet_fixture::StateSheetTest;

// Imitates a user's choice. Qt emits activated only for user interaction, so setCurrentIndex alone
// would not reach a slot connected to that signal. A negative index, as EntryOfTag gives for a
// missing tag, fails the test here and leaves the combo alone.
void ChooseEntry(QComboBox* combo, int index)
{
    ASSERT_GE(index, 0);
    combo->setCurrentIndex(index);
    emit combo->activated(index);
}

int EntryOfTag(QComboBox* combo, const QString& name)
{
    // Entries start with the tag's name followed by a space and further text. Including the space
    // in the comparison keeps "LAMP" from matching a longer name such as "LAMP2".
    for (int i = 0; i < combo->count(); ++i)
        if (combo->itemText(i).startsWith(name + QLatin1Char(' ')))
            return i;
    return -1;
}

class FlagDisplayDlgTest : public StateSheetTest<CFlagDisplayDlg, CVfFlagDisplay, ObjectKind::FlagDisplay> {};

TEST_F(FlagDisplayDlgTest, OkWritesTheStatesSelectionAndFrameAndCompiles)
{
    const int result = Edit([](CFlagDisplayDlg& sheet) {
        CFlagDisplayGeneral& general = sheet.General();
        // Value tags and then bit tags of classes 0 and 2; a word tag allows 17 states by bit.
        EXPECT_EQ(general.TagField().SelectedName(), "LEVEL");
        EXPECT_GE(EntryOfTag(general.TagField().Combo(), QStringLiteral("LAMP")), 0);
        EXPECT_LT(EntryOfTag(general.TagField().Combo(), QStringLiteral("SETPOINT")), 0);
        EXPECT_EQ(general.LargestCount(), 17);
        general.CountSpin()->setValue(5);
        EXPECT_EQ(general.States().States().size(), 5u);
        general.SelectionGroup()->button(1)->click();
        // Selecting by value lifts the limit from 17 to 10000, while the five states set before
        // stay.
        EXPECT_EQ(general.LargestCount(), 10000);
        general.FrameGroup()->button(1)->click();
        PressOk(sheet);
    });
    EXPECT_EQ(result, QDialog::Accepted);
    EXPECT_EQ(Record().m_tag, "LEVEL");
    // OK must also enter the mask in the tag's use list, not just write the name to the record.
    EXPECT_EQ(Uses("LEVEL"), 1);
    EXPECT_EQ(Record().m_states.size(), 5u);
    EXPECT_EQ(Record().m_indexMode, 1);
    EXPECT_EQ(Record().m_frameStyle, 1);
    const sheet_fixture::CompileLanguage language;
    EXPECT_EQ(CompileErrors(*object), std::vector<std::string>{});
}

TEST_F(FlagDisplayDlgTest, TheFirstFrameChoiceIsStoredAsSunken)
{
    Record().m_tag = "LEVEL";
    // Stored frame styles are not button indexes throughout: button 0 stands for style 3, while
    // buttons 1 and 2 are stored as 1 and 2. Writing the index straight to the record would turn 3
    // into 0.
    Record().m_frameStyle = 3;
    Edit([](CFlagDisplayDlg& sheet) {
        CFlagDisplayGeneral& general = sheet.General();
        EXPECT_TRUE(general.FrameGroup()->button(0)->isChecked());
        PressOk(sheet);
    });
    EXPECT_EQ(Record().m_frameStyle, 3);
}

TEST_F(FlagDisplayDlgTest, ABitTagLowersTheStateCount)
{
    Record().m_tag = "LEVEL";
    Edit([](CFlagDisplayDlg& sheet) {
        CFlagDisplayGeneral& general = sheet.General();
        general.CountSpin()->setValue(3);
        // With three states the first name has a text of its own and the later ones are numbered
        // from 0, so entry 2 carries the number 1.
        ASSERT_EQ(general.NameCombo()->count(), 3);
        EXPECT_EQ(general.NameCombo()->itemText(0).toStdString(), LoadResString(33101));
        EXPECT_EQ(general.NameCombo()->itemText(2).toStdString(), FormatResString(33100, {1}));
        // MOTOR is a bit tag and allows two states, so choosing it must cut the spin box, the
        // state list and, after OK, the record from 3 to 2.
        ChooseEntry(general.TagField().Combo(), EntryOfTag(general.TagField().Combo(), QStringLiteral("MOTOR")));
        EXPECT_EQ(general.LargestCount(), 2);
        EXPECT_EQ(general.CountSpin()->value(), 2);
        EXPECT_EQ(general.States().States().size(), 2u);
        PressOk(sheet);
    });
    EXPECT_EQ(Record().m_tag, "MOTOR");
    EXPECT_EQ(Record().m_states.size(), 2u);
}

TEST_F(FlagDisplayDlgTest, BackToBitModeLowersTheCountToItsLimit)
{
    Record().m_tag = "LEVEL";
    Record().m_indexMode = 1;
    Edit([](CFlagDisplayDlg& sheet) {
        CFlagDisplayGeneral& general = sheet.General();
        EXPECT_EQ(general.LargestCount(), 10000);
        // 40 is allowed by value but not by bit; returning to button 0 must cut it to 17 at once,
        // not just when OK is pressed.
        general.CountSpin()->setValue(40);
        general.SelectionGroup()->button(0)->click();
        EXPECT_EQ(general.LargestCount(), 17);
        EXPECT_EQ(general.CountSpin()->value(), 17);
        PressOk(sheet);
    });
    EXPECT_EQ(Record().m_states.size(), 17u);
    EXPECT_EQ(Record().m_indexMode, 0);
}

TEST_F(FlagDisplayDlgTest, ModesWithoutStatesForceNoFrame)
{
    Record().m_tag = "LEVEL";
    Edit([](CFlagDisplayDlg& sheet) {
        CFlagDisplayGeneral& general = sheet.General();
        // Entry 3 is a mode without states. It moves the frame group to button 2 and disables
        // button 0, and the record then holds frame style 2.
        ChooseEntry(general.DisplayModeCombo(), 3);
        EXPECT_TRUE(general.FrameGroup()->button(2)->isChecked());
        EXPECT_FALSE(general.FrameGroup()->button(0)->isEnabled());
        PressOk(sheet);
    });
    EXPECT_EQ(Record().m_displayMode, 3);
    EXPECT_EQ(Record().m_frameStyle, 2);
}

TEST_F(FlagDisplayDlgTest, CancelChangesNothing)
{
    Edit([](CFlagDisplayDlg& sheet) {
        CFlagDisplayGeneral& general = sheet.General();
        general.CountSpin()->setValue(7);
        general.SelectionGroup()->button(1)->click();
        PressCancel(sheet);
    });
    // The tag stays empty although the sheet preselects LEVEL for a new object. The other values
    // are the defaults of a new record, so the edits must have been made on a copy.
    EXPECT_EQ(Record().m_tag, "");
    EXPECT_EQ(Record().m_states.size(), 2u);
    EXPECT_EQ(Record().m_indexMode, 0);
    EXPECT_EQ(Record().m_frameStyle, 3);
    EXPECT_EQ(Uses("LEVEL"), 0);
}

}  // namespace
