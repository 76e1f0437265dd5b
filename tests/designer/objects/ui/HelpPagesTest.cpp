/*
 * Tests the two help pages without their sheets by calling the handlers that the widgets would
 * trigger. The help window page edits a state of its own and is expected to fill the record on OK,
 * whereas the help text page writes each choice straight into the caller's number.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include <QComboBox>

#include "designer/model/VfHelpWnd.h"
#include "designer/objects/ui/HelpTextPage.h"
#include "designer/objects/ui/HelpWndPage.h"
#include "designer/tags/ui/TextEditorsFixture.h"
#include "designer/tags/ui/TextListCtrl.h"

namespace {

// The text editors' catalogue (fonts 10 with sizes 8, 10, 12 and 20 with sizes 14, 16, 18;
// every language's slots 0, 1 and 2 hold fonts 10, 20 and 10) with help texts 4 and 9.
class HelpPagesTest : public texteditors::TextEditorsTest {
protected:
    void SetUp() override
    {
        TextEditorsTest::SetUp();
        m_lists[1].push_back(std::make_unique<COneText>("Pump help", 4, 0));
        m_lists[1].push_back(std::make_unique<COneText>("Valve help", 9, 0));
    }
};

TEST_F(HelpPagesTest, AChosenFontSlotKeepsASizeItOffersAndOtherwiseTakesTheDrawnOne)
{
    CVfHelpWnd record(1);
    record.m_states.front()->m_font = 0;
    record.m_states.front()->m_fontSize = 10;
    CHelpWndPage page(Context());
    page.Load(record);
    page.OnSetActive();
    EXPECT_EQ(page.SizeCombo()->currentText(), QStringLiteral("10"));
    // Slot 2 holds font 10 again, which offers size 10, so the size stays.
    page.OnFontChosen(2);
    EXPECT_EQ(page.State()->m_fontSize, 10);
    // Slot 1 holds font 20 with sizes 14, 16 and 18. Size 10 is not among them, so 14 takes its
    // place.
    page.OnFontChosen(1);
    EXPECT_EQ(page.State()->m_fontSize, 14);
    EXPECT_EQ(page.SizeCombo()->currentText(), QStringLiteral("14"));
    // The argument is an index into the sizes, not a size: entry 2 of 14, 16, 18 is 18.
    page.OnSizeChosen(2);
    EXPECT_EQ(page.State()->m_fontSize, 18);
    page.OnOK();
    EXPECT_EQ(record.m_states.front()->m_font, 1);
    EXPECT_EQ(record.m_states.front()->m_fontSize, 18);
}

TEST_F(HelpPagesTest, TheHelpTextPageChoosesIntoTheButtonsNumber)
{
    int number = 9;
    CHelpTextPage page(Context());
    // The page keeps this address, so number must outlive it; being declared first, it does.
    page.SetHelpTextRef(&number, 1);
    page.OnSetActive();
    // Showing the page selects the current text without counting as a choice.
    EXPECT_EQ(page.List()->GetSelectedText(), 9);
    EXPECT_EQ(number, 9);
    int row = -1;
    ASSERT_TRUE(page.List()->FindTextRow(4, nullptr, &row));
    page.List()->SelectRow(row);
    EXPECT_EQ(number, 4);
    page.OnNoHelpText();
    // No help text is stored as 0, while the list reports an empty selection as -1.
    EXPECT_EQ(number, 0);
    EXPECT_EQ(page.List()->GetSelectedText(), -1);
}

}  // namespace
