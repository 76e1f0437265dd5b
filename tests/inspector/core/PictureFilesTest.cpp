#include <gtest/gtest.h>

#include <string>

#include "RuntimeTestSupport.h"
#include "inspector/core/PictureFiles.h"

namespace {

using PictureFiles = test::RuntimeTest;

TEST_F(PictureFiles, APictureIsFoundWithEitherExtensionInAnyCase)
{
    Write("appl/bmp/12.pcx", "p");
    Write("appl/bmp/13.bmp", "b");
    Write("appl/bmp/warning.BMP", "w");
    EXPECT_EQ(ProjectPictureFilePath(12), folder.Path().string() + "/appl/bmp/12.pcx");
    EXPECT_EQ(ProjectPictureFilePath(13), folder.Path().string() + "/appl/bmp/13.bmp");
    EXPECT_EQ(PictureFilePath("WARNING"), folder.Path().string() + "/appl/bmp/warning.BMP");
}

TEST_F(PictureFiles, PcxComesFirstAndAMissingPictureGivesNothing)
{
    Write("APPL/BMP/7.BMP", "b");
    Write("APPL/BMP/7.PCX", "p");
    EXPECT_EQ(ProjectPictureFilePath(7), folder.Path().string() + "/APPL/BMP/7.PCX");
    EXPECT_TRUE(ProjectPictureFilePath(8).empty());
    EXPECT_TRUE(ProjectPictureFilePath(-1).empty());
    EXPECT_TRUE(PictureFilePath("../x").empty());
}

}  // namespace
