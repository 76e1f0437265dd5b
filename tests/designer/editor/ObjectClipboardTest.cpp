/*
 * Checks the bytes that copying objects produces and what pasting makes of them. WriteObjects
 * turns a list of objects into the object list of a mask file, without version or attributes, and
 * ReadObjects turns such bytes into new objects owned by the caller. The document passed to
 * ReadObjects gains no objects from a paste. A refused paste has to return false, and the refusal
 * table also checks that it hands out nothing.
 */
#include <gtest/gtest.h>

#include "designer/editor/EditorTestSupport.h"
#include "designer/editor/ObjectClipboard.h"
#include "designer/model/ObjectKinds.h"
#include "designer/model/VfBtn.h"
#include "support/CaseNames.h"

namespace {

using namespace test;

// The clipboard bytes of one rectangle, written out from the object layout: an object
// list of one CDrawRect with its common part, shape number and corner.
Bytes OneRectangle(uint16_t kindWord = 0x8004)
{
    // Same layout as the rectangle in a mask file. The kind word is a parameter so that one case
    // can claim another kind while the rest stays a valid rectangle; the default 0x8004 is kind 4
    // with bit 15 set.
    return Cat(Count(1), Hex("FF FF 00 00 09 00"), Ascii("CDrawRect"), Count(0), I32(10), I32(-10), I32(110),
               I32(-60), Bytes{static_cast<uint8_t>(kindWord), static_cast<uint8_t>(kindWord >> 8)}, Hex("01 00"),
               I32(6), I32(1), I32(1), I32(7), Hex("01 00"), I32(0), I32(8), I32(0), Hex("FF FF 01 00 08 00"),
               Ascii("CDrawObj"), I32(-1), Hex("02 00"), I32(40), I32(40));
}

TEST_F(EditorFixture, CopiedObjectsAreAnObjectListOfTheMaskLayout)
{
    CDrawObj* rect = Add(ObjectKind::Rectangle);
    EXPECT_EQ(ObjectClipboard::WriteObjects({rect}), OneRectangle());
}

TEST_F(EditorFixture, PastedObjectsComeBackAsCopiedAndBelongToNoMask)
{
    CDrawObj* button = Add(ObjectKind::Button);
    button->PropertiesAs<CVfBtn>()->m_tag = "Pump";
    button->m_nGroupId = 2;
    CDrawObj* rect = Add(ObjectKind::Rectangle);
    // The button goes first, so its record precedes the rectangle in the bytes and the order of
    // the pasted list can be checked.
    const Bytes bytes = ObjectClipboard::WriteObjects({button, rect});
    std::vector<std::unique_ptr<CDrawObj>> pasted;
    ASSERT_TRUE(ObjectClipboard::ReadObjects(ObjectClipboard::kCurrentFormat, bytes, doc, &pasted));
    ASSERT_EQ(pasted.size(), 2u);
    EXPECT_EQ(pasted[0]->PropertiesAs<CVfBtn>()->m_tag, "Pump");
    EXPECT_EQ(pasted[0]->m_nGroupId, 2);
    EXPECT_EQ(pasted[1]->m_nKind, ObjectKind::Rectangle);
    // Pasted objects have no document until somebody adds them, whereas loading a mask links them
    // at once. The document still holds just the two originals.
    EXPECT_EQ(pasted[0]->m_pDoc, nullptr);
    EXPECT_EQ(doc.Objects().size(), 2u);
}

TEST_F(EditorFixture, TheOldFormatIsReadAsAMaskOf1_40)
{
    std::vector<std::unique_ptr<CDrawObj>> pasted;
    // The bytes are those of the current format; only the format name tells ReadObjects to use the
    // older reading.
    ASSERT_TRUE(ObjectClipboard::ReadObjects(ObjectClipboard::kOldFormat, OneRectangle(), doc, &pasted));
    ASSERT_EQ(pasted.size(), 1u);
    EXPECT_EQ(pasted[0]->m_rect, (MaskRect{10, -10, 110, -60}));
}

struct RefusedCase {
    const char* name;
    std::string format;
    Bytes bytes;
};
using test::PrintTo;

class RefusedPaste : public EditorFixture, public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(RefusedPaste, HandsOutNothing)
{
    std::vector<std::unique_ptr<CDrawObj>> pasted;
    EXPECT_FALSE(ObjectClipboard::ReadObjects(GetParam().format, GetParam().bytes, doc, &pasted));
    EXPECT_TRUE(pasted.empty());
}

Bytes Cut(Bytes bytes, size_t keep)
{
    // Takes its own copy and shortens it. keep must not exceed the length, as resize would then
    // append zeros.
    bytes.resize(keep);
    return bytes;
}

// The first forty bytes end before the base's class marker. One surplus byte is refused too, so
// the list has to use up the buffer exactly. 0x800A claims kind 10, a button, whose record is
// absent from these bytes.
INSTANTIATE_TEST_SUITE_P(
    Cases, RefusedPaste,
    ::testing::Values(RefusedCase{"ForeignFormat", "text/plain", OneRectangle()},
                      RefusedCase{"Truncated", ObjectClipboard::kCurrentFormat, Cut(OneRectangle(), 40)},
                      RefusedCase{"TrailingBytes", ObjectClipboard::kCurrentFormat, Cat(OneRectangle(), Hex("00"))},
                      RefusedCase{"KindWithoutItsRecord", ObjectClipboard::kCurrentFormat, OneRectangle(0x800A)},
                      RefusedCase{"Garbage", ObjectClipboard::kCurrentFormat, Hex("12 34 56")},
                      RefusedCase{"Empty", ObjectClipboard::kCurrentFormat, Bytes{}}),
    test::CaseName);

TEST_F(EditorFixture, EveryCutOfClipboardBytesIsRefused)
{
    const Bytes bytes = OneRectangle();
    // Runs from an empty buffer to one byte short of the whole, with a fresh list for each length
    // so that no attempt sees the result of another.
    for (size_t keep = 0; keep < bytes.size(); ++keep) {
        std::vector<std::unique_ptr<CDrawObj>> pasted;
        EXPECT_FALSE(ObjectClipboard::ReadObjects(ObjectClipboard::kCurrentFormat, Cut(bytes, keep), doc, &pasted))
            << keep;
    }
}

}  // namespace
