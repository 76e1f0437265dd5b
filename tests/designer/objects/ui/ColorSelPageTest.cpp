/*
 * Tests the colour page on its own with three states, a language and two fonts held by the
 * fixture. The page changes the states directly through the list it is given, so the tests compare
 * the states right after a click. The number of labels, not the number of states, decides how many
 * states are edited. A recurring rule is that showing the page writes nothing, even when a stored
 * value cannot be shown as it is.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QRadioButton>

#include "SheetFixture.h"
#include "designer/app/ui/PaletteColorButton.h"
#include "designer/app/ui/PreviewStatic.h"
#include "designer/model/Funcs.h"
#include "designer/model/LanguageData.h"
#include "designer/model/OneFont.h"
#include "designer/model/OneLanguage.h"
#include "designer/model/OneSize.h"
#include "designer/objects/ui/ColorSelPage.h"

namespace {

using sheet_fixture::SheetFixture;

// The colour page on three states, with a language whose slots 0 and 1 hold fonts of
// sizes 8, 10, 12 and 14, 16, 18.
class ColorSelPageTest : public SheetFixture {
protected:
    // The colours tell the states apart: state n has text colour n and background 10 + n, so a
    // background of 12 on the page means state 2. Size 10 exists in slot 0 and not in slot 1,
    // which the font test relies on.
    ColorSelPageTest()
    {
        AddFont(10, {8, 10, 12});
        AddFont(20, {14, 16, 18});
        // This local object hides the int member of the same name inside the constructor; the
        // member stays 0 and selects the language added here.
        auto language = std::make_unique<COneLanguage>();
        language->m_fontNumbers = {10, 20};
        languages.m_languages.push_back(std::move(language));
        for (int index = 0; index < 3; ++index) {
            auto state = std::make_unique<CStateVfObject>();
            state->m_font = 0;
            state->m_fontSize = 10;
            state->m_foreColor = index;
            state->m_backColor = 10 + index;
            states.push_back(std::move(state));
        }
    }
    // Adds a font under the number by which a language slot refers to it. The language lists 10
    // and 20, so slot 0 finds the first font and slot 1 the second.
    void AddFont(int number, std::initializer_list<int> sizes)
    {
        auto font = std::make_unique<COneFont>();
        font->m_number = number;
        font->m_displayName = "Font " + std::to_string(number);
        font->m_faceName = font->m_displayName;
        for (int size : sizes) {
            auto entry = std::make_unique<COneSize>();
            entry->m_size = size;
            font->m_sizes.push_back(std::move(entry));
        }
        funcs.m_fonts.push_back(std::move(font));
    }
    // Hands out pointers to the fixture's members, so the page sees fonts and languages that are
    // added later.
    TextEditContext Context()
    {
        TextEditContext context;
        context.funcs = &funcs;
        context.languages = &languages;
        context.editLanguage = &language;
        return context;
    }
    void Show(QStringList labels, bool blink = true, bool alignment = true, const std::string* sample = nullptr)
    {
        page.SetStates(&states, std::move(labels), nullptr, sample, blink, alignment);
        page.show();
        page.OnSetActive();
    }

    CFuncs funcs;
    CLanguageData languages;
    int language = 0;
    StateList states;
    // Declared last because Context takes the addresses of the members above. It is built before
    // the constructor's body has added fonts or states, which works because the tests show the
    // page afterwards.
    CColorSelPage page{Context()};
};

TEST_F(ColorSelPageTest, WithOneLabelTheRadiosAreHiddenAndStateZeroIsEdited)
{
    Show({"Normal"});
    EXPECT_EQ(page.CurrentIndex(), 0);
    EXPECT_FALSE(page.StateButton(0)->isVisible());
    EXPECT_EQ(page.TextColorButton()->GetColorIndex(), 0);
}

// With several labels the page starts on state 1, not state 0. The expected 11 and 12 are the
// backgrounds of states 1 and 2.
TEST_F(ColorSelPageTest, WithThreeLabelsThePageOpensOnTheSecondState)
{
    Show({"Normal", "High", "Low"});
    EXPECT_EQ(page.CurrentIndex(), 1);
    EXPECT_TRUE(page.StateButton(1)->isChecked());
    EXPECT_EQ(page.BackColorButton()->GetColorIndex(), 11);
    page.StateButton(2)->click();
    EXPECT_EQ(page.CurrentIndex(), 2);
    EXPECT_EQ(page.BackColorButton()->GetColorIndex(), 12);
}

TEST_F(ColorSelPageTest, AFontGoesToEveryEditedStateButNoFurther)
{
    Show({"Normal", "High"});
    page.FontCombo()->setCurrentIndex(1);
    // The signal is sent by hand because setCurrentIndex does not count as a user's choice.
    emit page.FontCombo()->activated(1);
    EXPECT_EQ(states[0]->m_font, 1);
    EXPECT_EQ(states[1]->m_font, 1);
    // Slot 1 does not offer size 10: the smallest size, with which 10 is drawn there.
    EXPECT_EQ(states[0]->m_fontSize, 14);
    EXPECT_EQ(states[1]->m_fontSize, 14);
    // The third state has no label, so it keeps slot 0 and size 10 although it is in the same
    // list.
    EXPECT_EQ(states[2]->m_font, 0);
    EXPECT_EQ(states[2]->m_fontSize, 10);
}

// The combo has to show something for 7 and takes the centred entry, index 1. Writing that back
// would change a record the user merely looked at.
TEST_F(ColorSelPageTest, AnAlignmentOutsideTheThreeShowsCentredAndIsKept)
{
    states[0]->m_align = 7;
    Show({"Normal"}, true, false);
    EXPECT_TRUE(page.AlignCombo()->isHidden());
    EXPECT_EQ(page.AlignCombo()->currentIndex(), 1);
    EXPECT_EQ(states[0]->m_align, 7);
}

TEST_F(ColorSelPageTest, ShowingThePageKeepsEveryStatesFontSizeAndAlignment)
{
    // Sizes the slot does not offer, different per state, and a hidden alignment.
    states[0]->m_fontSize = 0;
    states[1]->m_fontSize = 11;
    states[1]->m_align = 2;
    states[2]->m_fontSize = 99;
    Show({"Normal", "High", "Low"}, true, false);
    EXPECT_TRUE(page.AlignCombo()->isHidden());
    // The page opens on state 1, whose size 11 is not among 8, 10 and 12. The combo shows 10 while
    // the state keeps 11.
    EXPECT_EQ(page.SizeCombo()->currentText(), QStringLiteral("10"));
    EXPECT_EQ(states[0]->m_fontSize, 0);
    EXPECT_EQ(states[1]->m_fontSize, 11);
    EXPECT_EQ(states[1]->m_align, 2);
    EXPECT_EQ(states[2]->m_fontSize, 99);
    EXPECT_EQ(states[0]->m_align, 1);
}

// Disabled is not the same as off: the box still shows the stored 1, and the state keeps it.
TEST_F(ColorSelPageTest, WithoutBlinkingTheBoxesAreDisabledAndTheStatesKeepTheirValues)
{
    states[1]->m_blinkText = 1;
    Show({"Normal", "High"}, false);
    EXPECT_FALSE(page.BlinkTextBox()->isEnabled());
    EXPECT_FALSE(page.BlinkBackBox()->isEnabled());
    EXPECT_TRUE(page.BlinkTextBox()->isChecked());
    EXPECT_EQ(states[1]->m_blinkText, 1);
}

TEST_F(ColorSelPageTest, TheBlinkBoxesWriteTheCurrentState)
{
    Show({"Normal", "High"});
    page.BlinkBackBox()->click();
    // With two labels the page opens on state 1, so the click belongs there and state 0 stays at
    // 0.
    EXPECT_EQ(states[1]->m_blinkBack, 1);
    EXPECT_EQ(states[0]->m_blinkBack, 0);
}

TEST_F(ColorSelPageTest, WithoutATagThePreviewShowsTheSampleText)
{
    const std::string sample = "123.4";
    Show({"Normal"}, true, true, &sample);
    EXPECT_EQ(page.Preview()->m_strText, sample);
}

}  // namespace
