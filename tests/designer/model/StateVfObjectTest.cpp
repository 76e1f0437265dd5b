/*
 * Checks how CStateVfObject takes its defaults, is stored and loaded, copies itself, follows a
 * palette change and tracks the time of its picture file. StateFields gives the expected fields as
 * bytes, SampleState builds the object they describe and ExpectSampleFields checks a loaded object
 * against the same values, so the three must change together. The tests create a
 * test::VfTestContext before any state, because font, size, alignment and colours come from the
 * application defaults. The picture tests also set a project folder in that context and use the
 * foreground colour slot as a time stamp.
 */
#include <gtest/gtest.h>

#include <QDateTime>
#include <QFile>

#include "designer/model/StateVfObject.h"
#include "designer/model/VfTestSupport.h"
#include "support/TempDir.h"

using test::Bytes;
using test::Cat;
using test::Hex;
using test::I32;
using test::Str;

namespace {

// A text state: value 5, picture "a.bmp", font 3, size 14, centred, colours 7 on 8,
// transparent 1, options 0 and 1.
Bytes StateFields()
{
    // The format word is left out, because old masks lack it; tests that need it put an I32 in
    // front.
    return Cat(I32(5), Str("a.bmp"), I32(3), I32(14), I32(1), I32(7), I32(8), I32(1), I32(0), I32(1));
}

CStateVfObject SampleState()
{
    // Only the values that differ from the defaults are set here. Font 3, size 14, alignment 1 and
    // colours 7 and 8 come from the constructor, so the caller's context must already exist.
    CStateVfObject state(5);
    state.m_name = "a.bmp";
    state.m_transparent = 1;
    state.m_blinkBack = 1;
    return state;
}

void ExpectSampleFields(const CStateVfObject& state)
{
    EXPECT_EQ(state.m_value, 5);
    EXPECT_EQ(state.m_name, "a.bmp");
    EXPECT_EQ(state.m_font, 3);
    EXPECT_EQ(state.m_fontSize, 14);
    EXPECT_EQ(state.m_align, 1);
    EXPECT_EQ(state.m_foreColor, 7);
    EXPECT_EQ(state.m_backColor, 8);
    EXPECT_EQ(state.m_transparent, 1);
    EXPECT_EQ(state.m_blinkText, 0);
    EXPECT_EQ(state.m_blinkBack, 1);
}

void SetFileTime(const std::filesystem::path& file, int64_t seconds)
{
    // ReadWrite without Truncate keeps the content, and setFileTime needs an open file. A failed
    // ASSERT leaves only this helper, not the calling test.
    QFile handle(QString::fromStdString(file.string()));
    ASSERT_TRUE(handle.open(QIODevice::ReadWrite));
    ASSERT_TRUE(handle.setFileTime(QDateTime::fromSecsSinceEpoch(seconds), QFileDevice::FileModificationTime));
}

}  // namespace

TEST(StateVfObject, NewStateTakesTheApplicationDefaults)
{
    test::VfTestContext context;
    CStateVfObject state;
    EXPECT_EQ(state.m_format, 0);
    EXPECT_EQ(state.m_value, 0);
    EXPECT_EQ(state.m_name, "");
    EXPECT_EQ(state.m_font, 3);
    EXPECT_EQ(state.m_fontSize, 14);
    EXPECT_EQ(state.m_align, 1);
    EXPECT_EQ(state.m_foreColor, 7);
    EXPECT_EQ(state.m_backColor, 8);
    EXPECT_EQ(state.m_transparent, 0);
    EXPECT_EQ(state.m_blinkText, 0);
    EXPECT_EQ(state.m_blinkBack, 0);
    // The constructor argument goes into the value field.
    EXPECT_EQ(CStateVfObject(12).m_value, 12);
}

TEST(StateVfObject, StoresTheFormatWordAndTheFieldsInOrder)
{
    test::VfTestContext context;
    CStateVfObject state = SampleState();
    // A format other than the default 0 shows that the member itself is written, and that it comes
    // before the fields.
    state.m_format = 4;
    platform::Archive archive;
    state.Serialize(archive);
    EXPECT_EQ(archive.Bytes(), Cat(I32(4), StateFields()));
}

TEST(StateVfObject, StoredAsObjectUnderItsClassName)
{
    test::VfTestContext context;
    const CStateVfObject state = SampleState();
    // Stored as an object, the state gets a class header first; the I32(0) after it is the
    // untouched format word.
    EXPECT_EQ(test::StoredObject(state), Cat(test::NewClass("CStateVfObject"), I32(0), StateFields()));
}

// The format word is in masks from 1.15 on, in current masks and in archives without a
// document; masks up to 1.14 lack it.
TEST(StateVfObject, FormatWordPresenceFollowsTheMaskVersion)
{
    test::VfTestContext context;
    struct Case {
        uint16_t major, minor;
        bool hasWord;
    };
    // The major number counts before the minor one: 0.90 has no word although 90 is above 15. The
    // minor is compared as a whole number, so 1.2 is older than 1.15.
    for (const Case& c : {Case{1, 14, false}, Case{1, 15, true}, Case{1, 66, true}, Case{1, 2, false}, Case{0, 90, false}}) {
        SCOPED_TRACE(std::to_string(c.major) + "." + std::to_string(c.minor));
        const Bytes bytes = c.hasWord ? Cat(I32(9), StateFields()) : StateFields();
        test::MaskArchive archive(bytes, c.major, c.minor);
        CStateVfObject state;
        // Preset to 33 so that a mask without the word must reset the format to 0 and cannot just
        // leave the old value.
        state.m_format = 33;
        state.Serialize(archive.Get());
        // Reading a word that is not there, or skipping one that is, would shift the fields by
        // four bytes and miss the end.
        EXPECT_TRUE(archive.Get().AtEnd());
        EXPECT_EQ(state.m_format, c.hasWord ? 9 : 0);
        ExpectSampleFields(state);
    }

    const Bytes withWord = Cat(I32(9), StateFields());
    platform::Archive noDocument(withWord);
    // With no document attached the word is expected even though a version code is set.
    noDocument.SetVersionCode(65544);
    CStateVfObject state;
    state.Serialize(noDocument);
    EXPECT_EQ(state.m_format, 9);
    EXPECT_TRUE(noDocument.AtEnd());
}

