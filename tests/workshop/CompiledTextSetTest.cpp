/*
 * Checks how CCompiledTextSet counts, loads and stores the three files of a language, its
 * standard, help and error texts, in a temporary folder. The fixture writes a complete set, a test
 * then replaces one of its files or edits the loaded lists, and the outcome is read from the
 * result, the lists and the bytes on disk. A store needs a successful load on the same object
 * before it. HandFile gives the expected bytes without the program's own writer; the last test
 * starts from files made by BuildCompiledTextFile instead.
 */
#include "workshop/CompiledTextSet.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "designer/model/CompiledTextFiles.h"
#include "designer/model/FileHeader.h"
#include "support/TempDir.h"

namespace {

// The standard text file of two texts, written byte by byte from the layout: "Hi" in
// charset 1 and "Yo" in charset 0, version 221, stamp 7, spare words 0.
const std::string kGoldenStandard = std::string(
    "TXTVF1\0\0"          // signature, padded to 8
    "\x3C\0\0\0"          // size 60
    "\xDD\0\0\0"          // format version 221
    "\x07\0\0\0"          // stamp 7
    "\0\0\0\0\0\0\0\0\0\0\0\0"  // three spare words
    "\x02\0"              // count 2
    "\x32\0\0\0"          // charset table at 50 = 42 + 4 * 2
    "\x36\0\0\0"          // text base at 54 = 42 + 6 * 2
    "\0\0\0\0\x03\0\0\0"  // offsets 0 and 3
    "\x01\0\0\0"          // charsets 1 and 0
    "Hi\0Yo\0",
    60);

// Appends the low bytes of the value, lowest first, whatever the machine's own byte order: 60 in
// four bytes becomes 3C 00 00 00. Higher bits are dropped without notice, so a value must fit the
// width it is given.
void PutWord(std::string& out, uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out += static_cast<char>((value >> (8 * i)) & 0xFF);
}

struct HandText {
    std::string bytes;
    uint16_t charset = 0;
};

// A compiled text file put together by hand from the layout; `terminate` false leaves the
// last text without its zero byte.
std::string HandFile(const std::string& signature, uint32_t version, uint32_t stamp, const std::vector<HandText>& texts,
                     uint32_t spare = 0, bool terminate = true)
{
    const auto n = static_cast<uint32_t>(texts.size());
    std::string tables;
    PutWord(tables, n, 2);
    // Both positions count from the start of the file: 32 bytes of head and 10 of count and
    // positions make 42, then come 4 bytes of offset and 2 of charset per text. Two texts give 50
    // and 54.
    PutWord(tables, 42 + 4 * n, 4);
    PutWord(tables, 42 + 6 * n, 4);
    std::string body;
    std::vector<uint32_t> offsets;
    for (size_t i = 0; i < texts.size(); ++i) {
        // Offsets count from the text base, not from the start of the file, so each is the body
        // length before its text goes in: Hi and its zero byte take 3 bytes, and Yo starts at 3.
        offsets.push_back(static_cast<uint32_t>(body.size()));
        body += texts[i].bytes;
        if (terminate || i + 1 < texts.size())
            body += '\0';
    }
    for (uint32_t offset : offsets)
        PutWord(tables, offset, 4);
    for (const auto& text : texts)
        PutWord(tables, text.charset, 2);
    std::string head = signature;
    head.resize(8, '\0');
    // The size word covers the whole file, so it can be written only once tables and body are
    // complete: 32 + 22 + 6 = 60 for the golden file.
    const auto size = static_cast<uint32_t>(32 + tables.size() + body.size());
    PutWord(head, size, 4);
    PutWord(head, version, 4);
    PutWord(head, stamp, 4);
    PutWord(head, spare, 4);
    PutWord(head, 0, 4);
    PutWord(head, 0, 4);
    return head + tables + body;
}

class CompiledTextSetTest : public ::testing::Test {
protected:
    // A complete language set in the folder, spelt with those letters.
    void WriteSet(int language, const std::string& t = "t", const std::string& h = "h", const std::string& e = "e",
                  const std::string& title = "proj")
    {
        const std::string nn = (language < 10 ? "0" : "") + std::to_string(language);
        m_dir.Write(title + "." + t + nn, kGoldenStandard);
        m_dir.Write(title + "." + h + nn, HandFile("HLPVF1", 221, 7, {{"Help", 0}}));
        m_dir.Write(title + "." + e + nn, HandFile("ERRVF1", 221, 7, {{"Err", 2}, {"", 0}}));
    }

