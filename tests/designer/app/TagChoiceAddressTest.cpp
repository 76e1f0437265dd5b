/*
 * Tests how FormatLinkElementAddress gets from a start address to the address of one element, and
 * how BuildValueTextList turns a tag or a password block into lines of addresses. The fixture
 * gives the project four connections before each test, and the cases name them by their position,
 * 0 to 3. One test replaces them with a single connection to a PLC made in code, to show a carry
 * at eight bits. The shared sink shows whether a call raised a message.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "TagChoiceFixture.h"
#include "designer/app/TagChoice.h"
#include "designer/model/DataBlockHelpers.h"
#include "designer/model/OnePlc.h"
#include "designer/model/OneSyntax.h"

// Element addresses and address lists over the catalogue the build installs. Expected
// addresses are worked out by hand from the syntaxes of data/catalogues/plcsetup-plcs.txt.

namespace {

constexpr int kDrav = 42;
constexpr int kKeltra = 50;
constexpr int kOqe = 60;
constexpr int kDravCards = 43;

class ElementAddressTest : public test::TagChoiceTest {
protected:
    void SetUp() override
    {
        TagChoiceTest::SetUp();
        // Must come before the connections, since AddConnection applies default parameters only
        // when a catalogue is set.
        m_context.m_plcSetup = &test::ShippedPlcSetup();
        // The order fixes the numbers used in the tests: kDrav is 0, kKeltra 1, kOqe 2 and
        // kDravCards 3.
        AddConnection(kDrav);
        AddConnection(kKeltra);
        AddConnection(kOqe);
        AddConnection(kDravCards);
    }
};

// A catalogue of one PLC with a byte.bit syntax: bits 0 to 7 step, the byte is the
// block field, one bit per element, carry 1.
std::unique_ptr<CPlcSetup> ByteBitCatalogue()
{
    auto syntax = std::make_unique<COneSyntax>();
    syntax->m_format = "M%d.%d";
    syntax->m_unit = AddressUnit::Bit;
    syntax->m_minimum = {0, 0, 0, 0, 0};
    syntax->m_maximum = {255, 7, 0, 0, 0};
    // Fields count from 0 in the order of the format, so field 1 is the bit after the dot and
    // field 0 the byte before it.
    syntax->m_stepField = 1;
    syntax->m_blockField = 0;
    syntax->m_elementWidth = 1;
    syntax->m_carry = 1;
    syntax->m_bitsPerStep = 8;
    syntax->m_step = 1;
    auto plc = std::make_unique<COnePlc>();
    plc->m_plcId = 7;
    plc->m_blockLengthMask = 1ull << 63;
    plc->m_syntaxes.push_back(std::move(syntax));
    auto setup = std::make_unique<CPlcSetup>();
    setup->AddPlc(std::move(plc));
    return setup;
}

}  // namespace

TEST_F(ElementAddressTest, StepsFromTheStartAddressByTheSyntax)
{
    struct Case {
        int connection;
        int blockType;
        std::string start;
        int count;
        int element;
        std::string address;
    };
    // In the first bit case, element 19 is 16 + 3, so P100.0 moves on one word to P101.3; on
    // connection 1 the carry comes at 8, so element 10 turns X20.0 into X21.2. Type 8 steps by 1
    // on connection 0 but by 2 on connection 1, where element 5 of W100 is W110. P0100 comes back
    // as P100 even for element 0, so the text is written anew and not copied.
    const std::vector<Case> cases = {
        {0, 8, "P100", 6, 5, "P105"},       {0, 8, "P0100", 1, 0, "P100"},     {0, 10, "P100", 3, 2, "P104"},
        {0, 4, "P100.0", 20, 19, "P101.3"}, {0, 6, "P100.0", 4, 3, "P101.1"},  {0, 6, "M7.0", 2, 1, "M7.1"},
        {1, 8, "W100", 6, 5, "W110"},       {1, 4, "X20.0", 12, 10, "X21.2"},  {1, 10, "L100", 3, 2, "L108"},
        {1, 5, "B10", 3, 2, "B12"},         {2, 8, "D5.100", 5, 4, "D5.104"},  {2, 7, "FW10", 2, 1, "FW12"},
        {3, 8, "C2:P100", 4, 3, "C2:P103"}, {3, 3, "C2:P100.0", 40, 33, "C2:P102.1"},
    };
    for (const Case& c : cases) {
        std::string text = "old";
        EXPECT_EQ(FormatLinkElementAddress(m_project, m_context.m_plcSetup, c.start, c.connection, c.blockType,
                                           c.count, c.element, &text),
                  1)
            << c.start;
        EXPECT_EQ(text, c.address) << c.start << " element " << c.element;
    }
    EXPECT_TRUE(m_sink.Messages().empty());
}

TEST_F(ElementAddressTest, AnAddressThatDoesNotFitGivesNothing)
{
    struct Case {
        int connection;
        int blockType;
        std::string start;
        int count;
        int element;
    };
    // Connections 4, -1 and 0xFFFF do not exist here. The others have a valid connection and fail
    // on the start text, the count or the element: W101, for example, falls between W100 and W102,
    // and P100.3 does not begin at bit 0 as the accepted bit addresses do.
    const std::vector<Case> cases = {
        {4, 8, "P100", 1, 0},  {-1, 8, "P100", 1, 0},  {0xFFFF, 8, "P100", 1, 0}, {0, 8, "Q100", 1, 0},
        {0, 8, "", 1, 0},      {0, 8, "P100", 65, 0},  {0, 4, "P100.3", 1, 0},    {1, 8, "W101", 1, 0},
        {0, 8, "P100", 2, -1},
    };
    for (const Case& c : cases) {
        std::string text = "old";
        EXPECT_EQ(FormatLinkElementAddress(m_project, m_context.m_plcSetup, c.start, c.connection, c.blockType,
                                           c.count, c.element, &text),
                  0)
            << c.start << " on " << c.connection;
        // The old text must be emptied, so a caller cannot go on showing an earlier address.
        EXPECT_EQ(text, "");
    }
    std::string text = "old";
    EXPECT_EQ(FormatLinkElementAddress(m_project, nullptr, "P100", 0, 8, 1, 0, &text), 0);
    EXPECT_EQ(text, "");
}

TEST_F(ElementAddressTest, AnUnknownPlcIsReportedAndTheFirstOneTakesItsPlace)
{
    // Becomes connection 4, after the four of the fixture. The call then succeeds with P7 in the
    // first PLC's syntax, and a single message tells of the replacement.
    AddConnection(999);
    std::string text;
    EXPECT_EQ(FormatLinkElementAddress(m_project, m_context.m_plcSetup, "P7", 4, 8, 1, 0, &text), 1);
    EXPECT_EQ(text, "P7");
    EXPECT_EQ(m_sink.Messages().size(), 1u);
}

TEST_F(ElementAddressTest, AStepFieldCarriesIntoTheBlockField)
{
    const std::unique_ptr<CPlcSetup> setup = ByteBitCatalogue();
    // The fixture's connections belong to the other catalogue; without them PLC 7 is connection 0.
    m_project.m_projInfo.m_links.clear();
    auto link = std::make_unique<COneLink>();
    link->m_plcId = 7;
    m_project.m_projInfo.m_links.push_back(std::move(link));
    struct Case {
        std::string start;
        int element;
        std::string address;
    };
    // Start bit plus element gives the carry: 3 + 10 = 13 is one byte and bit 5, hence M21.5, and
    // 5 + 19 = 24 is three whole bytes, hence M23.0. 0 + 7 still fits into the same byte.
    const std::vector<Case> cases = {
        {"M20.3", 10, "M21.5"}, {"M20.7", 1, "M21.0"}, {"M20.0", 7, "M20.7"}, {"M20.5", 19, "M23.0"},
    };
    for (const Case& c : cases) {
        std::string text;
        EXPECT_EQ(FormatLinkElementAddress(m_project, setup.get(), c.start, 0, 4, 24, c.element, &text), 1);
        EXPECT_EQ(text, c.address) << c.start << " element " << c.element;
    }
}

TEST_F(ElementAddressTest, ATagOnOneConnectionShowsTheAddressAlone)
{
    AddTag("SPEED", 1, 0);
    COneBlockInfo& block = AddBlock("OUT", 8, {"LEVEL", "SPEED"});
    // SPEED is element 1 of the block, so a start of P100 gives P101.
    PutOnSlot(block, 0, 0, "P100");
    std::vector<std::string> lines = {"stale"};
    BuildValueTextList(m_project, lines, "SPEED", false, false);
    EXPECT_EQ(lines, std::vector<std::string>{"P101"});
    // With the last argument true, the blanks and the W after the name do not count, and the same
    // tag is found.
    BuildValueTextList(m_project, lines, "SPEED    W", false, true);
    EXPECT_EQ(lines, std::vector<std::string>{"P101"});
}

TEST_F(ElementAddressTest, ATagListsEveryConnectionOfItsBlocks)
{
    AddTag("SPEED", 1, 0);
    // SPEED stands at elements 1 and 2, yet each connection gives one line, for the first of them:
    // P101, and W102 where words step by 2.
    COneBlockInfo& block = AddBlock("OUT", 8, {"LEVEL", "SPEED", "SPEED"});
    PutOnSlot(block, 0, 0, "P100");
    PutOnSlot(block, 1, 1, "W100");
    PutOnSlot(block, 2, 2, "");
    PutOnSlot(block, 3, 3, "Q9");
    // A block of the type of class 1 words does not carry a class 0 word.
    PutOnSlot(AddBlock("IN", 7, {"SPEED"}), 0, 0, "P500");
    std::vector<std::string> lines;
    BuildValueTextList(m_project, lines, "SPEED", false, false);
    // With several connections each line starts with its number. An empty start and one that
    // cannot be read still get a line, with different texts.
    EXPECT_EQ(lines, (std::vector<std::string>{"0=P101", "1=W102", "2=<no address>", "3=<unreadable>"}));
}

TEST_F(ElementAddressTest, OnlyTheProjectsConnectionsCountForATag)
{
    m_project.m_projInfo.m_links.resize(2);
    AddTag("LAMP", 4, 1);
    COneBlockInfo& block = AddBlock("BITS", 3, {"LAMP"});
    PutOnSlot(block, 1, 1, "X4.0");
    // Slot 2 lies past the two connections left and is passed over, although the connection stored
    // in it, 0, exists. One line remains, so it carries no number.
    PutOnSlot(block, 2, 0, "P1.0");
    std::vector<std::string> lines;
    BuildValueTextList(m_project, lines, "LAMP", false, false);
    EXPECT_EQ(lines, std::vector<std::string>{"X4.0"});
}

TEST_F(ElementAddressTest, ATagWithoutAddressesShowsNoAddressAndAnUnknownOneNothing)
{
    AddTag("SPEED", 1, 0);
    AddTag("ALARM", 3, 0);
    PutOnSlot(AddBlock("OTHER", 8, {"LEVEL"}), 0, 0, "P100");
    // Blocks of types 11 and 13 to 17 never carry a tag's address.
    PutOnSlot(AddBlock("CONTROL", 14, {"SPEED"}), 0, 0, "P100");
    std::vector<std::string> lines = {"stale"};
    BuildValueTextList(m_project, lines, "SPEED", false, false);
    EXPECT_EQ(lines, std::vector<std::string>{"<no address>"});
    BuildValueTextList(m_project, lines, "ALARM", false, false);
    EXPECT_EQ(lines, std::vector<std::string>{"<no address>"});
    // A name that is no tag empties the list, while a tag without an address gets a line saying
    // so.
    BuildValueTextList(m_project, lines, "NOBODY", false, false);
    EXPECT_TRUE(lines.empty());
}

TEST_F(ElementAddressTest, APasswordBlockListsItsStartAddresses)
{
    COneBlockInfo& block = AddBlock("PWD", 13, {"A", "B", "C", "D"});
    PutOnSlot(block, 0, 0, "P0100.0");
    PutOnSlot(block, 2, 1, "B10");
    PutOnSlot(block, 3, 2, "");
    // Neither this block nor the next may add a line: one has the right name but another type, the
    // other the right type but another name.
    PutOnSlot(AddBlock("PWD", 8, {"A"}), 1, 0, "P7");
    PutOnSlot(AddBlock("OTHER", 13, {"A"}), 1, 0, "P7.0");
    std::vector<std::string> lines;
    BuildValueTextList(m_project, lines, "PWD", true, false);
    // The number is the slot, not the connection: B10 is in slot 2 with connection 1. Slot 1 was
    // never filled and gives no line, whereas slot 3 has a connection but no address.
    EXPECT_EQ(lines, (std::vector<std::string>{"0=P100.0", "2=B10", "3=<no address>"}));
    BuildValueTextList(m_project, lines, "NONE", true, false);
    EXPECT_EQ(lines, std::vector<std::string>{"<no address>"});
}
