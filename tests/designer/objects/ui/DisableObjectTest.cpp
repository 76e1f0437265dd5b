/*
 * Tests the condition page without a property sheet around it, on a condition record that the
 * fixture owns. Show binds the page to the record and loads it, a test then clicks widgets, and
 * OnOK writes the result back. Until OnOK runs, the choices live in the widgets, which several
 * tests use to tell the display from the stored state. The frame style, display mode and function
 * that limit the choices are passed as pointers.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

#include "SheetFixture.h"
#include "designer/app/ui/PaletteColorButton.h"
#include "designer/objects/ui/DisableObject.h"

namespace {

using sheet_fixture::SheetFixture;

// The condition page alone on a record's condition, shown as the sheet would show it.
class DisableObjectTest : public SheetFixture {
protected:
    // Setup binds the pointers and OnSetActive loads the widgets, in that order. The page reads
    // the function again through its pointer at a later OnSetActive, so variables passed here must
    // live as long as the page is used. Null leaves a limit out.
    void Show(int kind, int* frameStyle = nullptr, int* displayMode = nullptr, int* allow = nullptr)
    {
        page.Setup(kind, &condition, &maskNumber, frameStyle, displayMode, allow);
        page.OnSetActive();
    }
    // Selects by text and does not emit activated. A tag that is not listed gives index -1, which
    // leaves the combo without a selection.
    void Choose(QComboBox* combo, const char* tag) { combo->setCurrentIndex(combo->findText(QString::fromLatin1(tag))); }

    // Declared before the page that points to it, so it is built first and destroyed last.
    CVfDisableObj condition;
    CDisableObject page;
};

TEST_F(DisableObjectTest, TheCombosListNoneAndTheBitTagsOfClassesZeroAndOne)
{
    Show(ObjectKind::Button);
    QStringList entries;
    for (int index = 0; index < page.DisableCombo()->count(); ++index)
        entries << page.DisableCombo()->itemText(index);
    EXPECT_EQ(entries, (QStringList{"#NONE", "MOTOR", "VALVE"}));
    EXPECT_EQ(page.HideCombo()->count(), 3);
    EXPECT_EQ(page.DisableCombo()->currentIndex(), 0);
}

TEST_F(DisableObjectTest, OkWritesFlagsValuesModeColourAndTags)
{
    int frame = 0;
    int display = 0;
    Show(ObjectKind::Button, &frame, &display);
    page.DisableBox()->click();
    Choose(page.DisableCombo(), "MOTOR");
    page.HideBox()->click();
    Choose(page.HideCombo(), "VALVE");
    page.HideValueButton(1)->click();
    page.ModeButton(3)->click();
    page.ColorButton()->SetColorIndex(12);
    page.OnOK();
    // Both conditions are on: 1 for disable plus 2 for hide.
    EXPECT_EQ(condition.m_flags, 3);
    EXPECT_EQ(condition.m_disableTag, "MOTOR");
    EXPECT_EQ(condition.m_hideTag, "VALVE");
    // Bit 1 holds the hide value, and the disable value in bit 0 was left alone, which gives 2.
    EXPECT_EQ(condition.m_values, 2);
    EXPECT_EQ(condition.m_mode, 3);
    EXPECT_EQ(condition.m_color, 12);
    EXPECT_EQ(Uses("MOTOR"), 1);
    EXPECT_EQ(Uses("VALVE"), 1);
}

// The record starts with the disable bit set. This kind of object shows the box cleared and
// locked, so OK drops the bit and leaves the hide bit alone.
TEST_F(DisableObjectTest, AValueDisplayIsNeverDisabledButCanBeHidden)
{
    condition.m_flags = CVfDisableObj::kDisableBit;
    condition.m_disableTag = "MOTOR";
    Show(ObjectKind::ValueDisplay);
    EXPECT_FALSE(page.DisableBox()->isChecked());
    EXPECT_FALSE(page.DisableBox()->isEnabled());
    page.HideBox()->click();
    Choose(page.HideCombo(), "MOTOR");
    page.OnOK();
    EXPECT_EQ(condition.m_flags, CVfDisableObj::kHideBit);
    EXPECT_EQ(condition.m_hideTag, "MOTOR");
}

TEST_F(DisableObjectTest, ABargraphWithoutFunctionIsEnabledOnceItHasOne)
{
    int function = 0;
    Show(ObjectKind::Bargraph, nullptr, nullptr, &function);
    EXPECT_FALSE(page.DisableBox()->isEnabled());
    function = 2;
    // The page sees the new function when it is activated again; changing the variable alone does
    // not update the widgets.
    page.OnSetActive();
    EXPECT_TRUE(page.DisableBox()->isEnabled());
}

// Mode 2 cannot go with a frame style of 1, so the page falls back to mode 0 when it loads, and OK
// stores that even though nothing was clicked.
TEST_F(DisableObjectTest, AFramedObjectNeverKeepsTheSunkenFrame)
{
    condition.m_flags = CVfDisableObj::kDisableBit;
    condition.m_disableTag = "MOTOR";
    condition.m_mode = 2;
    int frame = 1;
    Show(ObjectKind::Button, &frame);
    EXPECT_TRUE(page.ModeButton(0)->isChecked());
    EXPECT_FALSE(page.ModeButton(2)->isEnabled());
    page.OnOK();
    EXPECT_EQ(condition.m_mode, 0);
}

TEST_F(DisableObjectTest, DisplayModeThreeDropsAColourMode)
{
    condition.m_flags = CVfDisableObj::kDisableBit;
    condition.m_disableTag = "MOTOR";
    condition.m_mode = 4;
    int frame = 0;
    int display = 3;
    Show(ObjectKind::Button, &frame, &display);
    EXPECT_TRUE(page.ModeButton(0)->isChecked());
    EXPECT_FALSE(page.ModeButton(4)->isEnabled());
    EXPECT_FALSE(page.ColorButton()->isEnabled());
}

// Clearing the box resets the combo, and setting it again does not bring the tag back. The record
// still holds MOTOR because OnOK has not run.
TEST_F(DisableObjectTest, SwitchingOffAndOnShowsNoneWhileTheRecordKeepsItsTag)
{
    condition.m_flags = CVfDisableObj::kDisableBit;
    condition.m_disableTag = "MOTOR";
    Show(ObjectKind::Button);
    EXPECT_EQ(page.DisableCombo()->currentText(), QStringLiteral("MOTOR"));
    page.DisableBox()->click();
    page.DisableBox()->click();
    EXPECT_EQ(page.DisableCombo()->currentText(), QStringLiteral("#NONE"));
    EXPECT_EQ(condition.m_disableTag, "MOTOR");
}

TEST_F(DisableObjectTest, AConditionThatIsOffKeepsItsTagAndUse)
{
    condition.m_flags = CVfDisableObj::kDisableBit;
    condition.m_disableTag = "MOTOR";
    // Registers the use that the stored tag already stands for. The count must still be 1 after
    // OK, neither removed with the condition nor added a second time.
    Tag("MOTOR")->m_usage.push_back(maskNumber);
    Show(ObjectKind::Button);
    page.DisableBox()->click();
    page.OnOK();
    EXPECT_EQ(condition.m_flags, 0);
    EXPECT_EQ(condition.m_disableTag, "MOTOR");
    EXPECT_EQ(Uses("MOTOR"), 1);
}

// The message comes while the page loads. On OK the missing name is replaced by #NONE, but the
// disable bit stays set.
TEST_F(DisableObjectTest, ADeletedTagIsReportedAndStoredAsNone)
{
    condition.m_flags = CVfDisableObj::kDisableBit;
    condition.m_disableTag = "GONE";
    Show(ObjectKind::Button);
    ASSERT_EQ(messages.Texts().size(), 1u);
    EXPECT_EQ(messages.Texts().front(), FormatResString(33018, {"GONE"}));
    EXPECT_EQ(page.DisableCombo()->currentIndex(), 0);
    page.OnOK();
    EXPECT_EQ(condition.m_flags, CVfDisableObj::kDisableBit);
    EXPECT_EQ(condition.m_disableTag, "#NONE");
}

TEST_F(DisableObjectTest, TheBrowseButtonShowsOnlyWithItsCondition)
{
    Show(ObjectKind::Button);
    // isHidden looks at the widget's own state, so it works even when the page is not on screen,
    // where isVisible would be false regardless.
    EXPECT_TRUE(page.DisableBrowse()->isHidden());
    page.DisableBox()->click();
    EXPECT_FALSE(page.DisableBrowse()->isHidden());
    EXPECT_TRUE(page.DisableCombo()->isEnabled());
    EXPECT_FALSE(page.HideCombo()->isEnabled());
}

TEST_F(DisableObjectTest, ChoosingATagShowsItsAddresses)
{
    Show(ObjectKind::Button);
    page.DisableBox()->click();
    page.DisableCombo()->setCurrentIndex(1);
    // Setting the index in code does not emit this signal, so it is sent by hand as for a user's
    // choice.
    emit page.DisableCombo()->activated(1);
    EXPECT_EQ(page.DisableCombo()->currentText(), QStringLiteral("MOTOR"));
    EXPECT_GE(page.DisableAddresses()->count(), 1);
}

}  // namespace

namespace {

TEST_F(DisableObjectTest, ShowingThePageAgainKeepsTheChoicesMadeOnIt)
{
    int function = 1;
    Show(ObjectKind::Bargraph, nullptr, nullptr, &function);
    page.DisableBox()->click();
    page.DisableValueButton(1)->click();
    page.HideBox()->click();
    page.HideValueButton(1)->click();
    // The general page takes the function away: showing the page again clears the box.
    function = 0;
    // Loading again must clear the disable box, as the function is now 0, without resetting the
    // value buttons from the record, which still holds the old values.
    page.OnSetActive();
    EXPECT_FALSE(page.DisableBox()->isChecked());
    EXPECT_TRUE(page.DisableValueButton(1)->isChecked());
    EXPECT_TRUE(page.HideValueButton(1)->isChecked());
    page.OnOK();
    EXPECT_EQ(condition.m_flags, CVfDisableObj::kHideBit);
    // 1 from the disable value plus 2 from the hide value: the disable value is stored although
    // its condition is off.
    EXPECT_EQ(condition.m_values, 3);
}

}  // namespace
