/*
 * Checks what the workshop reads when it starts: its command line, the caption of another program
 * that may have the project open, and its stored settings. The caption tests run one test body
 * over a table of cases; the others pass their values directly. The settings test works on a key
 * under the current user root, so it first puts the key into the state it needs and afterwards
 * reads back what loading stored there.
 */
#include "workshop/KrtCommandLine.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "designer/app/RunningProgramCheck.h"
#include "workshop/WorkshopSettings.h"

namespace {

TEST(KrtCommandLine, LastIsMatchedInAnyCaseAndPathsAreSplitAtTheirLastSeparator)
{
    // LAST only sets the flag, so three arguments give two projects. The second is split at its
    // backslash, and its folder is only required to be absolute because its text depends on the
    // path rules of the host.
    const KrtCommandLine line = KrtCommandLine::Parse({"LAST", "/plant/texts/Proj.t03", "C:\\work\\proj.prj"});
    EXPECT_TRUE(line.reopenLast);
    ASSERT_EQ(line.projects.size(), 2u);
    EXPECT_EQ(line.projects[0].folder, "/plant/texts/");
    EXPECT_EQ(line.projects[0].file, "Proj.t03");
    EXPECT_EQ(line.projects[1].file, "proj.prj");
    EXPECT_TRUE(std::filesystem::path(line.projects[1].folder).is_absolute());
}

TEST(KrtCommandLine, DashLastAndARelativeFileAreUnderstood)
{
    const KrtCommandLine line = KrtCommandLine::Parse({"-last", "proj.prj"});
    EXPECT_TRUE(line.reopenLast);
    ASSERT_EQ(line.projects.size(), 1u);
    EXPECT_EQ(line.projects[0].folder, std::filesystem::current_path().string() + "/");
    // Nothing follows the last separator of /plant/, and an argument without a file name gives no
    // project.
    EXPECT_TRUE(KrtCommandLine::Parse({"/plant/"}).projects.empty()) << "a folder names no project";
}

struct CaptionCase {
    const char* name;
    const char* caption;
    const char* prefix;
    const char* file;
    // Expected answer of CaptionNamesProject for this row.
    bool names;
};

void PrintTo(const CaptionCase& c, std::ostream* out)
{
    *out << c.name;
}

class CaptionNames : public ::testing::TestWithParam<CaptionCase> {};

TEST_P(CaptionNames, ProjectOfTheOtherProgram)
{
    const CaptionCase& c = GetParam();
    // In 'Vantrel - Panel Design Tool - Press.prj*' the prefix and the tool title are passed over
    // and the star is ignored, which leaves Press.prj. Xproj.prj must not match proj.prj although
    // it ends with it.
    EXPECT_EQ(CaptionNamesProject(c.caption, c.prefix, c.file), c.names);
}

INSTANTIATE_TEST_SUITE_P(
    Captions, CaptionNames,
    ::testing::Values(CaptionCase{"DesignerSameProject", "Vantrel - proj.prj", "vantrel - ", "Proj.PRJ", true},
                      CaptionCase{"DesignerOtherProject", "Vantrel - other.prj", "vantrel - ", "proj.prj", false},
                      CaptionCase{"DesignerModified", "Vantrel - proj.prj*", "vantrel - ", "proj.prj", true},
                      CaptionCase{"DesignerFullTitle", "Vantrel - Panel Design Tool - Press.prj*", "vantrel - ",
                                  "press.prj", true},
                      CaptionCase{"DesignerFullTitleWithoutProject", "Vantrel - Panel Design Tool", "vantrel - ",
                                  "press.prj", false},
                      CaptionCase{"FileNameOnlyInsideAnother", "Vantrel - Panel Design Tool - Xproj.prj",
                                  "vantrel - ", "proj.prj", false},
                      CaptionCase{"DesignerWithoutProject", "Vantrel", "vantrel - ", "proj.prj", false},
                      CaptionCase{"CompiledModeNeverMatches", "Vantrel - proj.prj", "vantrel - ", "proj.t00", false},
                      CaptionCase{"WorkshopSameProject", "Vantrel Workshop - Proj.prj*", "vantrel workshop - ",
                                  "proj.prj", true},
                      CaptionCase{"WorkshopIsNoDesigner", "Vantrel Workshop - proj.prj", "vantrel - ", "proj.prj",
                                  false}),
    [](const ::testing::TestParamInfo<CaptionCase>& info) { return std::string(info.param.name); });

TEST(WorkshopSettings, LibraryNameIsABareFileName)
{
    EXPECT_EQ(WorkshopSettings::BareLibraryName("KrtGer.str"), "KrtGer.str");
    EXPECT_EQ(WorkshopSettings::BareLibraryName("../KrtGer.str"), "");
    EXPECT_EQ(WorkshopSettings::BareLibraryName("/tmp/KrtGer.str"), "");
    EXPECT_EQ(WorkshopSettings::BareLibraryName("lib\\KrtGer.str"), "");
}

}  // namespace

#include "platform/RegistryKey.h"
#include "platform/RegistryRoot.h"

namespace {

TEST(WorkshopSettings, MissingValuesAreWrittenBackWithTheirDefaults)
{
    const std::string key = "Software\\Drovane AG\\Vantrel Workshop - Rev. 3.0\\Settings";
    {
        // Closed again before Load, with the baud rate gone and a library name with a folder part
        // in place, so the values checked below have to come from Load.
        CRegistryKey settings(platform::RegistryRoot::CurrentUser());
        ASSERT_TRUE(settings.Open(key));
        settings.DeleteValue("Destination_BaudRate");
        settings.WriteString("Language_DLL", "../KrtGer.str");
        settings.Close();
    }
    WorkshopSettings loaded;
    loaded.Load();
    EXPECT_EQ(loaded.baudRate, 115200u);
    EXPECT_EQ(loaded.languageDll, "") << "a library outside the program folder is not used";
    CRegistryKey settings(platform::RegistryRoot::CurrentUser(), platform::KeyOpening::ExistingOnly);
    ASSERT_TRUE(settings.Open(key));
    // Starts at 0, so 115200 can only have come from the key: Load has to write the default back,
    // not just keep it in memory.
    uint32_t baud = 0;
    EXPECT_EQ(settings.ReadDword("Destination_BaudRate", baud, 0) != 0, true);
    EXPECT_EQ(baud, 115200u);
    settings.Close();
}

}  // namespace
