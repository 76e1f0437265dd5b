/*
 * Exercises CTagImage against a small tag file built byte by byte: reading and setting values, the
 * change and deferred lists, status bits, limits, number conversion, keyed entry and values frozen
 * for printing. The fixture writes the file, loads the definitions, builds the status index, sets
 * the initial values and then installs hooks that record what the image sends out. Tests mostly
 * act on one tag and compare the image's answer with those records. Several getters take only a
 * type and speak of the tag last reached through GetTagDef, so the order of calls matters.
 */
#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "GoldenBytes.h"
#include "inspector/core/RuntimeFile.h"
#include "inspector/core/TagImage.h"
#include "support/CaseNames.h"
#include "support/TempDir.h"

namespace {

using test::GoldenBytes;

// Tag tables put together by hand, at their header pairs (count, offset) from 320:
//   type 1 at 528: two bits, the first in message type 5 number 2, the second starting at 1
//   type 2 at 544: one bit
//   type 3 at 552: three error bits
//   type 4 at 600: a signed byte, limits -100..100, initial -10
//   type 6 at 652: word 0 unsigned 0..1000 initial 5 in message type 9 number 7;
//                  word 1 scaled (mode 2, offset 10, factor 3, divisor 2), 0..65535;
//                  word 2 signed with 2 decimals, -1000..1000; word 3 BCD 0..9999, initial 123
//   type 7 at 860: word 0 with limit tags (minimum and second limit tag 1, first limit and
//                  maximum tag 2), initial 7; words 1 and 2 initial 10 and 50
//   type 8 at 1016: a signed double word, -100..100000, initial -1
// and two PLC-TEXT messages (the count at 466).
GoldenBytes GoldenTagTables()
{
    GoldenBytes file(528);
    // A header pair takes 6 bytes, a 16-bit count followed by a 32-bit offset. Type 6 therefore
    // has its count at 350 and its offset at 352.
    const auto table = [&file](int type, uint16_t count, uint32_t offset) {
        file.U16(320 + 6 * (type - 1), count).U32(322 + 6 * (type - 1), offset);
    };
    // Number records of types 4, 6 and 7 are 52 bytes long and end in five words: two upper
    // limits, the initial value, two lower limits. The helper gives both limits of a side the same
    // value.
    const auto limits16 = [&file](size_t at, uint16_t max, uint16_t initial, uint16_t min) {
        file.U16(at + 42, max).U16(at + 44, max).U16(at + 46, initial).U16(at + 48, min).U16(at + 50, min);
    };
    table(1, 2, 528);
    file.U8(528 + 1, 5).U16(528 + 2, 2).U8(536 + 6, 1);
    table(2, 1, 544);
    table(3, 3, 552);
    table(4, 1, 600);
    // Negative numbers are written as 16-bit two's complement: 0xFFF6 is -10 and 0xFF9C is -100.
    // The limits take words even though the tag itself is a byte.
    limits16(600, 100, 0xFFF6, 0xFF9C);
    table(6, 4, 652);
    file.U8(652 + 1, 9).U16(652 + 2, 7).U8(652 + 6, 1);
    limits16(652, 1000, 5, 0);
    file.U8(704 + 6, 1).U8(704 + 9, 2).U32(704 + 18, 3).U32(704 + 22, 2).U32(704 + 26, 10);
    limits16(704, 65535, 0, 0);
    file.U8(756 + 6, 0).U8(756 + 12, 2);
    limits16(756, 1000, 0, 0xFC18);
    file.U8(808 + 6, 5);
    // Limits and initial value of a BCD tag are stored as BCD digits too, so the maximum is 0x9999
    // and not 9999.
    limits16(808, 0x9999, 0x0123, 0);
    table(7, 3, 860);
    // The limit words hold tag indices here, not values. The lower ones name word 1 and the upper
    // ones word 2, whose initial values 10 and 50 become the limits.
    file.U8(860 + 7, 2).U16(860 + 42, 2).U16(860 + 44, 2).U16(860 + 46, 7).U16(860 + 48, 1).U16(860 + 50, 1);
    file.U16(912 + 46, 10).U16(964 + 46, 50);
    table(8, 1, 1016);
    // A double word record has the same five fields at 4 bytes apiece, which makes it 62 bytes
    // long and ends the file at 1078.
    file.U8(1016 + 6, 0).U32(1016 + 42, 100000).U32(1016 + 46, 100000).U32(1016 + 50, 0xFFFFFFFF);
    file.U32(1016 + 54, 0xFFFFFF9C).U32(1016 + 58, 0xFFFFFF9C).Resize(1078);
    file.U16(466, 2);
    return file.Head("PRJVF1");
}

// Gives each test a freshly loaded image of the golden tables and keeps what its hooks report.
class TagImageFixture : public testing::Test {
protected:
    void SetUp() override
    {
        const GoldenBytes bytes = GoldenTagTables();
        bytes.WriteTo(folder.Path() / "TAGS.VFX");
        CRuntimeFile file;
        ASSERT_TRUE(file.Open((folder.Path() / "TAGS.VFX").string(), CRuntimeFile::Mode::Read));
        ASSERT_TRUE(image.LoadDefinitions(file, bytes.Bytes().data()));
        // The index and the initial values are built from the definitions, so both steps have to
        // follow LoadDefinitions. The hooks come last, which keeps the recorders free of anything
        // the set-up itself might send.
        image.BuildStatusIndex();
        image.InitValues();
        image.SetHooks({[this](uint16_t code) { return stateBits[code]; },
                        [this](uint16_t code, bool on) { stateBits[code] = on; },
                        [this](uint16_t index, uint8_t state) { errorBits.push_back({index, state}); },
                        [this](uint8_t type, uint16_t number) { writes.push_back({type, number}); },
                        [this](int hertz, int milliseconds) { beeps.push_back({hertz, milliseconds}); }});
    }

