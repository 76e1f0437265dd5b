/*
 * Runs the button's sheet on a record of the project and checks the record, the tags' usage and
 * the messages afterwards. Edit opens the sheet and calls the step, which works the controls and
 * has to finish with OK or Cancel. Several tests depend on the display mode, because it decides
 * which state page stands behind the first two pages. The last two tests cover a setting that can
 * be hidden, and whether OK keeps or clears it.
 */
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QRadioButton>

#include "StateSheetSupport.h"
#include "designer/model/OneLink.h"
#include "designer/model/VfBtn.h"
#include "designer/objects/ui/BitmapSelPage.h"
#include "designer/objects/ui/ButtonDlg.h"
#include "designer/objects/ui/ButtonGeneral.h"
#include "designer/objects/ui/GeneralTagField.h"
#include "designer/objects/ui/StatePageControl.h"
#include "designer/tags/ui/TextSelectPage.h"

namespace {

using sheet_fixture::StateSheetTest;

// Selects an entry as a user would: setCurrentIndex alone does not send activated, so the signal
// is sent by hand. An unknown text is reported with its wording and leaves the combo alone; the
// ASSERT ends this helper, not the calling test.
void ChooseEntry(QComboBox* combo, const QString& text)
{
    const int index = combo->findText(text);
    ASSERT_GE(index, 0) << text.toStdString();
    combo->setCurrentIndex(index);
    emit combo->activated(index);
}

class ButtonDlgTest : public StateSheetTest<CButtonDlg, CVfBtn, ObjectKind::Button> {};

TEST_F(ButtonDlgTest, OkWritesTheChangedButtonWhichCompiles)
{
    const int result = Edit([](CButtonDlg& sheet) {
        CButtonGeneral& general = sheet.General();
        // A new button opens on the first bit tag of class 0 or 1.
        EXPECT_EQ(general.TagField().SelectedName(), "MOTOR");
        ChooseEntry(general.TagField().Combo(), QStringLiteral("VALVE"));
        general.MomentaryBox()->click();
        general.PolarityGroup()->button(1)->click();
        general.FrameGroup()->button(1)->click();
        // Delayed touch is switched on first so that the following click on double touch has
        // something to clear.
        general.DelayedBox()->click();
        general.DoubleBox()->click();
        ChooseEntry(general.DisplayModeCombo(), general.DisplayModeCombo()->itemText(1));
        PressOk(sheet);
    });
    EXPECT_EQ(result, QDialog::Accepted);
    const CVfBtn& record = Record();
    EXPECT_EQ(record.m_tag, "VALVE");
    EXPECT_EQ(Uses("VALVE"), 1);
    EXPECT_EQ(record.m_momentary, 1);
    EXPECT_EQ(record.m_polarity, 1);
    EXPECT_EQ(record.m_frameStyle, 1);
    // Setting double touch cleared delayed touch.
    EXPECT_EQ(record.m_delayedTouch, 0);
    EXPECT_EQ(record.m_doubleTouch, 1);
    EXPECT_EQ(record.m_displayMode, 1);
    EXPECT_EQ(record.m_states.size(), 2u);
    EXPECT_TRUE(messages.Messages().empty());
    // A named object, because the language with its font slots has to exist until the compile
    // below is finished.
    const sheet_fixture::CompileLanguage language;
    EXPECT_EQ(CompileErrors(*object), std::vector<std::string>{});
}

TEST_F(ButtonDlgTest, CancelChangesNothing)
{
    Record().m_tag = "MOTOR";
    // Registers the mask as a user of MOTOR, matching the tag in the record. Cancel must leave
    // this one use in place and add none for VALVE.
    project.FindTagByName("MOTOR")->m_usage.push_back(maskNumber);
    const int value = Record().m_states[0]->m_value;
    const int result = Edit([](CButtonDlg& sheet) {
        CButtonGeneral& general = sheet.General();
        ChooseEntry(general.TagField().Combo(), QStringLiteral("VALVE"));
        general.MomentaryBox()->click();
        // Changing the display mode also touches the states inside the sheet, so the number of
        // states and a value saved beforehand are compared as well.
        ChooseEntry(general.DisplayModeCombo(), general.DisplayModeCombo()->itemText(1));
        PressCancel(sheet);
    });
    EXPECT_EQ(result, QDialog::Rejected);
    EXPECT_EQ(Record().m_tag, "MOTOR");
    EXPECT_EQ(Uses("MOTOR"), 1);
    EXPECT_EQ(Uses("VALVE"), 0);
    EXPECT_EQ(Record().m_momentary, 0);
    EXPECT_EQ(Record().m_displayMode, 0);
    ASSERT_EQ(Record().m_states.size(), 2u);
    EXPECT_EQ(Record().m_states[0]->m_value, value);
}

// Follows page index 2 through the modes: the text page at first, the bitmap page in mode 2 and no
// state page in mode 3, where the count falls from 3 to 2. In mode 2 the count stays at 3, so one
// page has to replace the other.
TEST_F(ButtonDlgTest, TheStatePageFollowsTheDisplayMode)
{
    Edit([](CButtonDlg& sheet) {
        CButtonGeneral& general = sheet.General();
        ASSERT_EQ(sheet.GetPageCount(), 3);
        EXPECT_EQ(sheet.GetPage(2), &sheet.TextPage());
        ChooseEntry(general.DisplayModeCombo(), general.DisplayModeCombo()->itemText(2));
        ASSERT_EQ(sheet.GetPageCount(), 3);
        EXPECT_EQ(sheet.GetPage(2), &sheet.BitmapPage());
        EXPECT_EQ(general.States().Labels(), CStatePageControl::OnOffLabels());
        ChooseEntry(general.DisplayModeCombo(), general.DisplayModeCombo()->itemText(3));
        EXPECT_EQ(sheet.GetPageCount(), 2);
        // Without a state page there is no state to pick, so the state buttons are disabled too.
        EXPECT_FALSE(general.StateGroup()->button(0)->isEnabled());
        PressCancel(sheet);
    });
}

// A hidden box must not be read as unchecked. With no connection in the project OK leaves the
// stored 1 alone; the next test shows the opposite outcome once a connection exists.
TEST_F(ButtonDlgTest, WithoutConnectionsSetOnlyIsHiddenAndKept)
{
    Record().m_setOnly = 1;
    Edit([](CButtonDlg& sheet) {
        EXPECT_FALSE(sheet.General().SetOnlyBox()->isVisible());
        PressOk(sheet);
    });
    EXPECT_EQ(Record().m_setOnly, 1);
}

TEST_F(ButtonDlgTest, ConnectionsWithoutASetOnlyPlcHideAndClearSetOnly)
{
    // The test's catalogue knows no PLC, so the connection's PLC is of no set-only kind.
    project.m_projInfo.m_links.push_back(std::make_unique<COneLink>());
    Record().m_setOnly = 1;
    // The box is hidden as in the test before, so the user sees no difference; just the value
    // stored by OK tells the two cases apart.
    Edit([](CButtonDlg& sheet) {
        EXPECT_FALSE(sheet.General().SetOnlyBox()->isVisible());
        PressOk(sheet);
    });
    EXPECT_EQ(Record().m_setOnly, 0);
}

}  // namespace
