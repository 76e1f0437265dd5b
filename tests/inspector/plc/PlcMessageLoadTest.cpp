/*
 * Checks how a project file's PLC message section is loaded and looked up, from raw bytes to the
 * manager's answers. A test takes bytes placed by hand or built by the project builder, may patch
 * single offsets in them, passes them to Load and then queries the manager and the message object
 * it fills. Lookups depend on a successful Load, so the tests assert its result first. The
 * parameterised suites keep input and expected answer together in a case struct, so another bound
 * needs just another case. The type names are checked without a file, through a static function.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "PlcMessageFixture.h"
#include "support/CaseNames.h"

namespace {

using test::Message;
using test::MessageProjectFile;
using test::On;

class PlcMessageLoad : public test::PlcMessageTest {};

// A WORD (RW) message on channel 1 and a CONTROL message on channel 0, every byte placed by
// hand: the header's list places, then the two records in the file's list order.
test::GoldenBytes HandWrittenProject()
{
    // A record is a length in 16-bit words, four channel records of 16 bytes, then cycle word,
    // element count, element type and one 16-bit tag per element. The fixed part takes 2 + 64 + 6
    // = 72 bytes, so two tags make 76 bytes or 38 words, and no tags make 36 words.
    test::GoldenBytes file(528);
    file.U8(190, 2);         // two channels
    file.U32(390, 528);      // the section starts with the BIT (W) list, which is empty
    // A list place is a 16-bit count followed by the 32-bit file offset of the first record.
    // CONTROL starts at 528 + 76 = 604, directly behind the WORD (RW) record.
    file.U16(436, 1).U32(438, 528);       // WORD (RW): one message
    file.U16(472, 1).U32(474, 528 + 76);  // CONTROL: one message
    // WORD (RW) message 0: 38 words, two tags.
    file.U16(528, 38);
    // A channel byte of 0xFF and address words of 0xFFFF mean unused. All four channel records
    // start that way, so that just the fields set afterwards count.
    for (size_t c = 0; c < 4; ++c)
        file.U8(530 + 16 * c, 0xFF);
    for (size_t w = 0; w < 5; ++w)
        for (size_t c = 0; c < 4; ++c)
            file.U16(532 + 16 * c + 2 * w, 0xFFFF);
    // Channel 1's record begins at 530 + 16 = 546. Its address words start at +2, the byte count
    // is at +12, the data kind at +14 and the flags at +15.
    file.U8(546, 1).U8(547, 'D');                    // channel 1, station
    file.U16(548, 0x0102).U16(552, 0x0304);          // address words 1 and 3
    file.U16(558, 4).U8(560, 16).U8(561, 1);         // 4 bytes of words, read at start-up
    // The four channel records end at 530 + 64 = 594, where the part common to all channels
    // begins.
    file.U16(594, 3).U16(596, 2).U8(598, 7).U8(599, 0);  // cycle 3 s, two elements of tag type 7
    file.U16(600, 0x0011).U16(602, 0x0022);
    // CONTROL message 0: 36 words, no tags.
    const size_t control = 528 + 76;
    file.U16(control, 36);
    for (size_t c = 0; c < 4; ++c) {
        file.U8(control + 2 + 16 * c, 0xFF);
        for (size_t w = 0; w < 5; ++w)
            file.U16(control + 4 + 16 * c + 2 * w, 0xFFFF);
    }
    // control + 10 is address word 4 of channel 0: the words start at control + 4, and 4 + 2 * 3 =
    // 10. The other four words stay unset.
    file.U8(control + 2, 0).U16(control + 10, 200).U16(control + 14, 12).U8(control + 16, 16);
    file.U16(control + 66, 0).U16(control + 68, 0).U8(control + 70, 100);
    // The section end in the header has to fit the file size, here 604 + 72 = 676 for both. Load
    // fails when the end lies past the file.
    file.U32(152, control + 72).U32(158, control + 72);
    return file.Resize(control + 72);
}

TEST_F(PlcMessageLoad, EveryFieldOfAHandWrittenRecordIsReadWhereThePartsPutIt)
{
    ASSERT_TRUE(Load(HandWrittenProject()));
    EXPECT_EQ(manager.ChannelCount(), 2);
    ASSERT_EQ(manager.GetMessageCount(9), 1);
    ASSERT_EQ(manager.GetMessageCount(15), 1);
    CPlcMessage word;
    ASSERT_TRUE(manager.GetMessage(9, 0, word));
    EXPECT_EQ(word.Type(), 9);
    EXPECT_EQ(word.Number(), 0);
    EXPECT_EQ(word.LengthWords(), 38);
    EXPECT_EQ(word.ChannelByte(0), 0xFF);
    // Channel 0's record takes up its 16 bytes but holds nothing except unused marks, so it is no
    // address.
    EXPECT_FALSE(word.HasAddress(0));
    EXPECT_EQ(word.ChannelByte(1), 1);
    EXPECT_EQ(word.Station(1), 'D');
    // Address words are numbered from 1. Words 1 and 3 were written, so 2 and 4 still hold the
    // unused mark.
    EXPECT_EQ(word.AddressWord(1, 1), 0x0102);
    EXPECT_EQ(word.AddressWord(1, 2), 0xFFFF);
    EXPECT_EQ(word.AddressWord(1, 3), 0x0304);
    EXPECT_FALSE(word.IsWordSet(1, 4));
    EXPECT_TRUE(word.HasAddress(1));
    EXPECT_EQ(word.ByteCount(1), 4);
    EXPECT_EQ(word.DataKind(1), 16);
    EXPECT_EQ(word.Flags(1), 1);
    EXPECT_EQ(word.CycleWord(), 3);
    EXPECT_EQ(word.ElementCount(), 2);
    EXPECT_EQ(word.ElementType(), 7);
    EXPECT_EQ(word.Tag(0), 0x0011);
    EXPECT_EQ(word.Tag(1), 0x0022);
    // Tag 2 would lie at 600 + 4 = 604, which is already the length word of the CONTROL record.
    // The bound on the element count keeps that 36 from being returned as a tag.
    EXPECT_EQ(word.Tag(2), 0xFFFF) << "past the element count";
    EXPECT_EQ(manager.FindMessageChannel(9, 0), 1);
    EXPECT_FALSE(manager.IsMessageOnChannel(0, word));
    EXPECT_TRUE(manager.IsMessageOnChannel(1, word));

    CPlcMessage control;
    ASSERT_TRUE(manager.GetMessage(15, 0, control));
    EXPECT_EQ(control.AddressWord(0, 4), 200);
    EXPECT_EQ(control.ByteCount(0), 12);
    EXPECT_EQ(control.ElementType(), CPlcMessage::kControlBlock);
    EXPECT_EQ(control.CycleWord(), 0);
    EXPECT_EQ(manager.FindMessageChannel(15, 0), 0);
}

// Address word 4 carries type * 100 + number, so a message taken from a wrong list or position
// shows a different value: type 9, number 1 has 901, while type 10, number 0 has 1000. With two
// messages per list, the lookup also has to step over a record.
TEST_F(PlcMessageLoad, EachTypeFindsItsOwnListWhateverTheOrderOfTheLists)
{
    MessageProjectFile project;
    project.Channels(1);
    for (uint8_t type : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 14, 15, 16, 17, 18})
        for (uint16_t n = 0; n < 2; ++n)
            project.Add(type, Message({On(0, static_cast<uint16_t>(type * 100 + n), 2, 8)}, -1, 5, {n}));
    ASSERT_TRUE(Load(project.Build()));
    for (uint8_t type : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 14, 15, 16, 17, 18}) {
        EXPECT_EQ(manager.GetMessageCount(type), 2) << int{type};
        for (uint16_t n = 0; n < 2; ++n) {
            CPlcMessage message;
            ASSERT_TRUE(manager.GetMessage(type, n, message)) << int{type} << " " << n;
            EXPECT_EQ(message.AddressWord(0, 4), type * 100 + n);
        }
        // Numbers start at 0, so 2 is the first one past a list of two.
        CPlcMessage beyond;
        EXPECT_FALSE(manager.GetMessage(type, 2, beyond));
    }
}

// Types 0 and 19 lie just outside the numbers in use, 12 and 13 are the gap inside them, and 255
// is the largest uint8_t. A WORD (RW) message is loaded, so the refusals come from the type and
// not from an empty section.
TEST_F(PlcMessageLoad, TypesWithoutListsHaveNoMessages)
{
    MessageProjectFile project;
    project.Add(9, Message({On(0, 1, 2, 16)}, 0, 7, {0}));
    ASSERT_TRUE(Load(project.Build()));
    for (uint8_t type : {0, 12, 13, 19, 255}) {
        CPlcMessage message;
        EXPECT_FALSE(manager.GetMessage(type, 0, message)) << int{type};
        EXPECT_EQ(manager.GetMessageCount(type), 0);
        EXPECT_EQ(manager.FindMessageChannel(type, 0), CPlcMessageManager::kNoChannel);
    }
}

struct TypeNameCase {
    std::string name;
    uint8_t type;
    std::string text;
};

// GoogleTest finds this overload through the namespace of the struct, so it has to stay beside it.
// Without it a failing case would be printed as raw bytes.
void PrintTo(const TypeNameCase& c, std::ostream* out)
{
    *out << c.name;
}

class PlcMessageTypeName : public testing::TestWithParam<TypeNameCase> {};

TEST_P(PlcMessageTypeName, IsTheTablesName)
{
    EXPECT_EQ(CPlcMessageManager::GetMessageTypeName(GetParam().type), GetParam().text);
}

// Runs through every number from 0 to 19, the unused ones included, so a table shifted by one
// entry fails.
INSTANTIATE_TEST_SUITE_P(
    Types, PlcMessageTypeName,
    testing::Values(TypeNameCase{"None", 0, ""}, TypeNameCase{"Error", 1, "ERROR"}, TypeNameCase{"Warning", 2, "WARNING"},
                    TypeNameCase{"Message", 3, "MESSAGE"}, TypeNameCase{"BitW", 4, "BIT (W)"},
                    TypeNameCase{"BitRw", 5, "BIT (RW)"}, TypeNameCase{"ByteW", 6, "BYTE (W)"},
                    TypeNameCase{"ByteRw", 7, "BYTE (RW)"}, TypeNameCase{"WordW", 8, "WORD (W)"},
                    TypeNameCase{"WordRw", 9, "WORD (RW)"}, TypeNameCase{"DwordW", 10, "DWORD (W)"},
                    TypeNameCase{"DwordRw", 11, "DWORD (RW)"}, TypeNameCase{"Twelve", 12, ""},
                    TypeNameCase{"Thirteen", 13, ""}, TypeNameCase{"PlcText", 14, "PLC-TEXT"},
                    TypeNameCase{"Control", 15, "CONTROL"}, TypeNameCase{"State", 16, "STATE"},
                    TypeNameCase{"TimeDate", 17, "TIME/DATE"}, TypeNameCase{"Bridge", 18, "PLC-BRIDGE"},
                    TypeNameCase{"Nineteen", 19, ""}),
    test::CaseName);

// For type 14 the cycle word decides: message 0 has -1 and is not read cyclically, message 1 has 0
// and is. The other types are all given cycle 0, so the differences among them come from the type
// alone.
TEST_F(PlcMessageLoad, CyclicReadsAreTheReadAndWriteTypesTheSystemBlocksAndPlcTextsWithACycle)
{
    MessageProjectFile project;
    project.Add(14, Message({On(0, 1, 8, 8)}, -1, 102, {0}));
    project.Add(14, Message({On(0, 2, 8, 8)}, 0, 102, {1}));
    for (uint8_t type : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 15, 16, 17, 18})
        project.Add(type, Message({On(0, 1, 2, 8)}, 0, 5, {0}));
    ASSERT_TRUE(Load(project.Build()));
    for (uint8_t type : {5, 7, 9, 11, 15, 18})
        EXPECT_TRUE(manager.IsCyclicReadMessage(type, 0)) << int{type};
    for (uint8_t type : {1, 2, 3, 4, 6, 8, 10, 16, 17})
        EXPECT_FALSE(manager.IsCyclicReadMessage(type, 0)) << int{type};
    EXPECT_FALSE(manager.IsCyclicReadMessage(14, 0)) << "cycle word below 0";
    EXPECT_TRUE(manager.IsCyclicReadMessage(14, 1));
}

// A station alone is no address. Channel 0 has a station but no address word and channel 2 has one
// word, so the search passes over 0 and ends at 2. Channels 4 and -1 lie outside the four channel
// records and have to be answered with false.
TEST_F(PlcMessageLoad, AMessageIsOnTheChannelsWhoseAddressRecordsUseAnAddressWord)
{
    MessageProjectFile project;
    project.Channels(3);
    test::MessageAddress stationOnly;
    stationOnly.channel = 0;
    stationOnly.station = 'M';
    test::MessageAddress wordTwo;
    wordTwo.channel = 2;
    // The builder's array counts from 0, so index 1 is what AddressWord calls word 2.
    wordTwo.words[1] = 7;
    project.Add(9, Message({stationOnly, wordTwo}, 0, 7, {0}));
    ASSERT_TRUE(Load(project.Build()));
    CPlcMessage message;
    ASSERT_TRUE(manager.GetMessage(9, 0, message));
    EXPECT_FALSE(manager.IsMessageOnChannel(0, message));
    EXPECT_FALSE(manager.IsMessageOnChannel(1, message));
    EXPECT_TRUE(manager.IsMessageOnChannel(2, message));
    EXPECT_FALSE(manager.IsMessageOnChannel(4, message));
    EXPECT_FALSE(manager.IsMessageOnChannel(-1, message));
    EXPECT_EQ(manager.FindMessageChannel(9, 0), 2);
}

// Damaged sections: each bound the loader checks, and what stays readable.
struct DamageCase {
    std::string name;
    // Changes the built file in place before it is loaded. The offsets used depend on the layout
    // ThreeWordMessages produces.
    std::function<void(test::GoldenBytes&)> damage;
    // The expected result of Load itself. Damage to a record or a list place still loads; a
    // section end before the start or past the file does not.
    bool loads;
    // Which of the three WORD (RW) messages stay readable.
    std::array<bool, 3> readable;
};

void PrintTo(const DamageCase& c, std::ostream* out)
{
    *out << c.name;
}

// Three WORD (RW) messages of one tag each (74 bytes apiece) from offset 528.
test::GoldenBytes ThreeWordMessages()
{
    MessageProjectFile project;
    project.Channels(2);
    for (uint16_t n = 0; n < 3; ++n)
        project.Add(9, Message({On(0, n, 2, 16), On(1, n, 2, 16)}, 0, 7, {n}));
    return project.Build();
}

// The records start at 528, 602 and 676, and the last one ends at 750. A change to the tags in
// ThreeWordMessages shifts these offsets.
constexpr size_t kFirst = 528;
constexpr size_t kSecond = 528 + 74;
constexpr size_t kThird = 528 + 148;

// Uses WithParamInterface instead of TestWithParam because the fixture already brings in
// testing::Test, and a second copy of that base would be ambiguous.
class PlcMessageDamage : public test::PlcMessageTest, public testing::WithParamInterface<DamageCase> {};

TEST_P(PlcMessageDamage, StopsTheWalkOrIgnoresTheRecord)
{
    test::GoldenBytes file = ThreeWordMessages();
    GetParam().damage(file);
    ASSERT_EQ(Load(file), GetParam().loads);
    // The lookups run after a refused load too, and then have to find nothing.
    for (uint16_t n = 0; n < 3; ++n) {
        CPlcMessage message;
        EXPECT_EQ(manager.GetMessage(9, n, message), GetParam().readable[n]) << "message " << n;
    }
    // Damage shows in the return values alone; no system message is raised for it.
    EXPECT_TRUE(messages.empty());
}

// A bad length breaks the chain, since it leads to the next record: 200 words from 602 would end
// at 602 + 400 = 1002, past 750, so messages 1 and 2 are lost. A bad element count costs its own
// record alone: two tags need 76 bytes and the record has 74, yet its length still leads to the
// third. With a count of 9 the three real records stay readable. A section cut at 686 holds 10 of
// the third record's 74 bytes, so that one is dropped.
INSTANTIATE_TEST_SUITE_P(
    Bounds, PlcMessageDamage,
    testing::Values(
        DamageCase{"Sound", [](test::GoldenBytes&) {}, true, {true, true, true}},
        DamageCase{"LengthZeroEndsTheWalk", [](test::GoldenBytes& f) { f.U16(kSecond, 0); }, true, {true, false, false}},
        DamageCase{"LengthPastTheBlock", [](test::GoldenBytes& f) { f.U16(kSecond, 200); }, true, {true, false, false}},
        DamageCase{"LengthShorterThanTheFixedPart", [](test::GoldenBytes& f) { f.U16(kFirst, 2); }, true,
                   {false, false, false}},
        DamageCase{"ElementCountPastTheRecord",
                   [](test::GoldenBytes& f) { f.U16(kSecond + 68, 2); }, true, {true, false, true}},
        DamageCase{"HugeElementCount", [](test::GoldenBytes& f) { f.U16(kFirst + 68, 0xFFFF); }, true,
                   {false, true, true}},
        DamageCase{"CountBeyondTheRecords", [](test::GoldenBytes& f) { f.U16(436, 9); }, true, {true, true, true}},
        DamageCase{"ListOffsetBeforeTheSection", [](test::GoldenBytes& f) { f.U32(438, 100); }, true,
                   {false, false, false}},
        DamageCase{"ListOffsetPastTheSection", [](test::GoldenBytes& f) { f.U32(438, 0x7FFFFFFF); }, true,
                   {false, false, false}},
        DamageCase{"SectionEndsBeforeItStarts", [](test::GoldenBytes& f) { f.U32(152, 500); }, false,
                   {false, false, false}},
        DamageCase{"SectionEndsPastTheFile", [](test::GoldenBytes& f) { f.U32(152, 0x10000); }, false,
                   {false, false, false}},
        DamageCase{"SectionCutShort", [](test::GoldenBytes& f) { f.U32(152, kThird + 10); }, true,
                   {true, true, false}}),
    test::CaseName);

// A channel byte names a channel record; only 0..3 below the channel count index one.
struct ChannelByteCase {
    std::string name;
    uint8_t channelByte;
    // The channel count given to the project. A count above four is treated as four.
    uint8_t channels;
    bool onChannel;
};

void PrintTo(const ChannelByteCase& c, std::ostream* out)
{
    *out << c.name;
}

class PlcMessageChannelByte : public test::PlcMessageTest, public testing::WithParamInterface<ChannelByteCase> {};

TEST_P(PlcMessageChannelByte, IsAcceptedOnlyForAChannelThatExists)
{
    MessageProjectFile project;
    project.Channels(GetParam().channels);
    test::MessageAddress address = On(0, 10, 2, 16);
    project.Add(9, Message({address}, 0, 7, {0}));
    test::GoldenBytes file = project.Build();
    // The channel byte of the first channel record follows the length word. The rest of the record
    // stays a complete address, so this byte alone decides the outcome.
    file.U8(kFirst + 2, GetParam().channelByte);
    ASSERT_TRUE(Load(file));
    CPlcMessage message;
    ASSERT_TRUE(manager.GetMessage(9, 0, message));
    // The channel asked for picks the channel record by its position, and the byte inside merely
    // has to name an existing channel. Byte 3 with four channels therefore still counts for
    // channel 0.
    EXPECT_EQ(manager.IsMessageOnChannel(0, message), GetParam().onChannel);
    EXPECT_EQ(manager.FindMessageChannel(9, 0), GetParam().onChannel ? 0 : CPlcMessageManager::kNoChannel);
}

INSTANTIATE_TEST_SUITE_P(Bytes, PlcMessageChannelByte,
                         testing::Values(ChannelByteCase{"ChannelZero", 0, 1, true},
                                         ChannelByteCase{"ChannelThreeOfFour", 3, 4, true},
                                         ChannelByteCase{"ChannelFour", 4, 4, false},
                                         ChannelByteCase{"BeyondTheCount", 1, 1, false},
                                         ChannelByteCase{"None", 0xFF, 4, false},
                                         ChannelByteCase{"CountAboveFourIsFour", 3, 9, true}),
                         test::CaseName);

// Freeing resets the channel count along with the messages, so nothing of the old project can be
// looked up.
TEST_F(PlcMessageLoad, FreeingForgetsEveryMessage)
{
    ASSERT_TRUE(Load(ThreeWordMessages()));
    manager.FreeMessages();
    CPlcMessage message;
    EXPECT_FALSE(manager.GetMessage(9, 0, message));
    EXPECT_EQ(manager.ChannelCount(), 0);
}

}  // namespace
