/*
 * Checks which files are listed for a project archive in each mode, and how the size of a transfer
 * is summed and compared with the panel memory. The fixture prepares a project with masks, bitmaps
 * and reported pictures, and each test writes the further files it needs into a temporary folder.
 * CollectArchiveFiles works through a ProjectFiles bundle, whereas the size functions take the
 * folder and project file name directly. Lists are compared including their order.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "designer/app/MaskDocuments.h"
#include "designer/app/ProjectArchiveFiles.h"
#include "designer/model/MaskData.h"
#include "designer/model/OneBmp.h"
#include "designer/model/ProjectData.h"
#include "support/TempDir.h"

namespace {

using Names = std::vector<std::string>;

// Mask documents that report the pictures of the masks.
class PictureMasks : public MaskDocuments {
public:
    // Fills in just the picture list, and skips it when the caller passes null; the other outputs
    // stay untouched.
    int SearchTagUsage(platform::Progress*, std::vector<std::string>*, std::vector<std::string>* pictures,
                       std::vector<std::string>*) override
    {
        if (pictures)
            *pictures = used;
        return 0;
    }
    Names used;
};

class ProjectArchiveFilesTest : public testing::Test {
protected:
    ProjectArchiveFilesTest()
    {
        project.m_paletteFile = "plant.pal";
        for (const char* mask : {"start.msk", "oven.msk"}) {
            project.m_masks.push_back(std::make_unique<CMaskData>());
            project.m_masks.back()->m_fileName = mask;
        }
        // Mode 1 is expected to list logo.bmp alone: used.bmp has a use count of 1, and empty.bmp
        // is unused but has a width of 0.
        AddBitmap("logo.bmp", 0, 20);
        AddBitmap("used.bmp", 1, 20);
        AddBitmap("empty.bmp", 0, 0);
        project.m_projInfo.m_printerDefinition = "";
        // The numbering has a gap at 01, and the higher number is expected first in the list.
        dir.Write("plant.g00", "x");
        dir.Write("plant.g02", "x");
        // The first and the last differ in case alone and must be listed once, in the spelling
        // that came first.
        masks.used = {"image/valve.bmp", "image/pump.bmp", "image/VALVE.bmp"};
    }
    void AddBitmap(const std::string& name, int uses, int width)
    {
        auto bitmap = std::make_unique<COneBmp>();
        bitmap->m_fileName = name;
        bitmap->m_useCount = uses;
        bitmap->m_width = width;
        project.m_bitmaps.push_back(std::move(bitmap));
    }
    ProjectFiles Files() { return {project, Folder(), "plant.vpr", Folder() + "program/", &masks}; }
    std::string Folder() const { return dir.Path().string() + "/"; }
    Names Collect(int mode)
    {
        // The old entry must be gone afterwards, so collecting replaces the list instead of
        // appending to it.
        Names list = {"stale"};
        CollectArchiveFiles(list, mode, Files());
        return list;
    }

    test::TempDir dir;
    CProjectData project;
    PictureMasks masks;
};

// The .pwm and .lng names are listed although no test writes those files beside the project,
// whereas plant.blt appears only once it exists. The masks come out as oven, start, though the
// project holds start first.
const Names kSources = {"plant.vpr", "plant.pwm", "plant.lng", "plant.g02", "plant.g00",
                        "plant.pal", "oven.msk",  "start.msk"};

// Takes the first list by value, so kSources itself is not changed.
Names Join(Names first, const Names& second)
{
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

TEST_F(ProjectArchiveFilesTest, ModeTwoListsOnlyTheProjectsOwnFiles)
{
    EXPECT_EQ(Collect(2), kSources);
    dir.Write("plant.blt", "x");
    Names withList = kSources;
    withList.insert(withList.begin() + 1, "plant.blt");
    EXPECT_EQ(Collect(2), withList);
}

TEST_F(ProjectArchiveFilesTest, ModeZeroAddsTheUsedPicturesOnceAndModeOneTheUnusedOnes)
{
    EXPECT_EQ(Collect(0), Join(kSources, {"image/valve.bmp", "image/pump.bmp"}));
    EXPECT_EQ(Collect(1), Join(kSources, {"image/logo.bmp"}));
}

TEST_F(ProjectArchiveFilesTest, ModeThreeAddsTheOutputTreeBeforeThePictures)
{
    dir.Write("plant/appl/plant.vfx", "x");
    dir.Write("plant/data/plant.pwm", "x");
    EXPECT_EQ(Collect(3), Join(kSources, {"plant/appl/plant.vfx", "plant/data/plant.pwm", "image/valve.bmp",
                                          "image/pump.bmp"}));
}

TEST_F(ProjectArchiveFilesTest, ThePrinterDefinitionIsCopiedBesideTheProjectAndListedAfterTheMasks)
{
    dir.Write("program/printer/laser.prv", "definition");
    // The folder part is dropped and .prv is added: the file is read from
    // program/printer/laser.prv and copied to prt_temp/laser.prv.
    project.m_projInfo.m_printerDefinition = "../laser";
    EXPECT_EQ(Collect(1), Join(kSources, {"prt_temp/laser.prv", "image/logo.bmp"}));
    EXPECT_EQ(test::ReadFile(dir.Path() / "prt_temp/laser.prv"), "definition");
    EXPECT_EQ(Collect(2), kSources) << "the build-state list takes no printer copy";
    // A definition whose file does not exist adds no entry, and the rest of the list is still
    // built.
    project.m_projInfo.m_printerDefinition = "missing";
    EXPECT_EQ(Collect(1), Join(kSources, {"image/logo.bmp"}));
}

TEST_F(ProjectArchiveFilesTest, TheTransferSizeFitsUpToExactlyThePanelMemory)
{
    // The memory size counts units of 1048576 bytes, so 2 gives 2097152. No output files exist
    // here, so the total is just the starting size.
    project.m_projInfo.m_memorySize = 2;
    uint64_t total = 0;
    EXPECT_EQ(GetProjectTransferSize(project, 2097152, Folder(), "plant.vpr", &total, 0), 1);
    EXPECT_EQ(total, 2097152u);
    EXPECT_EQ(GetProjectTransferSize(project, 2097153, Folder(), "plant.vpr", &total, 0), 0);
}

TEST_F(ProjectArchiveFilesTest, ASizeAboveFourGigabytesIsNotCutTo32Bits)
{
    project.m_projInfo.m_memorySize = 4096;
    uint64_t total = 0;
    // Cut to 32 bits this would be 1 and would seem to fit into the 4096 units, which are exactly
    // 2^32 bytes.
    const uint64_t start = (uint64_t(1) << 32) + 1;
    EXPECT_EQ(GetProjectTransferSize(project, start, Folder(), "plant.vpr", &total, 0), 0);
    EXPECT_EQ(total, start);
}

TEST_F(ProjectArchiveFilesTest, TheTransferTakesRuntimeApplicationPasswordsAndRecipeData)
{
    dir.Write("plant/runtime/tkv", "12345");
    dir.Write("plant/runtime/drivers/plc.drv", "123");
    dir.Write("plant/appl/plant.vfx", "1234567");
    dir.Write("plant/appl/dough.ref", "12");
    dir.Write("plant/data/plant.pwm", "1");
    dir.Write("plant/data/dough.act", "1234");
    dir.Write("plant/data/dough.tab", "123456");
    // No stale.ref exists in plant/appl, so this file is not counted; dough.act and dough.tab
    // count because dough.ref is there.
    dir.Write("plant/data/stale.tab", "1234567890");
    dir.Write("plant/backup/PLANT.zip", "12345678901");
    uint64_t total = 0;
    int files = 0;
    GetProjectTransferSize(project, 100, Folder(), "plant.vpr", &total, 0, &files);
    // The starting 100 plus seven files gives 128; the backup archive is left out.
    EXPECT_EQ(total, 100u + 5 + 3 + 7 + 2 + 1 + 4 + 6);
    EXPECT_EQ(files, 7);
    // With 1 instead of 0 the backup archive alone is counted, and it is found although its name
    // is in capitals.
    GetProjectTransferSize(project, 0, Folder(), "plant.vpr", &total, 1, &files);
    EXPECT_EQ(total, 11u);
    EXPECT_EQ(files, 1);

    Names data;
    int count = 0;
    // The recipe files give 4 + 6 = 10; plant.pwm lies in the same folder but is not part of this
    // sum.
    EXPECT_EQ(SumDataFileSizes(Folder(), "plant.vpr", &count, &data), 10u);
    EXPECT_EQ(count, 2);
    EXPECT_EQ(data, (Names{"plant/data/dough.act", "plant/data/dough.tab"}));
}

}  // namespace
