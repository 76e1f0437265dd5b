/*
 * Checks the byte layout of compiled text files in both directions. BuildCompiledTextFile is
 * compared with files written out by hand, so an error shared by writer and reader cannot hide,
 * and ReadCompiledTextFile is then run on the same bytes, on damaged copies of them and on files
 * that went through the disk. The layout is a head of 32 bytes, a 16-bit count n, two 32-bit
 * positions, n offsets, n character sets and the zero-terminated texts. Most damage cases patch
 * the shared sample kThreeTexts at fixed byte positions, so a change to that sample moves the
 * positions they rely on.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "designer/model/CompiledTextFiles.h"
#include "platform/Archive.h"
#include "support/TempDir.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Joins the fields in the order given, which lets an expected file be written one field to a line
// with its own remark.
Bytes Concat(std::initializer_list<Bytes> parts)
{
    Bytes all;
    for (const Bytes& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

// Overwrites four bytes in place, low byte first, as the file stores its words: 66 at offset 8
// becomes 42 00 00 00. There is no range check, so offset + 4 must not pass the end of the vector.
void PutU32(Bytes& bytes, size_t offset, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        bytes[offset + i] = static_cast<uint8_t>(value >> (8 * i));
}

// The size is left at 0 because BuildCompiledTextFile fills it in; a test that needs another
// version must use SetFileHeaderFields instead.
CFileHeader Head(std::string_view signature, uint32_t counter)
{
    CFileHeader head;
    SetCompiledFileHeader(head, signature, 0, counter, 0);
    return head;
}

// Three standard texts "AB" (set 0), "" (set 4) and E4 78 (set 0x0102), compile counter 7.
const Bytes kThreeTexts = Concat({
    {0x54, 0x58, 0x54, 0x56, 0x46, 0x31, 0x00, 0x00},  // "TXTVF1" and two zeros
    {0x43, 0x00, 0x00, 0x00},                          // size 67
    {0xDD, 0x00, 0x00, 0x00},                          // format version 221
    {0x07, 0x00, 0x00, 0x00},                          // compile counter
    {0x00, 0x00, 0x00, 0x00},                          // content version
    {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00},  // two reserved words
    {0x03, 0x00},                                      // n = 3
    {0x36, 0x00, 0x00, 0x00},                          // character-set table at 42 + 4n = 54
    {0x3C, 0x00, 0x00, 0x00},                          // text base 42 + 6n = 60
    {0x00, 0x00, 0x00, 0x00},                          // offsets from the base: 0
    {0x03, 0x00, 0x00, 0x00},                          // 3
    {0x04, 0x00, 0x00, 0x00},                          // 4
    {0x00, 0x00, 0x04, 0x00, 0x02, 0x01},              // character sets 0, 4, 0x0102
    {0x41, 0x42, 0x00},                                // "AB"
    {0x00},                                            // ""
    {0xE4, 0x78, 0x00},                                // E4 78
});

// The same three texts as the reader should return them. The hex escape ends before the x, which
// is no hex digit, so the third text is the two bytes E4 78.
const std::vector<CompiledText> kThree = {{"AB", 0}, {"", 4}, {"\xE4x", 0x0102}};

}  // namespace

TEST(CompiledTextLayoutTest, ThreeTextsGiveTheHandWrittenBytes)
{
    EXPECT_EQ(BuildCompiledTextFile(Head("TXTVF1", 7), kThree), kThreeTexts);
}

TEST(CompiledTextLayoutTest, EmptyListAndOneTextMatchTheWorkedExamples)
{
    const Bytes empty = Concat({
        {0x45, 0x52, 0x52, 0x56, 0x46, 0x31, 0x00, 0x00},  // "ERRVF1"
        {0x2A, 0x00, 0x00, 0x00},                          // size 42
        {0xDD, 0x00, 0x00, 0x00},
        {0x01, 0x00, 0x00, 0x00},
        Bytes(12, 0x00),
        {0x00, 0x00},                                      // n = 0
        {0x2A, 0x00, 0x00, 0x00},                          // both positions 42
        {0x2A, 0x00, 0x00, 0x00},
    });
    EXPECT_EQ(BuildCompiledTextFile(Head("ERRVF1", 1), {}), empty);

    const Bytes ab = BuildCompiledTextFile(Head("HLPVF1", 0), {{"AB", 0}});
    // 42 bytes before the tables, 4 for the offset, 2 for the character set and 3 for "AB" with
    // its zero give 51, which is the 0x33 expected in the size word. The assertion also guards the
    // iterator ranges below.
    ASSERT_EQ(ab.size(), 51u);
    EXPECT_EQ(Bytes(ab.begin(), ab.begin() + 8), (Bytes{0x48, 0x4C, 0x50, 0x56, 0x46, 0x31, 0x00, 0x00}));
    EXPECT_EQ(Bytes(ab.begin() + 8, ab.begin() + 12), (Bytes{0x33, 0x00, 0x00, 0x00}));
    EXPECT_EQ(Bytes(ab.begin() + 32, ab.end()), (Bytes{0x01, 0x00,              // n = 1
                                                      0x2E, 0x00, 0x00, 0x00,  // 46
                                                      0x30, 0x00, 0x00, 0x00,  // 48
                                                      0x00, 0x00, 0x00, 0x00,  // offset 0
                                                      0x00, 0x00,              // set 0
                                                      0x41, 0x42, 0x00}));
}

TEST(CompiledTextLayoutTest, HeadKeepsWhatTheCallerGaveExceptTheSize)
{
    // A rewrite keeps the version and counter it read; only the size is the writer's.
    CFileHeader head;
    // The size 999 is deliberately wrong: the builder has to replace it, while version 220 and the
    // counter must come through untouched.
    SetFileHeaderFields(head, "TXTVF1", 999, 220, 0x01020304, 0);
    const Bytes bytes = BuildCompiledTextFile(head, {{"x", 1}});
    // Version 220 has to be named as the minimum here; with 221 asked for, the same file would
    // give OldVersion, as the damaged-file cases show.
    const CompiledTextFile read = ReadCompiledTextFile(bytes, 0, 220);
    ASSERT_EQ(read.status, CompiledTextStatus::Ok);
    EXPECT_EQ(read.head.m_size, bytes.size());
    EXPECT_EQ(read.head.m_formatVersion, 220u);
    EXPECT_EQ(read.head.m_compileCounter, 0x01020304u);
}

TEST(CompiledTextLayoutTest, SetCompiledFileHeaderAlwaysWritesVersion221)
{
    CFileHeader head;
    // A value set beforehand shows that the version is overwritten and not merely filled in when
    // it is empty.
    head.m_formatVersion = 5;
    SetCompiledFileHeader(head, "ILTVF1", 0, 42, 100);
    EXPECT_EQ(head.Signature(), "ILTVF1");
    EXPECT_EQ(head.m_formatVersion, 221u);
    EXPECT_EQ(head.m_compileCounter, 42u);
    EXPECT_EQ(head.m_contentVersion, 100u);
    EXPECT_EQ(head.m_size, 0u);
}

TEST(CompiledTextLayoutTest, FileNamesAreLowerCaseWithKindLetterAndTwoDigits)
{
    EXPECT_EQ(CompiledTextFileName("Plant", 0, 0), "plant.t00");
    // The project's extension is dropped before the new one is added, and the language number is
    // padded to two digits, so 7 becomes 07.
    EXPECT_EQ(CompiledTextFileName("Plant.PRJ", 1, 7), "plant.h07");
    EXPECT_EQ(CompiledTextFileName("MyPlant", 2, 99), "myplant.e99");
    EXPECT_EQ(CompiledTextSignature(0), "TXTVF1");
    EXPECT_EQ(CompiledTextSignature(1), "HLPVF1");
    EXPECT_EQ(CompiledTextSignature(2), "ERRVF1");
}

TEST(CompiledTextLayoutTest, ReaderGivesTheTextsAndCharacterSetsOfTheHandWrittenFile)
{
    const CompiledTextFile read = ReadCompiledTextFile(kThreeTexts, 0);
    ASSERT_EQ(read.status, CompiledTextStatus::Ok);
    EXPECT_EQ(read.texts, kThree);
    EXPECT_EQ(read.head.m_compileCounter, 7u);
}

TEST(CompiledTextLayoutTest, ReaderRefusesDamagedFiles)
{
    struct Case {
        const char* what;
        Bytes bytes;
        int kind;
        uint32_t minimumVersion;
        CompiledTextStatus status;
    };
    // Each change works on a fresh copy of the sample, so the cases cannot influence one another.
    auto with = [](auto change) {
        Bytes bytes = kThreeTexts;
        change(bytes);
        return bytes;
    };
    // In each case the status depends on where the numbers stop agreeing. The sample has 67 bytes.
    // Cut to 59 it no longer holds its tables, which end at 60, and a count of 65535 would need 42
    // + 6 x 65535 = 393252 bytes. Offset 8 points at 60 + 8 = 68, past the end. The huge offset
    // plus 60 wraps to 44 in 32 bits, which lies inside the file, so the reader's bounds check
    // must not wrap. Where a case changes the length on purpose, the size word is patched too, so
    // that the later check is reached.
    const std::vector<Case> cases = {
        {"help file read as standard texts", with([](Bytes& b) { b[0] = 'H'; b[1] = 'L'; b[2] = 'P'; }), 0, 221,
         CompiledTextStatus::WrongSignature},
        {"standard file read as error texts", kThreeTexts, 2, 221, CompiledTextStatus::WrongSignature},
        {"size word one short", with([](Bytes& b) { PutU32(b, 8, 66); }), 0, 221, CompiledTextStatus::WrongSize},
        {"a byte appended", with([](Bytes& b) { b.push_back(0); }), 0, 221, CompiledTextStatus::WrongSize},
        {"shorter than a file head", Bytes(kThreeTexts.begin(), kThreeTexts.begin() + 31), 0, 221,
         CompiledTextStatus::WrongSize},
        {"head without count and positions", with([](Bytes& b) { b.resize(40); PutU32(b, 8, 40); }), 0, 221,
         CompiledTextStatus::WrongSize},
        {"tables longer than the file", with([](Bytes& b) { b.resize(59); PutU32(b, 8, 59); }), 0, 221,
         CompiledTextStatus::WrongSize},
        {"count of 65535 in a small file", with([](Bytes& b) { b[32] = 0xFF; b[33] = 0xFF; }), 0, 221,
         CompiledTextStatus::WrongSize},
        {"version 220 where 221 is asked", with([](Bytes& b) { PutU32(b, 12, 220); }), 0, 221,
         CompiledTextStatus::OldVersion},
        {"character-set table moved", with([](Bytes& b) { PutU32(b, 34, 56); }), 0, 221,
         CompiledTextStatus::BadLayout},
        {"text base moved", with([](Bytes& b) { PutU32(b, 38, 61); }), 0, 221, CompiledTextStatus::BadLayout},
        {"offset beyond the file", with([](Bytes& b) { PutU32(b, 50, 8); }), 0, 221, CompiledTextStatus::BadLayout},
        {"huge offset", with([](Bytes& b) { PutU32(b, 42, 0xFFFFFFF0); }), 0, 221, CompiledTextStatus::BadLayout},
    };
    for (const Case& c : cases) {
        const CompiledTextFile read = ReadCompiledTextFile(c.bytes, c.kind, c.minimumVersion);
        EXPECT_EQ(read.status, c.status) << c.what;
        // A refused file must hand over no partial list, whichever check stopped it.
        EXPECT_TRUE(read.texts.empty()) << c.what;
    }
}

TEST(CompiledTextLayoutTest, ReaderBoundsTextsByTheFile)
{
    // The last text without its zero ends at the end of the file.
    Bytes unterminated = kThreeTexts;
    unterminated.pop_back();
    // The size word has to follow the shortened file, otherwise the reader would stop at WrongSize
    // and the missing zero would not be tested.
    PutU32(unterminated, 8, 66);
    CompiledTextFile read = ReadCompiledTextFile(unterminated, 0);
    ASSERT_EQ(read.status, CompiledTextStatus::Ok);
    EXPECT_EQ(read.texts[2].bytes, "\xE4x");

    // An offset at the very end reads as an empty text; offsets need not ascend.
    Bytes atEnd = kThreeTexts;
    // The third entry now points at 60 + 7 = 67, exactly the file's length. That is the last
    // offset accepted; 8 is refused among the damaged files.
    PutU32(atEnd, 50, 7);
    // The second entry now shares the first one's text. Sharing alone is no error, as long as the
    // texts together stay within what the file holds.
    PutU32(atEnd, 46, 0);
    read = ReadCompiledTextFile(atEnd, 0);
    ASSERT_EQ(read.status, CompiledTextStatus::Ok);
    EXPECT_EQ(read.texts[1].bytes, "AB");
    EXPECT_EQ(read.texts[2].bytes, "");

    // A version above the one asked for is accepted.
    Bytes newer = kThreeTexts;
    PutU32(newer, 12, 230);
    EXPECT_EQ(ReadCompiledTextFile(newer, 0, 220).status, CompiledTextStatus::Ok);
}

// Entries that all point at one long text would copy it once each: 2000 entries at a
// text of 4000 bytes ask for 8 MB from a file of 16 KB.
TEST(CompiledTextLayoutTest, ReaderRefusesMoreTextThanTheFileHolds)
{
    std::vector<CompiledText> texts(2000);
    // The other 1999 texts stay empty and take one zero byte each, so the text area holds 4001 +
    // 1999 = 6000 bytes.
    texts[0].bytes.assign(4000, 'x');
    Bytes bytes = BuildCompiledTextFile(Head("TXTVF1", 1), texts);
    // The untouched file must read back first; this proves that the refusal below comes from the
    // patched offsets and not from the number or length of the texts.
    const CompiledTextFile built = ReadCompiledTextFile(bytes, 0);
    ASSERT_EQ(built.status, CompiledTextStatus::Ok);
    EXPECT_EQ(built.texts, texts);

    // The offset table from byte 42 on: every entry at the long text.
    for (size_t i = 0; i < texts.size(); ++i)
        PutU32(bytes, 42 + 4 * i, 0);
    // Each single offset is now valid by itself, so only a limit on the sum of the text lengths
    // can refuse the file.
    const CompiledTextFile shared = ReadCompiledTextFile(bytes, 0);
    EXPECT_EQ(shared.status, CompiledTextStatus::BadLayout);
    EXPECT_TRUE(shared.texts.empty());
}

TEST(CompiledTextLayoutTest, RoundTripOfBuiltFilesThroughTheDisk)
{
    test::TempDir dir;
    std::vector<CompiledText> texts;
    // The lengths run from 0 to 6, so empty texts lie between the others, and 300 entries need
    // both bytes of the count.
    for (int i = 0; i < 300; ++i)
        texts.push_back({std::string(static_cast<size_t>(i % 7), static_cast<char>('a' + i % 26)),
                         static_cast<uint16_t>(i % 5)});
    const Bytes bytes = BuildCompiledTextFile(Head("ERRVF1", 3), texts);
    const std::filesystem::path file = dir.Path() / "p.e01";
    ASSERT_TRUE(platform::WriteFileBytes(file, bytes).ok);
    const CompiledTextFile read = ReadCompiledTextFile(file, 2);
    ASSERT_EQ(read.status, CompiledTextStatus::Ok);
    EXPECT_EQ(read.texts, texts);
    // A file that cannot be opened comes back as a status, so callers need no handler for it.
    EXPECT_EQ(ReadCompiledTextFile(dir.Path() / "missing.e01", 2).status, CompiledTextStatus::Unreadable);
}

TEST(CompiledTextLayoutTest, MoreThan65535TextsCannotBeBuilt)
{
    // The count has 16 bits, so 65536 would be stored as 0. The builder throws instead;
    // WriteLanguageTextFiles has to catch the case earlier, as its own tests expect.
    const std::vector<CompiledText> texts(65536);
    EXPECT_THROW(BuildCompiledTextFile(Head("TXTVF1", 0), texts), platform::ArchiveError);
}
