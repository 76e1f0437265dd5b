/*
 * Checks the binary image list, written by BuildImageListFile and WriteImageListFile and read back
 * by ReadImageListFile, byte by byte against records put together by hand. The first tests fix the
 * written layout, the next ones load that layout and an older one without a signature, and the
 * later ones cover damaged input, unopenable paths and the text shown for panel files. Bitmap
 * makes the list entries, Head the fixed start of a record, and ExpectEntry compares a loaded
 * entry. Texts must be alive while a test expects message wording.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "designer/base/TextResources.h"
#include "designer/model/ImageListFile.h"
#include "designer/model/MaskData.h"
#include "designer/model/OneBmp.h"
#include "designer/model/ProjectData.h"
#include "platform/ArchiveGolden.h"
#include "platform/CompileLog.h"
#include "platform/FileBytes.h"
#include "platform/StringTable.h"
#include "support/ScriptedMessageSink.h"
#include "support/TempDir.h"

using test::Ascii;
using test::Bytes;
using test::Cat;
using test::Hex;

namespace {

using BitmapList = std::vector<std::unique_ptr<COneBmp>>;

// Registers the two message texts for its own lifetime. The destructor takes the table out of use
// before m_texts is destroyed, so no pointer to a dead table stays registered.
class Texts {
public:
    Texts()
    {
        m_texts.Set(107, "The file '%s' could not be opened for reading.");
        m_texts.Set(120, "The file '%s' could not be created or written.");
        SetResourceTable(&m_texts);
    }
    ~Texts() { SetResourceTable(nullptr); }

private:
    platform::StringTable m_texts;
};

// Keeps error lines in call order, so a test can tell a report sent to the log from one sent to
// the message sink.
class RecordingLog : public platform::CompileLog {
public:
    void AddErrorLine(const std::string& text) override { errors.push_back(text); }
    std::vector<std::string> errors;
};

std::unique_ptr<COneBmp> Bitmap(const std::string& name, int number, int useCount)
{
    auto bitmap = std::make_unique<COneBmp>();
    bitmap->m_fileName = name;
    bitmap->m_number = number;
    bitmap->m_useCount = useCount;
    return bitmap;
}

// The head with the size and compile counter 9.
Bytes Head(uint8_t size)
{
    // The size field is four bytes, but just its low byte can be set here, so expected files must
    // stay below 256 bytes. Signature, two zero bytes, size and five further numbers make 8 + 4 +
    // 20 = 32 bytes; the entry count follows as two bytes.
    return Cat(Ascii("ILTVF1"), Hex("00 00"), Bytes{size, 0, 0, 0},
               Hex("DD 00 00 00  09 00 00 00  64 00 00 00  00 00 00 00  00 00 00 00"));
}

void ExpectEntry(const COneBmp& bitmap, const std::string& name, int number)
{
    EXPECT_EQ(bitmap.m_fileName, name);
    EXPECT_EQ(bitmap.m_number, number);
    // Loading sets the use count to 1, whatever count the bitmap had when it was saved.
    EXPECT_EQ(bitmap.m_useCount, 1);
}

}  // namespace

// An unused bitmap adds neither an entry nor a name, so both lists give the same 34 bytes: the 32
// of the head and a zero count of two.
TEST(ImageListFile, AListWithoutUsedBitmapsIsTheHeadAndACount)
{
    BitmapList bitmaps;
    EXPECT_EQ(BuildImageListFile(bitmaps, "bmp", 9), Cat(Head(34), Hex("00 00")));
    bitmaps.push_back(Bitmap("unused.bmp", 1, 0));
    EXPECT_EQ(BuildImageListFile(bitmaps, "bmp", 9), Cat(Head(34), Hex("00 00")));
}

TEST(ImageListFile, UsedBitmapsGetAnEntryAndTheirNameWithTheExtension)
{
    BitmapList bitmaps;
    bitmaps.push_back(Bitmap("unused.bmp", 1, 0));
    bitmaps.push_back(Bitmap("logo.bmp", 5, 2));
    // An entry takes 6 bytes, number and then name offset. With one entry the names start at 34 +
    // 6 = 40 = 0x28, and "logo.pcx" with its zero ends the file at 49. The number stays 5,
    // although the bitmap is second in the list.
    EXPECT_EQ(BuildImageListFile(bitmaps, "pcx", 9), Cat(Head(49), Hex("01 00  05 00 28 00 00 00"), Ascii("logo.pcx"),
                                                         Hex("00")));

    // Names follow each other in entry order; folders are stored with "\".
    bitmaps.push_back(Bitmap("image/pump", 0xFFFE, 1));
    // The second entry moves the names to 34 + 12 = 46 = 0x2E. "logo.bmp" and its zero take 9
    // bytes, so the next name starts at 55 = 0x37 and its 15 bytes end at 70. 0xFFFE shows that
    // numbers use the full unsigned 16 bits.
    const Bytes expected = Cat(Head(70), Hex("02 00  05 00 2E 00 00 00  FE FF 37 00 00 00"), Ascii("logo.bmp"),
                               Hex("00"), Ascii("image\\pump.bmp"), Hex("00"));
    EXPECT_EQ(BuildImageListFile(bitmaps, "bmp", 9), expected);
}

// Just a point after the last folder separator counts. In "img.d/logo" the point belongs to the
// folder, so the extension is appended rather than replacing "d/logo". A trailing point is not
// doubled.
TEST(ImageListFile, TheExtensionReplacesTheTextFromTheLastPoint)
{
    const struct {
        const char* name;
        const char* entry;
    } cases[] = {
        {"logo.bmp", "logo.pcx"}, {"logo", "logo.pcx"}, {"a.b.bmp", "a.b.pcx"},
        {"img.d/logo", "img.d/logo.pcx"}, {"img.d/logo.jpg", "img.d/logo.pcx"}, {"logo.", "logo.pcx"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ImageListName(c.name, "pcx"), c.entry) << c.name;
}

TEST(ImageListFile, LoadingReplacesTheListWithEntriesInUseAndInLowerCase)
{
    const Bytes file = Cat(Head(70), Hex("02 00  05 00 2E 00 00 00  FE FF 37 00 00 00"), Ascii("Logo.BMP"), Hex("00"),
                           Ascii("IMAGE\\Pump.bmp"), Hex("00"));
    test::TempDir dir;
    const auto path = dir.Path() / "plant.blt";
    ASSERT_TRUE(platform::WriteFileBytes(path, file).ok);
    BitmapList bitmaps;
    bitmaps.push_back(Bitmap("old.bmp", 3, 4));
    // The path differs in case from the file written above, so the file has to be found regardless
    // of case. The result is the number of entries read, and the old entry is gone afterwards.
    ASSERT_EQ(WriteImageListFile(nullptr, false, (dir.Path() / "PLANT.BLT").string(), bitmaps, "bmp", 0), 2);
    ASSERT_EQ(bitmaps.size(), 2u);
    ExpectEntry(*bitmaps[0], "logo.bmp", 5);
    // Loading turns the stored "\" back into "/", the reverse of what building does.
    ExpectEntry(*bitmaps[1], "image/pump.bmp", 0xFFFE);
}

TEST(ImageListFile, AStoredListComesBack)
{
    test::TempDir dir;
    const std::string path = (dir.Path() / "plant.blt").string();
    BitmapList saved;
    saved.push_back(Bitmap("pump.bmp", 0, 1));
    saved.push_back(Bitmap("skip.bmp", 1, 0));
    saved.push_back(Bitmap("image/valve.bmp", 7, 3));
    // Returns 2 for three bitmaps because the unused one is not stored. The numbers 0 and 7 come
    // back from the entries, not from the positions in the list.
    ASSERT_EQ(WriteImageListFile(nullptr, true, path, saved, "bmp", 9), 2);
    BitmapList loaded;
    ASSERT_EQ(WriteImageListFile(nullptr, false, path, loaded, "bmp", 0), 2);
    ASSERT_EQ(loaded.size(), 2u);
    ExpectEntry(*loaded[0], "pump.bmp", 0);
    ExpectEntry(*loaded[1], "image/valve.bmp", 7);
}

TEST(ImageListFile, TheOlderFormIsNumberedByPosition)
{
    // Names with a zero and two spare bytes; the second is only an extension.
    const Bytes legacy = Cat(Ascii("Pump.BMP"), Hex("00 12 34"), Ascii(".bmp"), Hex("00 00 00"), Ascii("valve.bmp"),
                             Hex("00 AA BB"));
    BitmapList bitmaps;
    // The result counts the three names found, but the bare extension gets no bitmap. It still
    // uses up position 1, so "valve.bmp" is number 2; closing the gap would shift the numbers of
    // later bitmaps.
    EXPECT_EQ(ReadImageListFile(legacy, bitmaps), 3);
    ASSERT_EQ(bitmaps.size(), 2u);
    ExpectEntry(*bitmaps[0], "pump.bmp", 0);
    ExpectEntry(*bitmaps[1], "valve.bmp", 2);

    // A signature in another case is no signature.
    Bytes lower = Cat(Ascii("iltvf1"), Bytes(28, 0));
    BitmapList other;
    // The bytes are read in the older form: the first name ends at the first zero, and the empty
    // names in the remaining zeros add no entries.
    ReadImageListFile(lower, other);
    ASSERT_EQ(other.size(), 1u);
    EXPECT_EQ(other[0]->m_fileName, "iltvf1");
}

TEST(ImageListFile, CountsAndOffsetsOfADamagedFileAreNotTrusted)
{
    // Five entries claimed, two present; the second name lies beyond the file.
    const Bytes file = Cat(Head(0), Hex("05 00  01 00 2E 00 00 00  02 00 FF 00 00 00"), Ascii("a.bmp"));
    BitmapList bitmaps;
    // The entries start at 34, so a third would start at 46, where just the five bytes of "a.bmp"
    // are left and an entry needs six. Reading therefore stops at two. The size of 0 in the head
    // does not stop the load, and the first name ends at the end of the file without a zero.
    EXPECT_EQ(ReadImageListFile(file, bitmaps), 2);
    ASSERT_EQ(bitmaps.size(), 2u);
    ExpectEntry(*bitmaps[0], "a.bmp", 1);
    // An offset of 255 in a file of 51 bytes gives an empty name; the entry and its number are
    // kept.
    ExpectEntry(*bitmaps[1], "", 2);

    BitmapList saved;
    saved.push_back(Bitmap("logo.bmp", 5, 1));
    saved.push_back(Bitmap("pump.bmp", 6, 1));
    const Bytes whole = BuildImageListFile(saved, "bmp", 1);
    // Covers each length from the empty file to the whole one, so cuts fall inside the signature,
    // the head, the entries and the names. A short file must give a shorter list, not an
    // exception.
    for (size_t cut = 0; cut <= whole.size(); ++cut) {
        BitmapList loaded;
        EXPECT_NO_THROW(ReadImageListFile(std::span(whole).first(cut), loaded)) << "cut at " << cut;
    }
}

TEST(ImageListFile, AFileThatCannotBeOpenedIsReportedAndTheListStays)
{
    Texts texts;
    test::ScriptedMessageSink messages;
    test::TempDir dir;
    BitmapList bitmaps;
    bitmaps.push_back(Bitmap("keep.bmp", 3, 1));
    const std::string missing = (dir.Path() / "none.blt").string();
    RecordingLog log;
    // With a log the error goes there and no message is shown. The result is -1, which differs
    // from 0 for a list without entries, and the list in memory is kept.
    EXPECT_EQ(WriteImageListFile(&log, false, missing, bitmaps, "bmp", 0), -1);
    ASSERT_EQ(log.errors.size(), 1u);
    EXPECT_EQ(log.errors[0], "The file '" + missing + "' could not be opened for reading.");
    EXPECT_TRUE(messages.Messages().empty());
    ASSERT_EQ(bitmaps.size(), 1u);

    const std::string unwritable = (dir.Path() / "no folder" / "x.ilt").string();
    // Without a log the same kind of failure is shown as a message. The parent folder does not
    // exist, and the save must not leave a file behind.
    EXPECT_EQ(WriteImageListFile(nullptr, true, unwritable, bitmaps, "bmp", 0), -1);
    ASSERT_EQ(messages.Texts().size(), 1u);
    EXPECT_EQ(messages.Texts()[0], "The file '" + unwritable + "' could not be created or written.");
    EXPECT_FALSE(std::filesystem::exists(unwritable));
}

// The number before the extension selects a bitmap for the given picture extension and a mask for
// "mvf", whatever the case. The added name has lost its folder and extension: "image/Start.msk"
// gives "Start". A name stays as it is when the part before the point is not purely a number
// ("12a"), the extension is another one ("12.bmp") or nothing has that number (99 and 4).
TEST(ImageListFile, PanelFilesAreDescribedByThePictureOrMaskTheyHold)
{
    CProjectData project;
    project.m_bitmaps.push_back(Bitmap("Pump.bmp", 12, 1));
    auto mask = std::make_unique<CMaskData>();
    mask->m_fileName = "image/Start.msk";
    mask->m_maskNumber = 3;
    project.m_masks.push_back(std::move(mask));
    const struct {
        const char* file;
        const char* text;
    } cases[] = {
        {"12.pcx", "12.pcx (Pump)"}, {"12.PCX", "12.PCX (Pump)"}, {"3.mvf", "3.mvf (Start)"},
        {"3.MVF", "3.MVF (Start)"},  {"data.ref", "data.ref"},    {"12a.pcx", "12a.pcx"},
        {"12.bmp", "12.bmp"},        {"99.pcx", "99.pcx"},        {"4.mvf", "4.mvf"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DescribePanelFile(c.file, project, "pcx"), c.text) << c.file;
}
