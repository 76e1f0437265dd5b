/*
 * Compiles small projects built in code and checks the message lists, the heads of the tags and
 * the problems reported. A test hands a build function to Compiled, which fills a project, builds
 * the tag tables and then the message lists against a small PLC catalogue. The test then looks at
 * the lists in the context, or writes them to an archive and compares bytes. The tag tables have
 * to come first, because the messages refer to tags by their index and fill in the tags' heads.
 * Parameterised suites cover the transfer length by block type and projects with errors.
 */
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "../editor/EnglishTexts.h"
#include "CompileFixtures.h"
#include "designer/compiler/CompileContext.h"
#include "designer/compiler/MessageLists.h"
#include "designer/compiler/OneMsgDef.h"
#include "designer/compiler/TagTables.h"
#include "designer/model/OneLink.h"
#include "designer/model/OnePlc.h"
#include "designer/model/OneSyntax.h"
#include "designer/model/PlcSetup.h"
#include "support/CaseNames.h"

using namespace compile_fixture;

namespace {

// Makes a syntax whose first address field goes up to maximum and whose second goes up to 7, as a
// bit number does. By default the first field goes to address word 1 and a display slot of 0
// leaves a field unused. The identifier is the format's first letter, so the format must not be
// empty.
std::unique_ptr<COneSyntax> MakeSyntax(const std::string& format, int unit, int maximum, int bitsPerStep)
{
    auto syntax = std::make_unique<COneSyntax>();
    syntax->m_format = format;
    syntax->m_unit = unit;
    syntax->m_maximum = {maximum, 7, 0, 0, 0};
    syntax->m_displaySlots = {1, 0, 0, 0, 0};
    syntax->m_bitsPerStep = bitsPerStep;
    syntax->m_identifier = static_cast<uint8_t>(format.front());
    return syntax;
}

// "Pl" (id 5) takes blocks of up to 64 bytes: bits "M<byte>.<bit>" (the byte goes to address
// word 2, the bit to word 1), half bytes "B<n>", words "D<n>" on even numbers only and
// double words "L<n>"; its date/time block is 12 bytes. "Small" (id 6) knows only words.
struct Catalogue {
    Catalogue()
    {
        auto plc = std::make_unique<COnePlc>();
        plc->m_name = "Pl";
        plc->m_plcId = 5;
        // The 1 is made 64 bits wide before the shift, since shifting a plain int by 31 would
        // reach its sign bit.
        plc->m_blockLengthMask = uint64_t{1} << 31;
        plc->m_dateTimeLength = 12;
        auto bits = MakeSyntax("M%d.%d", 0, 255, 8);
        // Swaps the two fields: in "M12.3" the byte 12 goes to address word 2 and the bit 3 to
        // word 1.
        bits->m_displaySlots = {2, 1, 0, 0, 0};
        plc->m_syntaxes.push_back(std::move(bits));
        auto bytes = MakeSyntax("B%d", 1, 1000, 8);
        bytes->SetHalfByte(true);
        plc->m_syntaxes.push_back(std::move(bytes));
        auto words = MakeSyntax("D%d", 2, 1000, 16);
        // Makes odd addresses such as "D3" invalid on this PLC. The word syntax of "Small" does
        // not set a step.
        words->m_step = 2;
        plc->m_syntaxes.push_back(std::move(words));
        plc->m_syntaxes.push_back(MakeSyntax("L%d", 3, 1000, 32));
        setup.AddPlc(std::move(plc));
        auto small = std::make_unique<COnePlc>();
        small->m_name = "Small";
        small->m_plcId = 6;
        small->m_blockLengthMask = uint64_t{1} << 31;
        small->m_syntaxes.push_back(MakeSyntax("D%d", 2, 1000, 16));
        setup.AddPlc(std::move(small));
    }
    CPlcSetup setup;
};

// The order of the calls matters: a block names a connection by its position in this vector,
// starting at 0, while plcId is looked up in the catalogue.
void AddLink(CProjectData& project, int plcId)
{
    auto link = std::make_unique<COneLink>();
    link->m_plcId = plcId;
    project.m_projInfo.m_links.push_back(std::move(link));
}

// A block on slot 0 (connection 0, selected) at the address, with the tag names.
COneBlockInfo& AddBlock(CProjectData& project, const std::string& name, int type, const std::string& address,
                        std::vector<std::string> tagNames)
{
    auto block = std::make_unique<COneBlockInfo>();
    block->m_name = name;
    block->m_type = type;
    block->m_links[0] = 0;
    block->m_startAddresses[0] = address;
    block->m_tagNames = std::move(tagNames);
    // The reference stays valid when later blocks make the vector grow, because only the owning
    // pointers move and not the blocks. Tests rely on this when they change a block after adding
    // it.
    COneBlockInfo& added = *block;
    project.m_blocks.push_back(std::move(block));
    return added;
}

// The project's two connections: "Pl" and "Small".
void TwoLinks(CProjectData& project)
{
    AddLink(project, 5);
    AddLink(project, 6);
}

// Runs the whole compilation in its constructor, so a test only inspects results. The compiler
// also writes to the project, for instance m_compiledIndex of a block, which is why the project is
// kept here beside the context.
struct Compiled {
    explicit Compiled(const std::function<void(CProjectData&)>& build)
    {
        build(project);
        context = std::make_unique<CCompileContext>(project);
        BuildTagTables(*context);
        BuildMessageLists(*context, &catalogue.setup);
    }
    std::vector<uint8_t> MessageBytes(int list, size_t index) const
    {
        platform::Archive archive;
        // An index past the end makes at() throw, which fails the test instead of reading beyond
        // the list.
        context->m_msgLists[static_cast<size_t>(list)].at(index)->Serialize(archive);
        return archive.Bytes();
    }
    // The six bytes of the head of a tag record.
    std::vector<uint8_t> TagHead(int table, size_t index) const
    {
        platform::Archive archive;
        // Tables are numbered from 1 here but stored from 0, so table 6 is element 5. Message
        // lists, in contrast, are passed by their stored index.
        context->m_tagTables[static_cast<size_t>(table - 1)].at(index)->m_head.Serialize(archive);
        return archive.Bytes();
    }
    size_t MessageCount() const
    {
        size_t count = 0;
        for (const auto& list : context->m_msgLists)
            count += list.size();
        return count;
    }

