/*
 * Runs the text display sheet on a new record and checks which data blocks it offers and what it
 * stores for block, function, frame and colours. A block name the project no longer has gets
 * special care: it is reported, and it survives until the user chooses another block. Choose
 * imitates a user's choice in a combo, which is how the sheet tells a choice from an entry it
 * merely shows.
 */
#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>

#include "ValuesSheetFixture.h"
#include "designer/model/VfTextDisplay.h"
#include "designer/objects/ui/ColorSelPage.h"
#include "designer/objects/ui/FrameChoiceBox.h"
#include "designer/objects/ui/FunctionField.h"
#include "designer/objects/ui/TextDisplayDlg.h"
#include "designer/objects/ui/TextDisplayGeneral.h"

namespace {

class TextDisplayDlgTest
    : public values_fixture::KindSheetTest<CTextDisplayDlg, CVfTextDisplay, ObjectKind::TextDisplay> {
protected:
    TextDisplayDlgTest()
    {
        // Blocks of type 13 are the ones the combo offers; ALARMS with type 0 is there to be left
        // out, so the first test finds two entries and NEWS as the first.
        AddBlock("ALARMS", 0);
        AddBlock("NEWS", 13);
        AddBlock("LINES", 13);
    }
};

TEST_F(TextDisplayDlgTest, OkStoresTheBlockFunctionAndFrameAndTheRecordCompiles)
{
    // The state shows standard text 1, which the fixture adds, so the compile at the end finds it.
    record->m_states[0]->m_value = 1;
    record->m_headStyle = 0;
    const int result = Run([](CTextDisplayDlg& dlg) {
        CTextDisplayGeneral& general = dlg.GeneralPage();
        EXPECT_EQ(general.BlockCombo()->count(), 2);
        EXPECT_EQ(general.BlockCombo()->currentText(), QStringLiteral("NEWS"));
        // Asked relative to the page, so the answer does not depend on whether the page itself is
        // showing.
        EXPECT_FALSE(general.DataBlockButton()->isVisibleTo(&general));
        ASSERT_TRUE(Choose(general.BlockCombo(), QStringLiteral("LINES")));
        ASSERT_TRUE(Choose(general.FunctionField()->Combo(), QStringLiteral("Keypad")));
        general.FrameGroup()->Button(1)->click();
        // The state is changed while another page is active, so OK has to store the edits of the
        // general page as well as this colour.
        dlg.SetActivePage(2);
        general.States()[0]->m_backColor = 12;
        PressOk(dlg);
    });
    EXPECT_EQ(result, QDialog::Accepted);
    EXPECT_EQ(record->m_dataBlockName, "LINES");
    EXPECT_EQ(record->m_inputSwitch, 5);
    EXPECT_EQ(record->m_headStyle, 1);
    ASSERT_EQ(record->m_states.size(), 1u);
    EXPECT_EQ(record->m_states[0]->m_backColor, 12);
    EXPECT_EQ(CompileErrors(*object), std::vector<std::string>{});
}

TEST_F(TextDisplayDlgTest, ABlockThatIsGoneIsReportedAndCancelKeepsIt)
{
    record->m_dataBlockName = "OLD";
    const int result = Run([](CTextDisplayDlg& dlg) {
        // The combo falls back to its first entry, but the record still says OLD.
        EXPECT_EQ(dlg.GeneralPage().BlockCombo()->currentText(), QStringLiteral("NEWS"));
        PressCancel(dlg);
    });
    EXPECT_EQ(result, QDialog::Rejected);
    ASSERT_EQ(messages.Texts().size(), 1u);
    EXPECT_EQ(messages.Texts().front(), FormatResString(33062, {std::string("OLD")}));
    EXPECT_EQ(record->m_dataBlockName, "OLD");
}

// With no choice made, OK must not store the NEWS that the combo only shows in place of the lost
// block.
TEST_F(TextDisplayDlgTest, ABlockThatIsGoneIsKeptByAnUntouchedOk)
{
    record->m_dataBlockName = "OLD";
    Run([](CTextDisplayDlg& dlg) {
        EXPECT_EQ(dlg.GeneralPage().BlockCombo()->currentText(), QStringLiteral("NEWS"));
        PressOk(dlg);
    });
    EXPECT_EQ(record->m_dataBlockName, "OLD");
}

TEST_F(TextDisplayDlgTest, ABlockThatIsGoneIsReplacedByTheOneChosen)
{
    record->m_dataBlockName = "OLD";
    Run([](CTextDisplayDlg& dlg) {
        // NEWS is already shown, so the index does not change; the activated signal that Choose
        // sends is what makes it a choice.
        ASSERT_TRUE(Choose(dlg.GeneralPage().BlockCombo(), QStringLiteral("NEWS")));
        PressOk(dlg);
    });
    EXPECT_EQ(record->m_dataBlockName, "NEWS");
}

// The first frame button stands for the sunken frame without a function, but an untouched
// sheet keeps the raised frame it was given.
TEST_F(TextDisplayDlgTest, WithoutAFunctionAnUntouchedRaisedFrameIsKept)
{
    record->m_headStyle = 0;
    record->m_inputSwitch = 0;
    Run([](CTextDisplayDlg& dlg) { PressOk(dlg); });
    EXPECT_EQ(record->m_headStyle, 0);
    // No block name is set in this test, and here OK does store the first block offered, unlike
    // for a name that is gone.
    EXPECT_EQ(record->m_dataBlockName, "NEWS");
}

}  // namespace
