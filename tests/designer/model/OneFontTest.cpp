/*
 * Covers the font records of the catalogue: COneFont with its COneSize entries, COneCharset and
 * COneColor. Stored bytes are compared with golden data and read back. Other tests check in which
 * modes a font is offered, what Assign copies, and the life of the QFont handle that a COneSize
 * can hold at run time but does not store.
 */
#include <gtest/gtest.h>

#include <QFont>

#include "designer/model/ModelRecordGolden.h"
#include "designer/model/OneCharset.h"
#include "designer/model/OneColor.h"
#include "designer/model/OneFont.h"
#include "platform/Archive.h"

using test::Ascii;
using test::Bytes;
using test::Cat;
using test::Hex;

namespace {

// A filled font shared by the storing and the assigning test. A changed value here must also be
// changed in the golden bytes and in the expectations of both.
std::unique_ptr<COneFont> MakeFont()
{
    auto font = std::make_unique<COneFont>();
    font->m_displayName = "Arial CE";
    font->m_fileName = "arial.ttf";
    font->m_faceName = "Arial";
    font->m_number = 3;
    font->m_charset = 1;
    // This flag has the value 2, as the golden bytes and the later comparisons show.
    font->m_availability = COneFont::kNotInMode0;
    font->m_attribute1 = 2;
    font->m_attribute2 = 5;
    font->m_sizes.push_back(std::make_unique<COneSize>(8, "arce8.fnt"));
    font->m_sizes.push_back(std::make_unique<COneSize>(12, "arce12.fnt"));
    return font;
}

}  // namespace

TEST(OneFont, NewRecordHasAttributesOneAndOne)
{
    const COneFont font;
    EXPECT_EQ(font.m_attribute1, 1);
    EXPECT_EQ(font.m_attribute2, 1);
    EXPECT_EQ(font.m_availability, 0);
    EXPECT_TRUE(font.m_sizes.empty());
}

TEST(OneFont, StoredWithDisplayNameFirstAndSizesLast)
{
    // In the golden bytes FF FF announces a new class, followed by schema 1 and the name length 8.
    // The second size starts with 01 80, which is class index 1 with the top bit 0x8000 set.
    auto font = MakeFont();
    // The sizes are an object array: the first COneSize brings its class (index 1),
    // the second refers to it.
    const Bytes golden = Cat(recordtest::Str("Arial CE"), recordtest::Str("arial.ttf"),
                             Hex("03 00 00 00 01 00 00 00 02 00 00 00 02 05"), recordtest::Str("Arial"), Hex("02 00"),
                             Hex("FF FF 01 00 08 00"), Ascii("COneSize"), Hex("08 00 00 00"), recordtest::Str("arce8.fnt"),
                             Hex("01 80 0C 00 00 00"), recordtest::Str("arce12.fnt"));
    platform::Archive out;
    font->Serialize(out);
    EXPECT_EQ(out.Bytes(), golden);
    platform::Archive in{std::span<const uint8_t>(golden)};
    COneFont loaded;
    loaded.Serialize(in);
    // All bytes must be used up; a field read too short would otherwise go unnoticed.
    EXPECT_TRUE(in.AtEnd());
    EXPECT_EQ(loaded.m_displayName, "Arial CE");
    EXPECT_EQ(loaded.m_faceName, "Arial");
    EXPECT_EQ(loaded.m_availability, 2);
    // ASSERT stops the test here if the count is wrong, because the next lines index the vector.
    ASSERT_EQ(loaded.m_sizes.size(), 2u);
    EXPECT_EQ(loaded.m_sizes[1]->m_size, 12);
    EXPECT_EQ(loaded.m_sizes[1]->m_text, "arce12.fnt");
}

TEST(OneFont, AvailabilityFlagsByMode)
{
    // The flags exclude modes: 2 takes away mode 0, 4 takes away mode 1, and 6 is both. Flag 1 has
    // no influence, and 0 offers the font in both modes.
    const struct {
        int32_t flags;
        bool mode0;
        bool mode1;
    } cases[] = {{0, true, true}, {2, false, true}, {4, true, false}, {6, false, false}, {1, true, true}};
    for (const auto& c : cases) {
        COneFont font;
        font.m_availability = c.flags;
        EXPECT_EQ(font.IsOfferedInMode(0), c.mode0) << c.flags;
        EXPECT_EQ(font.IsOfferedInMode(1), c.mode1) << c.flags;
    }
}

