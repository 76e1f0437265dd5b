/*
 * Checks what starting the image editor returns and which message each result code gets. Starts
 * run with a temporary folder as the image folder, and with a set search path where the choice of
 * editor depends on it. Message tests first load a language library through the fixture, since the
 * texts come from the resource table.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "designer/objects/BitmapPageRules.h"
#include "designer/objects/BitmapToolStart.h"
#include "designer/base/TextResources.h"
#include "platform/StringTable.h"
#include "support/SearchPath.h"
#include "support/TempDir.h"

namespace {

// The texts of the language library the designer was set to.
class ToolTexts : public ::testing::Test {
protected:
    void Use(const char* library)
    {
        // A failed load leaves only this function, before the table is set; the test itself
        // carries on.
        ASSERT_EQ(m_library.Load(std::filesystem::path(VANTREL_PROGRAM_DIR) / library),
                  platform::StringTable::LoadResult::Ok);
        SetResourceTable(&m_library);
    }
    // The table points into the fixture's own m_library, so it must be taken back before that
    // member is destroyed.
    void TearDown() override { SetResourceTable(nullptr); }

    platform::StringTable m_library;
};

TEST_F(ToolTexts, WithoutAToolSetTheCommandSaysSo)
{
    Use("VanEng.str");
    const test::SearchPath path({"xdg-open"});
    test::TempDir folder;
    // With only xdg-open on offer, the old Windows default counts as no tool, just like an empty
    // setting.
    for (const char* setting : {"", "mspaint.exe"})
        EXPECT_EQ(StartBitmapTool(setting, "pump.bmp", folder.Path().string()), kBitmapToolNotSet) << setting;
    EXPECT_EQ(BitmapPageRules::ToolErrorText(kBitmapToolNotSet),
              "No bitmap tool is set: enter the program of an image editor in the options (bitmap tool).");
}

TEST(BitmapToolStartTest, TheFormerWindowsDefaultStartsThisSystemsImageEditor)
{
    // An image editor can be found here, so the same setting that gave "not set" above now starts.
    const test::SearchPath path({"kolourpaint"});
    test::TempDir folder;
    EXPECT_EQ(StartBitmapTool("mspaint.exe", "pump.bmp", folder.Path().string()), kBitmapToolStarted);
}

TEST_F(ToolTexts, AProgramThatIsNotFoundGivesCodeTwo)
{
    Use("VanEng.str");
    test::TempDir folder;
    EXPECT_EQ(StartBitmapTool("no-such-bitmap-tool-here", "pump.bmp", folder.Path().string()), 2);
    EXPECT_EQ(BitmapPageRules::ToolErrorText(2), "Error: the program file was not found");
}

TEST(BitmapToolStartTest, AMissingImageFolderGivesCodeThree)
{
    test::TempDir folder;
    // The "image" subfolder was never created. The program itself is a common command, so the code
    // comes from the folder.
    EXPECT_EQ(StartBitmapTool("true", "pump.bmp", (folder.Path() / "image").string()), 3);
}

TEST(BitmapToolStartTest, AFoundProgramStartsOnThePicture)
{
    test::TempDir folder;
    // "true" ends at once without a window. The result tells only that the start succeeded, for a
    // name with blanks too.
    EXPECT_EQ(StartBitmapTool("true", "pump with blank.bmp", folder.Path().string()), kBitmapToolStarted);
}

TEST_F(ToolTexts, UnknownCodesHaveTheGeneralText)
{
    Use("VanEng.str");
    EXPECT_EQ(BitmapPageRules::ToolErrorText(5), "Error: access denied: the file is no program this user may start");
    // A code without a text of its own falls back to the general one, while 5 still has its own.
    EXPECT_EQ(BitmapPageRules::ToolErrorText(99), "Error: ???");
}

TEST_F(ToolTexts, TheErrorsAreInTheChosenLanguage)
{
    // Same codes, other library: the wording must follow the table in use, including the general
    // text.
    Use("VanGer.str");
    EXPECT_EQ(BitmapPageRules::ToolErrorText(3),
              "Fehler: Der Ordner, in dem das Programm starten soll, wurde nicht gefunden");
    EXPECT_EQ(BitmapPageRules::ToolErrorText(99), "Fehler: ???");
}

}  // namespace
