/*
 * Checks the runtime's language texts: loading a library by folder and language number, falling
 * back to English, and building the window title from them. The loaded texts and the listener are
 * global, so tests that change them put the built-in English back at their end. The shipped
 * libraries are copied into a temporary folder with a version line in front and then loaded like
 * installed ones.
 */
#include <gtest/gtest.h>

#include <string>

#include "inspector/core/RuntimeTexts.h"
#include "platform/StringTable.h"
#include "support/TempDir.h"

namespace {

TEST(RuntimeTexts, TheLibraryOfTheSystemLanguageGivesTheTextsAndEnglishFillsTheGaps)
{
    test::TempDir folder;
    // A tab separates number and text. Only one text is given, so Online comes out in German while
    // Offline falls back to English.
    folder.Write("VanGer.str", "VERSION\t3.1.2.4\n45200\tverbunden\n");
    ASSERT_TRUE(LoadRuntimeTexts(folder.Path().string(), 1));
    EXPECT_EQ(RuntimeText(rtext::Online), "verbunden");
    EXPECT_EQ(RuntimeText(rtext::Offline), "offline");
    // A number without any text comes back as its own digits.
    EXPECT_EQ(RuntimeText(99999), "99999");
    // The failed load also drops the German texts loaded before, as the next check shows.
    EXPECT_FALSE(LoadRuntimeTexts(folder.Path().string(), 0)) << "no English library there";
    EXPECT_EQ(RuntimeText(rtext::Online), "online");
}

// The shipped libraries' sources, with the version line the build puts in front.
void WriteShippedLibraries(const test::TempDir& folder)
{
    for (const char* name : {"VanEng.str", "VanGer.str", "VanFra.str", "VanSpa.str", "VanIta.str"})
        folder.Write(name, "VERSION\t3.1.2.4\n" + test::ReadFile(std::string(VANTREL_SOURCE_DIR "/data/lang/") + name));
}

TEST(RuntimeTexts, TheShippedLibrariesHoldTheInspectorsTexts)
{
    test::TempDir folder;
    WriteShippedLibraries(folder);
    // The numbers stand for English, German, French, Spanish and Italian, in this order.
    for (int language = 0; language < 5; ++language) {
        ASSERT_TRUE(LoadRuntimeTexts(folder.Path().string(), language)) << language;
        // An unknown text would be returned as its number, so a result that differs from the
        // number means that a text was found.
        for (unsigned number : {rtext::VersionMismatch, rtext::Online, rtext::Offline, rtext::DateTimeLength,
                                rtext::DateTimeNotANumber, rtext::DateTimeOutOfRange})
            EXPECT_NE(RuntimeText(number), std::to_string(number)) << language << " " << number;
    }
    // An empty folder with language 0 brings back the built-in English for the tests that follow;
    // the result doesn't matter here.
    LoadRuntimeTexts("", 0);
}

TEST(RuntimeTexts, EveryLibraryHoldsTheTextsOfTheCommunicationDialogAndTheAboutBox)
{
    test::TempDir folder;
    WriteShippedLibraries(folder);
    for (const char* name : {"VanEng.str", "VanGer.str", "VanFra.str", "VanSpa.str", "VanIta.str"}) {
        platform::StringTable library;
        ASSERT_EQ(library.Load((folder.Path() / name).string()), platform::StringTable::LoadResult::Ok) << name;
        // The table itself is asked, because RuntimeText would cover a gap in a library with the
        // English text.
        for (unsigned number : {rtext::LegalWarning, rtext::OkButton, rtext::CancelButton, rtext::PortWithDevice,
                                rtext::ConnectionNotStored, rtext::AboutCaption, rtext::AboutProgram,
                                rtext::FirmZembrix, rtext::FirmHalvorn,
                                rtext::CommunicationCaption, rtext::ProtocolLabel, rtext::PortLabel,
                                rtext::NoPortButton, rtext::PortButton, rtext::PortNotAvailable, rtext::RestartNotice,
                                rtext::Usage})
            EXPECT_TRUE(library.Has(number)) << name << " " << number;
    }
    ASSERT_TRUE(LoadRuntimeTexts(folder.Path().string(), 1));
    EXPECT_EQ(RuntimeText(rtext::AboutCaption), "Über TKV");
    LoadRuntimeTexts("", 0);
}

TEST(RuntimeTexts, TheWindowTitleShowsTheStateAndTheTitleInUpperCase)
{
    LoadRuntimeTexts("", 0);
    // Only the title is put in upper case; the state keeps the spelling of its text.
    EXPECT_EQ(RuntimeWindowTitle(false, "Press.prj"), "TKV (offline) - PRESS.PRJ");
    EXPECT_EQ(RuntimeWindowTitle(true, "line1"), "TKV (online) - LINE1");
}

TEST(RuntimeTexts, TheTextsAndTheWindowTitleFollowTheSystemLanguage)
{
    test::TempDir folder;
    WriteShippedLibraries(folder);
    ASSERT_TRUE(LoadRuntimeTexts(folder.Path().string(), 0));
    int told = 0;
    // The listener refers to a local counter, so it must be removed before this test returns.
    SetRuntimeTextsListener([&told] { ++told; });
    // This call names no folder. It relies on the one passed to LoadRuntimeTexts above.
    UseSystemLanguageTexts(2);
    EXPECT_EQ(RuntimeWindowTitle(true, "Press"), "TKV (en ligne) - PRESS");
    EXPECT_EQ(told, 1);
    UseSystemLanguageTexts(2);
    EXPECT_EQ(told, 1) << "the same language again changes nothing";
    UseSystemLanguageTexts(4);
    EXPECT_EQ(RuntimeWindowTitle(false, "Press"), "TKV (non in linea) - PRESS");
    // There is no language 5, so the texts turn English. That still counts as a change, which
    // makes three calls: for 2, 4 and 5.
    UseSystemLanguageTexts(5);
    EXPECT_EQ(RuntimeWindowTitle(false, "Press"), "TKV (offline) - PRESS") << "the user's language has no library";
    EXPECT_EQ(told, 3);
    SetRuntimeTextsListener(nullptr);
    LoadRuntimeTexts("", 0);
}

}  // namespace
