/*
 * Drives the page on which the states of an object get their texts, fonts, sizes and colours, and
 * then reads what was stored. SetStates() gives the page the list of states and the index of the
 * current one by pointer, and OnSetActive() fills the controls, so each test makes these two calls
 * before it acts. Edits go straight into m_states, which the tests check next to what the controls
 * show. Windows the page opens itself are operated by a zero timer queued before the call, or
 * replaced by a colour picker function.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>
#include <functional>

#include "designer/app/ui/CategorySelDlg.h"
#include "designer/app/ui/PreviewStatic.h"
#include "designer/app/ui/PaletteColorPopup.h"
#include "designer/tags/ui/TextDefineDlg.h"
#include "designer/tags/ui/TextSelectPage.h"
#include "TextEditorsFixture.h"

namespace {

using namespace texteditors;

class TextSelectPageTest : public TextEditorsTest {
protected:
    // Gives states 0, 1 and 2 the texts 1, 2 and 3, so a state's text number is one above its
    // index until a test changes it.
    void SetUp() override
    {
        TextEditorsTest::SetUp();
        for (int text : {1, 2, 3}) {
            auto state = std::make_unique<CStateVfObject>();
            state->m_value = text;
            state->m_font = 0;
            state->m_fontSize = 10;
            m_states.push_back(std::move(state));
        }
    }
    int SelectedNumber(CTextSelectPage& page) { return page.List()->GetSelectedText(); }
    // Acts on the text definition dialog once the page has opened it.
    static void InTheTextDefinition(std::function<void(CTextDefineDlg&)> act)
    {
        // Must be called before the dialog opens: the timer fires in the dialog's event loop,
        // while the call that opened it is still waiting. The action has to end the dialog with
        // accept() or reject(), or that call does not return. It runs once, so each opening needs
        // a new call.
        QTimer::singleShot(0, [act = std::move(act)] {
            for (QWidget* widget : QApplication::topLevelWidgets())
                if (auto* dialog = qobject_cast<CTextDefineDlg*>(widget); dialog && dialog->isVisible())
                    act(*dialog);
        });
    }

    StateList m_states;
    int m_current = -1;
};

TEST_F(TextSelectPageTest, EachStateShowsItsTextInItsCharsetAndAMinusOneIndexIsStateZero)
{
    CTextSelectPage page(Context());
    page.SetStates(&m_states, &m_current, {"Off", "On", "Error"}, true, false, nullptr);
    page.OnSetActive();
    EXPECT_EQ(m_current, 0);
    EXPECT_EQ(page.CurrentState(), m_states[0].get());
    EXPECT_EQ(SelectedNumber(page), 1);
    page.OnStateChosen(1);
    EXPECT_EQ(SelectedNumber(page), 2);
    int row = -1;
    page.List()->FindTextRow(2, nullptr, &row);
    EXPECT_EQ(page.List()->topLevelItem(row)->text(1), kCyrillicShown);
    page.OnStateChosen(2);
    page.List()->FindTextRow(3, nullptr, &row);
    EXPECT_EQ(page.List()->topLevelItem(row)->text(1), kGreekShown);
    // A row chosen by the user becomes the state's text.
    page.List()->FindTextRow(1, nullptr, &row);
    // Changing the current item makes the list signal the page, which writes into the state chosen
    // last, here state 2.
    page.List()->setCurrentItem(page.List()->topLevelItem(row));
    EXPECT_EQ(m_states[2]->m_value, 1);
    // No text.
    page.OnNoText();
    // Number 0 stands for no text in a state, while a list without a selection reports -1.
    EXPECT_EQ(m_states[2]->m_value, 0);
    EXPECT_EQ(SelectedNumber(page), -1);
    EXPECT_TRUE(page.CategoryButton()->isEnabled());
}

TEST_F(TextSelectPageTest, ASizeTheFontDoesNotOfferShowsAsDrawnAndIsKeptUntilAFontIsChosen)
{
    m_states[0]->m_fontSize = 11;
    CTextSelectPage page(Context());
    page.SetStates(&m_states, &m_current, {}, true, true, nullptr);
    page.OnSetActive();
    // Slot 0 is "Arial 10" with 8, 10, 12: 11 is drawn with 10, and showing stores nothing.
    EXPECT_EQ(m_states[0]->m_fontSize, 11);
    EXPECT_EQ(page.SizeCombo()->currentText(), QStringLiteral("10"));
    // The text object's page hides the state choice and offers only the background flag.
    EXPECT_FALSE(page.StateCombo()->isVisibleTo(&page));
    EXPECT_TRUE(page.BackgroundOffBox()->isEnabled());
    EXPECT_FALSE(page.Flag1Box()->isEnabled());
    page.FontCombo()->setCurrentIndex(1);
    // setCurrentIndex() does not emit the activated signal of a user's choice, so the handler is
    // called by hand.
    page.OnFontChosen(1);
    EXPECT_EQ(m_states[0]->m_font, 1);
    // "Courier 20" offers 14, 16, 18: a smaller size takes the smallest, as drawn.
    EXPECT_EQ(m_states[0]->m_fontSize, 14);
    EXPECT_EQ(page.SizeCombo()->currentText(), QStringLiteral("14"));
}

TEST_F(TextSelectPageTest, OneStateDisablesTheCategoriesAndTheTextObjectsDialogLacksTheFlags)
{
    m_states.resize(1);
    CTextSelectPage page(Context());
    page.SetStates(&m_states, &m_current, {}, true, true, nullptr);
    page.OnSetActive();
    EXPECT_FALSE(page.CategoryButton()->isEnabled());
    page.OnCategories();
    ASSERT_NE(page.CategoryDlg(), nullptr);
    // The mask must be 0x12F exactly, with bits 0x10, 0x40 and 0x80 unset.
    EXPECT_EQ(page.CategoryDlg()->m_nMask, 0x1u | 0x2 | 0x4 | 0x8 | 0x20 | 0x100);
    EXPECT_TRUE(page.CategoryButton()->isChecked());
    EXPECT_TRUE(page.OnKillActive());
    EXPECT_EQ(page.CategoryDlg(), nullptr);
    EXPECT_FALSE(page.CategoryButton()->isChecked());
    // The dialog closing itself tells the page too.
    page.OnCategories();
    ASSERT_NE(page.CategoryDlg(), nullptr);
    page.CategoryDlg()->close();
    EXPECT_EQ(page.CategoryDlg(), nullptr);
    EXPECT_FALSE(page.CategoryButton()->isChecked());
}

TEST_F(TextSelectPageTest, BackgroundOffPreviewsLightGreyTextOnBlack)
{
    CTextSelectPage page(Context());
    page.SetStates(&m_states, &m_current, {}, true, true, nullptr);
    page.OnSetActive();
    page.BackgroundOffBox()->click();
    EXPECT_EQ(m_states[0]->m_transparent, 1);
    EXPECT_FALSE(page.BackColorButton()->isEnabled());
    const uint32_t foreground = page.Preview()->m_crText;
    // The preview's background depends on the text colour, so that the two stay apart. With the
    // top byte masked off, text in 0xC0C0C0 needs background 0; any other colour, such as black,
    // needs 0xC0C0C0.
    EXPECT_EQ(page.Preview()->m_crBack, (foreground & 0xFFFFFF) == 0xC0C0C0 ? 0u : 0xC0C0C0u);
}

TEST_F(TextSelectPageTest, ATypedStateNumberBeyondTheLastStateIsRefused)
{
    // Passed by address to make the page take the state from the number field; declared before the
    // page, so it outlives it.
    const int byNumber = 1;
    CTextSelectPage page(Context());
    page.SetStates(&m_states, &m_current, {}, true, false, &byNumber);
    page.OnSetActive();
    page.StateNumber()->setText(QStringLiteral("2"));
    page.OnStateNumberTyped();
    EXPECT_EQ(m_current, 2);
    // The last state is 2. The 21 lies beyond it and loses its last digit, which leaves 2, the
    // state already current.
    page.StateNumber()->setText(QStringLiteral("21"));
    page.OnStateNumberTyped();
    EXPECT_EQ(m_current, 2);
    EXPECT_EQ(page.StateNumber()->text(), QStringLiteral("2"));
}

TEST_F(TextSelectPageTest, CancellingTheTextDefinitionKeepsAnEmptyStatesNumber)
{
    m_states[0]->m_value = 4;  // an empty text, not listed
    CTextSelectPage page(Context());
    page.SetStates(&m_states, &m_current, {}, true, true, nullptr);
    page.OnSetActive();
    EXPECT_EQ(SelectedNumber(page), -1);
    InTheTextDefinition([](CTextDefineDlg& dialog) { dialog.reject(); });
    page.OnDefineTexts();
    // Text 4 has no row, so the page shows no selection; if Cancel copied that back, the state
    // would lose its 4.
    EXPECT_EQ(m_states[0]->m_value, 4);
    InTheTextDefinition([](CTextDefineDlg& dialog) {
        int row = -1;
        dialog.List()->FindTextRow(3, nullptr, &row);
        dialog.List()->setCurrentItem(dialog.List()->topLevelItem(row));
        dialog.accept();
    });
    page.OnDefineTexts();
    EXPECT_EQ(m_states[0]->m_value, 3);
    EXPECT_EQ(SelectedNumber(page), 3);
}

TEST_F(TextSelectPageTest, WithoutStatesTheColourButtonsAndFieldsChangeNothing)
{
    StateList none;
    int current = -1;
    CTextSelectPage page(Context());
    int picks = 0;
    // Returns true as if a colour had been accepted, and counts its calls: with no state to
    // colour, the picker must not even be opened.
    page.SetColorPicker([&picks](QWidget*, int* index) {
        ++picks;
        *index = 3;
        return true;
    });
    page.SetStates(&none, &current, {}, true, false, nullptr);
    page.OnSetActive();
    EXPECT_EQ(page.CurrentState(), nullptr);
    page.OnColor(true);
    page.OnColor(false);
    page.OnNoText();
    page.OnBackgroundOff();
    EXPECT_EQ(picks, 0);
}

TEST_F(TextSelectPageTest, AColourPickedForAStateGoesIntoThatStateOnly)
{
    CTextSelectPage page(Context());
    page.SetColorPicker([](QWidget*, int* index) {
        *index = 5;
        return true;
    });
    page.SetStates(&m_states, &m_current, {"Off", "On", "Error"}, true, false, nullptr);
    page.OnSetActive();
    page.OnStateChosen(1);
    page.OnColor(true);
    EXPECT_EQ(m_states[1]->m_foreColor, 5);
    EXPECT_NE(m_states[0]->m_foreColor, 5);
    page.OnColor(false);
    EXPECT_EQ(m_states[1]->m_backColor, 5);
}

TEST_F(TextSelectPageTest, ColourButtonsOpenThePaletteColourPopup)
{
    CTextSelectPage page(Context());
    page.SetStates(&m_states, &m_current, {"Off", "On", "Error"}, true, false, nullptr);
    page.OnSetActive();
    page.OnStateChosen(1);
    // No picker function is set here, so OnColor() opens the real popup and waits in it; the timer
    // then enters 6 and accepts.
    QTimer::singleShot(0, [] {
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (auto* popup = qobject_cast<CPaletteColorPopup*>(widget); popup && popup->isVisible()) {
                popup->IndexEdit()->setValue(6);
                popup->accept();
            }
    });
    page.OnColor(true);
    EXPECT_EQ(m_states[1]->m_foreColor, 6);
}

// Counts the warning beeps asked for through the model context.
struct BeepCountingContext : CatalogueContext {
    int beeps = 0;
    void WarningBeep() override { ++beeps; }
};

TEST_F(TextSelectPageTest, AnEmptiedStateNumberShowsStateZeroAndAnOverLongOneDropsItsLastDigit)
{
    BeepCountingContext beeping;
    beeping.funcs = &m_funcs;
    SetModelContext(&beeping);
    const int byNumber = 1;
    CTextSelectPage page(Context());
    page.SetStates(&m_states, &m_current, {}, true, false, &byNumber);
    page.OnSetActive();
    page.StateNumber()->setText(QStringLiteral("2"));
    // Setting the text is enough here: the field reports its change to the page without a call to
    // OnStateNumberTyped().
    EXPECT_EQ(m_current, 2);
    EXPECT_EQ(beeping.beeps, 0);
    // Emptied: the smallest state, written back, with the warning beep.
    page.StateNumber()->clear();
    EXPECT_EQ(m_current, 0);
    EXPECT_EQ(page.StateNumber()->text(), QStringLiteral("0"));
    EXPECT_EQ(page.CurrentState(), m_states[0].get());
    // Writing the 0 back changes the field again, but must not beep a second time.
    EXPECT_EQ(beeping.beeps, 1);
    // "1" then "7": 17 lies beyond the last state, the 7 goes again.
    page.StateNumber()->setText(QStringLiteral("1"));
    EXPECT_EQ(m_current, 1);
    page.StateNumber()->setText(QStringLiteral("17"));
    EXPECT_EQ(m_current, 1);
    EXPECT_EQ(page.StateNumber()->text(), QStringLiteral("1"));
    EXPECT_EQ(beeping.beeps, 2);
    EXPECT_EQ(SelectedNumber(page), 2);
    // Put back before beeping goes out of scope, so that the global pointer does not refer to a
    // dead object.
    SetModelContext(&m_model);
}

TEST_F(TextSelectPageTest, OkInTheTextDefinitionWithoutAChoiceKeepsAnEmptyStatesNumber)
{
    m_states[0]->m_value = 4;  // an empty text, not listed
    CTextSelectPage page(Context());
    page.SetStates(&m_states, &m_current, {}, true, true, nullptr);
    page.OnSetActive();
    InTheTextDefinition([](CTextDefineDlg& dialog) { dialog.accept(); });
    page.OnDefineTexts();
    // OK without a selected row does not mean "no text": the number 4 stays, where OnNoText()
    // would have stored 0.
    EXPECT_EQ(m_states[0]->m_value, 4);
    EXPECT_EQ(SelectedNumber(page), -1);
}

}  // namespace
