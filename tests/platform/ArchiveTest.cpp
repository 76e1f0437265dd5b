/*
 * Checks the Archive byte format in both directions: values are stored and compared with
 * hand-written golden bytes, and such bytes are loaded and compared with the values. Stored()
 * supplies the storing half for most format tests, while Exchange, ExchangeFields and the array
 * exchanges let the same call store or load according to the archive's mode. The format carries no
 * type tags, so reads must follow the order of the writes. The refusal tests feed short or
 * malformed input and expect ArchiveError, in several cases with its exact text, which makes the
 * wording and the reported offsets part of the contract.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Archive.h"
#include "platform/ArchiveGolden.h"
#include "platform/LargestAllocation.h"

using platform::Archive;
using platform::ArchiveError;
using test::Ascii;
using test::Bytes;
using test::Cat;
using test::Hex;
using test::Repeat;

namespace {

// Runs the callback on a fresh storing archive and returns the bytes by value, since the archive
// itself ends with this call. A callback can therefore only store; a read inside it would throw.
Bytes Stored(const std::function<void(Archive&)>& store)
{
    Archive archive;
    store(archive);
    return archive.Bytes();
}

}  // namespace

TEST(Archive, ModesAndPosition)
{
    Archive storing;
    EXPECT_TRUE(storing.IsStoring());
    EXPECT_FALSE(storing.IsLoading());
    // Position counts bytes, not fields: one 32-bit write moves it from 0 to 4.
    storing.WriteU32(1);
    EXPECT_EQ(storing.Position(), 4u);

    const Bytes input = Hex("01 02 03");
    Archive loading(input);
    EXPECT_TRUE(loading.IsLoading());
    EXPECT_EQ(loading.ReadU8(), 1);
    EXPECT_EQ(loading.Position(), 1u);
    EXPECT_EQ(loading.Remaining(), 2u);
    // The mode is fixed by the constructor used, and an access in the wrong direction throws even
    // though two input bytes are still unread.
    EXPECT_THROW(loading.WriteU8(0), ArchiveError);
    EXPECT_THROW(storing.ReadU8(), ArchiveError);
}

TEST(Archive, IntegersAreLittleEndianWithoutPadding)
{
    // In write order: 12, FE, 34 12, FE FF, 78 56 34 12, FE FF FF FF, then the two 64-bit values,
    // 1.0f (0x3F800000) and -1.0 (0xBFF0000000000000), 42 bytes in all. The first 32-bit value
    // starts at offset 6, which is not a multiple of four, so alignment padding would show up
    // here.
    const Bytes golden = Hex("12 FE 34 12 FE FF 78 56 34 12 FE FF FF FF"
                             " 08 07 06 05 04 03 02 01 FE FF FF FF FF FF FF FF"
                             " 00 00 80 3F 00 00 00 00 00 00 F0 BF");
    EXPECT_EQ(Stored([](Archive& a) {
                  a.WriteU8(0x12);
                  a.WriteI8(-2);
                  a.WriteU16(0x1234);
                  a.WriteI16(-2);
                  a.WriteU32(0x12345678);
                  a.WriteI32(-2);
                  a.WriteU64(0x0102030405060708);
                  a.WriteI64(-2);
                  a.WriteF32(1.0f);
                  a.WriteF64(-1.0);
              }),
              golden);

    Archive a(golden);
    EXPECT_EQ(a.ReadU8(), 0x12);
    EXPECT_EQ(a.ReadI8(), -2);
    EXPECT_EQ(a.ReadU16(), 0x1234);
    EXPECT_EQ(a.ReadI16(), -2);
    EXPECT_EQ(a.ReadU32(), 0x12345678u);
    EXPECT_EQ(a.ReadI32(), -2);
    EXPECT_EQ(a.ReadU64(), 0x0102030405060708u);
    EXPECT_EQ(a.ReadI64(), -2);
    EXPECT_EQ(a.ReadF32(), 1.0f);
    EXPECT_EQ(a.ReadF64(), -1.0);
    // Equal values alone would not show leftover input; this proves the ten reads took exactly the
    // 42 bytes.
    EXPECT_TRUE(a.AtEnd());
}

TEST(Archive, ExchangeStoresOrLoadsByMode)
{
    uint16_t word = 0xBEEF;
    int32_t number = -3;
    std::string text = "ab";
    Archive storing;
    storing.Exchange(word);
    storing.Exchange(number);
    storing.Exchange(text);
    // EF BE is the word, FD FF FF FF is -3 in two's complement, and 02 is the length byte in front
    // of "ab".
    const Bytes golden = Hex("EF BE FD FF FF FF 02 61 62");
    ASSERT_EQ(storing.Bytes(), golden);

    // The targets start with values other than the expected ones, so an Exchange that stored or
    // did nothing while loading would be noticed.
    uint16_t word2 = 0;
    int32_t number2 = 0;
    std::string text2;
    Archive loading(golden);
    loading.Exchange(word2);
    loading.Exchange(number2);
    loading.Exchange(text2);
    EXPECT_EQ(word2, 0xBEEF);
    EXPECT_EQ(number2, -3);
    EXPECT_EQ(text2, "ab");
}

// A load reads into fields that may hold values already (a record read over a default
// or an earlier state): what is read replaces them whole.
TEST(Archive, LoadedFieldsReplaceWhatTheyHeld)
{
    // Five fields: an empty string, "ab" with a one-byte length, "cde" with the 16-bit length
    // form, an array of one word with the value 7, and an array of no dwords.
    const Bytes golden = Cat(Hex("00"), Hex("02"), Ascii("ab"), Hex("FF 03 00"), Ascii("cde"), Hex("01 00 07 00"),
                             Hex("00 00"));
    // Most targets start longer than what is loaded, which would expose a stale tail or elements
    // appended to old ones; longForm starts shorter and has to grow.
    std::string empty = "a text too long to be kept inside the string";
    std::string shortText = "xyz";
    std::string longForm = "q";
    std::vector<uint16_t> words = {1, 2, 3};
    std::vector<uint32_t> dwords = {9};
    Archive loading(golden);
    loading.Exchange(empty);
    loading.Exchange(shortText);
    loading.Exchange(longForm);
    loading.ExchangeWordArray(words);
    loading.ExchangeDwordArray(dwords);
    EXPECT_TRUE(loading.AtEnd());
    EXPECT_EQ(empty, "");
    EXPECT_EQ(shortText, "ab");
    EXPECT_EQ(longForm, "cde");
    EXPECT_EQ(words, std::vector<uint16_t>{7});
    EXPECT_TRUE(dwords.empty());
}

// A field the input cannot hold is refused with what and where, and keeps its value.
TEST(Archive, ARefusedFieldKeepsItsValue)
{
    struct Case {
        const char* name;
        Bytes input;
        const char* message;
    };
    // The offset in a message is where the missing bytes should start, after any length already
    // read. In the second case FF 04 01 is a 16-bit length of 0x0104 = 260, so the text is missed
    // at offset 3. With empty input the length byte itself is what is missing.
    const Case cases[] = {
        {"short string past the end", Cat(Hex("03"), Ascii("ab")), "string at offset 1 needs 3 bytes, 2 left"},
        {"long form past the end", Cat(Hex("FF 04 01"), Ascii("ab")), "string at offset 3 needs 260 bytes, 2 left"},
        {"length byte missing", Hex(""), "byte at offset 0 needs 1 bytes, 0 left"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string text = "kept";
        Archive loading(c.input);
        try {
            loading.Exchange(text);
            // ADD_FAILURE, unlike FAIL, does not return from the test, so the kept value and the
            // remaining cases are still checked.
            ADD_FAILURE() << "no refusal";
        } catch (const ArchiveError& error) {
            EXPECT_EQ(std::string(error.what()), c.message);
        }
        EXPECT_EQ(text, "kept");
    }
    // The count 3 asks for 6 bytes of words, but only 01 00 follows. The one word that is present
    // must not reach the vector either.
    const Bytes words = Hex("03 00 01 00");
    std::vector<uint16_t> kept = {5};
    Archive loading(words);
    try {
        loading.ExchangeWordArray(kept);
        ADD_FAILURE() << "no refusal";
    } catch (const ArchiveError& error) {
        EXPECT_EQ(std::string(error.what()), "array of 3 elements at offset 2 needs 6 bytes, 2 left");
    }
    EXPECT_EQ(kept, std::vector<uint16_t>{5});
}

// A run of fields is the fields one after another, without padding, both ways.
TEST(Archive, FieldRunsAreTheFieldsInOrder)
{
    // The fields take 4, 2, 8, 1 and 8 bytes, 23 in all. The 64-bit integer thus starts at offset
    // 6 and the double at offset 15, where a struct copied from memory would have padding.
    const Bytes golden = Hex("FE FF FF FF 34 12 08 07 06 05 04 03 02 01 09 00 00 00 00 00 00 F8 3F");
    int32_t number = -2;
    uint16_t word = 0x1234;
    int64_t wide = 0x0102030405060708;
    uint8_t byte = 9;
    double real = 1.5;
    EXPECT_EQ(Stored([&](Archive& a) { a.ExchangeFields(number, word, wide, byte, real); }), golden);

    int32_t number2 = 0;
    uint16_t word2 = 0;
    int64_t wide2 = 0;
    uint8_t byte2 = 0;
    double real2 = 0;
    Archive loading(golden);
    loading.ExchangeFields(number2, word2, wide2, byte2, real2);
    EXPECT_TRUE(loading.AtEnd());
    EXPECT_EQ(number2, -2);
    EXPECT_EQ(word2, 0x1234);
    EXPECT_EQ(wide2, 0x0102030405060708);
    EXPECT_EQ(byte2, 9);
    EXPECT_EQ(real2, 1.5);
}

// A run the input cannot hold whole is read field by field: the fields before the cut are
// read, the refusal names the field that is cut, and that field keeps its value.
TEST(Archive, ACutRunIsRefusedAtItsFirstMissingField)
{
    // Four bytes hold -2, and the single 34 is only half of the word that follows.
    const Bytes input = Hex("FE FF FF FF 34");
    int32_t number = 0;
    uint16_t word = 7;
    uint32_t last = 8;
    Archive loading(input);
    try {
        loading.ExchangeFields(number, word, last);
        ADD_FAILURE() << "no refusal";
    } catch (const ArchiveError& error) {
        EXPECT_EQ(std::string(error.what()), "16-bit word at offset 4 needs 2 bytes, 1 left");
    }
    // The word and the last field start at 7 and 8 rather than 0, so a refused field that had been
    // cleared would show.
    EXPECT_EQ(number, -2);
    EXPECT_EQ(word, 7);
    EXPECT_EQ(last, 8u);
}

TEST(Archive, SeekOverwritesWrittenBytesAndExtendsPastTheEnd)
{
    // The six bytes 00 00 00 00 AA AA become 01 02 00 00 AA AA after the first seek. The write at
    // 4 then replaces AA AA and lengthens the buffer to eight bytes.
    Archive a;
    a.WriteU32(0);
    a.WriteU16(0xAAAA);
    a.Seek(0);
    a.WriteU16(0x0201);
    EXPECT_EQ(a.Position(), 2u);
    a.Seek(4);
    a.WriteU32(0x06050403);  // two bytes overwritten, two appended
    EXPECT_EQ(a.Bytes(), Hex("01 02 00 00 03 04 05 06"));
    // With eight bytes stored, 8 is the last valid position, the one where appending goes on; 9
    // would leave a gap and is refused.
    EXPECT_THROW(a.Seek(9), ArchiveError);
    a.Seek(8);
    // A flush between the seek and the write must neither move the position nor drop what is
    // stored: the next byte still becomes the ninth.
    a.Flush();
    a.WriteU8(7);
    EXPECT_EQ(a.Size(), 9u);
}

TEST(Archive, RawBlocksHaveNoPrefix)
{
    const Bytes block = Hex("00 FF 10");
    EXPECT_EQ(Stored([&](Archive& a) { a.WriteBytes(block); }), block);
    Archive a(block);
    EXPECT_EQ(a.ReadBytes(3), block);
    const Bytes shortInput = Hex("01 02");
    Archive b(shortInput);
    // The overload that fills a caller's buffer refuses too when the input is shorter: three bytes
    // wanted, two there.
    uint8_t out[3];
    EXPECT_THROW(b.ReadBytes(out), ArchiveError);
}

// A text length and the hex bytes of the length form expected in front of that text.
struct StringCase {
    size_t length;
    const char* prefix;
};

// The three length forms and their edges: 254 still fits one byte, 65533 the 16-bit
// form; 65534 would collide with the wide-string marker and takes the 32-bit form.
TEST(Archive, StringsUseTheThreeLengthForms)
{
    // FF as first byte announces a longer form, so 255 cannot use one byte and becomes FF FF 00.
    // FF FF in the 16-bit place announces the 32-bit form: 70000 is 0x00011170 and is written FF
    // FF FF 70 11 01 00.
    const StringCase cases[] = {
        {0, "00"},
        {3, "03"},
        {254, "FE"},
        {255, "FF FF 00"},
        {256, "FF 00 01"},
        {65533, "FF FD FF"},
        {65534, "FF FF FF FE FF 00 00"},
        {65535, "FF FF FF FF FF 00 00"},
        {70000, "FF FF FF 70 11 01 00"},
    };
    for (const StringCase& c : cases) {
        SCOPED_TRACE(c.length);
        const std::string text(c.length, 'x');
        const Bytes golden = Cat(Hex(c.prefix), Repeat('x', c.length));
        EXPECT_EQ(Stored([&](Archive& a) { a.WriteString(text); }), golden);
        Archive a(golden);
        EXPECT_EQ(a.ReadString(), text);
        EXPECT_TRUE(a.AtEnd());
    }
}

TEST(Archive, StringsKeepTheirBytesUnconverted)
{
    const Bytes golden = Hex("04 E4 00 FF 0D");
    Archive a(golden);
    // The explicit length 4 is needed because the text holds a zero byte, at which a plain C
    // string would end. The carriage return must come back as it is.
    EXPECT_EQ(a.ReadString(), std::string("\xE4\0\xFF\r", 4));
}

// The reader accepts a longer length form than the writer would choose: here lengths 2 and 1 in
// the 16-bit and 32-bit forms. Reading both from one archive also shows that the first read stops
// exactly where the second string begins.
TEST(Archive, LongFormsWithSmallLengthsAreRead)
{
    const Bytes golden = Cat(Hex("FF 02 00"), Ascii("ab"), Hex("FF FF FF 01 00 00 00"), Ascii("c"));
    Archive a(golden);
    EXPECT_EQ(a.ReadString(), "ab");
    EXPECT_EQ(a.ReadString(), "c");
}

TEST(Archive, MalformedStringsAreRefused)
{
    const Bytes cases[] = {
        Cat(Hex("FF FE FF 02"), Ascii("ab")),  // the wide-string marker
        Cat(Hex("05"), Ascii("abc")),          // shorter than its length
        Hex("FF 00"),                          // truncated 16-bit length
        Hex("FF FF FF FF FF FF FF"),           // 32-bit length beyond the input
        Hex(""),
    };
    for (const Bytes& input : cases) {
        Archive a(input);
        EXPECT_THROW(a.ReadString(), ArchiveError);
    }
}

TEST(Archive, ErrorsSayWhatAndWhere)
{
    // The word takes offsets 0 and 1 and the length byte offset 2, so the reported offset 3 is the
    // start of the text, not of its length. Five bytes are wanted and three are left.
    const Bytes input = Cat(Hex("01 00 05"), Ascii("abc"));
    Archive a(input);
    a.ReadU16();
    try {
        a.ReadString();
        FAIL();
    } catch (const ArchiveError& error) {
        EXPECT_NE(std::string(error.what()).find("string at offset 3"), std::string::npos) << error.what();
    }
}

// An element count and the hex bytes of the count form expected in front of the elements.
struct CountCase {
    size_t count;
    const char* prefix;
};

TEST(Archive, WordArraysInBothCountForms)
{
    // Unlike a string length, a count takes at least two bytes, so 3 is 03 00. 0xFFFE is the
    // largest count in that form, because FF FF announces a 32-bit count, which 0xFFFF itself
    // therefore needs.
    const CountCase cases[] = {{0, "00 00"}, {3, "03 00"}, {0xFFFE, "FE FF"}, {0xFFFF, "FF FF FF FF 00 00"},
                               {0x10000, "FF FF 00 00 01 00"}};
    for (const CountCase& c : cases) {
        SCOPED_TRACE(c.count);
        // The bytes within an element differ, so a wrong byte order would show: 0x0201 must be
        // stored as 01 02.
        const std::vector<uint16_t> words(c.count, 0x0201);
        const std::vector<uint32_t> dwords(c.count, 0x04030201);
        const Bytes wordGolden = Cat(Hex(c.prefix), [&] {
            Bytes b;
            for (size_t i = 0; i < c.count; ++i)
                b.insert(b.end(), {1, 2});
            return b;
        }());
        const Bytes dwordGolden = Cat(Hex(c.prefix), [&] {
            Bytes b;
            for (size_t i = 0; i < c.count; ++i)
                b.insert(b.end(), {1, 2, 3, 4});
            return b;
        }());
        EXPECT_EQ(Stored([&](Archive& a) { a.WriteWordArray(words); }), wordGolden);
        EXPECT_EQ(Stored([&](Archive& a) { a.WriteDwordArray(dwords); }), dwordGolden);
        Archive a(wordGolden);
        EXPECT_EQ(a.ReadWordArray(), words);
        Archive b(dwordGolden);
        EXPECT_EQ(b.ReadDwordArray(), dwords);
    }
}

TEST(Archive, StringArraysAreACountAndTheStrings)
{
    // A two-byte count of 3, then each string with its own length byte; the empty one is just 00.
    const Bytes golden = Cat(Hex("03 00 01"), Ascii("a"), Hex("00 02"), Ascii("bc"));
    const std::vector<std::string> texts = {"a", "", "bc"};
    EXPECT_EQ(Stored([&](Archive& a) { a.WriteStringArray(texts); }), golden);
    Archive a(golden);
    EXPECT_EQ(a.ReadStringArray(), texts);
}

// A count larger than the input could hold is refused before anything is allocated.
TEST(Archive, CountsAreBoundedByTheInput)
{
    // The second input fails differently for strings: a count of three could fit in four bytes,
    // but 01 00 is a one-byte string and the following 02 asks for two bytes with one left.
    const Bytes cases[] = {
        Hex("FF FF FF FF FF 7F 01 00"),  // 32-bit count of 0x7FFFFFFF words
        Hex("03 00 01 00 02 00"),        // three words, two present
        Hex("FF FF 10 00"),              // truncated 32-bit count
    };
    for (const Bytes& input : cases) {
        Archive words(input);
        EXPECT_THROW(words.ReadWordArray(), ArchiveError);
        Archive dwords(input);
        EXPECT_THROW(dwords.ReadDwordArray(), ArchiveError);
        Archive texts(input);
        EXPECT_THROW(texts.ReadStringArray(), ArchiveError);
    }
    // The argument of ReadCount is the number of bytes an element needs at least. Four bytes
    // follow the count 2, so two bytes each just fit, while three each would need six.
    const Bytes fourBytes = Hex("02 00 AA BB CC DD");
    Archive a(fourBytes);
    EXPECT_EQ(a.ReadCount(2), 2u);
    Archive b(fourBytes);
    EXPECT_THROW(b.ReadCount(3), ArchiveError);
}

TEST(Archive, ARefusedCountNamesItsElements)
{
    const Bytes input = Hex("03 00 01 00 02 00");
    Archive a(input);
    try {
        a.ReadWordArray();
        FAIL();
    } catch (const ArchiveError& error) {
        EXPECT_NE(std::string(error.what()).find("array of 3 elements"), std::string::npos) << error.what();
    }
}

// The strings are read one by one, so a count the bytes could only just hold as empty
// strings costs no more than the strings actually present.
TEST(Archive, StringArraysAllocateAsTheyRead)
{
    constexpr size_t kCount = 4000000;
    Bytes input = Hex("FF FF 00 09 3D 00");  // 32-bit count 4,000,000
    ASSERT_EQ(size_t{0x003D0900}, kCount);
    // One byte per counted string, exactly enough for the count to pass as empty strings. The
    // first string then reads as a 32-bit length of 0xFFFFFFFF and is refused.
    input.resize(input.size() + kCount, 0xFF);  // the first string is already malformed
    Archive texts(input);
    // The archive is built beforehand, so only allocations of the read are measured. Reserving
    // room for all counted strings would take several bytes for each and break the limit of
    // 4,000,000.
    const size_t largest = test::LargestAllocationDuring([&] { EXPECT_THROW(texts.ReadStringArray(), ArchiveError); });
    EXPECT_LT(largest, kCount);
}

TEST(Archive, DocumentSlotAndFileVersion)
{
    Archive a;
    // The archive hands back the caller's own pointer, not a copy of the object; DocumentAs only
    // gives it a type.
    int document = 0;
    EXPECT_EQ(a.Document(), nullptr);
    a.SetDocument(&document);
    a.SetFileVersion(1, 66);
    // The version code is a slot apart from major and minor, which keep their values. 65600 is
    // above 65535, so 16 bits would not hold it.
    a.SetVersionCode(65600);
    EXPECT_EQ(a.DocumentAs<int>(), &document);
    EXPECT_EQ(a.FileVersionMajor(), 1);
    EXPECT_EQ(a.FileVersionMinor(), 66);
    EXPECT_EQ(a.VersionCode(), 65600);
}