    // Starts an entry the way a keyboard would, taking the tag's current value and limits into the
    // returned object. A value set on the tag afterwards is not what the entry began with.
    SValueEntry Entry(int type, uint16_t index, uint8_t keyboardKind = 0)
    {
        SValueEntry entry;
        image.BeginValueEntry(type, index, keyboardKind, entry);
        return entry;
    }

    test::TempDir folder;
    CTagImage image;
    // State bits live outside the image and are reached through the first two hooks; this map
    // stands in for them, and a code not yet set reads as false.
    std::map<uint16_t, bool> stateBits;
    std::vector<std::pair<uint16_t, uint8_t>> errorBits;
    // Message type and number of the writes requested for the PLC.
    std::vector<std::pair<uint8_t, uint16_t>> writes;
    std::vector<std::pair<int, int>> beeps;
};

// One tag address and the raw value GetValue should return for it.
struct ValueCase {
    const char* name;
    int type;
    uint16_t index;
    uint32_t value;
};

void PrintTo(const ValueCase& c, std::ostream* out)
{
    *out << c.name;
}

// The signed byte starts at -10 but reads as 0xF6, since GetValue fills the upper bits with zeros
// and leaves the sign to WidenValue. An index equal to the count, 0xFFFF and types without stored
// values read as 0.
const ValueCase kInitialValues[] = {
    {"FirstBit", 1, 0, 0},           {"SecondBitStartsSet", 1, 1, 1},  {"SecondTypeBit", 2, 0, 0},
    {"ErrorBit", 3, 2, 0},           {"ByteTakesTheLowByte", 4, 0, 0xF6}, {"Word", 6, 0, 5},
    {"BcdWordAsStored", 6, 3, 0x123}, {"WordOfSecondType", 7, 2, 50},   {"DoubleWord", 8, 0, 0xFFFFFFFF},
    {"IndexAtTheCount", 6, 4, 0},    {"NoTag", 6, 0xFFFF, 0},          {"TypeWithoutValues", 10, 0, 0},
    {"TextVariable", 102, 0, 0},     {"Type103", 103, 0, 0},           {"RecipeNotice", 200, 0, 0},
    {"TableWithoutTags", 9, 0, 0},
};

class InitialValue : public TagImageFixture, public testing::WithParamInterface<ValueCase> {};

TEST_P(InitialValue, ReadsWidenedWithoutSign)
{
    EXPECT_EQ(image.GetValue(GetParam().type, GetParam().index), GetParam().value);
}

INSTANTIATE_TEST_SUITE_P(Tags, InitialValue, testing::ValuesIn(kInitialValues),
                         test::CaseName);

// The field changed is the expected result of SetValue, changes the length of the change list
// afterwards. The two can differ, as the state bit case shows.
struct SetCase {
    const char* name;
    int type;
    uint16_t index;
    uint32_t value;
    bool changed;
    uint16_t changes;
};

void PrintTo(const SetCase& c, std::ostream* out)
{
    *out << c.name;
}

// Only the stored width is compared: 0x1F6 has the low byte 0xF6 that the byte tag already holds,
// and 0x10005 has the low word 5. Text variables and recipe notices have no value to compare, so
// setting them counts as a change. A state bit is listed even when the result is false.
const SetCase kSetValues[] = {
    {"SameValueChangesNothing", 6, 0, 5, false, 0},
    {"NewValueIsNoted", 6, 0, 6, true, 1},
    {"WordIndexAtTheCount", 6, 4, 1, false, 0},
    {"ByteComparesTheLowByte", 4, 0, 0x1F6, false, 0},
    {"WordComparesTheLow16Bits", 6, 0, 0x10005, false, 0},
    {"DoubleWordWholeValue", 8, 0, 0x7FFFFFFF, true, 1},
    {"BitIndexAtTheCount", 1, 2, 1, false, 0},
    {"NoTagIndex", 6, 0xFFFF, 1, false, 0},
    {"TypeZero", 0, 0, 1, false, 0},
    {"TypeAbove200", 201, 0, 1, false, 0},
    {"TypeWithoutValues", 150, 0, 1, false, 0},
    {"TextVariableIsOnlyNoted", 102, 1, 0, true, 1},
    {"RecipeNoticeIsOnlyNoted", 200, 3, 0, true, 1},
    {"StateBitNotedEvenUnchanged", 104, 600, 0, false, 1},
};

class SetValue : public TagImageFixture, public testing::WithParamInterface<SetCase> {};

TEST_P(SetValue, StoresOnlyARealChange)
{
    const SetCase& c = GetParam();
    EXPECT_EQ(image.SetValue(c.type, c.index, c.value), c.changed);
    EXPECT_EQ(image.ChangeCount(), c.changes);
    if (c.changes) {
        EXPECT_TRUE(image.IsInChangeList(c.type, c.index));
    }
}

INSTANTIATE_TEST_SUITE_P(Tags, SetValue, testing::ValuesIn(kSetValues),
                         test::CaseName);

TEST_F(TagImageFixture, AnAcknowledgedInactiveErrorBitIsReportedAndReadsAsInactive)
{
    // State 2 goes to the hook as it is but reads back as 0, so displays treat the bit as
    // inactive. State 1 reads back as 1.
    EXPECT_TRUE(image.SetValue(3, 1, 2));
    EXPECT_EQ(errorBits, (std::vector<std::pair<uint16_t, uint8_t>>{{1, 2}}));
    EXPECT_EQ(image.GetValue(3, 1), 0u);
    EXPECT_TRUE(image.SetValue(3, 1, 1));
    EXPECT_EQ(image.GetValue(3, 1), 1u);
    image.SetErrorBitRaw(2, 3);
    EXPECT_EQ(image.GetValue(3, 2), 3u);
    EXPECT_EQ(errorBits.size(), 2u) << "a raw state is not reported";
}

TEST_F(TagImageFixture, AStateBitGoesThroughTheSystemFunctions)
{
    EXPECT_TRUE(image.SetValue(104, 513, 1));
    EXPECT_TRUE(stateBits[513]);
    EXPECT_EQ(image.GetValue(104, 513), 1u);
    // A state bit is on for any non-zero value, so 7 is no change from 1. The count stays at 1
    // because the bit is already listed.
    EXPECT_FALSE(image.SetValue(104, 513, 7));
    EXPECT_EQ(image.ChangeCount(), 1);
}

TEST_F(TagImageFixture, AFullChangeListCountsEveryTagAsChangedAndThe513thChangeOverflows)
{
    // Fills all but one of the 512 places, so that the next change is the one that makes the list
    // full.
    for (uint16_t i = 0; i < 511; ++i)
        image.NoteChange(200, i, false);
    EXPECT_FALSE(image.IsInChangeList(6, 0));
    image.NoteChange(200, 511, false);
    EXPECT_TRUE(image.HasChanges(512));
    // A full list may have lost changes, so it answers yes for a tag that was never noted. The
    // cost is a needless redraw instead of a missed one.
    EXPECT_TRUE(image.IsInChangeList(6, 0)) << "512 entries: everything counts as changed";
    EXPECT_FALSE(image.Overflowed());
    image.NoteChange(200, 0, false);
    EXPECT_FALSE(image.Overflowed()) << "a change already listed needs no entry";
    // This change is new and finds no place: the overflow mark is set and the count stays at 512.
    image.NoteChange(200, 512, false);
    EXPECT_TRUE(image.Overflowed());
    EXPECT_EQ(image.ChangeCount(), 512);
    image.ClearOverflow();
    image.CompactChangeList();
    EXPECT_EQ(image.ChangeCount(), 0);
    EXPECT_FALSE(image.IsInChangeList(6, 0));
}

TEST_F(TagImageFixture, AChangeNotedToBeKeptSurvivesExactlyOneCompaction)
{
    image.NoteChange(6, 1, false);
    image.NoteChange(6, 1, false);
    // Noting a listed tag again adds no entry, but the request to keep it is taken over by the
    // existing one.
    image.NoteChange(6, 1, true);
    image.NoteChange(6, 2, false);
    EXPECT_EQ(image.ChangeCount(), 2);
    // Compaction drops entries not marked to be kept and uses up the mark of the others, so tag 1
    // is gone after the second pass.
    image.CompactChangeList();
    EXPECT_EQ(image.ChangeCount(), 1);
    EXPECT_TRUE(image.IsInChangeList(6, 1));
    EXPECT_FALSE(image.IsInChangeList(6, 2));
    image.CompactChangeList();
    EXPECT_EQ(image.ChangeCount(), 0);
}

TEST_F(TagImageFixture, AnyErrorBitChangeCountsForEveryErrorBit)
{
    image.SetValue(3, 0, 1);
    // Only bit 0 was set, yet bit 2 counts as changed, while bit tags of type 1 are not affected.
    EXPECT_TRUE(image.IsInChangeList(3, 2));
    EXPECT_FALSE(image.IsInChangeList(1, 0));
}

TEST_F(TagImageFixture, DeferredChangesAreNotedOnceWhenFlushed)
{
    image.DeferChange(6, 1);
    image.DeferChange(6, 1);
    image.DeferChange(7, 1);
    // Deferring the same tag twice leaves one entry, and nothing is in the change list until the
    // flush.
    EXPECT_EQ(image.DeferredCount(), 2);
    EXPECT_EQ(image.ChangeCount(), 0);
    image.FlushDeferredChanges();
    EXPECT_EQ(image.DeferredCount(), 0);
    EXPECT_TRUE(image.IsInChangeList(6, 1));
    EXPECT_TRUE(image.IsInChangeList(7, 1));
}

TEST_F(TagImageFixture, AFullDeferredListDropsTheChange)
{
    for (uint16_t i = 0; i < 512; ++i)
        image.DeferChange(200, i);
    // The 513th deferred change is dropped without a mark. The flush then brings exactly 512
    // entries, which just fit the change list and cause no overflow.
    image.DeferChange(6, 0);
    EXPECT_EQ(image.DeferredCount(), 512);
    image.FlushDeferredChanges();
    EXPECT_FALSE(image.Overflowed());
    EXPECT_EQ(image.ChangeCount(), 512);
}

TEST_F(TagImageFixture, StatusBitsFollowTheIndexOfTheBitAndNumberTypes)
{
    // The types are numbered one after the other and error bits are skipped: type 1 has 0 and 1,
    // type 2 has 2, type 4 has 3, type 6 has 4 to 7, type 7 has 8 to 10 and type 8 begins at 11.
    EXPECT_EQ(image.GetStatusIndex(1, 1), 1u);
    EXPECT_EQ(image.GetStatusIndex(2, 0), 2u);
    EXPECT_EQ(image.GetStatusIndex(4, 0), 3u);
    EXPECT_EQ(image.GetStatusIndex(6, 3), 7u);
    EXPECT_EQ(image.GetStatusIndex(7, 0), 8u);
    EXPECT_EQ(image.GetStatusIndex(8, 0), 11u);
    image.SetStatusBit(6, 1, true);
    EXPECT_TRUE(image.TestStatusBit(6, 1));
    EXPECT_FALSE(image.TestStatusBit(6, 0));
    image.SetStatusBit(3, 0, true);
    EXPECT_FALSE(image.TestStatusBit(3, 0)) << "error bits have no status";
    EXPECT_FALSE(image.TestStatusBit(1, 0)) << "nor does an error bit alias the first bit tag";
    // Without the check against the count, index 4 of type 6 would land on 8, the place of the
    // first tag of type 7.
    image.SetStatusBit(6, 4, true);
    EXPECT_FALSE(image.TestStatusBit(7, 0)) << "an index beyond its type's count sets nothing";
    EXPECT_FALSE(image.TestStatusBit(6, 0xFFFF));
    image.SetStatusBit(6, 1, false);
    EXPECT_FALSE(image.TestStatusBit(6, 1));
}

TEST_F(TagImageFixture, ChangeFlagsOfBitTagsAreTakenOnce)
{
    image.SetChangeFlag(1, 1, 1);
    image.SetChangeFlag(2, 0, 3);
    // Taking a flag returns its value and resets it, so the second call gives 0.
    EXPECT_EQ(image.TakeChangeFlag(1, 1), 1);
    EXPECT_EQ(image.TakeChangeFlag(1, 1), 0);
    EXPECT_EQ(image.TakeChangeFlag(2, 0), 3);
    EXPECT_EQ(image.TakeChangeFlag(1, 0xFFFF), 0);
}

TEST_F(TagImageFixture, LimitTagsAreReadInTheTagsOwnTable)
{
    // GetLimits and GetLimitTags have no index argument; this call selects the tag they answer
    // for.
    ASSERT_NE(image.GetTagDef(7, 0), nullptr);
    STagLimits limits = image.GetLimits(7);
    EXPECT_EQ(limits.minimum, 10u);
    EXPECT_EQ(limits.second, 10u);
    EXPECT_EQ(limits.first, 50u);
    EXPECT_EQ(limits.maximum, 50u);
    std::array<uint16_t, 4> tags{};
    ASSERT_TRUE(image.GetLimitTags(7, tags));
    EXPECT_EQ(tags, (std::array<uint16_t, 4>{1, 1, 2, 2}));
    // Word 2 is the maximum tag, and its value is read when the limits are asked for, so the new
    // 60 shows at once.
    image.SetValue(7, 2, 60);
    EXPECT_EQ(image.GetLimits(7).maximum, 60u);
    ASSERT_NE(image.GetTagDef(6, 0), nullptr);
    // Word 0 of type 6 has fixed limits, so there are no tag indices to return.
    EXPECT_FALSE(image.GetLimitTags(6, tags));
}

TEST_F(TagImageFixture, TypesWithoutNumberRecordsHaveTheDefaultLimitsAndFormat)
{
    // Called only to select the tag; the record itself is not needed.
    image.GetTagDef(1, 0);
    const STagLimits limits = image.GetLimits(1);
    EXPECT_EQ(limits.minimum, 0u);
    EXPECT_EQ(limits.first, 1u);
    EXPECT_EQ(limits.maximum, 1u);
    // Starting from 9 shows that the call really writes both results.
    int format = 9;
    int size = 9;
    image.GetValueFormat(1, format, size);
    EXPECT_EQ(format, 0);
    EXPECT_EQ(size, 1);
    image.GetTagDef(8, 0);
    image.GetValueFormat(8, format, size);
    EXPECT_EQ(size, 4);
    EXPECT_EQ(image.GetDisplayParams(3, false).factor, 1);
}

TEST_F(TagImageFixture, TextVariablesAreReachedThroughTheirDefinition)
{
    // The returned pointer leads to the stored text itself, so writing through it changes what the
    // next GetTagDef returns. There are two texts, which makes index 2 the first one without a
    // definition.
    uint8_t* text = const_cast<uint8_t*>(image.GetTagDef(102, 1));
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(image.CurrentText(), text);
    text[0] = 'A';
    EXPECT_EQ(image.GetTagDef(102, 1)[0], 'A');
    EXPECT_EQ(image.GetValue(102, 1), 0u);
    EXPECT_EQ(image.GetTagDef(102, 2), nullptr);
    EXPECT_EQ(image.GetTagDef(10, 0), nullptr);
    EXPECT_EQ(image.GetTagDef(6, 0xFFFF), nullptr);
}

struct SignCase {
    const char* name;
    int format;
    int size;
    bool isSigned;
};

void PrintTo(const SignCase& c, std::ostream* out)
{
    *out << c.name;
}

// Formats 2 and 5 are signed only as double words; formats 0 and 1 are shown as signed and
// unsigned whatever the size.
const SignCase kSigns[] = {
    {"Format0Byte", 0, 1, true},  {"Format1Dword", 1, 4, false}, {"Format2Word", 2, 2, false},
    {"Format2Dword", 2, 4, true}, {"BcdWord", 5, 2, false},      {"BcdDword", 5, 4, true},
};

class SignedFormat : public testing::TestWithParam<SignCase> {};

TEST_P(SignedFormat, FollowsFormatAndSize)
{
    EXPECT_EQ(CTagImage::IsSignedFormat(GetParam().format, GetParam().size), GetParam().isSigned);
}

INSTANTIATE_TEST_SUITE_P(Formats, SignedFormat, testing::ValuesIn(kSigns),
                         test::CaseName);

// Both the raw bits and the signedness are given, so widening is tested apart from IsSignedFormat.
struct WidenCase {
    const char* name;
    uint32_t raw;
    int format;
    int size;
    bool isSigned;
    int64_t value;
};

void PrintTo(const WidenCase& c, std::ostream* out)
{
    *out << c.name;
}

// Bits above the size are cut off before the sign is extended: 0x1F6 becomes 0xF6, and 246 - 256
// is -10. A BCD value with a digit above 9 gives 0 as a whole.
const WidenCase kWidens[] = {
    {"SignedByte", 0xF6, 0, 1, true, -10},
    {"UnsignedByte", 0xF6, 1, 1, false, 246},
    {"SignedByteIgnoresHigherBits", 0x1F6, 0, 1, true, -10},
    {"SignedWord", 0xFC18, 0, 2, true, -1000},
    {"UnsignedWord", 0xFC18, 1, 2, false, 64536},
    {"SignedDword", 0xFFFFFFFF, 0, 4, true, -1},
    {"UnsignedDword", 0xFFFFFFFF, 1, 4, false, 4294967295LL},
    {"BcdDecoded", 0x1234, 5, 2, false, 1234},
    {"BcdNibbleAbove9", 0x12A4, 5, 2, false, 0},
};

class WidenValue : public testing::TestWithParam<WidenCase> {};

TEST_P(WidenValue, ExtendsBySizeAndSign)
{
    const WidenCase& c = GetParam();
    EXPECT_EQ(CTagImage::WidenValue(c.raw, c.format, c.size, c.isSigned), c.value);
}

INSTANTIATE_TEST_SUITE_P(Values, WidenValue, testing::ValuesIn(kWidens),
                         test::CaseName);

TEST_F(TagImageFixture, RawValuesAreConvertedAndNormalised)
{
    int64_t value = 0;
    int format = 0;
    int size = 0;
    ASSERT_TRUE(image.ConvertRawValue(4, 0, 0xF6, value, format, size, false));
    EXPECT_EQ(value, -10);
    EXPECT_EQ(size, 1);
    // With the last argument true the BCD digits are kept, so the result is 0x456 and not 456, and
    // the format is returned as 1 in place of the tag's 5.
    ASSERT_TRUE(image.ConvertRawValue(6, 3, 0x0456, value, format, size, true));
    EXPECT_EQ(value, 0x456) << "BCD comes back in its stored digits";
    EXPECT_EQ(format, 1);
    ASSERT_TRUE(image.ConvertRawValue(8, 0, 5, value, format, size, true));
    EXPECT_EQ(format, 0);
    EXPECT_FALSE(image.ConvertRawValue(6, 4, 5, value, format, size, true));
}

struct ParseCase {
    const char* name;
    const char* text;
    int64_t value;
};

void PrintTo(const ParseCase& c, std::ostream* out)
{
    *out << c.name;
}

// Word 0 of type 6 allows 0 to 1000 and starts at 5. A text without leading digits falls back to
// 5, and 2000 is cut to 1000.
const ParseCase kParses[] = {
    {"Number", "50", 50},          {"EmptyGivesTheInitialValue", "", 5}, {"UnreadableGivesTheInitialValue", "x", 5},
    {"AboveTheMaximum", "2000", 1000}, {"LeadingDigitsCount", "12ab", 12},
};

class ParseValue : public TagImageFixture, public testing::WithParamInterface<ParseCase> {};

TEST_P(ParseValue, ReadsAnUnsignedNumberInTheTagsLimits)
{
    EXPECT_EQ(image.ParseValue(6, 0, GetParam().text), GetParam().value);
}

INSTANTIATE_TEST_SUITE_P(Texts, ParseValue, testing::ValuesIn(kParses),
                         test::CaseName);

TEST_F(TagImageFixture, ScaledEntryShowsDisplayUnitsAndStoresRawUnits)
{
    // Display is (raw + 10) x 3 / 2, so raw 0 shows as 15. The way back is 15 x 2 / 3 - 10 = 0.
    EXPECT_EQ(image.DisplayValue(6, 1, 0), 15);
    SValueEntry entry = Entry(6, 1);
    EXPECT_EQ(entry.value, 15);
    EXPECT_EQ(entry.minimum, 15);
    EXPECT_EQ(entry.maximum, 98318) << "(65535 + 10) x 3 / 2, rounded";
    // Moves the tag away from 0 first; otherwise storing raw 0 would be no change and
    // StoreEnteredValue would return false.
    image.SetValue(6, 1, 7);
    entry.value = 15;
    EXPECT_TRUE(image.StoreEnteredValue(6, 1, entry));
    EXPECT_EQ(image.GetValue(6, 1), 0u);
    EXPECT_EQ(image.EntryRawValue(entry), 0);
}

TEST_F(TagImageFixture, AValueObjectShowsTheEntryWhileItRunsAndTheTagOtherwise)
{
    image.SetValue(6, 1, 20);
    SEntryValues shown = image.GetEntryValue(nullptr, false, 0, 6, 1);
    EXPECT_EQ(shown.raw, 20);
    EXPECT_EQ(shown.display, 45) << "(20 + 10) x 3 / 2";
    EXPECT_EQ(shown.maximum, 65535u);
    SValueEntry entry = Entry(6, 1);
    entry.value = 30;
    shown = image.GetEntryValue(&entry, false, 0, 6, 1);
    // A running entry replaces the tag's value: 30 is shown, and its raw value is 30 x 2 / 3 - 10
    // = 10, although the tag holds 20.
    EXPECT_EQ(shown.display, 30);
    EXPECT_EQ(shown.raw, 10);
    EXPECT_EQ(image.GetEntryValue(nullptr, true, 5, 6, 1).raw, 0) << "no frozen values";
}

TEST_F(TagImageFixture, SignedEntriesKeepTheirSign)
{
    const SValueEntry byte = Entry(4, 0);
    EXPECT_EQ(byte.value, -10);
    EXPECT_EQ(byte.minimum, -100);
    EXPECT_EQ(byte.maximum, 100);
    const SValueEntry dword = Entry(8, 0);
    EXPECT_EQ(dword.value, -1);
    EXPECT_EQ(dword.minimum, -100);
    EXPECT_EQ(dword.maximum, 100000);
}

TEST_F(TagImageFixture, AThirdFractionDigitIsRefusedAndClearStartsANewNumber)
{
    SValueEntry entry = Entry(6, 2, 9);
    // The counter holds the fraction digits typed so far, 0 right after the decimal point and -1
    // while there is none. This keyboard kind starts it at the tag's two decimals.
    EXPECT_EQ(entry.counter, 2);
    bool firstKey = true;
    // Types 1 . 2 3. The value is kept without the point, so 1.23 is held as 123.
    for (int key : {1073, 1070, 1074, 1075})
        image.ApplyEntryKey(key, entry, firstKey);
    EXPECT_EQ(entry.value, 123);
    EXPECT_EQ(entry.counter, 2);
    EXPECT_TRUE(beeps.empty());
    image.ApplyEntryKey(1076, entry, firstKey);
    EXPECT_EQ(entry.value, 123);
    // The refused digit leaves the value alone and gives one beep of 500 Hz for 100 ms.
    EXPECT_EQ(beeps, (std::vector<std::pair<int, int>>{{500, 100}}));
    image.ApplyEntryKey(1152, entry, firstKey);
    EXPECT_TRUE(firstKey);
    image.ApplyEntryKey(1077, entry, firstKey);
    EXPECT_EQ(entry.value, 5);
    EXPECT_EQ(entry.counter, -1);
}

TEST_F(TagImageFixture, DeletingTheDecimalPointOnlyRedrawsTheEntry)
{
    SValueEntry entry = Entry(6, 2, 12);
    bool firstKey = true;
    for (int key : {1073, 1070})
        image.ApplyEntryKey(key, entry, firstKey);
    EXPECT_EQ(entry.counter, 0);
    // The point is the last thing typed, so deleting removes only it: the value stays 1 and the
    // counter returns to -1. The tag is listed as changed so that the display is drawn again. The
    // next delete takes the digit.
    image.ApplyEntryKey(1032, entry, firstKey);
    EXPECT_EQ(entry.value, 1);
    EXPECT_EQ(entry.counter, -1);
    EXPECT_TRUE(image.IsInChangeList(6, 2));
    image.ApplyEntryKey(1032, entry, firstKey);
    EXPECT_EQ(entry.value, 0);
}

// Keys are applied in order to a fresh entry on a tag of type 6; beeps counts the refused or
// limited ones.
struct KeysCase {
    const char* name;
    uint16_t index;
    std::vector<int> keys;
    int64_t value;
    size_t beeps;
};

void PrintTo(const KeysCase& c, std::ostream* out)
{
    *out << c.name;
}

// Digit keys are 1072 plus the digit, and the second family lies 512 higher. Word 0 starts at 5:
// minus ten gives -5, which stops at 0 with a beep, and plus ten gives 15, to which a 0 is then
// appended as 150. Four nines pass 1000 on the last key only, hence one beep. In word 2 the sign
// change makes 1 into -1, and the digit 2 then leads to -12.
const KeysCase kKeys[] = {
    {"FirstDigitReplacesTheValue", 0, {1073, 1074}, 12, 0},
    {"SecondKeyFamily", 0, {1585, 1586}, 12, 0},
    {"DeleteLastDigit", 0, {1073, 1074, 1544}, 1, 0},
    {"PlusOneKeepsTheValue", 0, {1162}, 6, 0},
    {"PlusTenThenDigitAppends", 0, {1163, 1072}, 150, 0},
    {"MinusTenStopsAtTheMinimum", 0, {1161}, 0, 1},
    {"DigitsStopAtTheMaximum", 0, {1081, 1081, 1081, 1081}, 1000, 1},
    {"SignChangeStopsAtTheMinimum", 0, {1069}, 0, 1},
    {"UnknownKeyKeepsTheValue", 0, {1000}, 5, 0},
    {"DecimalPointWithoutDecimalsBeeps", 0, {1070}, 5, 1},
    {"ClearThenDigit", 0, {1664, 1077}, 5, 0},
    {"NegativeValueGrowsNegative", 2, {1073, 1581, 1074}, -12, 0},
    {"MinusOneOfTheSecondFamily", 2, {1681, 1672}, -2, 0},
};

class EntryKeys : public TagImageFixture, public testing::WithParamInterface<KeysCase> {};

TEST_P(EntryKeys, ChangeTheEnteredValueInItsLimits)
{
    const KeysCase& c = GetParam();
    SValueEntry entry = Entry(6, c.index);
    // Passed on from key to key, as ApplyEntryKey changes it: while it is true a digit replaces
    // the old value, afterwards digits are appended.
    bool firstKey = true;
    for (int key : c.keys)
        image.ApplyEntryKey(key, entry, firstKey);
    EXPECT_EQ(entry.value, c.value);
    EXPECT_EQ(beeps.size(), c.beeps);
}

INSTANTIATE_TEST_SUITE_P(Keys, EntryKeys, testing::ValuesIn(kKeys),
                         test::CaseName);

struct StoreCase {
    const char* name;
    uint16_t index;
    int64_t entered;
    uint32_t stored;
};

void PrintTo(const StoreCase& c, std::ostream* out)
{
    *out << c.name;
}

// The limits apply to the signed number before it is cut to 16 bits; cut first, -5 would read as
// 65531. For the signed word, -2000 stops at -1000, stored as 0xFC18. The BCD tag stores 456 as
// 0x456.
const StoreCase kStores[] = {
    {"WithinTheLimits", 0, 321, 321},
    {"AboveTheMaximum", 0, 2000, 1000},
    {"BelowAnUnsignedMinimum", 0, -5, 0},
    {"BelowASignedMinimum", 2, -2000, 0xFC18},
    {"NegativeWithinTheLimits", 2, -7, 0xFFF9},
    {"BcdIsEncoded", 3, 456, 0x456},
};

class StoreEntry : public TagImageFixture, public testing::WithParamInterface<StoreCase> {};

TEST_P(StoreEntry, LimitsTheRawValueToTheTagsRange)
{
    const StoreCase& c = GetParam();
    SValueEntry entry = Entry(6, c.index);
    entry.value = c.entered;
    image.StoreEnteredValue(6, c.index, entry);
    EXPECT_EQ(image.GetValue(6, c.index), c.stored);
}

INSTANTIATE_TEST_SUITE_P(Values, StoreEntry, testing::ValuesIn(kStores),
                         test::CaseName);

TEST_F(TagImageFixture, AnEnteredValueIsQueuedForThePlcEvenWhenTheTagIsAlreadyListed)
{
    // Puts the tag in the change list without asking for a PLC write, so the write expected below
    // can only come from the entry.
    image.SetValue(6, 0, 7);
    ASSERT_TRUE(image.IsInChangeList(6, 0));
    SValueEntry entry = Entry(6, 0);
    entry.value = 9;
    EXPECT_TRUE(image.StoreEnteredValue(6, 0, entry));
    EXPECT_EQ(writes, (std::vector<std::pair<uint8_t, uint16_t>>{{9, 7}}));
    EXPECT_FALSE(image.StoreEnteredValue(6, 0, entry)) << "the same value again";
    EXPECT_EQ(writes.size(), 1u);
    SValueEntry unlinked = Entry(6, 1);
    // 300 is raw 190, a real change, but this tag belongs to no message and has nothing to be
    // written with.
    unlinked.value = 300;
    EXPECT_TRUE(image.StoreEnteredValue(6, 1, unlinked));
    EXPECT_EQ(writes.size(), 1u) << "a tag in no message";
}

TEST_F(TagImageFixture, ObjectValuesAreFrozenForPrinting)
{
    // A value display of word 0 with the condition tags bit 1 and word 1 of type 7, then a
    // time/date object, then a mask change object: 32 bytes each.
    GoldenBytes records(96);
    // The first word is the record length in 16-bit words, so 16 leads on by 32 bytes. The value's
    // tag index and type are at 28 and 30, those of the two conditions at 18 to 23.
    records.U16(0, 16).U16(4, 1004).U16(18, 1).U16(20, 1).U8(22, 1).U8(23, 7).U16(26, 0).U16(28, 0).U8(30, 6);
    records.U16(32, 16).U16(36, 1011).U16(58, 1);
    records.U16(64, 16).U16(68, 1000).U16(90, 2);
    ASSERT_TRUE(image.CacheObjectValues(records.Bytes(), 3, 86400));
    // Changing the tag after caching tells the frozen 5 from the live 99.
    image.SetValue(6, 0, 99);
    // The first argument picks the value (0) or one of the two conditions (1 and 2), the second
    // the object, and the third asks for the frozen copy.
    EXPECT_EQ(image.GetObjectValue(0, 0, true, 6, 0), 5u);
    EXPECT_EQ(image.GetObjectValue(1, 0, true, 1, 1), 1u);
    EXPECT_EQ(image.GetObjectValue(2, 0, true, 7, 1), 10u);
    EXPECT_EQ(image.GetObjectValue(0, 1, true, 0, 0), 86400u);
    // A mask change object has no value to freeze, and index 3 is past the cached objects; both
    // read as 0.
    EXPECT_EQ(image.GetObjectValue(0, 2, true, 0, 0), 0u);
    EXPECT_EQ(image.GetObjectValue(0, 3, true, 6, 0), 0u);
    EXPECT_EQ(image.GetObjectValue(0, 0, false, 6, 0), 99u);
}

TEST_F(TagImageFixture, AnObjectRecordOfLengthZeroEndsTheWalk)
{
    GoldenBytes records(64);
    // The length leads to the next record, so a zero would lead back to the same one. The time
    // object behind it is never reached and its value stays 0 instead of 5.
    records.U16(0, 0).U16(4, 1004).U16(32, 16).U16(36, 1011).U16(58, 1);
    ASSERT_TRUE(image.CacheObjectValues(records.Bytes(), 2, 5));
    EXPECT_EQ(image.GetObjectValue(0, 1, true, 0, 0), 0u);
}

TEST_F(TagImageFixture, UnloadedDefinitionsReadAsNoTags)
{
    // After both calls, lookups must answer as for an empty table: 0, false or null, with no
    // access to the freed memory.
    image.FreeDefinitions();
    image.FreeValues();
    EXPECT_EQ(image.GetTagCount(6), 0);
    EXPECT_EQ(image.GetValue(6, 0), 0u);
    EXPECT_FALSE(image.SetValue(6, 0, 1));
    EXPECT_FALSE(image.TestStatusBit(6, 0));
    EXPECT_EQ(image.GetTagDef(6, 0), nullptr);
}

}  // namespace
