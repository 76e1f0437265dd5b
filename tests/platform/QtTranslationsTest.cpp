/*
 * Covers the choice of a language code from a library file name, and the loading of Qt's own
 * translations, observed through QCoreApplication::translate, whose result depends on state shared
 * by the whole process.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <filesystem>

#include "platform/QtTranslations.h"

using platform::QtTranslations;

TEST(QtTranslations, EachLanguageLibraryNamesItsLanguage)
{
    struct Case {
        const char* library;
        const char* language;
    };
    // The last three letters before the extension decide, whatever the case, folder or prefix. An
    // empty name means English, while an unknown or too short ending gives an empty code.
    for (const Case& c : {Case{"VanEng.str", "en"}, Case{"VanGer.str", "de"}, Case{"VanFra.str", "fr"},
                          Case{"VanSpa.str", "es"}, Case{"VanIta.str", "it"}, Case{"KrtGer.str", "de"},
                          Case{"KRTFRA.DLL", "fr"}, Case{"vanita", "it"}, Case{"/opt/vantrel/VanSpa.str", "es"},
                          Case{"", "en"}, Case{"VanRus.str", ""}, Case{"Ge", ""}, Case{"Ger.str", "de"}})
        EXPECT_EQ(QtTranslations::LanguageOfLibrary(c.library), c.language) << c.library;
}

TEST(QtTranslations, AMissingTranslationLeavesQtInEnglishQuietly)
{
    QtTranslations translations;
    EXPECT_FALSE(translations.Load(""));
    EXPECT_FALSE(translations.Load("xx"));
    EXPECT_FALSE(translations.IsLoaded());
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "&Yes"), QStringLiteral("&Yes"));
}

TEST(QtTranslations, AnInstalledTranslationIsUsedWhileLoaded)
{
    // Qt's translation files are a separate install, so their absence skips the test instead of
    // failing it.
    if (!std::filesystem::exists(QtTranslations::TranslationFile("de")))
        GTEST_SKIP() << "Qt's German translation is not installed";
    {
        // The inner block ends this object's life before the last check, which expects the English
        // text to be back.
        QtTranslations translations;
        ASSERT_TRUE(translations.Load("de"));
        EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "&Yes"), QStringLiteral("&Ja"));
        // Loading another language replaces the first.
        if (translations.Load("fr")) {
            // Runs only where French is installed too; it shows that German no longer answers.
            EXPECT_NE(QCoreApplication::translate("QPlatformTheme", "&Yes"), QStringLiteral("&Ja"));
        }
    }
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "&Yes"), QStringLiteral("&Yes"));
}
