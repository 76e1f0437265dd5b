/*
 * Tests the font check of the function catalogue, which makes sure that each offered font's face
 * is available, adds the face's file if not, and reports a file it cannot add. A test fills one
 * CFuncs, saves it and loads it into a second one with the check skipped, then calls
 * InstallMissingFonts itself and reads the messages from the sink. Going through a file in a
 * temporary folder matters, because the font files are expected in the "fonts" folder beside the
 * loaded catalogue. The last test lets Load run the check.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "designer/model/Funcs.h"
#include "platform/Files.h"
#include "support/ScriptedMessageSink.h"
#include "support/TempDir.h"

namespace {

// A face no system has, so only its font file can make it available.
constexpr const char* kMissingFace = "Vantrel Missing Face";
// A real font that the Missing.TTF copy is made from; the test that needs it asserts that it
// exists.
constexpr const char* kSystemFontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// The number is the list size before the push, so fonts are numbered 0, 1, 2 in the order they are
// added.
void AddFont(CFuncs& funcs, const std::string& display, const std::string& face, const std::string& file, int availability)
{
    auto font = std::make_unique<COneFont>();
    font->m_number = static_cast<int32_t>(funcs.m_fonts.size());
    font->m_displayName = display;
    font->m_faceName = face;
    font->m_fileName = file;
    font->m_availability = availability;
    funcs.m_fonts.push_back(std::move(font));
}

// Writes the catalogue into the folder and reads it back without the check.
void SaveAndLoad(CFuncs& written, CFuncs& read, const test::TempDir& dir)
{
    const std::string path = (dir.Path() / "FUNCS.CFG").string();
    // The two results have opposite senses: Save returns 1 when it worked, Load returns 0.
    ASSERT_EQ(written.Save(path), 1);
    ASSERT_EQ(read.Load(path, CFuncs::FontCheck::Skip), 0);
}

}  // namespace

TEST(FuncsFontCheck, ProgramsFromVersion3UseMode1)
{
    EXPECT_EQ(CFuncs::GetInstallMode(), 1);
}

// "none.ttf" does not exist in the fresh folder, so trying to add any of these fonts would leave a
// message. A result of 0 with no message therefore means that the face itself was found.
TEST(FuncsFontCheck, FacesGivenByTheSystemOrAnAliasNeedNothing)
{
    const test::TempDir dir;
    test::ScriptedMessageSink sink;
    CFuncs written;
    for (const char* face : {"Arial", "Times New Roman", "Courier New", "DejaVu Sans", "Liberation Sans"})
        AddFont(written, face, face, "none.ttf", 0);
    CFuncs read;
    SaveAndLoad(written, read, dir);
    EXPECT_EQ(read.InstallMissingFonts(1), 0);
    EXPECT_TRUE(sink.Messages().empty());
}

// The result counts the files added, here 1. The copied file contains another face than the one
// the entry names, so the count rests on the file being accepted and not on a second look for the
// face.
TEST(FuncsFontCheck, MissingFaceIsAddedFromItsFontFile)
{
    const test::TempDir dir;
    ASSERT_TRUE(std::filesystem::exists(kSystemFontFile));
    std::filesystem::create_directories(dir.Path() / "fonts");
    std::filesystem::copy_file(kSystemFontFile, dir.Path() / "fonts" / "Missing.TTF");
    test::ScriptedMessageSink sink;
    CFuncs written;
    // Found whatever the case of its name, and a Windows path in the name is dropped.
    AddFont(written, "Missing", kMissingFace, "C:\\WINDOWS\\FONTS\\missing.ttf", 0);
    CFuncs read;
    SaveAndLoad(written, read, dir);
    EXPECT_EQ(read.InstallMissingFonts(1), 1);
    EXPECT_TRUE(sink.Messages().empty());
}

// The result stays 0 and the messages come in list order: the absent file first, the unreadable
// one second. Arial, third in the list, is present and adds none. The message has to name the
// file, and for the first font the display name is checked as well.
TEST(FuncsFontCheck, FontThatCannotBeAddedIsReportedAndTheNextTried)
{
    const test::TempDir dir;
    dir.Write("fonts/broken.ttf", "not a font");
    test::ScriptedMessageSink sink;
    CFuncs written;
    AddFont(written, "No file", kMissingFace, "absent.ttf", 0);
    AddFont(written, "Broken file", kMissingFace, "broken.ttf", 0);
    AddFont(written, "Arial", "Arial", "arial.ttf", 0);
    CFuncs read;
    SaveAndLoad(written, read, dir);
    EXPECT_EQ(read.InstallMissingFonts(1), 0);
    ASSERT_EQ(sink.Messages().size(), 2u);
    EXPECT_NE(sink.Messages()[0].text.find("No file"), std::string::npos);
    EXPECT_NE(sink.Messages()[0].text.find("absent.ttf"), std::string::npos);
    EXPECT_NE(sink.Messages()[1].text.find("broken.ttf"), std::string::npos);
    // The style value carries other bits besides the icon, so it is masked before the comparison.
    EXPECT_EQ(sink.Messages()[1].style & platform::MessageStyle::IconMask, platform::MessageStyle::IconWarning);
}

// The flags say where a font is not offered, so the font marked kNotInMode1 is checked in mode 0
// only and the other way round. Both calls use one loaded catalogue, and the sink is cleared
// between them so that each count covers one mode.
TEST(FuncsFontCheck, FontsNotOfferedInTheModeAreSkipped)
{
    const test::TempDir dir;
    test::ScriptedMessageSink sink;
    CFuncs written;
    AddFont(written, "Old only", kMissingFace, "absent.ttf", COneFont::kNotInMode1);
    AddFont(written, "New only", kMissingFace, "absent.ttf", COneFont::kNotInMode0);
    CFuncs read;
    SaveAndLoad(written, read, dir);
    read.InstallMissingFonts(1);
    ASSERT_EQ(sink.Messages().size(), 1u);
    EXPECT_NE(sink.Messages()[0].text.find("New only"), std::string::npos);
    sink.Clear();
    read.InstallMissingFonts(0);
    ASSERT_EQ(sink.Messages().size(), 1u);
    EXPECT_NE(sink.Messages()[0].text.find("Old only"), std::string::npos);
}

// The check is the default of Load and must be skipped explicitly. A font that cannot be added
// gives a message but does not make the load fail: the result is 0 both times.
TEST(FuncsFontCheck, DesignerLoadRunsTheCheckAndTheWorkshopLoadDoesNot)
{
    const test::TempDir dir;
    test::ScriptedMessageSink sink;
    CFuncs written;
    AddFont(written, "No file", kMissingFace, "absent.ttf", 0);
    const std::string path = (dir.Path() / "FUNCS.CFG").string();
    ASSERT_EQ(written.Save(path), 1);
    CFuncs workshop;
    EXPECT_EQ(workshop.Load(path, CFuncs::FontCheck::Skip), 0);
    EXPECT_TRUE(sink.Messages().empty());
    CFuncs designer;
    EXPECT_EQ(designer.Load(path), 0);
    EXPECT_EQ(sink.Messages().size(), 1u);
}