TEST(OneFont, AssignCopiesFieldsAndSizesButNoHandles)
{
    auto source = MakeFont();
    // The source gets a handle so that the null handle expected in the copy means something.
    source->m_sizes[0]->SetFontHandle(QFont("Arial", 8));
    COneFont target;
    // This size must vanish: Assign replaces the old list instead of adding to it, which leaves 2
    // sizes and not 3.
    target.m_sizes.push_back(std::make_unique<COneSize>(99, "old.fnt"));
    target.Assign(*source);
    EXPECT_EQ(target.m_displayName, "Arial CE");
    EXPECT_EQ(target.m_fileName, "arial.ttf");
    EXPECT_EQ(target.m_number, 3);
    EXPECT_EQ(target.m_charset, 1);
    EXPECT_EQ(target.m_availability, 2);
    EXPECT_EQ(target.m_attribute2, 5);
    ASSERT_EQ(target.m_sizes.size(), 2u);
    EXPECT_EQ(target.m_sizes[0]->m_text, "arce8.fnt");
    // The copy has COneSize objects of its own, since each font owns its sizes through unique_ptr.
    EXPECT_NE(target.m_sizes[0].get(), source->m_sizes[0].get());
    EXPECT_EQ(target.m_sizes[0]->GetFontHandle(), nullptr);
    EXPECT_EQ(target.FindSize(12)->m_text, "arce12.fnt");
    // FindSize wants an exact match: 10 lies between 8 and 12 and still gives null, so callers
    // must check the result.
    EXPECT_EQ(target.FindSize(10), nullptr);
}

TEST(OneFont, SizeHandleIsMadeOnDemandAndReleased)
{
    COneSize size(12, "arial12.fnt");
    EXPECT_EQ(size.GetFontHandle(), nullptr);
    size.SetFontHandle(QFont("Arial", 12));
    // The next line dereferences the handle, so the test has to stop here if it is null.
    ASSERT_NE(size.GetFontHandle(), nullptr);
    EXPECT_EQ(size.GetFontHandle()->pointSize(), 12);
    size.ReleaseFontHandle();
    EXPECT_EQ(size.GetFontHandle(), nullptr);
    // The record is the size as four bytes and then the text; the handle leaves no trace in it.
    EXPECT_EQ(recordtest::Store(size), Cat(Hex("0C 00 00 00"), recordtest::Str("arial12.fnt")));
}

TEST(OneCharset, StoredWithTheFontFaceLast)
{
    COneCharset charset;
    EXPECT_EQ(charset.m_number, 1);
    // 204 is 0xCC, the first byte of the golden record. The number takes four bytes, low byte
    // first.
    charset.m_number = 204;
    charset.m_englishName = "Cyrillic";
    charset.m_englishShortName = "Cyr";
    charset.m_germanName = "Kyrillisch";
    charset.m_germanShortName = "Kyr";
    charset.m_fontFace = "Arial";
    const Bytes golden = Cat(Hex("CC 00 00 00"), recordtest::Str("Cyrillic"), recordtest::Str("Cyr"),
                             recordtest::Str("Kyrillisch"), recordtest::Str("Kyr"), recordtest::Str("Arial"));
    EXPECT_EQ(recordtest::Store(charset), golden);
    const COneCharset loaded = recordtest::Load<COneCharset>(golden);
    EXPECT_EQ(loaded.m_germanName, "Kyrillisch");
    EXPECT_EQ(loaded.m_fontFace, "Arial");
    recordtest::ExpectEveryCutThrows<COneCharset>(golden);
}

TEST(OneColor, StoredAsOneWord)
{
    // The value is stored as four bytes, low byte first, so 0xF0 becomes F0 00 00 00.
    COneColor color(0xF0);
    EXPECT_EQ(recordtest::Store(color), Hex("F0 00 00 00"));
    EXPECT_EQ(recordtest::Load<COneColor>(Hex("FF 00 00 00")).m_value, 255);
    recordtest::ExpectEveryCutThrows<COneColor>(Hex("FF 00 00 00"));
}
