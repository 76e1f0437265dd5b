/*
 * Hands ResolvePictureProblem a picture file with the load result it is said to have given, and
 * checks the picture name it leaves behind. A successful conversion writes a bitmap into the image
 * folder and changes the name to it; a failure empties the name and reports a message. The fixture
 * supplies the project folder and palette through global settings.
 */
#include "designer/editor/PictureProblems.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <QImage>

#include "designer/base/Palette.h"
#include "designer/editor/Dib.h"
#include "designer/model/ModelContext.h"
#include "designer/model/PaletteColors.h"
#include "support/ScriptedMessageSink.h"
#include "support/TempDir.h"

namespace {

class PictureProblemsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // QImage::save and ofstream create no folders, so the image folder has to exist before a
        // test writes its source picture.
        std::filesystem::create_directory(m_dir.Path() / "image");
        m_context.SetFolders("", m_dir.Path().string() + "/", "p.prj");
        SetModelContext(&m_context);
        std::vector<PaletteEntry> entries(256);
        // Entry 1 is the red one: the test picture's red of 250 must be matched to this 255 and
        // come out as pixel index 1.
        entries[1] = {255, 0, 0, 0};
        m_palette.CreatePalette(entries);
        SetProjectPalette(&m_palette);
    }
    void TearDown() override
    {
        // Both globals point at members of this fixture, so they are cleared before those members
        // are destroyed.
        SetProjectPalette(nullptr);
        SetModelContext(nullptr);
    }

    test::TempDir m_dir;
    ModelContext m_context;
    CPalette m_palette;
    test::ScriptedMessageSink m_sink;
};

TEST_F(PictureProblemsTest, APictureThatNeedsConversionBecomesAPanelBitmapUnderTheStoredName)
{
    const std::filesystem::path source = m_dir.Path() / "image" / "photo.png";
    QImage picture(3, 2, QImage::Format_RGB32);
    picture.fill(qRgb(250, 0, 0));
    ASSERT_TRUE(picture.save(QString::fromStdString(source.string())));
    std::string name = "photo.png";
    EXPECT_TRUE(ResolvePictureProblem(PictureProblem{source.string(), name, CDib::kNeedsConversion},
                                      PictureOwner{8, "10, 20", "main"}, name));
    EXPECT_EQ(name, "photo.bmp");
    EXPECT_TRUE(m_sink.Messages().empty());
    CDib dib;
    ASSERT_EQ(dib.Load((m_dir.Path() / "image" / "photo.bmp").string()), CDib::kLoaded);
    EXPECT_EQ(dib.Image().pixelIndex(0, 0), 1);
}

TEST_F(PictureProblemsTest, AnyOtherFailureIsReportedAndTheNameCleared)
{
    std::string name = "none.bmp";
    EXPECT_FALSE(ResolvePictureProblem(PictureProblem{(m_dir.Path() / "image" / "none.bmp").string(), name,
                                                      CDib::kCannotOpen},
                                       PictureOwner{10, "10, 20", "main"}, name));
    EXPECT_TRUE(name.empty());
    ASSERT_EQ(m_sink.Messages().size(), 1u);
    EXPECT_NE(m_sink.Messages()[0].text.find("none.bmp"), std::string::npos);
    EXPECT_NE(m_sink.Messages()[0].text.find("main"), std::string::npos);
}

TEST_F(PictureProblemsTest, AConversionThatFailsIsReportedToo)
{
    const std::filesystem::path source = m_dir.Path() / "image" / "broken.bmp";
    // The file starts like a bitmap but has no valid head after "BM", so the conversion has
    // nothing to read. The temporary stream closes at the end of the statement, which puts the
    // bytes on disk before the call.
    std::ofstream(source) << "BMnot a picture";
    std::string name = "broken.bmp";
    EXPECT_FALSE(ResolvePictureProblem(PictureProblem{source.string(), name, CDib::kNeedsConversion},
                                       PictureOwner{8, "0, 0", "main"}, name));
    EXPECT_TRUE(name.empty());
    EXPECT_FALSE(m_sink.Messages().empty());
}

}  // namespace
