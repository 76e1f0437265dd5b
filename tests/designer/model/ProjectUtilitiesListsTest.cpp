/*
 * Checks how file lists are compared and sorted into the parts of a project, and how a language
 * library and a module version are recognised. The list helpers are tested first.
 * ReadRuntimeLogFiles then compares two whole listings, side A from the PC and side B from the
 * panel, and fills one RuntimeFileComparison whose lists hold names from side A.
 */
#include "designer/model/ProjectUtilities.h"

#include <gtest/gtest.h>

#include "ProjectUtilitiesTestContext.h"
#include "platform/Files.h"
#include "platform/StringTable.h"
#include "support/TempDir.h"

namespace {

using Names = std::vector<std::string>;

struct DiffCase {
    Names listA;
    Names listB;
    int result;
    Names difference;
};

// Entries pair off one to one, ignoring case and the kind of slash. The output gets what is left
// of A, then what is left of B: {x, y} against {y, z} gives {x, z}. For {a} against {A, a}, the
// first match A is used up and a remains.
TEST(DiffNameLists, PairsEachEntryOnce)
{
    const DiffCase cases[] = {
        {{"a", "B"}, {"b", "A"}, 1, {}},
        {{}, {}, 1, {}},
        {{"a", "a"}, {"a"}, 0, {"a"}},
        {{"a"}, {"A", "a"}, 0, {"a"}},
        {{"x", "y"}, {"y", "z"}, 0, {"x", "z"}},
        {{"appl\\Short.vfx"}, {"APPL/short.VFX"}, 1, {}},
    };
    for (const auto& c : cases) {
        Names difference = {"stale"};
        EXPECT_EQ(DiffNameLists(c.listA, c.listB, &difference), c.result);
        EXPECT_EQ(difference, c.difference);
    }
    EXPECT_EQ(DiffNameLists({"a"}, {"b"}, nullptr), 0);
}

TEST(CollectContaining, KeepsTheSpellingOfThePaths)
{
    Names out = {"first"};
    // Appends to what out already holds and searches the text anywhere in the path, so the longer
    // name PIC.bmp.old counts too.
    CollectContaining({"Appl/Pic.BMP", "data/x.pwm", "appl/PIC.bmp.old"}, out, "pic.bmp");
    EXPECT_EQ(out, (Names{"first", "Appl/Pic.BMP", "appl/PIC.bmp.old"}));
}

TEST(CollectMatchingNames, ComparesTheFileNamePart)
{
    Names out;
    // Here the whole last part must match, after either kind of slash: names.txt is one letter too
    // long, and the last path has the name x.
    CollectMatchingNames({"a/b/Name.txt", "c\\name.TXT", "d/names.txt", "Name.txt/x"}, out, "NAME.txt");
    EXPECT_EQ(out, (Names{"a/b/Name.txt", "c\\name.TXT"}));
}

// The files of a compiled project on the PC (side A, with the driver binary) and on the
// panel (side B, names as the panel lists them).
const Names kPcFiles = {"appl/short.vfx", "appl/txt/short.t00", "data/short.pwm", "data/R1.act", "data/r1.tab",
                        "runtime/tkv.exe", "backup/short.zip", "nvk_log.txt", "drivers/plc.bin", "image/x.bmp"};
const Names kPanelFiles = {"APPL\\SHORT.VFX", "APPL\\TXT\\SHORT.T00", "DATA\\SHORT.PWM", "DATA\\R1.ACT",
                           "DATA\\R1.TAB", "RUNTIME\\TKV.EXE", "BACKUP\\SHORT.ZIP", "NVK_LOG.TXT"};

TEST(ReadRuntimeLogFiles, TheSameProjectOnBothSides)
{
    RuntimeFileComparison result;
    ReadRuntimeLogFiles(kPcFiles, kPanelFiles, result);
    EXPECT_EQ(result.sameProject, 1);
    // The driver binary exists on side A only, yet the projects count as the same. image/x.bmp
    // fits no category and appears in no list.
    EXPECT_EQ(result.applicationFiles,
              (Names{"appl/short.vfx", "appl/txt/short.t00", "nvk_log.txt", "drivers/plc.bin", "backup/short.zip"}));
    EXPECT_EQ(result.samePassword, 1);
    EXPECT_EQ(result.passwordFiles, (Names{"data/short.pwm"}));
    EXPECT_EQ(result.sameRecipes, 1);
    EXPECT_EQ(result.noRecipes, 0);
    EXPECT_EQ(result.recipeFiles, (Names{"data/R1.act", "data/r1.tab"}));
    EXPECT_EQ(result.samePrograms, 1);
    EXPECT_EQ(result.programFiles, (Names{"runtime/tkv.exe"}));
}

TEST(ReadRuntimeLogFiles, ADifferentArchiveIsAnotherProject)
{
    Names panel = kPanelFiles;
    // Positions 6 and 2 are the archive and the password file, so the order of kPanelFiles must
    // not change without these two lines.
    panel[6] = "BACKUP\\OTHER.ZIP";
    panel[2] = "DATA\\OTHER.PWM";
    RuntimeFileComparison result;
    ReadRuntimeLogFiles(kPcFiles, panel, result);
    EXPECT_EQ(result.sameProject, 0);
    // When the archives differ, the log, the driver binary and the archive itself are left out of
    // the list.
    EXPECT_EQ(result.applicationFiles, (Names{"appl/short.vfx", "appl/txt/short.t00"}));
    EXPECT_EQ(result.samePassword, 0);
    EXPECT_EQ(result.sameRecipes, 1);
    EXPECT_EQ(result.samePrograms, 1);
}

TEST(ReadRuntimeLogFiles, EmptyCategoriesOfSideA)
{
    RuntimeFileComparison result;
    result.applicationFiles = {"stale"};
    ReadRuntimeLogFiles({"image/x.bmp"}, kPanelFiles, result);
    // A category with no file on side A gives 0 even though the panel has such files. noRecipes
    // tells missing recipes apart from different ones.
    EXPECT_EQ(result.sameProject, 0);
    EXPECT_EQ(result.samePassword, 0);
    EXPECT_EQ(result.sameRecipes, 0);
    EXPECT_EQ(result.noRecipes, 1);
    EXPECT_EQ(result.samePrograms, 0);
    EXPECT_TRUE(result.applicationFiles.empty());
}

TEST(ReadRuntimeLogFiles, FolderNamesDecideNoCategory)
{
    // Only a folder "appl" holds application files; the other kinds go by the file name.
    RuntimeFileComparison result;
    ReadRuntimeLogFiles({"myappl/readme.txt", "old.pwm/readme.txt", "tools.exe/readme.txt", "sub/appl/x.vfx"}, {},
                        result);
    EXPECT_EQ(result.applicationFiles, (Names{"sub/appl/x.vfx"}));
    EXPECT_TRUE(result.passwordFiles.empty());
    EXPECT_TRUE(result.programFiles.empty());
}

TEST(IsGermanUi, ByTheLibraryNameWhateverItsExtension)
{
    test::UtilitiesContext context;
    EXPECT_EQ(IsGermanUi(), 0);
    context.uiLibrary = "VanGer.str";
    EXPECT_EQ(IsGermanUi(), 1);
    // Folder and extension are dropped and the rest must match in full, ignoring case, so
    // VanGerman does not pass as VanGer.
    const std::pair<const char*, bool> names[] = {
        {"vanger.DLL", true}, {"/opt/vantrel/VanGer.str", true}, {"KrtGer.str", true}, {"VanEng.str", false},
        {"VanGerman.str", false}, {"", false},
    };
    for (const auto& [name, german] : names)
        EXPECT_EQ(IsGermanUiLibrary(name), german) << name;
}

TEST(GetModuleVersionText, TheVersionBlockOrQuestionMarks)
{
    test::TempDir dir;
    EXPECT_EQ(GetModuleVersionText(dir.Write("new.str", "VERSION\t3.1.2.8\n1\tText\n").string()), "3.12.8");
    EXPECT_EQ(GetModuleVersionText(dir.Write("wide.str", "VERSION\t3.12.0.8\n").string()), "3.120.8");
    EXPECT_EQ(GetModuleVersionText(dir.Write("plain.txt", "1\tText\n").string()), "???");
    EXPECT_EQ(GetModuleVersionText((dir.Path() / "missing.str").string()), "???");
    EXPECT_EQ(GetModuleVersionText(platform::ProgramFile()), platform::VersionText(platform::kDesignerVersion));
    // Pins the text itself, so it has to be changed together with kDesignerVersion.
    EXPECT_EQ(GetModuleVersionText(platform::ProgramFile()), "3.12.4");
    const std::string library = std::string(VANTREL_SOURCE_DIR) + "/data/lang/VanEng.str";
    EXPECT_EQ(GetModuleVersionText(library), platform::ReadLibraryVersionText(library));
}

}  // namespace
