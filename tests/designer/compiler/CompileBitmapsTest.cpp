/*
 * Checks the bitmap step of the compiler: which files leave the output folder, which system
 * bitmaps are converted into it, and how the project's own bitmaps are written by number and
 * entered in an image list file. Two table tests cover the rules for file names; the others share
 * a fixture with a temporary tree of project, program and output folders. Results are read back
 * from the folder, the bitmap list and the log of a CCompileContext.
 */
#include "designer/compiler/CompileBitmaps.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <QImage>
#include <QString>

#include "designer/base/TextResources.h"
#include "designer/compiler/CompileContext.h"
#include "designer/model/ImageListFile.h"
#include "designer/model/ProjectData.h"
#include "platform/FileBytes.h"
#include "platform/PcxFile.h"
#include "support/CaseNames.h"
#include "support/TempDir.h"

namespace fs = std::filesystem;

namespace {

// Builds an expected error line from the same text resource as the log, so that the tests don't
// repeat its wording.
std::string ErrorLine(const std::string& text)
{
    return "\t--> " + LoadResString(372) + text;
}

platform::PictureColors Colors()
{
    // The braces set all entries to zero before two of them get a colour.
    platform::PictureColors colors{};
    colors[1] = 0xFFFFFF;
    colors[2] = 0xFF0000;
    return colors;
}

// A width and height of 0 leave the picture at the size of its source; other values scale it, as
// the valve bitmap shows below.
std::unique_ptr<COneBmp> Bitmap(const std::string& name, int number, int useCount, int width = 0, int height = 0)
{
    auto bitmap = std::make_unique<COneBmp>();
    bitmap->m_fileName = name;
    bitmap->m_number = number;
    bitmap->m_useCount = useCount;
    bitmap->m_width = width;
    bitmap->m_height = height;
    return bitmap;
}

std::vector<std::string> Names(const fs::path& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    // A directory iterator promises no order. The sort goes by character code, so capitals come
    // before small letters and R_CHANGE.pcx stands before r_load.bmp in the expected lists.
    std::sort(names.begin(), names.end());
    return names;
}

std::vector<int> Numbers(const BitmapList& bitmaps)
{
    std::vector<int> numbers;
    for (const auto& bitmap : bitmaps)
        numbers.push_back(bitmap->m_number);
    return numbers;
}

// The recipe field is passed to the call: it decides whether r_load and r_change count as system
// names.
struct NameCase {
    const char* name;
    std::string fileName;
    bool recipe;
    bool system;
};
using test::PrintTo;

class SystemBitmapNameTest : public testing::TestWithParam<NameCase> {};

TEST_P(SystemBitmapNameTest, ComparesTheNameWithoutExtensionIgnoringCase)
{
    EXPECT_EQ(IsSystemBitmapFile(GetParam().fileName, GetParam().recipe), GetParam().system);
}

// The extension plays no part, and a name may lack one. The whole stem must match: waiting.bmp is
// refused although it begins with wait.
INSTANTIATE_TEST_SUITE_P(Names, SystemBitmapNameTest,
                         testing::Values(NameCase{"Wait", "wait.bmp", false, true},
                                         NameCase{"WarningInCapitals", "Warning.BMP", false, true},
                                         NameCase{"QuestionAsPcx", "QUESTION.PCX", false, true},
                                         NameCase{"NoTouchWithoutExtension", "no_touch", false, true},
                                         NameCase{"TouchOk", "touch_ok.pcx", false, true},
                                         NameCase{"RecipeLoadWithoutFlag", "r_load.bmp", false, false},
                                         NameCase{"RecipeLoadWithFlag", "r_load.bmp", true, true},
                                         NameCase{"RecipeChangeWithFlag", "R_Change.pcx", true, true},
                                         NameCase{"Other", "waiting.bmp", true, false}),
                         test::CaseName);

struct NumberCase {
    const char* name;
    std::string fileName;
    bool numbered;
    long long number;
};

class NumberedFileNameTest : public testing::TestWithParam<NumberCase> {};

TEST_P(NumberedFileNameTest, ReadsANumberAPointAndAnExtension)
{
    // The start value differs from every expected number, so a call that returns true without
    // storing a number fails.
    long long number = -99;
    EXPECT_EQ(ReadNumberedFileName(GetParam().fileName, &number), GetParam().numbered);
    // For a refused name the content of number is left open, so callers must look at the return
    // value first.
    if (GetParam().numbered) {
        EXPECT_EQ(number, GetParam().number);
    }
}

// The digits must run up to a point with something behind it: 12abc.pcx and 12. are refused. Only
// the first point counts, so 7.old.bmp gives 7, and a sign is read as part of the number.
INSTANTIATE_TEST_SUITE_P(Names, NumberedFileNameTest,
                         testing::Values(NumberCase{"Plain", "12.pcx", true, 12},
                                         NumberCase{"LettersAfterTheNumber", "12abc.pcx", false, 0},
                                         NumberCase{"NoExtension", "12", false, 0},
                                         NumberCase{"PointWithoutExtension", "12.", false, 0},
                                         NumberCase{"Signed", "-3.bmp", true, -3},
                                         NumberCase{"NoDigits", "a.bmp", false, 0},
                                         NumberCase{"TwoPoints", "7.old.bmp", true, 7}),
                         test::CaseName);

class CompileBitmapsTest : public testing::Test {
protected:
    // Only the output bitmap folder is created here. The project and program folders appear when
    // SavePicture writes into them, so a test that saves nothing there runs with its sources
    // missing.
    void SetUp() override
    {
        m_folders.m_projectDir = (m_temp.Path() / "project").string();
        m_folders.m_programBitmapDir = (m_temp.Path() / "program" / "bmp").string();
        m_folders.m_outputApplDir = (m_temp.Path() / "out" / "appl").string();
        fs::create_directories(BmpDir());
    }