    // Members are destroyed in reverse order, so the context goes first, while the project and the
    // catalogue it was built from still exist.
    Catalogue catalogue;
    CProjectData project;
    std::unique_ptr<CCompileContext> context;
};

class MessageListsTest : public testing::Test {
protected:
    test::EnglishTexts m_english;
};

TEST_F(MessageListsTest, WordBlockMessageIsWrittenFieldByField)
{
    Compiled compiled([](CProjectData& p) {
        TwoLinks(p);
        AddTag(p, "w0", TagDataType::Word, 1);
        AddTag(p, "w1", TagDataType::Word, 1);
        // The names are deliberately not in table order, and two of them find no tag. All four
        // still count towards the length, 4 words or 8 bytes, and keep their entries, so the
        // position of a later tag does not shift.
        COneBlockInfo& block = AddBlock(p, "DB1", 7, "D10", {"w1", "nope", "", "w0"});
        block.m_intervalValue = 5;
    });
    const std::vector<uint8_t> expected = {
        0x28, 0x00,                    // size: 36 + 4 words
        0x00,                          // connection 0: link value 0
        0x44,                          // area code 'D'
        0x0A, 0x00,                    // address word 1: 10
        0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,  // address words 2 to 5 unused
        0x08, 0x00,                    // 4 words are 8 bytes
        0x10,                          // 16 bits each
        0x01,                          // the selected link
        0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x00, 0x00,  // connection 1
        0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x00, 0x00,  // connection 2
        0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x00, 0x00,  // connection 3
        0x05, 0x00,                    // cycle
        0x04, 0x00,                    // four tag names
        0x06,                          // list code of WORD (W)
        0x00,                          // reserved
        0x01, 0x00,                    // w1
        0xFF, 0xFF,                    // "nope" names no tag, and still has its entry
        0xFF, 0xFF,                    // empty name
        0x00, 0x00,                    // w0
    };
    ASSERT_EQ(compiled.context->m_msgLists[7].size(), 1u);
    EXPECT_EQ(compiled.MessageBytes(7, 0), expected);
    EXPECT_EQ(compiled.project.m_blocks[0]->m_compiledIndex, 0);
    // The heads of the tags: kind 6, block code 8, message 0, at their positions.
    const std::vector<uint8_t> headW1 = {0x06, 0x08, 0x00, 0x00, 0x00, 0x00};
    // w0 is first in its table but last in the block, so its position is 3. The unresolved names
    // before it are counted.
    const std::vector<uint8_t> headW0 = {0x06, 0x08, 0x00, 0x00, 0x03, 0x00};
    EXPECT_EQ(compiled.TagHead(6, 1), headW1);
    EXPECT_EQ(compiled.TagHead(6, 0), headW0);
    // The empty name also gives the entry 0xFFFF, but only "nope" is reported.
    EXPECT_EQ(ProblemLines(compiled.context->SummaryLines()),
              (std::vector<std::string>{ErrorLine(FormatResString(33030, {"nope", "DB1"}))}));
}

TEST_F(MessageListsTest, BitAddressFieldsGoToTheWordsTheirSyntaxNames)
{
    Compiled compiled([](CProjectData& p) {
        TwoLinks(p);
        AddBlock(p, "B", 3, "M12.3", {});
    });
    const std::vector<uint8_t> bytes = compiled.MessageBytes(0, 0);
    const std::vector<uint8_t> address = {0x00, 0x4D, 0x03, 0x00, 0x0C, 0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
    // Skips the two size bytes and takes the link value, the area code 'M' (0x4D) and the five
    // address words. Bit 3 comes before byte 12, and the three words without a field stay 0xFFFF.
    EXPECT_EQ(std::vector<uint8_t>(bytes.begin() + 2, bytes.begin() + 14), address);
}

// One block to compile, the index of the list its message must land in, and the length in bytes
// and width in bits expected on slot 0. The list is not always the block type: type 0 goes to list
// 2 and type 13 to list 11.
struct LengthCase {
    const char* name;
    int type;
    std::string address;
    size_t tagNames;
    int list;
    uint16_t length;
    uint8_t bits;
};

// The case by its name, so the listed test names stay readable.
void PrintTo(const LengthCase& value, std::ostream* out)
{
    *out << value.name;
}

class MessageLengthTest : public testing::TestWithParam<LengthCase> {
protected:
    test::EnglishTexts m_english;
};

// The names are empty strings, since only their number matters. Twenty bits round up to 3 bytes,
// three words take 6 and two double words 8. The control block asks for 100 words, or 200 bytes,
// and is cut to the PLC's 64. Date/time and bridge blocks have no tags here and still transfer 12
// and 16 bytes.
TEST_P(MessageLengthTest, TransfersTheBytesOfItsBlockType)
{
    const LengthCase& c = GetParam();
    Compiled compiled([&c](CProjectData& p) {
        TwoLinks(p);
        AddBlock(p, "X", c.type, c.address, std::vector<std::string>(c.tagNames));
    });
    ASSERT_EQ(compiled.context->m_msgLists[static_cast<size_t>(c.list)].size(), 1u);
    const CMsg& message = *compiled.context->m_msgLists[static_cast<size_t>(c.list)][0];
    EXPECT_EQ(message.m_links[0].m_length, c.length);
    EXPECT_EQ(message.m_links[0].m_bits, c.bits);
}

INSTANTIATE_TEST_SUITE_P(
    BlockTypes, MessageLengthTest,
    testing::Values(LengthCase{"BitBlockRoundsUpToWholeBytes", 3, "M0.0", 20, 0, 3, 1},
                    LengthCase{"BitBlockOfWholeBytes", 4, "M0.0", 16, 1, 2, 1},
                    LengthCase{"ErrorBlockOfOneBit", 0, "M0.0", 1, 2, 1, 1},
                    LengthCase{"HalfByteSyntax", 5, "B1", 3, 5, 3, 4},
                    LengthCase{"WordBlock", 8, "D2", 3, 8, 6, 16},
                    LengthCase{"DoubleWordBlock", 10, "L1", 2, 10, 8, 32},
                    LengthCase{"PlcTextBlock", 13, "B1", 5, 11, 5, 8},
                    LengthCase{"ControlBlockLimitedByThePlc", 14, "D0", 100, 12, 64, 16},
                    LengthCase{"StateBlock", 15, "D0", 3, 13, 6, 16},
                    LengthCase{"DateTimeBlockTakesThePlcLength", 16, "D0", 0, 14, 12, 16},
                    LengthCase{"BridgeBlock", 17, "D0", 0, 15, 16, 16}),
    test::CaseName);

TEST_F(MessageListsTest, ControlBlockWithoutPlcOnItsSlotTakesTwoBytesPerTag)
{
    Compiled compiled([](CProjectData& p) {
        AddLink(p, 5);
        COneBlockInfo& control = AddBlock(p, "C", 14, "D0", std::vector<std::string>(100));
        control.m_links[1] = 0;  // slot 1 has no connection of its own
        // The state block has as many tags as the control block, because a pair of different
        // lengths is an error of its own.
        AddBlock(p, "S", 15, "D10", std::vector<std::string>(100));
    });
    const CMsg& message = *compiled.context->m_msgLists[12].at(0);
    EXPECT_EQ(message.m_links[0].m_length, 64);
    // With no PLC on the slot there is no limit to apply, so 100 tags at two bytes each stay 200,
    // while slot 0 is cut to 64.
    EXPECT_EQ(message.m_links[1].m_length, 200);
    EXPECT_EQ(message.m_links[1].m_link, 0xFF);
    // 36 words are the fixed part of a message. A control block adds no entries to it, although it
    // has 100 tag names.
    EXPECT_EQ(message.m_size, 36);
    EXPECT_EQ(message.m_count, 0);
    EXPECT_TRUE(message.m_entries.empty());
}

TEST_F(MessageListsTest, PlcTextEntriesAreTheMessageNumber)
{
    Compiled compiled([](CProjectData& p) {
        TwoLinks(p);
        AddBlock(p, "T0", 13, "B1", {"a"});
        AddBlock(p, "T1", 13, "B9", {"a", "b"});
    });
    // T1 is the second text message, number 1, and both of its entries hold that number instead of
    // a tag index. Its length is one byte per name.
    EXPECT_EQ(compiled.context->m_msgLists[11].at(1)->m_entries, (std::vector<uint16_t>{1, 1}));
    // A text block is sent on every connection, the ones it is not on too.
    EXPECT_EQ(compiled.context->m_msgLists[11].at(1)->m_links[3].m_length, 2);
}

// The same wrong address is given to a date/time block and to an ordinary word block. The first
// keeps its message, the second is dropped and its compiled index is 0xFFFF. The tag is added
// after the block that names it, which works because compiling starts only when the build function
// has returned.
TEST_F(MessageListsTest, SystemBlockWithWrongAddressStillGetsItsMessage)
{
    Compiled compiled([](CProjectData& p) {
        TwoLinks(p);
        AddBlock(p, "T", 16, "Q1", {});
        AddBlock(p, "U", 8, "Q1", {"w"});
        AddTag(p, "w", TagDataType::Word, 0);
    });
    EXPECT_EQ(compiled.context->m_msgLists[14].size(), 1u);
    EXPECT_EQ(compiled.context->m_msgLists[8].size(), 0u);
    EXPECT_EQ(compiled.project.m_blocks[1]->m_compiledIndex, 0xFFFF);
    // The word tag that no message carries keeps its first head.
    const std::vector<uint8_t> head = {0x07, 0x00, 0xFF, 0xFF, 0x00, 0x00};
    EXPECT_EQ(compiled.TagHead(7, 0), head);
}

// Type 11 belongs to no list, so no message appears and the index stays 0xFFFF. Its tags are still
// checked, giving one error for each of the two.
TEST_F(MessageListsTest, ObsoleteBlockTypeGoesIntoNoList)
{
    Compiled compiled([](CProjectData& p) {
        TwoLinks(p);
        AddTag(p, "a", TagDataType::Word, 1);
        AddTag(p, "b", TagDataType::Word, 1);
        AddBlock(p, "Old", 11, "D0", {"a", "b"});
    });
    EXPECT_EQ(compiled.MessageCount(), 0u);
    EXPECT_EQ(compiled.project.m_blocks[0]->m_compiledIndex, 0xFFFF);
    EXPECT_EQ(ProblemLines(compiled.context->SummaryLines()),
              (std::vector<std::string>{ErrorLine(FormatResString(185, {"a", "Old"})),
                                        ErrorLine(FormatResString(185, {"b", "Old"}))}));
}

TEST_F(MessageListsTest, ListSizesAreLoggedInListOrder)
{
    Compiled compiled([](CProjectData& p) {
        TwoLinks(p);
        AddBlock(p, "B", 3, "M0.0", {});
        AddBlock(p, "C", 3, "M1.0", {});
        AddBlock(p, "G", 17, "D0", {});
    });
    const std::vector<std::string>& full = compiled.context->FullLines();
    // One line for each of the 16 lists, including the empty ones, so a line's index is the list's
    // index. The two blocks of type 3 are in list 0 and the bridge block is in list 15.
    ASSERT_EQ(full.size(), 16u);
    EXPECT_EQ(full[0], "\t" + FormatResString(220, {2}));
    EXPECT_EQ(full[1], "\t" + FormatResString(146, {0}));
    EXPECT_EQ(full[15], "\t" + FormatResString(753, {1}));
}

TEST_F(MessageListsTest, ProjectWithoutBlocksWritesEmptyListsAndDirectory)
{
    Compiled compiled([](CProjectData&) {});
    platform::Archive archive;
    // Puts one byte in front, so the offsets must come from the archive's position and not from 0.
    // The odd start also shows that empty lists and an empty directory add no padding.
    archive.WriteU8(0);
    for (const SectionPlace& place : WriteMessageLists(archive, *compiled.context)) {
        EXPECT_EQ(place.m_offset, 1u);
        EXPECT_EQ(place.m_count, 0u);
    }
    const SectionPlace directory = WriteMessageTexts(*compiled.context, archive);
    EXPECT_EQ(directory.m_offset, 1u);
    EXPECT_EQ(directory.m_count, 0u);
    EXPECT_EQ(archive.Bytes().size(), 1u);
}

// An empty list takes no bytes but still gets a place, the one where the next list starts. The
// block of type 3 fills list 0 with 72 bytes and two entries of 2, so lists 1 to 3 start at 76.
// The block of type 1 is in list 3 and takes 72, so list 4 starts at 148.
TEST_F(MessageListsTest, ListsFollowEachOtherInListOrder)
{
    Compiled compiled([](CProjectData& p) {
        TwoLinks(p);
        AddBlock(p, "W", 1, "M0.0", {});
        AddBlock(p, "B", 3, "M0.0", {"", ""});
    });
    platform::Archive archive;
    const auto places = WriteMessageLists(archive, *compiled.context);
    EXPECT_EQ(places[0].m_offset, 0u);
    EXPECT_EQ(places[0].m_count, 1u);
    EXPECT_EQ(places[1].m_offset, 76u);  // 72 + 2 entries
    EXPECT_EQ(places[3].m_offset, 76u);
    EXPECT_EQ(places[3].m_count, 1u);
    EXPECT_EQ(places[4].m_offset, 148u);
    EXPECT_EQ(archive.Bytes().size(), 148u);
}

TEST_F(MessageListsTest, NameDirectoryFollowsTheNamesInListOrder)
{
    Compiled compiled([](CProjectData& p) {
        TwoLinks(p);
        // Added first but expected last, because the names follow the order of the lists and not
        // that of the project's blocks.
        AddBlock(p, "W", 1, "M0.0", {});
        AddBlock(p, "E1", 0, "M0.0", {});
        AddBlock(p, "Err", 0, "M1.0", {});
    });
    platform::Archive archive;
    archive.WriteU16(0);
    const SectionPlace directory = WriteMessageTexts(*compiled.context, archive);
    // Two bytes already there, then 4, 4 and 2 for the names, put the directory at 12. A name is
    // followed by at least one zero and filled to an even length, so "E1" takes four bytes and "W"
    // two.
    EXPECT_EQ(directory.m_offset, 12u);
    EXPECT_EQ(directory.m_count, 3u);
    const std::vector<uint8_t> expected = {
        0x00, 0x00,              // what was there before
        'E', '1', 0x00, 0x00,    // first ERROR message, padded to an even length
        'E', 'r', 'r', 0x00,     // second ERROR message
        'W', 0x00,               // the WARNING message
        0x00, 0x00, 0x01, 0x02, 0x02, 0x00, 0x00, 0x00,  // position 0 in list 2, block code 1, 2 letters at 2
        0x01, 0x00, 0x01, 0x03, 0x06, 0x00, 0x00, 0x00,  // position 1, block code 1, 3 letters at 6
        0x00, 0x00, 0x02, 0x01, 0x0A, 0x00, 0x00, 0x00,  // position 0 in list 3, block code 2, 1 letter at 10
    };
    EXPECT_EQ(archive.Bytes(), expected);
}

// A project with a fault, the exact problem lines it must give, and the number of messages left
// afterwards.
struct BrokenCase {
    const char* name;
    std::function<void(CProjectData&)> build;
    // A function and not a finished list, because the cases are created when the tests are
    // registered, before a fixture exists. Called from the test body, it formats the texts while
    // m_english is alive.
    std::function<std::vector<std::string>()> lines;
    size_t messages;
};

// The case by its name, so the listed test names stay readable.
void PrintTo(const BrokenCase& value, std::ostream* out)
{
    *out << value.name;
}

std::vector<std::string> Errors(std::initializer_list<std::string> texts)
{
    std::vector<std::string> lines;
    for (const std::string& text : texts)
        lines.push_back(ErrorLine(text));
    return lines;
}

// A message count of 0 means that the problem drops the block, while 1 or 2 means that it is only
// reported. A new case needs both facts, since the test compares the problem lines exactly.
std::vector<BrokenCase> BrokenCases()
{
    return {
        {"LinkValueBeyondTheConnections",
         [](CProjectData& p) {
             TwoLinks(p);
             // The project has only connections 0 and 1.
             AddBlock(p, "B", 8, "D0", {}).m_links[0] = 3;
         },
         [] { return Errors({FormatResString(127, {3, "B"})}); },
         0},
        {"UnknownPlcOfAConnection",
         [](CProjectData& p) {
             // No PLC in the catalogue has the id 99. The error names the connection, and the
             // block keeps its message.
             AddLink(p, 99);
             AddBlock(p, "B", 8, "D0", {});
         },
         [] { return Errors({FormatResString(33044, {0})}); },
         1},
        {"TagOfTheOtherClass",
         [](CProjectData& p) {
             TwoLinks(p);
             AddTag(p, "b", TagDataType::Bit, 0);
             AddBlock(p, "B", 3, "M0.0", {"b"});
         },
         [] { return Errors({FormatResString(185, {"b", "B"})}); },
         1},
        {"AddressOfAnotherFirstLetter",
         [](CProjectData& p) {
             TwoLinks(p);
             AddBlock(p, "B", 8, "Q0", {});
         },
         [] { return Errors({FormatResString(188, {"Q0", "B", "Pl"})}); },
         0},
        {"AddressOfAnotherShape",
         [](CProjectData& p) {
             TwoLinks(p);
             // The letter D is known to the PLC, but what follows is not a number. The case before
             // it fails earlier, as no syntax of "Pl" starts with Q.
             AddBlock(p, "B", 8, "Dx", {});
         },
         [] { return Errors({FormatResString(760, {"Dx", "B", "Pl"})}); },
         0},
        {"BlockBeyondTheAddressRange",
         [](CProjectData& p) {
             TwoLinks(p);
             // The start is within the limit of 1000, but ten words from there run past it. In the
             // next case the start itself is too high.
             AddBlock(p, "B", 8, "D996", std::vector<std::string>(10));
         },
         [] { return Errors({FormatResString(761, {"D996", "B", "Pl"})}); },
         0},
        {"AddressFieldOutOfRange",
         [](CProjectData& p) {
             TwoLinks(p);
             AddBlock(p, "B", 8, "D5000", {});
         },
         [] { return Errors({FormatResString(762, {"D5000", "B", "Pl"})}); },
         0},
        {"AddressOffTheStep",
         [](CProjectData& p) {
             TwoLinks(p);
             AddBlock(p, "B", 8, "D3", {});
         },
         [] { return Errors({FormatResString(763, {"D3", "B", "Pl"})}); },
         0},
        {"BlockTooLongForThePlc",
         [](CProjectData& p) {
             TwoLinks(p);
             // Forty words are 80 bytes, more than the 64 this PLC takes. An ordinary block is
             // dropped for this, whereas a control block is shortened.
             AddBlock(p, "B", 8, "D0", std::vector<std::string>(40));
         },
         [] { return Errors({FormatResString(887, {"B", 40, "Pl"})}); },
         0},
        {"NoSyntaxForTheBlockType",
         [](CProjectData& p) {
             TwoLinks(p);
             COneBlockInfo& block = AddBlock(p, "B", 10, "L0", {});
             // Moves the block to slot 1 and connection 1, the PLC "Small", which has no double
             // word syntax for a block of type 10. The slot must be selected as well, or the
             // missing selection would be a second problem.
             block.m_links = {COneBlockInfo::kNoLink, 1, COneBlockInfo::kNoLink, COneBlockInfo::kNoLink};
             block.m_startAddresses = {"", "L0", "", ""};
             (void)block.SetLinkSelected(1, true);
         },
         [] { return Errors({FormatResString(892, {"L0", "B", "Small"})}); },
         0},
        {"EmptyAddress",
         [](CProjectData& p) {
             TwoLinks(p);
             // The one case here that gives a warning instead of an error; the block still gets no
             // message.
             AddBlock(p, "B", 8, "", {});
         },
         [] { return std::vector<std::string>{WarningLine(FormatResString(355, {"B", 0}))}; },
         0},
        {"ControlAndStateOfDifferentLength",
         [](CProjectData& p) {
             TwoLinks(p);
             AddBlock(p, "C", 14, "D0", std::vector<std::string>(2));
             AddBlock(p, "S", 15, "D10", std::vector<std::string>(3));
         },
         [] { return Errors({FormatResString(825, {2, 3})}); },
         2},
        {"ControlAndStateOnDifferentConnections",
         [](CProjectData& p) {
             TwoLinks(p);
             COneBlockInfo& control = AddBlock(p, "C", 14, "D0", std::vector<std::string>(2));
             // The control block is on slot 1 only and the state block on slot 0 only, so the
             // mismatch is reported once for each slot and both messages remain.
             control.m_links = {COneBlockInfo::kNoLink, 1, COneBlockInfo::kNoLink, COneBlockInfo::kNoLink};
             control.m_startAddresses = {"", "D0", "", ""};
             (void)control.SetLinkSelected(1, true);
             AddBlock(p, "S", 15, "D10", std::vector<std::string>(2));
         },
         [] { return Errors({FormatResString(837, {0}), FormatResString(837, {1})}); },
         2},
        {"NoSelectedConnection",
         [](CProjectData& p) {
             TwoLinks(p);
             // Clearing the options also removes the selection of slot 0 that a new block starts
             // with.
             AddBlock(p, "B", 8, "D0", {}).m_options = 0;
         },
         [] { return Errors({FormatResString(953, {"B"})}); },
         1},
        {"ReadBlockNotReadCyclically",
         [](CProjectData& p) {
             TwoLinks(p);
             AddBlock(p, "B", 8, "D0", {}).m_intervalChoice = 0;
         },
         [] { return Errors({FormatResString(972, {"B"})}); },
         1},
        {"BlockWithMoreTagsThanAMessageHolds",
         [](CProjectData& p) {
             TwoLinks(p);
             // The size field has 16 bits and counts words: 36 fixed words plus 65500 entries are
             // 65536, one more than it can hold. Only this error is expected, although the block
             // is also far too long for the PLC.
             AddBlock(p, "B", 8, "D0", std::vector<std::string>(65500));
         },
         [] { return Errors({FormatResString(44152, {"B", 65500})}); },
         0},
    };
}

class MessageListLogTest : public testing::TestWithParam<BrokenCase> {
protected:
    test::EnglishTexts m_english;
};

TEST_P(MessageListLogTest, ReportsTheProblemAndGoesOn)
{
    Compiled compiled(GetParam().build);
    EXPECT_EQ(ProblemLines(compiled.context->SummaryLines()), GetParam().lines());
    EXPECT_EQ(compiled.MessageCount(), GetParam().messages);
}

INSTANTIATE_TEST_SUITE_P(BrokenProjects, MessageListLogTest, testing::ValuesIn(BrokenCases()),
                         test::CaseName);

// With interval choice 0 the value 30 is ignored and the cycle is written as 0xFFFF. Unlike the
// type 8 block in the cases above, this one has type 7.
TEST_F(MessageListsTest, CycleOfABlockReadOnRequestIsNone)
{
    Compiled compiled([](CProjectData& p) {
        TwoLinks(p);
        COneBlockInfo& block = AddBlock(p, "B", 7, "D0", {});
        block.m_intervalChoice = 0;
        block.m_intervalValue = 30;
    });
    EXPECT_EQ(compiled.context->m_msgLists[7].at(0)->m_cycle, 0xFFFF);
}

// The four bytes hold the second argument, 8, and then the first, 0x1234, low byte first; the name
// and the flag are not written. The comparison needs equal numbers and an equal name apart from
// case, but ignores the flag, which differs in the matching pair.
TEST_F(MessageListsTest, MessageReferenceIsFourBytesAndComparesNamesIgnoringCase)
{
    const COneMsgDef reference(0x1234, 8, "Block", true);
    platform::Archive archive;
    reference.Serialize(archive);
    EXPECT_EQ(archive.Bytes(), (std::vector<uint8_t>{0x08, 0x00, 0x34, 0x12}));
    EXPECT_TRUE(reference.IsSameBlock(COneMsgDef(0x1234, 8, "BLOCK", false)));
    EXPECT_FALSE(reference.IsSameBlock(COneMsgDef(0x1234, 9, "Block", true)));
    EXPECT_FALSE(reference.IsSameBlock(COneMsgDef(0x1235, 8, "Block", true)));
    EXPECT_FALSE(reference.IsSameBlock(COneMsgDef(0x1234, 8, "Block2", true)));
}

}  // namespace