TEST(StateVfObject, TruncatedStateIsDamaged)
{
    test::VfTestContext context;
    const Bytes bytes = Cat(test::NewClass("CStateVfObject"), I32(0), StateFields());
    // The bytes start with the class header, so cuts fall in the header, the format word and the
    // fields alike.
    test::ExpectEveryCutDamaged(bytes, [](platform::Archive& archive) { archive.ReadObject<CStateVfObject>(); });
    // The uncut bytes must load, which proves that the failures above come from the cutting and
    // not from the sample.
    platform::Archive whole(bytes);
    auto state = whole.ReadObject<CStateVfObject>();
    ASSERT_NE(state, nullptr);
    ExpectSampleFields(*state);
}

TEST(StateVfObject, AssignCopiesEveryField)
{
    test::VfTestContext context;
    CStateVfObject source = SampleState();
    source.m_format = 2;
    source.m_blinkText = 1;
    source.m_align = 2;
    // The target starts with another value, an empty name and default flags, so a field that
    // Assign leaves out shows up as a difference in the stored bytes.
    CStateVfObject target(99);
    target.Assign(source);
    platform::Archive a, b;
    source.Serialize(a);
    target.Serialize(b);
    EXPECT_EQ(a.Bytes(), b.Bytes());
}

// A palette change moves both colours of a text or colour state, but only the
// transparent colour of a bitmap state, whose foreground slot is the time stamp.
TEST(StateVfObject, RemapColorsKeepsTheBitmapTimeStamp)
{
    test::VfTestContext context;
    struct Case {
        int displayMode;
        int32_t fore, back;
    };
    // The test context moves a colour by 100, so 7 and 8 become 107 and 108. In display mode 2 the
    // foreground stays 7, because a shifted time stamp would no longer match the picture file.
    for (const Case& c : {Case{0, 107, 108}, Case{1, 107, 108}, Case{2, 7, 108}}) {
        CStateVfObject state;
        state.RemapColors(nullptr, nullptr, c.displayMode);
        EXPECT_EQ(state.m_foreColor, c.fore) << c.displayMode;
        EXPECT_EQ(state.m_backColor, c.back) << c.displayMode;
    }
    CStateVfObject none;
    // 0xFFFF as a background is passed through unchanged, even in mode 0 where 8 would become 108.
    none.m_backColor = 0xFFFF;
    none.RemapColors(nullptr, nullptr, 0);
    EXPECT_EQ(none.m_backColor, 0xFFFF);
}

TEST(StateVfObject, BitmapTimeFollowsThePictureFile)
{
    test::VfTestContext context;
    test::TempDir project;
    context.SetFolders("", project.Path().string() + "/", "p.vpr");
    // The file is written as Image/Pic.BMP but named pic.bmp below, so the lookup has to ignore
    // case and search the image folder by itself.
    const auto picture = project.Write("Image/Pic.BMP", "old");
    SetFileTime(picture, 1000000000);

    CStateVfObject state;
    state.m_foreColor = 5;
    EXPECT_EQ(state.CompareBitmapTime(), 0) << "no picture";
    state.m_name = "pic.bmp";
    // The file time 1000000000 is later than the stored 5, which gives 1.
    EXPECT_EQ(state.CompareBitmapTime(), 1);
    state.StoreBitmapTime();
    EXPECT_EQ(state.m_foreColor, 1000000000);
    EXPECT_EQ(state.CompareBitmapTime(), 0);

    SetFileTime(picture, 1000000100);
    EXPECT_EQ(state.CompareBitmapTime(), 1) << "replaced by a newer file";
    state.StoreBitmapTime();
    EXPECT_EQ(state.CompareBitmapTime(), 0);
    // 999999000 lies before the stored 1000000100, which gives -1.
    SetFileTime(picture, 999999000);
    EXPECT_EQ(state.CompareBitmapTime(), -1) << "older than stored";

    state.m_name = "image\\missing.bmp";
    state.StoreBitmapTime();
    EXPECT_EQ(state.m_foreColor, 1000000100) << "a missing picture keeps the stored time";
    // A named picture that cannot be found compares as 1, unlike an empty name, which gives 0.
    EXPECT_EQ(state.CompareBitmapTime(), 1);
}

TEST(StateVfObject, APictureNamedOutsideTheImageFolderCountsAsMissing)
{
    test::VfTestContext context;
    test::TempDir project;
    context.SetFolders("", project.Path().string() + "/", "p.vpr");
    // The image folder really exists, so the empty path below comes from the name leading out of
    // it.
    project.Write("image/inside.bmp", "in");
    SetFileTime(project.Write("outside.bmp", "out"), 1000000000);

    CStateVfObject state;
    state.m_foreColor = 5;
    state.m_name = "..\\outside.bmp";
    EXPECT_EQ(state.BitmapPath(), "");
    state.StoreBitmapTime();
    // The outside file exists with time 1000000000; the kept 5 shows that its time was not read.
    EXPECT_EQ(state.m_foreColor, 5);
}