    std::string PathOf(const std::string& name) const { return (m_dir.Path() / name).string(); }

    std::vector<std::string> FolderNames() const
    {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(m_dir.Path()))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    test::TempDir m_dir;
};

// Ties the two sources of expected bytes together: later tests rest on HandFile, and this one
// fails if it departs from the layout spelt out in the golden bytes.
TEST_F(CompiledTextSetTest, GoldenStandardFileMatchesTheHandLayout)
{
    EXPECT_EQ(HandFile("TXTVF1", 221, 7, {{"Hi", 1}, {"Yo", 0}}), kGoldenStandard);
}

// Language 1 lacks its help file, so the count ends at 1 although language 2 is complete: a gap
// hides the sets behind it.
TEST_F(CompiledTextSetTest, CountStopsAtTheFirstIncompleteSet)
{
    WriteSet(0);
    m_dir.Write("proj.t01", kGoldenStandard);
    m_dir.Write("proj.e01", HandFile("ERRVF1", 221, 7, {}));
    WriteSet(2);
    EXPECT_EQ(CountCompiledTextLanguages(m_dir.Path().string(), "proj"), 1);
}

TEST_F(CompiledTextSetTest, CountFindsNamesInAnyCaseAndIgnoresFolders)
{
    WriteSet(0, "T", "H", "E", "PROJ");
    WriteSet(1);
    // A folder of the right name stands where language 2 needs its help file, so that set stays
    // incomplete and the count is 2, for languages 0 and 1.
    std::filesystem::create_directory(m_dir.Path() / "proj.h02");
    m_dir.Write("proj.t02", kGoldenStandard);
    m_dir.Write("proj.e02", kGoldenStandard);
    EXPECT_EQ(CountCompiledTextLanguages(m_dir.Path().string(), "proj"), 2);
    EXPECT_EQ(CountCompiledTextLanguages(m_dir.Path().string(), "other"), 0);
}

// Lists 0, 1 and 2 hold the standard, help and error texts. COneText takes text, number and
// charset, and the numbers start at 0 again in each list.
TEST_F(CompiledTextSetTest, LoadNumbersTextsByPositionWithTheirCharsets)
{
    WriteSet(0);
    m_dir.Write("proj.h00", HandFile("HLPVF1", 230, 9, {{"Help", 0}}, 5));
    CCompiledTextSet set(PathOf("proj.t00"));
    TextListSet lists;
    ASSERT_TRUE(set.Load(lists).Ok());
    ASSERT_EQ(lists[0].size(), 2u);
    EXPECT_EQ(*lists[0][0], COneText("Hi", 0, 1));
    EXPECT_EQ(*lists[0][1], COneText("Yo", 1, 0));
    ASSERT_EQ(lists[1].size(), 1u);
    EXPECT_EQ(*lists[1][0], COneText("Help", 0, 0));
    ASSERT_EQ(lists[2].size(), 2u);
    EXPECT_EQ(*lists[2][0], COneText("Err", 0, 2));
    EXPECT_EQ(*lists[2][1], COneText("", 1, 0));
    // The values of the help file, read last.
    EXPECT_EQ(set.Stamp(), 9u);
    EXPECT_EQ(set.Version(), 230u);
    EXPECT_EQ(set.FirstSpare(), 5u);
}

TEST_F(CompiledTextSetTest, LastTextWithoutZeroByteReadsToTheEndOfTheFile)
{
    WriteSet(0);
    // The body is A, a zero byte and Tail, 6 bytes that end the file at 60; with no zero byte to
    // stop at, the end of the file has to end the text.
    m_dir.Write("proj.t00", HandFile("TXTVF1", 221, 7, {{"A", 0}, {"Tail", 3}}, 0, false));
    CCompiledTextSet set(PathOf("proj.t00"));
    TextListSet lists;
    ASSERT_TRUE(set.Load(lists).Ok());
    ASSERT_EQ(lists[0].size(), 2u);
    EXPECT_EQ(*lists[0][1], COneText("Tail", 1, 3));
}

TEST_F(CompiledTextSetTest, FileOfNoTextsLoadsAnEmptyListButNeedsItsHelpFile)
{
    WriteSet(0);
    m_dir.Write("proj.t00", HandFile("TXTVF1", 221, 7, {}));
    CCompiledTextSet set(PathOf("proj.t00"));
    TextListSet lists;
    ASSERT_TRUE(set.Load(lists).Ok());
    EXPECT_TRUE(lists[0].empty());

    std::filesystem::remove(m_dir.Path() / "proj.h00");
    // This marker shows whether the second load touches the lists: the standard file is still
    // readable and holds no texts, so taking it over before the help file is found missing would
    // empty list 0.
    lists[0].push_back(std::make_unique<COneText>("kept", 0, 0));
    CCompiledTextSet again(PathOf("proj.t00"));
    const CompiledTextResult result = again.Load(lists);
    EXPECT_EQ(result.message, CompiledTextMessage::NotFound);
    EXPECT_EQ(result.path, PathOf("proj.h00"));
    // A failed load leaves the lists as they were.
    ASSERT_EQ(lists[0].size(), 1u);
    EXPECT_EQ(lists[0][0]->m_text, "kept");
}

TEST_F(CompiledTextSetTest, LanguageOneReadsItsOwnHelpAndErrorFiles)
{
    WriteSet(0);
    m_dir.Write("proj.t01", HandFile("TXTVF1", 221, 7, {{"Eins", 0}}));
    m_dir.Write("proj.h01", HandFile("HLPVF1", 221, 7, {{"Hilfe", 0}}));
    m_dir.Write("proj.e01", HandFile("ERRVF1", 221, 7, {{"Fehler", 0}}));
    CCompiledTextSet set(PathOf("proj.t01"));
    EXPECT_EQ(set.Language(), 1);
    TextListSet lists;
    ASSERT_TRUE(set.Load(lists).Ok());
    EXPECT_EQ(lists[0][0]->m_text, "Eins");
    EXPECT_EQ(lists[1][0]->m_text, "Hilfe");
    EXPECT_EQ(lists[2][0]->m_text, "Fehler");
}

// One damaged file: bytes replaces the member of set 0 called file, and message is the refusal
// expected for it. The name becomes part of the test's name, so it must be unique and hold only
// letters, digits and underscores.
struct RefusedCase {
    const char* name;
    const char* file;
    std::string bytes;
    int message;
};

// Named in the test list by its case, not by its bytes.
void PrintTo(const RefusedCase& c, std::ostream* out)
{
    *out << c.name;
}

std::string Truncated()
{
    // 45 bytes end inside the offset table, which runs from 42 to 50, while the size word still
    // says 60.
    return kGoldenStandard.substr(0, 45);
}

std::string SizeWordChanged()
{
    std::string bytes = kGoldenStandard;
    // Byte 8 is the lowest byte of the size word: 0x3D makes it 61 for a file of 60 bytes.
    bytes[8] = '\x3D';
    return bytes;
}

std::string OffsetBeyondTheFile()
{
    std::string bytes = kGoldenStandard;
    // Byte 46 is the lowest byte of the second offset: 0x40 puts that text at 54 + 64 = 118, past
    // the end at 60, while the size word stays right.
    bytes[46] = '\x40';
    return bytes;
}

class CompiledTextRefusedTest : public CompiledTextSetTest, public ::testing::WithParamInterface<RefusedCase> {};

// The set is opened by its standard file in each case, yet the result has to name the file that is
// damaged, and one bad file refuses all three.
TEST_P(CompiledTextRefusedTest, DamagedFileIsRefusedWithItsMessageAndLeftAsItWas)
{
    WriteSet(0);
    const RefusedCase& c = GetParam();
    m_dir.Write(c.file, c.bytes);
    CCompiledTextSet set(PathOf("proj.t00"));
    TextListSet lists;
    const CompiledTextResult result = set.Load(lists);
    EXPECT_EQ(result.message, c.message);
    EXPECT_EQ(result.path, PathOf(c.file));
    EXPECT_TRUE(lists[0].empty());
    EXPECT_EQ(test::ReadFile(m_dir.Path() / c.file), c.bytes);
    // Nothing loaded, nothing to store.
    EXPECT_FALSE(set.Store(lists).Ok());
    EXPECT_EQ(test::ReadFile(m_dir.Path() / c.file), c.bytes);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CompiledTextRefusedTest,
    ::testing::Values(
        RefusedCase{"HelpFileWithStandardSignature", "proj.h00", kGoldenStandard, CompiledTextMessage::WrongSignature},
        RefusedCase{"ErrorFileWithHelpSignature", "proj.e00", HandFile("HLPVF1", 221, 7, {}),
                    CompiledTextMessage::WrongSignature},
        RefusedCase{"SizeWordDiffersFromLength", "proj.t00", SizeWordChanged(), CompiledTextMessage::SizeChanged},
        RefusedCase{"TruncatedInTheTables", "proj.t00", Truncated(), CompiledTextMessage::SizeChanged},
        RefusedCase{"ShorterThanTheHead", "proj.t00", kGoldenStandard.substr(0, 20), CompiledTextMessage::SizeChanged},
        RefusedCase{"Version219", "proj.e00", HandFile("ERRVF1", 219, 7, {}), CompiledTextMessage::OlderVersion},
        RefusedCase{"OffsetBeyondTheFile", "proj.t00", OffsetBeyondTheFile(), CompiledTextMessage::Damaged}),
    [](const ::testing::TestParamInfo<RefusedCase>& info) { return std::string(info.param.name); });

// Version 220 is the oldest one taken, as the case with 219 is refused; a higher number such as
// 300 is no reason to refuse.
TEST_F(CompiledTextSetTest, Versions220And221AndNewerAreAccepted)
{
    for (const uint32_t version : {220u, 221u, 300u}) {
        WriteSet(0);
        m_dir.Write("proj.e00", HandFile("ERRVF1", version, 7, {}));
        CCompiledTextSet set(PathOf("proj.t00"));
        TextListSet lists;
        EXPECT_TRUE(set.Load(lists).Ok()) << version;
    }
}

TEST_F(CompiledTextSetTest, StoringUnchangedTextsGivesTheSameFilesWithSpareWordsZero)
{
    WriteSet(0);
    // Spare word 4 goes in and 0 has to come out, so the stored files must equal ones built
    // without it, while stamp 7 and version 221 are carried through.
    m_dir.Write("proj.t00", HandFile("TXTVF1", 221, 7, {{"Hi", 1}, {"Yo", 0}}, 4));
    m_dir.Write("proj.h00", HandFile("HLPVF1", 221, 7, {{"Help", 0}}, 4));
    CCompiledTextSet set(PathOf("proj.t00"));
    TextListSet lists;
    ASSERT_TRUE(set.Load(lists).Ok());
    ASSERT_TRUE(set.Store(lists).Ok());
    EXPECT_EQ(test::ReadFile(m_dir.Path() / "proj.t00"), kGoldenStandard);
    EXPECT_EQ(test::ReadFile(m_dir.Path() / "proj.h00"), HandFile("HLPVF1", 221, 7, {{"Help", 0}}));
    EXPECT_EQ(test::ReadFile(m_dir.Path() / "proj.e00"), HandFile("ERRVF1", 221, 7, {{"Err", 2}, {"", 0}}));
}

TEST_F(CompiledTextSetTest, StoreRewritesEditsUnderTheRealNamesAndLeavesNoOtherFile)
{
    WriteSet(0, "T", "H", "E", "PROJ");
    CCompiledTextSet set(PathOf("PROJ.T00"));
    TextListSet lists;
    ASSERT_TRUE(set.Load(lists).Ok());
    lists[0][1]->m_text = "Hello";
    // Only the low 16 bits fit the charset word, so 0x10002 is stored as 2.
    lists[0][1]->m_charset = 0x10002;
    lists[1].push_back(std::make_unique<COneText>("More", 1, 4));
    ASSERT_TRUE(set.Store(lists).Ok());
    EXPECT_EQ(test::ReadFile(m_dir.Path() / "PROJ.T00"), HandFile("TXTVF1", 221, 7, {{"Hi", 1}, {"Hello", 2}}));
    EXPECT_EQ(test::ReadFile(m_dir.Path() / "PROJ.H00"), HandFile("HLPVF1", 221, 7, {{"Help", 0}, {"More", 4}}));
    EXPECT_EQ(FolderNames(), (std::vector<std::string>{"PROJ.E00", "PROJ.H00", "PROJ.T00"}));
    // A second store after the first one is no compilation in between.
    lists[2][0]->m_text = "Fault";
    ASSERT_TRUE(set.Store(lists).Ok());
    EXPECT_EQ(test::ReadFile(m_dir.Path() / "PROJ.E00"), HandFile("ERRVF1", 221, 7, {{"Fault", 2}, {"", 0}}));
}

TEST_F(CompiledTextSetTest, StoreIsRefusedWhenTheProjectWasCompiledSinceTheLoad)
{
    // Each round changes one sign of a new compilation: first stamp 8 with the length kept at 59
    // bytes, then stamp 7 with 61 bytes. Either alone has to stop the store.
    for (const bool sameSize : {true, false}) {
        WriteSet(0);
        CCompiledTextSet set(PathOf("proj.t00"));
        TextListSet lists;
        ASSERT_TRUE(set.Load(lists).Ok());
        const std::string recompiled = sameSize ? HandFile("ERRVF1", 221, 8, {{"Err", 2}, {"", 0}})
                                                : HandFile("ERRVF1", 221, 7, {{"Error", 2}, {"", 0}});
        m_dir.Write("proj.e00", recompiled);
        lists[0][0]->m_text = "Edited";
        const CompiledTextResult result = set.Store(lists);
        EXPECT_EQ(result.message, CompiledTextMessage::CompiledMeanwhile) << sameSize;
        EXPECT_EQ(result.path, PathOf("proj.e00"));
        // The edit concerns the standard file, but the changed error file blocks it too, so the
        // check must cover all three files before one is replaced.
        EXPECT_EQ(test::ReadFile(m_dir.Path() / "proj.t00"), kGoldenStandard);
        EXPECT_EQ(test::ReadFile(m_dir.Path() / "proj.e00"), recompiled);
        EXPECT_EQ(FolderNames(), (std::vector<std::string>{"proj.e00", "proj.h00", "proj.t00"}));
    }
}

TEST_F(CompiledTextSetTest, StoreThatCannotWriteChangesNoFile)
{
    WriteSet(0);
    CCompiledTextSet set(PathOf("proj.t00"));
    TextListSet lists;
    ASSERT_TRUE(set.Load(lists).Ok());
    lists[0][0]->m_text = "Edited";
    // The help file's staging name is taken by a folder, so its new file cannot be made.
    std::filesystem::create_directories(m_dir.Path() / "proj.h00.krt-new" / "inner");
    const CompiledTextResult result = set.Store(lists);
    EXPECT_EQ(result.message, CompiledTextMessage::NotWritten);
    EXPECT_EQ(result.path, PathOf("proj.h00"));
    // The edited standard file could have been written by itself; it has to stay as it was because
    // another file of the set failed.
    EXPECT_EQ(test::ReadFile(m_dir.Path() / "proj.t00"), kGoldenStandard);
    EXPECT_EQ(test::ReadFile(m_dir.Path() / "proj.h00"), HandFile("HLPVF1", 221, 7, {{"Help", 0}}));
}

}  // namespace

