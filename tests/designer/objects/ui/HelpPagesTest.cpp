#include <gtest/gtest.h>

#include <memory>
#include <string>

#include <QComboBox>

#include "designer/model/Funcs.h"
#include "designer/model/LanguageData.h"
#include "designer/model/OneFont.h"
#include "designer/model/OneLanguage.h"
#include "designer/model/OneSize.h"
#include "designer/model/VfHelpWnd.h"
#include "designer/model/VfTestSupport.h"
#include "designer/objects/ui/HelpTextPage.h"
#include "designer/objects/ui/HelpWndPage.h"
#include "designer/tags/ui/TextListCtrl.h"

namespace {

// A catalogue of fonts 10 (sizes 8, 10, 12) and 20 (sizes 14, 16, 18), a language whose
// slots 0, 1 and 2 hold fonts 10, 20 and 10, and help texts 4 and 9.
class HelpPagesTest : public testing::Test {
protected:
    HelpPagesTest()
    {
        AddFont(10, "Panel 10", {8, 10, 12});
        AddFont(20, "Panel 20", {14, 16, 18});
        auto language = std::make_unique<COneLanguage>();
        language->m_name = "English";
        language->m_fontNumbers = {10, 20, 10};
        languages.m_languages.push_back(std::move(language));
        lists[1].push_back(std::make_unique<COneText>("Pump help", 4, 0));
        lists[1].push_back(std::make_unique<COneText>("Valve help", 9, 0));
        context.lists = &lists;
        context.funcs = &funcs;
        context.languages = &languages;
        context.editLanguage = &editLanguage;
    }

    void AddFont(int number, const std::string& name, std::initializer_list<int> sizes)
    {
        auto font = std::make_unique<COneFont>();
        font->m_number = number;
        font->m_displayName = name;
        font->m_faceName = name;
        for (int size : sizes) {
            auto entry = std::make_unique<COneSize>();
            entry->m_size = size;
            font->m_sizes.push_back(std::move(entry));
        }
        funcs.m_fonts.push_back(std::move(font));
    }

    test::VfTestContext model;
    CFuncs funcs;
    CLanguageData languages;
    TextListSet lists;
    int editLanguage = 0;
    TextEditContext context;
};

TEST_F(HelpPagesTest, AFontSlotKeepsASizeItOffersAndOtherwiseTakesTheMiddleOne)
{
    CVfHelpWnd record(1);
    record.m_states.front()->m_font = 0;
    record.m_states.front()->m_fontSize = 10;
    CHelpWndPage page(context);
    page.Load(record);
    page.OnSetActive();
    EXPECT_EQ(page.SizeCombo()->currentText(), QStringLiteral("10"));
    page.OnFontChosen(2);
    EXPECT_EQ(page.State()->m_fontSize, 10);
    page.OnFontChosen(1);
    EXPECT_EQ(page.State()->m_fontSize, 16);
    EXPECT_EQ(page.SizeCombo()->currentText(), QStringLiteral("16"));
    page.OnSizeChosen(2);
    EXPECT_EQ(page.State()->m_fontSize, 18);
    page.OnOK();
    EXPECT_EQ(record.m_states.front()->m_font, 1);
    EXPECT_EQ(record.m_states.front()->m_fontSize, 18);
}

TEST_F(HelpPagesTest, TheHelpTextPageChoosesIntoTheButtonsNumber)
{
    int number = 9;
    CHelpTextPage page(context);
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
    EXPECT_EQ(number, 0);
    EXPECT_EQ(page.List()->GetSelectedText(), -1);
}

}  // namespace