    fs::path BmpDir() const { return m_temp.Path() / "out" / "appl" / "bmp"; }

    // The content is no picture, which is enough for the tests that look at names only.
    void Touch(const std::string& name) const { m_temp.Write("out/appl/bmp/" + name, "old"); }

    // The path is relative to the temporary folder. A failed ASSERT leaves only this helper, not
    // the calling test, which then goes on without the picture.
    void SavePicture(const std::string& relative, int width, int height) const
    {
        QImage image(width, height, QImage::Format_RGB32);
        image.fill(Qt::red);
        const fs::path path = m_temp.Path() / relative;
        // QImage does not create folders when it saves, so the parent has to exist first.
        fs::create_directories(path.parent_path());
        ASSERT_TRUE(image.save(QString::fromStdString(path.string()), "BMP"));
    }

    test::TempDir m_temp;
    BitmapFolders m_folders;
    CProjectData m_project;
    // Has to stay below m_project: members are built in the order of their declaration, and the
    // context takes the project in its constructor.
    CCompileContext m_context{m_project};
};

TEST_F(CompileBitmapsTest, StaleFilesGoAndWantedOnesStay)
{
    // Entry 12 is in use, so 12.pcx stays, while 13.pcx goes with its use count of 0. 12abc.pcx is
    // no numbered name, r_load.bmp is no system name without the recipe flag, and notes.txt is
    // neither, so these go too. Warning.BMP stays as a system bitmap in spite of its capitals and
    // its other extension.
    for (const char* name : {"12.pcx", "13.pcx", "12abc.pcx", "Warning.BMP", "r_load.bmp", "notes.txt"})
        Touch(name);
    BitmapList bitmaps;
    bitmaps.push_back(Bitmap("pump.bmp", 12, 1));
    bitmaps.push_back(Bitmap("valve.bmp", 13, 0));
    RemoveStaleBitmapFiles(bitmaps, false, BmpDir().string(), "pcx", true);
    EXPECT_EQ(Names(BmpDir()), (std::vector<std::string>{"12.pcx", "Warning.BMP"}));
    // The entry no mask uses left the list.
    EXPECT_EQ(Numbers(bitmaps), std::vector<int>{12});
}

TEST_F(CompileBitmapsTest, RecipeBitmapsStayWhenARecipeNeedsThem)
{
    Touch("r_load.bmp");
    Touch("R_CHANGE.pcx");
    BitmapList bitmaps;
    // The second argument is the recipe flag. With an empty list, these files can only stay
    // because of their names.
    RemoveStaleBitmapFiles(bitmaps, true, BmpDir().string(), "pcx", true);
    EXPECT_EQ(Names(BmpDir()), (std::vector<std::string>{"R_CHANGE.pcx", "r_load.bmp"}));
}

TEST_F(CompileBitmapsTest, AnUnusedEntryLosesItsConvertedFileAndItsEntry)
{
    Touch("4.bmp");
    BitmapList bitmaps;
    bitmaps.push_back(Bitmap("old.bmp", 4, 0));
    bitmaps.push_back(Bitmap("kept.bmp", 5, 0));
    bitmaps.back()->m_options = 1;  // the project's own counter still holds it
    RemoveStaleBitmapFiles(bitmaps, false, BmpDir().string(), "bmp", true);
    EXPECT_TRUE(Names(BmpDir()).empty());
    // Both entries have a use count of 0; entry 5 stays because its m_options is not 0.
    EXPECT_EQ(Numbers(bitmaps), std::vector<int>{5});
}

TEST_F(CompileBitmapsTest, AnIncompleteMaskPassLeavesTheListAsItWas)
{
    Touch("4.bmp");
    BitmapList bitmaps;
    bitmaps.push_back(Bitmap("old.bmp", 4, 0));
    bitmaps.push_back(Bitmap("uncompiled.bmp", 6, 0));
    // The last argument says whether the mask pass was complete. If it was not, a use count of 0
    // may only mean that a mask was not reached, so no entry is dropped. The converted file of
    // entry 4 is removed all the same.
    RemoveStaleBitmapFiles(bitmaps, false, BmpDir().string(), "bmp", false);
    EXPECT_TRUE(Names(BmpDir()).empty());
    EXPECT_EQ(Numbers(bitmaps), (std::vector<int>{4, 6}));
}

TEST_F(CompileBitmapsTest, SystemBitmapsAreConvertedUnderTheirNames)
{
    for (const char* name : {"wait.bmp", "warning.bmp", "no_touch.bmp", "touch_ok.bmp", "question.bmp", "r_load.bmp",
                             "r_change.bmp"})
        SavePicture(std::string("program/bmp/") + name, 4, 3);
    m_folders.m_extension = "pcx";
    // The two flags are the cancelled run and the need for recipe bitmaps. With false and true,
    // all seven pictures are converted.
    CopySystemBitmaps(m_context, false, true, m_folders, Colors());
    EXPECT_EQ(Names(BmpDir()), (std::vector<std::string>{"no_touch.pcx", "question.pcx", "r_change.pcx",
                                                         "r_load.pcx", "touch_ok.pcx", "wait.pcx", "warning.pcx"}));
    // Looks into the file, since a plain copy under the new extension would pass the check of
    // names.
    EXPECT_TRUE(platform::LooksLikePcx(platform::ReadFileBytes((BmpDir() / "wait.pcx").string()).bytes));
    EXPECT_EQ(m_context.m_errorCount, 0);
}

TEST_F(CompileBitmapsTest, TheProgramFolderShipsEverySystemBitmap)
{
    // Points away from the temporary tree to the real program folder, so this fails when a picture
    // is missing there.
    m_folders.m_programBitmapDir = std::string(VANTREL_PROGRAM_DIR) + "/bmp";
    m_folders.m_extension = "pcx";
    CopySystemBitmaps(m_context, false, true, m_folders, Colors());
    EXPECT_EQ(m_context.m_errorCount, 0);
    // Five general bitmaps and two for recipes.
    EXPECT_EQ(Names(BmpDir()).size(), 7u);
}

TEST_F(CompileBitmapsTest, ACancelledRunConvertsOnlyTheFiveSystemBitmaps)
{
    for (const char* name : {"wait.bmp", "warning.bmp", "no_touch.bmp", "touch_ok.bmp", "question.bmp", "r_load.bmp",
                             "r_change.bmp"})
        SavePicture(std::string("program/bmp/") + name, 4, 3);
    // The recipe flag is set, yet cancelling leaves out r_load and r_change. The extension is not
    // set here, and the files come out as bmp.
    CopySystemBitmaps(m_context, true, true, m_folders, Colors());
    EXPECT_EQ(Names(BmpDir()), (std::vector<std::string>{"no_touch.bmp", "question.bmp", "touch_ok.bmp", "wait.bmp",
                                                         "warning.bmp"}));
}

TEST_F(CompileBitmapsTest, AMissingSystemBitmapIsLoggedAndTheOthersFollow)
{
    for (const char* name : {"wait.bmp", "no_touch.bmp", "touch_ok.bmp", "question.bmp"})
        SavePicture(std::string("program/bmp/") + name, 4, 3);
    // Without the recipe flag, the absent r_load and r_change are not asked for. That is why a
    // single error is expected, for warning.bmp, by its bare name.
    CopySystemBitmaps(m_context, false, false, m_folders, Colors());
    EXPECT_EQ(Names(BmpDir()).size(), 4u);
    EXPECT_EQ(m_context.SummaryLines(), std::vector<std::string>{ErrorLine(FormatResString(117, {"warning.bmp"}))});
}

TEST_F(CompileBitmapsTest, UsedBitmapsAreConvertedByNumberAndListed)
{
    SavePicture("project/image/pump.bmp", 8, 6);
    SavePicture("project/image/valve.bmp", 8, 6);
    SavePicture("project/image/spare.bmp", 8, 6);
    BitmapList bitmaps;
    bitmaps.push_back(Bitmap("pump.bmp", 3, 2));
    bitmaps.push_back(Bitmap("valve.bmp", 7, 1, 4, 2));  // shown at its stored size
    bitmaps.push_back(Bitmap("spare.bmp", 9, 0));
    m_folders.m_extension = "pcx";
    // The result counts the bitmaps written. The spare one has a source file but a use count of 0,
    // so it is passed over and the result is 2.
    EXPECT_EQ(WriteBitmapFiles(m_context, bitmaps, m_folders, Colors(), "PLANT", 5), 2);
    EXPECT_EQ(Names(BmpDir()), (std::vector<std::string>{"3.pcx", "7.pcx"}));
    const auto pump = platform::DecodePcx(platform::ReadFileBytes((BmpDir() / "3.pcx").string()).bytes);
    ASSERT_TRUE(pump.ok);
    EXPECT_EQ(pump.image.width(), 8);
    const auto valve = platform::DecodePcx(platform::ReadFileBytes((BmpDir() / "7.pcx").string()).bytes);
    ASSERT_TRUE(valve.ok);
    EXPECT_EQ(valve.image.width(), 4);
    EXPECT_EQ(valve.image.height(), 2);
    BitmapList listed;
    const auto list = platform::ReadFileBytes((m_temp.Path() / "out/appl/PLANT.ilt").string());
    ASSERT_TRUE(list.ok);
    EXPECT_EQ(ReadImageListFile(list.bytes, listed), 2);
    ASSERT_EQ(listed.size(), 2u);
    // The list keeps the source name with the new extension, while the file on disk is named after
    // the number: pump.bmp becomes pump.pcx in the list and 3.pcx in the folder.
    EXPECT_EQ(listed[0]->m_fileName, "pump.pcx");
    EXPECT_EQ(listed[1]->m_number, 7);
    EXPECT_EQ(m_context.m_errorCount, 0);
    // The count of 2 is also the last line of the full log.
    EXPECT_EQ(m_context.FullLines().back(), "\t" + FormatResString(33167, {2}));
}

TEST_F(CompileBitmapsTest, AMissingSourceIsLoggedWithItsPathAndKeepsItsEntry)
{
    BitmapList bitmaps;
    bitmaps.push_back(Bitmap("gone.bmp", 2, 1));
    WriteBitmapFiles(m_context, bitmaps, m_folders, Colors(), "PLANT", 5);
    // Unlike a system bitmap, a project bitmap is reported with its full path. The expected text
    // joins the parts with a slash, as the code under test must do.
    const std::string path = m_folders.m_projectDir + "/image/gone.bmp";
    EXPECT_EQ(m_context.SummaryLines(), std::vector<std::string>{ErrorLine(FormatResString(117, {path}))});
    // A failed conversion must not drop the entry, which is still in use.
    EXPECT_EQ(bitmaps.size(), 1u);
    EXPECT_TRUE(Names(BmpDir()).empty());
}

TEST_F(CompileBitmapsTest, AnUnwritableImageListIsLogged)
{
    // This folder is never created. The bitmap list is empty, so the one error can only come from
    // the image list file, and the result is -1 instead of a count.
    m_folders.m_outputApplDir = (m_temp.Path() / "missing" / "appl").string();
    BitmapList bitmaps;
    EXPECT_EQ(WriteBitmapFiles(m_context, bitmaps, m_folders, Colors(), "PLANT", 5), -1);
    EXPECT_EQ(m_context.m_errorCount, 1);
}

}  // namespace
