/*
 * Loads the font catalogue and the language table from the program folder and checks that they fit
 * together. The catalogue is loaded first, since each font number in the table is looked up in it.
 * An empty message sink shows that the table needed no padding or cutting on the way in.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "designer/model/Funcs.h"
#include "designer/model/LanguageData.h"
#include "designer/model/ModelContext.h"
#include "support/ScriptedMessageSink.h"

namespace {

const std::string kProgramDir = VANTREL_PROGRAM_DIR;

}  // namespace

// The default table the build writes into the program folder.
TEST(ShippedLanguages, HundredNamedLanguagesWithCatalogueFonts)
{
    test::ScriptedMessageSink sink;
    CFuncs funcs;
    ASSERT_EQ(funcs.Load(kProgramDir + "/FUNCS.CFG", CFuncs::FontCheck::Skip), 0);
    CLanguageData table;
    table.LoadLanguages(kProgramDir + "/LANGUAGE.CFG");
    EXPECT_TRUE(sink.Messages().empty());
    // Zero means the table has the current version, so no conversion took place.
    EXPECT_EQ(table.m_compareResult, 0);
    EXPECT_EQ(GetModelContext().GetLoadState(), 0);
    ASSERT_EQ(table.m_languages.size(), 100u);

    std::set<std::string> names;
    for (const auto& language : table.m_languages) {
        EXPECT_FALSE(language->m_name.empty());
        EXPECT_LE(language->m_name.size(), COneLanguage::kMaxNameLength);
        // The insertion fails for a name already in the set, so a duplicate is reported by its
        // name.
        EXPECT_TRUE(names.insert(language->m_name).second) << language->m_name;
        EXPECT_FALSE(language->m_fontNumbers.empty()) << language->m_name;
        for (uint16_t number : language->m_fontNumbers)
            EXPECT_NE(funcs.FindFontByNumber(number), nullptr) << language->m_name << " font " << number;
        // The cast turns a negative slot into a very large number, so this one comparison checks
        // both ends of the range.
        EXPECT_LT(static_cast<size_t>(language->m_fontSlot), language->m_fontNumbers.size());
    }
    // The languages of the user interface come first, with the default slots.
    const std::vector<std::string> interfaceLanguages = {"English", "German", "French", "Spanish", "Italian"};
    for (size_t i = 0; i < interfaceLanguages.size(); ++i) {
        EXPECT_EQ(table.GetLanguageName(static_cast<int>(i)), interfaceLanguages[i]);
        EXPECT_EQ(table.m_languages[i]->m_fontNumbers, (std::vector<uint16_t>{0, 1, 2, 3, 4, 5, 6}));
    }
}
