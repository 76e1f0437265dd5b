/*
 * Checks reading, writing and copying of palette files and the reduction of palette names to bare
 * file names. The expected bytes are built by hand with Bytes, U16, U32 and Head, so the reader
 * and the writer are each tested against the layout and not just against each other. Refused files
 * must report one message and leave the caller's palette as it was, which the tests see by filling
 * the palette with a few known entries first.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "designer/app/PaletteFile.h"
#include "designer/base/Palette.h"
#include "designer/base/TextResources.h"
#include "platform/StringTable.h"
#include "support/ScriptedMessageSink.h"
#include "support/Fifo.h"
#include "support/TempDir.h"

namespace {

// Takes ints because a braced list of chars would reject 0x80 to 0xFF as narrowing where char is
// signed.
std::string Bytes(std::initializer_list<int> values)
{
    std::string bytes;
    for (int value : values)
        bytes.push_back(static_cast<char>(value));
    return bytes;
}

CPalette PaletteOf(std::vector<PaletteEntry> entries)
{
    CPalette palette;
    palette.CreatePalette(std::move(entries));
    return palette;
}

std::string U16(unsigned value)
{
    // Low byte first, so 0x0300 is stored as 00 03.
    return Bytes({static_cast<int>(value & 0xFF), static_cast<int>((value >> 8) & 0xFF)});
}

std::string U32(unsigned value)
{
    return U16(value & 0xFFFF) + U16(value >> 16);
}

// The head of a palette file of n entries, written by hand from the file layout.
std::string Head(unsigned n)
{
    // The head is 24 bytes long. The first size counts what follows the first 8 bytes, the second
    // counts version, entry count and entries. For n = 2 they are 24 and 12.
    return "RIFF" + U32(16 + 4 * n) + "PAL data" + U32(4 + 4 * n) + U16(0x0300) + U16(n);
}

TEST(PaletteFileTest, WritesTheRiffLayoutRedGreenBlueWithZeroFlags)
{
    test::TempDir dir;
    // The flags 0x7F and 0x01 are set so that the zeros expected in the file prove the writer
    // drops them.
    const CPalette palette = PaletteOf({{0x11, 0x22, 0x33, 0x7F}, {0xFF, 0x00, 0x80, 0x01}, {0, 0, 0, 0}});
    const std::string path = (dir.Path() / "three.pvf").string();
    ASSERT_EQ(WriteRiffPalette(path, palette), 1);
    const std::string expected = Bytes({
        'R', 'I', 'F', 'F', 0x1C, 0x00, 0x00, 0x00,            // 16 + 4 * 3
        'P', 'A', 'L', ' ', 'd', 'a', 't', 'a',                // form type and chunk
        0x10, 0x00, 0x00, 0x00,                                // 4 + 4 * 3
        0x00, 0x03, 0x03, 0x00,                                // version 0x0300, 3 entries
        0x11, 0x22, 0x33, 0x00, 0xFF, 0x00, 0x80, 0x00, 0x00, 0x00, 0x00, 0x00});
    EXPECT_EQ(test::ReadFile(path), expected);
}

TEST(PaletteFileTest, SixteenEntriesMakeAnEightyEightByteFile)
{
    test::TempDir dir;
    const std::string path = (dir.Path() / "sixteen.pvf").string();
    ASSERT_EQ(WriteRiffPalette(path, PaletteOf(std::vector<PaletteEntry>(16))), 1);
    const std::string bytes = test::ReadFile(path);
    // 24 bytes of head plus 16 * 4 of entries make 88. The sizes inside are 88 - 8 = 80 and 4 + 64
    // = 68.
    ASSERT_EQ(bytes.size(), 88u);
    EXPECT_EQ(bytes.substr(4, 4), Bytes({80, 0, 0, 0}));
    EXPECT_EQ(bytes.substr(16, 4), Bytes({68, 0, 0, 0}));
    EXPECT_EQ(bytes.substr(20, 4), Bytes({0x00, 0x03, 16, 0}));
}

TEST(PaletteFileTest, WritesNothingWithoutAPaletteAndReportsAFileThatCannotBeCreated)
{
    test::TempDir dir;
    test::ScriptedMessageSink sink;
    // A palette without entries returns 0 silently and creates no file, unlike a failed create,
    // which also returns 0 but reports the path.
    EXPECT_EQ(WriteRiffPalette((dir.Path() / "none.pvf").string(), CPalette()), 0);
    EXPECT_FALSE(std::filesystem::exists(dir.Path() / "none.pvf"));
    EXPECT_TRUE(sink.Messages().empty());

    // The parent folders do not exist, so creating the file fails.
    const std::string path = (dir.Path() / "missing" / "folder" / "p.pvf").string();
    EXPECT_EQ(WriteRiffPalette(path, PaletteOf({{1, 2, 3, 0}})), 0);
    ASSERT_EQ(sink.Messages().size(), 1u);
    EXPECT_NE(sink.Messages()[0].text.find(path), std::string::npos);
}

TEST(PaletteFileTest, ReadsEntriesFromOffset24AsRedGreenBlueIgnoringFlags)
{
    test::TempDir dir;
    const auto path = dir.Write("p.pvf", Head(2) + Bytes({0x10, 0x20, 0x30, 0xEE, 0xFF, 0xFE, 0xFD, 0x01}));
    CPalette palette;
    ASSERT_EQ(LoadPaletteFile(path.string(), palette), 1);
    // A file of two entries still loads as a palette of 256; the entries it does not supply are
    // black with zero flags.
    ASSERT_EQ(palette.GetEntryCount(), 256);
    EXPECT_EQ(palette.GetEntry(0), (PaletteEntry{0x10, 0x20, 0x30, 0}));
    EXPECT_EQ(palette.GetEntry(1), (PaletteEntry{0xFF, 0xFE, 0xFD, 0}));
    for (int i = 2; i < 256; ++i)
        EXPECT_EQ(palette.GetEntry(i), PaletteEntry{}) << i;
}

TEST(PaletteFileTest, APipeIsRefusedWithoutWaitingAndThePaletteStays)
{
    test::ScriptedMessageSink messages;
    test::TempDir dir;
    // Opening a pipe for reading normally blocks until someone opens it for writing, so a plain
    // open would hang the program here.
    const auto fifo = test::MakeFifo(dir.Path(), "p.pvf");
    CPalette palette = PaletteOf({PaletteEntry{1, 2, 3, 0}});
    // Starts at 1, the success value, so the 0 checked below must come from the call.
    int result = 1;
    EXPECT_TRUE(test::ReturnsWithoutWaiting(fifo, [&] { result = LoadPaletteFile(fifo.string(), palette); }));
    EXPECT_EQ(result, 0);
    EXPECT_EQ(palette.GetEntry(0), (PaletteEntry{1, 2, 3, 0}));
    EXPECT_EQ(messages.Messages().size(), 1u);
}

TEST(PaletteFileTest, TheHeadsCountGivesTheEntriesTakenFromTheFile)
{
    struct Case {
        unsigned count;     // entries in the head
        size_t entryBytes;  // bytes after the head
        int firstBlack;     // index of the first entry not taken from the file
    };
    // Bytes after the announced entries (another chunk) are not colours.
    const Case cases[] = {{0, 0, 0}, {1, 4, 1}, {1, 8, 1}, {255, 255 * 4, 255}, {256, 256 * 4, 256}, {256, 300 * 4, 256}};
    for (const Case& c : cases) {
        test::TempDir dir;
        std::string content = Head(c.count);
        // Colour bytes have the high bit set and so are not 0, which means an entry taken from the
        // file cannot be mistaken for a black one. The fourth byte is a flags value that loading
        // drops.
        for (size_t i = 0; i < c.entryBytes; ++i)
            content.push_back(static_cast<char>(i % 4 == 3 ? 0x55 : 0x80 | (i / 4 % 64)));
        const auto path = dir.Write("p.pvf", content);
        CPalette palette;
        ASSERT_EQ(LoadPaletteFile(path.string(), palette), 1) << c.count << " " << c.entryBytes;
        ASSERT_EQ(palette.GetEntryCount(), 256);
        // The two checks look at both sides of the border. A border at 0 has no entry before it
        // and one at 256 has none after it.
        if (c.firstBlack > 0) {
            EXPECT_NE(palette.GetEntry(c.firstBlack - 1), PaletteEntry{}) << c.entryBytes;
        }
        if (c.firstBlack < 256) {
            EXPECT_EQ(palette.GetEntry(c.firstBlack), PaletteEntry{}) << c.entryBytes;
        }
    }
}

TEST(PaletteFileTest, AFileOfAnotherKindOrSizeIsRefusedWithItsMessageAndThePaletteStays)
{
    // The string table is needed so that the reported text can be compared with message 205 and
    // its path filled in.
    platform::StringTable english;
    ASSERT_EQ(english.Load(std::filesystem::path(VANTREL_PROGRAM_DIR) / "VanEng.str"),
              platform::StringTable::LoadResult::Ok);
    SetResourceTable(&english);
    const std::string twoEntries = Bytes({1, 2, 3, 0, 4, 5, 6, 0});
    // Most cases spoil one field of a valid head for two entries and keep the rest. The text is 33
    // bytes long, so its length alone does not rule it out. Head(3) announces 12 bytes of entries
    // where 8 follow. The case of 257 entries has matching sizes and enough bytes, which leaves
    // the limit of 256 as the reason to refuse it.
    const std::pair<const char*, std::string> cases[] = {
        {"text of 33 bytes", "This is not a palette, it is text"},
        {"24 junk bytes", std::string(24, '\x5A') + twoEntries},
        {"not RIFF", "RIFX" + Head(2).substr(4) + twoEntries},
        {"not PAL data", Head(2).substr(0, 8) + "WAVEfmt " + Head(2).substr(16) + twoEntries},
        {"version 0x0400", Head(2).substr(0, 20) + U16(0x0400) + U16(2) + twoEntries},
        {"chunk size wrong", Head(2).substr(0, 16) + U32(4 + 4 * 3) + Head(2).substr(20) + twoEntries},
        {"riff size too small", "RIFF" + U32(16) + Head(2).substr(8) + twoEntries},
        {"count beyond the file", Head(3) + twoEntries},
        {"count above 256", "RIFF" + U32(16 + 4 * 257) + "PAL data" + U32(4 + 4 * 257) + U16(0x0300) + U16(257) +
                                std::string(257 * 4, '\x10')},
    };
    for (const auto& [name, content] : cases) {
        test::TempDir dir;
        const std::string path = dir.Write("junk.PVF", content).string();
        test::ScriptedMessageSink sink;
        // A successful load gives 256 entries, so a count of 2 afterwards shows that nothing was
        // replaced.
        CPalette palette = PaletteOf({{7, 8, 9, 0}, {4, 5, 6, 0}});
        EXPECT_EQ(LoadPaletteFile(path, palette), 0) << name;
        ASSERT_EQ(sink.Messages().size(), 1u) << name;
        EXPECT_EQ(sink.Messages()[0].text, FormatResString(205, {path})) << name;
        ASSERT_EQ(palette.GetEntryCount(), 2) << name;
        EXPECT_EQ(palette.GetEntry(0), (PaletteEntry{7, 8, 9, 0})) << name;
    }
    SetResourceTable(nullptr);
}

TEST(PaletteFileTest, AFileShorterThanItsHeadMissingOrAFolderIsRefusedAndThePaletteStays)
{
    test::TempDir dir;
    // Ends before the 24 bytes of a complete head, so there is no entry count to read.
    const std::string shortFile = dir.Write("short.pvf", "RIFF\x10\0\0\0PAL").string();
    const std::string missing = (dir.Path() / "missing.pvf").string();
    const std::string folder = dir.Path().string();
    for (const std::string& path : {shortFile, missing, folder}) {
        // Created inside the loop so that each path's message is counted alone.
        test::ScriptedMessageSink sink;
        CPalette palette;
        palette.CreatePalette({{1, 2, 3, 0}, {4, 5, 6, 0}});
        EXPECT_EQ(LoadPaletteFile(path, palette), 0) << path;
        ASSERT_EQ(sink.Messages().size(), 1u) << path;
        EXPECT_NE(sink.Messages()[0].text.find(path), std::string::npos);
        ASSERT_EQ(palette.GetEntryCount(), 2);
        EXPECT_EQ(palette.GetEntry(1), (PaletteEntry{4, 5, 6, 0}));
    }
}

TEST(PaletteFileTest, FindsTheFileWhateverTheCaseOfItsName)
{
    test::TempDir dir;
    // The name on disk is in upper case and the request below in lower case, which a
    // case-sensitive file system would not match by itself.
    dir.Write("STD1_256.PVF", Head(1) + Bytes({9, 8, 7, 0}));
    CPalette palette;
    ASSERT_EQ(LoadPaletteFile((dir.Path() / "std1_256.pvf").string(), palette), 1);
    EXPECT_EQ(palette.GetEntry(0), (PaletteEntry{9, 8, 7, 0}));
}

TEST(PaletteFileTest, WrittenPaletteReadsBack)
{
    test::TempDir dir;
    std::vector<PaletteEntry> entries(256);
    for (int i = 0; i < 256; ++i)
        entries[i] = PaletteEntry{static_cast<uint8_t>(i), static_cast<uint8_t>(255 - i), static_cast<uint8_t>(i / 2), 0};
    const std::string path = (dir.Path() / "round.pvf").string();
    ASSERT_EQ(WriteRiffPalette(path, PaletteOf(entries)), 1);
    CPalette read;
    ASSERT_EQ(LoadPaletteFile(path, read), 1);
    EXPECT_EQ(read.GetEntries(), entries);
}

TEST(PaletteFileTest, CopyRefusesPalettesOfAnotherSizeAndChangesNothing)
{
    const CPalette small = PaletteOf({{1, 1, 1, 0}, {2, 2, 2, 0}});
    CPalette target = PaletteOf({{9, 9, 9, 0}, {8, 8, 8, 0}, {7, 7, 7, 0}});
    const std::vector<PaletteEntry> before = target.GetEntries();
    // Copying does not resize: the target must already have the source's entry count. Here 2
    // against 3 returns 0 and no entry is overwritten.
    EXPECT_EQ(CopyPaletteEntries(small, target), 0);
    EXPECT_EQ(target.GetEntries(), before);

    CPalette same = PaletteOf({{0, 0, 0, 0}, {0, 0, 0, 0}});
    EXPECT_EQ(CopyPaletteEntries(small, same), 1);
    EXPECT_EQ(same.GetEntries(), small.GetEntries());
}

TEST(PaletteFileTest, PaletteNamesAreReducedToBareFileNames)
{
    // Both slash and backslash separate folders. A missing extension is added, as in mine.pvf, and
    // an existing one keeps its case. Names with nothing left after the last separator, and "..",
    // give an empty string and not a bare extension.
    const std::pair<const char*, const char*> cases[] = {
        {"STD1_256.PVF", "STD1_256.PVF"}, {"mine", "mine.pvf"}, {"..\\..\\etc\\x.pvf", "x.pvf"},
        {"../up.pvf", "up.pvf"}, {"C:\\PAL\\A.PVF", "A.PVF"}, {"..", ""}, {"", ""}, {"folder/", ""}};
    for (const auto& [name, bare] : cases)
        EXPECT_EQ(BarePaletteFileName(name), bare) << name;
}

}  // namespace
