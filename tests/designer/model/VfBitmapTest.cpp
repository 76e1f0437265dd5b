/*
 * Checks how a bitmap record is created, loaded, stored, recoloured and copied. Byte strings built
 * by hand serve as input and as expected output, so a load followed by a store shows both
 * directions of the layout. The record's single state keeps the picture's time stamp in
 * m_foreColor and the transparent colour in m_backColor. A context is created before any record
 * and lives until the test ends, because loading depends on settings the record is not handed
 * directly.
 */
#include <gtest/gtest.h>

#include <QDateTime>
#include <QFile>

#include "designer/model/VfBitmap.h"
#include "designer/model/VfTestSupport.h"
#include "support/TempDir.h"

using test::Bytes;
using test::Cat;
using test::I32;
using test::Str;

namespace {

// A bitmap state of "pic.bmp" 20 x 10 pixels, transparent colour 9, time stamp 77.
Bytes PictureState(bool withFormat)
{
    return Cat(test::NewClass("CStateVfObject"), withFormat ? I32(0) : Bytes{}, I32(0), Str("pic.bmp"), I32(1), I32(20),
               I32(10), I32(77), I32(9), I32(0), I32(0), I32(0));
}

Bytes StoredBitmap(bool withFormat)
{
    // The flag goes to both levels, because the old layout lacks the format word in the bitmap as
    // well as in its state.
    return Cat(test::NewClass("CVfBitmap"), withFormat ? I32(0) : Bytes{}, test::Count(1), PictureState(withFormat));
}

}  // namespace

TEST(VfBitmap, NewBitmapUsesTheTransparentColour)
{
    test::VfTestContext context;
    // Built with an argument, the bitmap gets its one state. The default constructor leaves the
    // list empty for a load to fill.
    const CVfBitmap bitmap(1);
    EXPECT_EQ(bitmap.Kind(), 8);
    ASSERT_EQ(bitmap.m_states.size(), 1u);
    EXPECT_EQ(bitmap.m_states[0]->m_font, 1);
    EXPECT_EQ(test::StoredObject(bitmap),
              Cat(test::NewClass("CVfBitmap"), I32(0), test::Count(1), test::NewClass("CStateVfObject"), I32(0), I32(0),
                  Str(""), I32(1), I32(14), I32(1), I32(7), I32(8), I32(0), I32(0), I32(0)));
    EXPECT_TRUE(CVfBitmap().m_states.empty());
}

TEST(VfBitmap, StoredFormWithAndWithoutFormatWords)
{
    test::VfTestContext context;
    auto current = test::LoadRecord<CVfBitmap>(StoredBitmap(true));
    ASSERT_NE(current, nullptr);
    ASSERT_EQ(current->m_states.size(), 1u);
    EXPECT_EQ(current->m_states[0]->m_name, "pic.bmp");
    EXPECT_EQ(current->m_states[0]->m_foreColor, 77);
    EXPECT_EQ(test::StoredObject(*current), StoredBitmap(true));
    test::ExpectRecordCutsDamaged<CVfBitmap>(StoredBitmap(true));

    auto old = test::LoadRecord<CVfBitmap>(StoredBitmap(false), 1, 14);
    ASSERT_NE(old, nullptr);
    // The old bytes have no format words but the stored ones do, so storing brings an old record
    // to the current layout.
    EXPECT_EQ(test::StoredObject(*old), StoredBitmap(true));
    test::ExpectRecordCutsDamaged<CVfBitmap>(StoredBitmap(false), 1, 14);
}

// Masks up to 1.56 stored no picture times: loading takes the file's.
TEST(VfBitmap, PicturesOfOldMasksGetTheirTimes)
{
    test::VfTestContext context;
    test::TempDir project;
    context.SetFolders("", project.Path().string() + "/", "p.vpr");
    const auto picture = project.Write("image/pic.bmp", "x");
    {
        // QFile sets a file time only while the file is open. The inner block closes it again
        // before the record is loaded.
        QFile file(QString::fromStdString(picture.string()));
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(QDateTime::fromSecsSinceEpoch(1300000000), QFileDevice::FileModificationTime));
    }
    // Both loads use the same bytes with time 77, so the version alone, 56 against 57, decides
    // whether the file's time replaces it.
    auto old = test::LoadRecord<CVfBitmap>(StoredBitmap(true), 1, 56);
    ASSERT_NE(old, nullptr);
    EXPECT_EQ(old->m_states[0]->m_foreColor, 1300000000);
    auto newer = test::LoadRecord<CVfBitmap>(StoredBitmap(true), 1, 57);
    ASSERT_NE(newer, nullptr);
    EXPECT_EQ(newer->m_states[0]->m_foreColor, 77);
}

TEST(VfBitmap, RemapKeepsTheTimeStamp)
{
    test::VfTestContext context;
    auto bitmap = test::LoadRecord<CVfBitmap>(StoredBitmap(true));
    ASSERT_NE(bitmap, nullptr);
    bitmap->RemapColors(nullptr, nullptr);
    EXPECT_EQ(bitmap->m_states[0]->m_foreColor, 77);
    // A remap in the test context adds 100 to a colour, so 9 becomes 109, while 77 is a time and
    // must not move.
    EXPECT_EQ(bitmap->m_states[0]->m_backColor, 109);

    CVfBitmap copy;
    EXPECT_EQ(copy.Assign(*bitmap), 1);
    EXPECT_EQ(test::StoredObject(copy), test::StoredObject(*bitmap));
}
