/*
 * Runs the time and date sheet against a catalogue of two formats, "DD.MM.YY" with number 4 and
 * "hh:mm" with number 7. The combo shows format texts while the record holds the number, so the
 * tests follow a number the catalogue lacks through an untouched OK, a choice and a Cancel. They
 * also check which frame style each button stores.
 */
#include <QComboBox>
#include <QRadioButton>

#include "ValuesSheetFixture.h"
#include "designer/app/ui/PreviewStatic.h"
#include "designer/model/VfTimeDate.h"
#include "designer/objects/ui/ColorSelPage.h"
#include "designer/objects/ui/DisableObject.h"
#include "designer/objects/ui/FrameChoiceBox.h"
#include "designer/objects/ui/TimeDateDlg.h"
#include "designer/objects/ui/TimeDatePage.h"

namespace {

using TimeDateDlgTest = values_fixture::KindSheetTest<CTimeDateDlg, CVfTimeDate, ObjectKind::TimeDate>;

TEST_F(TimeDateDlgTest, AnUnknownFormatOpensOnTheFirstAndOkStoresTheChoice)
{
    record->m_states[0]->m_value = 1;
    // Neither 4 nor 7, so the combo has no entry for it and shows the first.
    record->m_dateTimeFormat = 99;
    record->m_headStyle = 0;
    const int result = Run([](CTimeDateDlg& dlg) {
        CTimeDatePage& page = dlg.GeneralPage();
        EXPECT_EQ(page.FormatCombo()->currentText(), QStringLiteral("DD.MM.YY"));
        EXPECT_TRUE(page.FrameGroup()->Button(0)->isChecked());
        ASSERT_TRUE(Choose(page.FormatCombo(), QStringLiteral("hh:mm")));
        // The preview follows the choice at once, before OK.
        EXPECT_EQ(page.Preview()->m_strText, "hh:mm");
        page.FrameGroup()->Button(2)->click();
        PressOk(dlg);
    });
    EXPECT_EQ(result, QDialog::Accepted);
    EXPECT_EQ(record->m_dateTimeFormat, 7);
    EXPECT_EQ(record->m_headStyle, 2);
    EXPECT_EQ(CompileErrors(*object), std::vector<std::string>{});
}

TEST_F(TimeDateDlgTest, AStoredRaisedFrameIsStoredSunkenAndAnUnknownFormatIsKept)
{
    record->m_dateTimeFormat = 99;
    record->m_headStyle = 0;
    Run([](CTimeDateDlg& dlg) {
        EXPECT_EQ(dlg.GeneralPage().FormatCombo()->currentText(), QStringLiteral("DD.MM.YY"));
        PressOk(dlg);
    });
    // The page shows the first format, but an untouched OK stores none of its own.
    EXPECT_EQ(record->m_dateTimeFormat, 99);
    // The first frame button is shown for style 0 but stores 3, and it does so even when nothing
    // was touched.
    EXPECT_EQ(record->m_headStyle, 3);
}

TEST_F(TimeDateDlgTest, ChoosingTheFirstFormatOfAnUnknownOneStoresIt)
{
    record->m_dateTimeFormat = 99;
    Run([](CTimeDateDlg& dlg) {
        CTimeDatePage& page = dlg.GeneralPage();
        // Going to the other format and back ends on the entry that was shown at the start. Since
        // it was chosen this time, OK replaces 99 by 4.
        ASSERT_TRUE(Choose(page.FormatCombo(), QStringLiteral("hh:mm")));
        ASSERT_TRUE(Choose(page.FormatCombo(), QStringLiteral("DD.MM.YY")));
        PressOk(dlg);
    });
    EXPECT_EQ(record->m_dateTimeFormat, 4);
}

TEST_F(TimeDateDlgTest, CancelChangesNothing)
{
    record->m_dateTimeFormat = 4;
    const int color = record->m_states[0]->m_foreColor;
    Run([](CTimeDateDlg& dlg) {
        Choose(dlg.GeneralPage().FormatCombo(), QStringLiteral("hh:mm"));
        // Visiting the other pages must not write to the record's states either, so the colour is
        // compared as well.
        dlg.SetActivePage(2);
        dlg.SetActivePage(1);
        PressCancel(dlg);
    });
    EXPECT_EQ(record->m_dateTimeFormat, 4);
    EXPECT_EQ(record->m_states[0]->m_foreColor, color);
}

}  // namespace
