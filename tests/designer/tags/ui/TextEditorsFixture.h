/*
 * Gives the tests of the text windows a small, complete model to work on: a catalogue of character
 * sets and fonts, a language table, three text lists and a temporary project folder. SetUp() fills
 * these members and installs the model context, which is global, and TearDown() takes it out again
 * before the members go. Context() hands the windows pointers to the same members, so a test can
 * act on a window and then read the outcome from the fixture. SavedAndReloaded() sends the lists
 * through the language's text file instead, for checks of what is stored.
 */
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QByteArray>
#include <memory>
#include <string>

#include "designer/base/TextResources.h"
#include "designer/model/Funcs.h"
#include "designer/model/LanguageData.h"
#include "designer/model/LanguageTextFile.h"
#include "designer/model/ModelContext.h"
#include "designer/model/OneCharset.h"
#include "designer/model/OneFont.h"
#include "designer/model/OneSize.h"
#include "designer/model/OneText.h"
#include "designer/tags/ui/TextEditContext.h"
#include "designer/tags/ui/TextListCtrl.h"
#include "support/ScriptedMessageSink.h"
#include "support/TempDir.h"

namespace texteditors {

// Texts in three character sets, as their bytes are stored.
inline const std::string kWestern = "Gr\xFC\xDF Gott";            // 1252
inline const std::string kCyrillic = "\xCF\xF3\xEC\xEF\xE0";        // 1251 "Пумпа"
inline const std::string kGreek = "\xC1\xED\xFD\xE3\xE5\xE9";       // 1253 "Ανύγει"
// The same three texts in Unicode, as they must appear once their bytes are decoded with their own
// character set. Another set would turn the same bytes into other letters, so a comparison with
// these finds a wrong set.
inline const QString kWesternShown = QString::fromUtf16(u"Grüß Gott");
inline const QString kCyrillicShown = QString::fromUtf16(u"Пумпа");
inline const QString kGreekShown = QString::fromUtf16(u"Ανύγει");

// The model's context with the test's catalogue, through which the exchange formats name
// each character set.
struct CatalogueContext : ModelContext {
    const CFuncs* funcs = nullptr;
    const CFuncs* GetFuncs() const override { return funcs; }
};

// A catalogue with the Western (0), Cyrillic (1) and Greek (2) sets and two fonts, a
// table of 100 languages with three slots each, and a project's text lists; the project
// folder is a folder of its own. The model context counts the modified flag.
class TextEditorsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Set before anything else, so that settings looked up through this variable land in the
        // test's own folder and not in the user's.
        qputenv("XDG_CONFIG_HOME", QByteArray::fromStdString((m_dir.Path() / "config").string()));
        AddCharset(0, "Arial", "Western", "Wes");
        AddCharset(204, "Arial Cyr", "Cyrillic", "Cyr");
        AddCharset(161, "Arial Greek", "Greek", "Gre");
        AddFont(10, "Arial 10", {8, 10, 12});
        AddFont(20, "Courier 20", {14, 16, 18});
        for (int i = 0; i < 100; ++i) {
            auto language = std::make_unique<COneLanguage>();
            language->m_name = "Language " + std::to_string(i);
            // A state names its font by slot, not by font number: slot 0 leads to font 10, slot 1
            // to font 20.
            language->m_fontNumbers = {10, 20, 10};
            m_languages.m_languages.push_back(std::move(language));
        }
        // The last argument is the position of the character set in the order added above, not its
        // number: the Greek text has 2, not 161. Texts 0 and 4 are empty.
        m_lists[0].push_back(std::make_unique<COneText>("", 0, 0));
        m_lists[0].push_back(std::make_unique<COneText>(kWestern, 1, 0));
        m_lists[0].push_back(std::make_unique<COneText>(kCyrillic, 2, 1));
        m_lists[0].push_back(std::make_unique<COneText>(kGreek, 3, 2));
        m_lists[0].push_back(std::make_unique<COneText>("", 4, 0));
        m_projectDir = m_dir.Path().string() + "/";
        m_model.funcs = &m_funcs;
        SetModelContext(&m_model);
        // The column order is shared between lists, so a test that changes it would otherwise
        // affect the next one.
        CTextListCtrl::SharedColumnOrder() = 0x00020001;
    }
    void TearDown() override { SetModelContext(nullptr); }

    void AddCharset(int number, const std::string& face, const std::string& name, const std::string& shortName)
    {
        auto charset = std::make_unique<COneCharset>();
        charset->m_number = number;
        charset->m_fontFace = face;
        charset->m_englishName = name;
        charset->m_germanName = name;
        charset->m_englishShortName = shortName;
        charset->m_germanShortName = shortName;
        m_funcs.m_charsets.push_back(std::move(charset));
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
        m_funcs.m_fonts.push_back(std::move(font));
    }
    // Replaces the whole option word, so other options set before are lost.
    void SetEnhanced(bool enhanced) { m_languages.m_options = enhanced ? CLanguageData::kEnhancedSettings : 0; }

    TextEditContext Context()
    {
        TextEditContext context;
        context.lists = &m_lists;
        context.funcs = &m_funcs;
        context.languages = &m_languages;
        context.editLanguage = &m_editLanguage;
        context.projectDir = m_projectDir;
        context.projectFile = "Press.prj";
        return context;
    }

    // Saves the three lists as the language's text file and reads them back.
    TextListSet SavedAndReloaded()
    {
        EXPECT_EQ(SaveLanguageTexts(0, m_projectDir, "Press.prj", 0, m_lists[0], m_lists[1], m_lists[2]), 1);
        TextListSet read;
        EXPECT_EQ(LoadLanguageTexts(0, m_projectDir, "Press.prj", 0, read[0], read[1], read[2]), 1);
        return read;
    }

    // Declared first and so destroyed last: the folder outlasts the members below.
    test::TempDir m_dir;
    test::ScriptedMessageSink m_sink;
    CatalogueContext m_model;
    CFuncs m_funcs;
    CLanguageData m_languages;
    TextListSet m_lists;
    int m_editLanguage = 0;
    std::string m_projectDir;
};

}  // namespace texteditors
