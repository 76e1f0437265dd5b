/*
 * Covers finding picture files on disk and wording the message for a picture that cannot be read.
 * The first tests write small files into a temporary project and compare the path found with the
 * name as it stands on disk. The PictureErrors tests build a compiled image list byte by byte,
 * store it under the project's name and check how ReportPictureError uses it to add a source file
 * name, stay silent or fall back to the plain name.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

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
    // The caller's spelling only has to match without regard to case; the path returned keeps the
    // spelling on disk.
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

// An image list written by hand: the 32-byte compiled file head ("ILTVF1", size, compiler
// version 221), the entry count, then entries {picture number, name offset} and the names.
std::string ImageList(const std::vector<std::pair<uint16_t, std::string>>& pictures, uint32_t version = 221)
{
    std::string entries;
    std::string names;
    // The names follow the 32-byte head, the 2-byte count and 6 bytes per entry. With PUMP.BMP and
    // LOGO.BMP they start at 34 + 12 = 46, and the second name, after 8 letters and a zero, is at
    // 55.
    const uint32_t namesStart = 34 + static_cast<uint32_t>(pictures.size()) * 6;
    for (const auto& [number, name] : pictures) {
        const uint32_t offset = namesStart + static_cast<uint32_t>(names.size());
        entries += std::string{static_cast<char>(number & 0xFF), static_cast<char>(number >> 8),
                               static_cast<char>(offset & 0xFF), static_cast<char>(offset >> 8 & 0xFF),
                               static_cast<char>(offset >> 16 & 0xFF), static_cast<char>(offset >> 24)};
        names += name + '\0';
    }
    const uint32_t size = namesStart + static_cast<uint32_t>(names.size());
    // The explicit length keeps the two zeros after the signature, where a plain literal would end
    // at the first.
    std::string head = std::string("ILTVF1\0\0", 8);
    for (uint32_t value : {size, version, 1u, 0u, 0u, 0u})
        head += std::string{static_cast<char>(value & 0xFF), static_cast<char>(value >> 8 & 0xFF),
                            static_cast<char>(value >> 16 & 0xFF), static_cast<char>(value >> 24)};
    head.resize(32);
    // Only the low byte of the count is filled in, so keep a list below 256 pictures.
    head += std::string{static_cast<char>(pictures.size()), 0};
    return head + entries + names;
}

class PictureErrors : public test::RuntimeTest {
protected:
    void SetUp() override
    {
        test::RuntimeTest::SetUp();
        // Must match the name of the Press.ILT the tests write, and is set after the base set-up.
        g_projectName = "Press";
    }
};

TEST_F(PictureErrors, APictureOfTheImageListIsNamedWithItsSourceFile)
{
    Write("APPL/Press.ILT", ImageList({{11, "PUMP.BMP"}, {12, "LOGO.BMP"}}));
    ReportPictureError(12, "12.PCX");
    EXPECT_EQ(messages, std::vector<std::string>{"<17> Can't find or read from file 12.PCX (LOGO.BMP) !"});
}

TEST_F(PictureErrors, APictureTheImageListLacksIsNotReported)
{
    Write("APPL/Press.ILT", ImageList({{11, "PUMP.BMP"}}));
    ReportPictureError(13, "13.PCX");
    EXPECT_TRUE(messages.empty());
}

TEST_F(PictureErrors, AnImageListOfAnotherCompilerNamesThePictureAlone)
{
    Write("APPL/Press.ILT", ImageList({{12, "LOGO.BMP"}}, 220));
    ReportPictureError(12, "12.PCX");
    EXPECT_EQ(messages, std::vector<std::string>{"<17> Can't find or read from file 12.PCX !"});
}

TEST_F(PictureErrors, WithoutImageListThePictureIsNamedAlone)
{
    ReportPictureError(12, "12.PCX");
    EXPECT_EQ(messages, std::vector<std::string>{"<17> Can't find or read from file 12.PCX !"});
}

TEST_F(PictureErrors, NumberMinusOneNamesTheFile)
{
    ReportPictureError(-1, "WAIT.PCX");
    EXPECT_EQ(messages, std::vector<std::string>{"<17> Can't find or read from file WAIT.PCX !"});
}

TEST_F(PictureErrors, ACountBeyondTheFileAndANameOffsetOutsideItAreBounded)
{
    std::string list = ImageList({{12, "LOGO.BMP"}});
    // Byte 32 is the low byte of the count, and byte 36 that of the first entry's name offset,
    // which follows its 2-byte picture number. The offset goes from 40 to 240 in a file of 49
    // bytes.
    list[32] = static_cast<char>(200);  // more entries than the file holds
    list[36] = static_cast<char>(0xF0);  // the name offset beyond the end
    Write("APPL/Press.ILT", list);
    ReportPictureError(12, "12.PCX");
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].substr(0, 5), "<34> ");
}

}  // namespace
