/*
 * Tests the record of a mask entry: its byte layout with and without the mode, the clean-up of the
 * file name on loading, assignment, and storage as a tagged object. The expected bytes are built
 * by hand and compared through the Store and Load helpers; Load also checks that the whole input
 * was read, so a field too few shows up as bytes left over.
 */
#include <gtest/gtest.h>

#include "designer/model/MaskData.h"
#include "designer/model/ModelRecordGolden.h"

using recordtest::Load;
using recordtest::Store;
using recordtest::Str;
using test::Bytes;
using test::Cat;
using test::Hex;

namespace {

// "main.msk", number 3, id 1, open, mode 2.
const Bytes kMask167 = Cat(Str("main.msk"), Hex("03 00 01 00 01 00 00 00 02 00 00 00"));
// Before 1.50 the mode is not stored.
const Bytes kMask149 = Cat(Str("main.msk"), Hex("03 00 01 00 01 00 00 00"));

// Each value differs from that of a new entry, so a field that is not stored, loaded or copied is
// noticed.
CMaskData Sample()
{
    CMaskData mask;
    mask.m_fileName = "main.msk";
    mask.m_maskNumber = 3;
    mask.m_maskId = 1;
    mask.m_open = 1;
    mask.m_mode = 2;
    return mask;
}

}  // namespace

// 65000 stands for "no number", since 0 could be a real one.
TEST(MaskData, NewEntryHasNoNumbers)
{
    CMaskData mask;
    EXPECT_EQ(mask.m_fileName, "");
    EXPECT_EQ(mask.m_maskNumber, 65000);
    EXPECT_EQ(mask.m_maskId, 65000);
    EXPECT_EQ(mask.m_open, 0);
    EXPECT_EQ(mask.m_mode, 0);
}

TEST(MaskData, StoresTheFieldsInOrder)
{
    CMaskData mask = Sample();
    EXPECT_EQ(Store(mask), kMask167);
}

TEST(MaskData, LoadsTheCurrentRecord)
{
    const CMaskData mask = Load<CMaskData>(kMask167);
    EXPECT_EQ(mask.m_fileName, "main.msk");
    EXPECT_EQ(mask.m_maskNumber, 3);
    EXPECT_EQ(mask.m_maskId, 1);
    EXPECT_EQ(mask.m_open, 1);
    EXPECT_EQ(mask.m_mode, 2);
}

// Under 1.49 reading stops after the open field and the mode keeps its 0; from 1.50 on four more
// bytes are read.
TEST(MaskData, FilesBefore150HaveModeZero)
{
    const CMaskData mask = Load<CMaskData>(kMask149, 1, 49);
    EXPECT_EQ(mask.m_maskNumber, 3);
    EXPECT_EQ(mask.m_open, 1);
    EXPECT_EQ(mask.m_mode, 0);
    EXPECT_EQ(Load<CMaskData>(kMask167, 1, 50).m_mode, 2);
}

// Loading turns backslashes into slashes and storing turns them back, so the bytes in the file do
// not change.
TEST(MaskData, NamesUseBackslashesOnlyInTheFile)
{
    const Bytes stored = Cat(Str("image\\sub.msk"), Hex("00 00 00 00 00 00 00 00 00 00 00 00"));
    CMaskData mask = Load<CMaskData>(stored);
    EXPECT_EQ(mask.m_fileName, "image/sub.msk");
    EXPECT_EQ(Store(mask), stored);
}

TEST(MaskData, AWindowsPathKeepsOnlyTheFileName)
{
    const Bytes stored = Cat(Str("C:\\old\\start.msk"), Hex("00 00 00 00 00 00 00 00 00 00 00 00"));
    EXPECT_EQ(Load<CMaskData>(stored).m_fileName, "start.msk");
}

// A name that climbs out of the project folder names no file of the project.
TEST(MaskData, ANameLeavingTheProjectFolderIsDropped)
{
    // The second name goes down one folder and up two, so it leaves the project although it does
    // not begin with "..".
    for (const char* name : {"..\\outside.msk", "image\\..\\..\\x.msk", "../outside.msk"}) {
        const Bytes stored = Cat(Str(name), Hex("00 00 00 00 00 00 00 00 00 00 00 00"));
        EXPECT_EQ(Load<CMaskData>(stored).m_fileName, "") << name;
    }
}

TEST(MaskData, AssignmentCopiesEveryField)
{
    const CMaskData source = Sample();
    CMaskData copy;
    copy = source;
    EXPECT_EQ(copy.m_fileName, "main.msk");
    EXPECT_EQ(copy.m_maskNumber, 3);
    EXPECT_EQ(copy.m_maskId, 1);
    EXPECT_EQ(copy.m_open, 1);
    EXPECT_EQ(copy.m_mode, 2);
}

// The short layout is cut under its own version 1.49; under 1.67 it would be refused even uncut,
// for lack of a mode.
TEST(MaskData, TruncatedRecordsAreRefused)
{
    recordtest::ExpectEveryCutThrows<CMaskData>(kMask167);
    recordtest::ExpectEveryCutThrows<CMaskData>(kMask149, 1, 49);
}

TEST(MaskData, TravelsAsATaggedObject)
{
    CMaskData mask = Sample();
    platform::Archive out;
    out.WriteObject(&mask);
    EXPECT_EQ(out.Bytes(), Cat(Hex("FF FF 01 00 09 00"), test::Ascii("CMaskData"), kMask167));

    // The second archive reads the bytes of the first and needs the version set before the object
    // is read, because the version decides whether a mode follows.
    platform::Archive in{std::span<const uint8_t>(out.Bytes())};
    in.SetFileVersion(1, 67);
    auto loaded = in.ReadObject<CMaskData>();
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->m_maskNumber, 3);
}
