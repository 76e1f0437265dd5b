/*
 * Checks how CTextHeader stores and loads the head of a text file with its offset and
 * character-set tables. The head is stored twice: first as a placeholder that reserves the room,
 * then again from position 0 once the offsets and the file size are known. The load test reads the
 * same 71 bytes that the store test must produce, which holds both directions to one layout.
 * Damaged counts, short input and tables of unequal length must end in an error.
 */
#include <gtest/gtest.h>

#include "designer/model/TextHeader.h"
#include "platform/Archive.h"
#include "platform/ArchiveGolden.h"

using test::Ascii;
using test::Bytes;
using test::Cat;
using test::Hex;

namespace {

// Two zeros pad the six letters to eight bytes, which puts the file size, 47 hex = 71, at offset
// 8.
const Bytes kTextFileHead = Cat(Ascii("TXTVF1"), Hex("00 00"));

// A standard text file of three texts "abc", "defg" and "h", compile counter 7:
// head 60 bytes, character-set table at 42 + 4 x 3 = 54, texts from 60, 71 bytes in all.
const Bytes kThreeTexts = Cat(kTextFileHead, Hex("47 00 00 00 DD 00 00 00 07 00 00 00 00 00 00 00"
                                                 " 00 00 00 00 00 00 00 00"),
                              Hex("03 00 36 00 00 00 3C 00 00 00"),
                              Hex("00 00 00 00 04 00 00 00 09 00 00 00"),
                              Hex("00 00 A1 00 CC 00"),
                              Ascii("abc"), Hex("00"), Ascii("defg"), Hex("00"), Ascii("h"), Hex("00"));

// The closing zero counts in the offsets: "abc" takes 4 bytes and "defg" 5, so the three texts
// start at 0, 4 and 9.
void WriteText(platform::Archive& archive, std::string_view text)
{
    archive.WriteBytes({reinterpret_cast<const uint8_t*>(text.data()), text.size()});
    archive.WriteU8(0);
}

}  // namespace

TEST(TextHeader, NewHeadIsEmpty)
{
    CTextHeader head;
    platform::Archive archive;
    head.Serialize(archive);
    EXPECT_EQ(archive.Bytes(), Bytes(42, 0));
    // The one store remembers where the (empty) character-set table begins.
    EXPECT_EQ(head.m_charsetTablePosition, 42u);
}

TEST(TextHeader, PlaceholderThenSecondStoreAfterSeek)
{
    platform::Archive archive;
    CTextHeader head;
    head.Resize(3);
    SetFileHeaderFields(head.m_head, "TXTVF1", 0, GetCompiledFormatVersion(), 7, 0);
    head.Serialize(archive);

    // The placeholder carries 0 where the character-set table position goes.
    ASSERT_EQ(archive.Size(), 42u + 6 * 3);
    // Offset 34 is the 32-byte file head plus the 2-byte count.
    EXPECT_EQ(Bytes(archive.Bytes().begin() + 34, archive.Bytes().begin() + 38), Hex("00 00 00 00"));
    EXPECT_EQ(head.m_charsetTablePosition, 42u + 4 * 3);

    head.m_textBase = static_cast<uint32_t>(archive.Position());
    const char* texts[] = {"abc", "defg", "h"};
    const uint16_t charsets[] = {0, 161, 204};
    for (size_t i = 0; i < 3; ++i) {
        head.m_offsets[i] = static_cast<uint32_t>(archive.Position() - head.m_textBase);
        head.m_charsets[i] = charsets[i];
        WriteText(archive, texts[i]);
    }
    head.m_head.m_size = static_cast<uint32_t>(archive.Size());
    // The count is still 3, so the second store covers exactly the 60 placeholder bytes and leaves
    // the texts behind them alone.
    archive.Seek(0);
    head.Serialize(archive);

    EXPECT_EQ(archive.Bytes(), kThreeTexts);
}

TEST(TextHeader, LoadsBothTablesSizedByTheCount)
{
    CTextHeader head;
    // Ten entries beforehand show that loading replaces the table sizes with the stored count.
    head.Resize(10);
    platform::Archive archive(kThreeTexts);
    head.Serialize(archive);
    EXPECT_EQ(head.m_head.Check("TXTVF1", 71, 0), 0);
    EXPECT_EQ(head.Count(), 3u);
    EXPECT_EQ(head.m_charsetTablePosition, 54u);
    EXPECT_EQ(head.m_textBase, 60u);
    EXPECT_EQ(head.m_offsets, (std::vector<uint32_t>{0, 4, 9}));
    EXPECT_EQ(head.m_charsets, (std::vector<uint16_t>{0, 161, 204}));
    EXPECT_EQ(archive.Position(), 60u);
}

TEST(TextHeader, CountBeyondTheInputIsRefused)
{
    Bytes damaged(kThreeTexts.begin(), kThreeTexts.begin() + 60);
    // 1000 entries would need 6000 bytes of tables, but 18 bytes follow the 42 fixed ones.
    damaged[32] = 0xE8;  // count 1000
    damaged[33] = 0x03;
    CTextHeader head;
    EXPECT_EQ(platform::LoadArchive(damaged,
                                    [&](platform::Archive& a) {
                                        head.Serialize(a);
                                        return 0;
                                    }),
              platform::LoaderResult::Damaged);
    // One byte short, so the last character-set number is cut in half.
    const Bytes truncated(kThreeTexts.begin(), kThreeTexts.begin() + 59);
    platform::Archive archive(truncated);
    EXPECT_THROW(head.Serialize(archive), platform::ArchiveError);
}

TEST(TextHeader, TablesOfDifferentLengthsAreNotStored)
{
    CTextHeader head;
    head.m_offsets.resize(2);
    head.m_charsets.resize(3);
    platform::Archive archive;
    EXPECT_THROW(head.Serialize(archive), platform::ArchiveError);
}