namespace {

TEST_F(CompiledTextSetTest, HelpListTooLongForTheCountWordWritesNoneOfTheThreeFiles)
{
    WriteSet(0);
    CCompiledTextSet set(PathOf("proj.t00"));
    TextListSet lists;
    ASSERT_TRUE(set.Load(lists).Ok());
    lists[0][0]->m_text = "Edited";
    // With the text loaded from the set this makes 1 + 65535 = 65536 help texts, one more than the
    // two-byte count can hold; cut to two bytes it would read 0.
    for (int32_t i = 1; i <= 0xFFFF; ++i)
        lists[1].push_back(std::make_unique<COneText>("", i, 0));
    const CompiledTextResult result = set.Store(lists);
    EXPECT_EQ(result.message, CompiledTextMessage::NotWritten);
    EXPECT_EQ(result.path, PathOf("proj.h00"));
    EXPECT_EQ(test::ReadFile(m_dir.Path() / "proj.t00"), kGoldenStandard);
    EXPECT_EQ(FolderNames(), (std::vector<std::string>{"proj.e00", "proj.h00", "proj.t00"}));
}

}  // namespace

namespace {

// The files as the designer's compiler builds them come back byte for byte after a load
// and a store without edits.
TEST_F(CompiledTextSetTest, CompilersFilesComeBackByteForByte)
{
    // The literal is split after \xB0 because C is a hex digit and would join the escape. The
    // lists also cover an empty text, a line break inside a text and a file of no texts.
    const std::vector<std::vector<CompiledText>> texts = {
        {{"Motor \xB0" "C", 3}, {"", 0}, {"Line\r\nTwo", 1}}, {{"Help", 0}}, {}};
    std::array<std::vector<uint8_t>, kTextListKinds> built;
    for (int kind = 0; kind < 3; ++kind) {
        CFileHeader head;
        SetCompiledFileHeader(head, CompiledTextSignature(kind), 0, 42, 0);
        built[static_cast<size_t>(kind)] = BuildCompiledTextFile(head, texts[static_cast<size_t>(kind)]);
        // Indexing the literal gives the extension letter of each kind: t, h and e for 0, 1 and 2.
        const std::string name = std::string("press.") + "the"[kind] + "00";
        const auto& bytes = built[static_cast<size_t>(kind)];
        m_dir.Write(name, std::string(bytes.begin(), bytes.end()));
    }
    CCompiledTextSet set(PathOf("press.t00"));
    TextListSet lists;
    ASSERT_TRUE(set.Load(lists).Ok());
    EXPECT_EQ(set.Stamp(), 42u);
    EXPECT_EQ(set.Version(), GetCompiledFormatVersion());
    ASSERT_TRUE(set.Store(lists).Ok());
    for (int kind = 0; kind < 3; ++kind) {
        const std::string name = std::string("press.") + "the"[kind] + "00";
        const auto& bytes = built[static_cast<size_t>(kind)];
        EXPECT_EQ(test::ReadFile(m_dir.Path() / name), std::string(bytes.begin(), bytes.end())) << name;
    }
}

}  // namespace
