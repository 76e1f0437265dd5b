/*
 * Tests the rules behind the data block sheet as free functions, with no window. A test adds
 * connections, tags and blocks to the fixture's own project, calls a rule and then reads the
 * block's slots, links and addresses, the messages sent or the modified flag. What a block may
 * hold depends on the PLC behind its connection: a link stores a PLC id, and the setup supplies
 * the PLC with its length mask. Blocks refer to links by position in the project's link list. The
 * modified flag lies in the global model context, so tests that check it reset it first.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "designer/base/TextResources.h"
#include "designer/model/ModelContext.h"
#include "designer/model/OneBlockInfo.h"
#include "designer/model/OneLink.h"
#include "designer/model/OnePlc.h"
#include "designer/model/OneSyntax.h"
#include "designer/model/PlcSetup.h"
#include "designer/model/ProjectData.h"
#include "designer/tags/DataBlockSheetRules.h"
#include "platform/StringTable.h"
#include "support/ScriptedMessageSink.h"

namespace {

constexpr int kLongPlc = 5;
constexpr int kShortPlc = 6;

class DataBlockSheetRulesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The tests compare whole English messages, so the real string file is needed. If it does
        // not load, the assertion ends SetUp and the test body is skipped.
        ASSERT_EQ(m_english.Load(std::filesystem::path(VANTREL_PROGRAM_DIR) / "VanEng.str"),
                  platform::StringTable::LoadResult::Ok);
        SetResourceTable(&m_english);
        // Blocks of 2, 4, 8 and 16 bytes; control blocks of 4 bytes, date and time of 6.
        setup.AddPlc(MakePlc("Gamma", kLongPlc, 0b10001011));
        // Bit n of the mask allows a block of 2 * (n + 1) bytes. 0b10001011 has bits 0, 1, 3 and 7
        // set, which gives 2, 4, 8 and 16; 0b1011 here lacks bit 7 and ends at 8.
        setup.AddPlc(MakePlc("Delta", kShortPlc, 0b1011));
        GetModelContext().SetProjectModified(false);
    }
    void TearDown() override { SetResourceTable(nullptr); }

    // Apart from name and id the PLCs differ in the length mask alone; the control and date/time
    // lengths and the single word syntax are the same for both.
    static std::unique_ptr<COnePlc> MakePlc(const std::string& name, int id, uint64_t mask)
    {
        auto plc = std::make_unique<COnePlc>();
        plc->m_name = name;
        plc->m_plcId = id;
        plc->m_blockLengthMask = mask;
        plc->m_controlLength = 4;
        plc->m_dateTimeLength = 6;
        auto words = std::make_unique<COneSyntax>();
        words->m_format = "MW%d";
        words->m_unit = 2;
        // The format has one number, so the first maximum applies: addresses run from MW0 to
        // MW998.
        words->m_maximum = {998, 0, 0, 0, 0};
        plc->m_syntaxes.push_back(std::move(words));
        return plc;
    }
    void AddLink(int plcId)
    {
        auto link = std::make_unique<COneLink>();
        link->m_plcId = plcId;
        project.m_projInfo.m_links.push_back(std::move(link));
    }
    COneTagInfo& AddTag(const std::string& name, int dataType, int tagClass)
    {
        auto tag = std::make_unique<COneTagInfo>();
        tag->m_name = name;
        tag->m_dataType = dataType;
        tag->m_class = tagClass;
        const size_t list = static_cast<size_t>(TagListOfDataType(dataType));
        project.m_tagLists[list].push_back(std::move(tag));
        // Sorting may move the new tag, so it is found again by name for the return value. The
        // reference outlives later sorts because the list holds pointers.
        CProjectData::SortTagList(project.m_tagLists[list]);
        return *project.FindTagByName(name);
    }
    // Pushes the block straight into the project, past the checks of AddDataBlock, so system kinds
    // and slot counts that the PLCs do not offer can be set up too. The slots start with empty
    // names.
    COneBlockInfo& AddBlock(const std::string& name, int kind, size_t slots)
    {
        auto block = std::make_unique<COneBlockInfo>();
        block->m_name = name;
        block->m_type = kind;
        block->m_tagNames.resize(slots);
        project.m_blocks.push_back(std::move(block));
        return *project.m_blocks.back();
    }
    const COneBlockInfo* BlockOfKind(int kind) const
    {
        for (const auto& block : project.m_blocks)
            if (block->m_type == kind)
                return block.get();
        return nullptr;
    }

    CProjectData project;
    CPlcSetup setup;
    test::ScriptedMessageSink messages;
    platform::StringTable m_english;
};

TEST_F(DataBlockSheetRulesTest, WithoutConnectionsTheSystemBlocksHaveNoSlots)
{
    // Control, status and date/time blocks are made even with no connection, just without slots,
    // while the PLC-to-PLC block is not made at all.
    EXPECT_TRUE(SyncSystemBlocks(project, &setup));
    for (const int kind : {kSystemControl, kSystemStatus, kSystemDateTime}) {
        const COneBlockInfo* block = BlockOfKind(kind);
        ASSERT_NE(block, nullptr) << kind;
        EXPECT_TRUE(block->m_tagNames.empty());
    }
    EXPECT_EQ(BlockOfKind(kSystemPlcToPlc), nullptr);
    EXPECT_EQ(BlockOfKind(kSystemControl)->m_name, "Control");
    EXPECT_EQ(BlockOfKind(kSystemDateTime)->m_name, "Date/Time");
}

TEST_F(DataBlockSheetRulesTest, SystemBlocksFollowTheConnections)
{
    AddLink(kLongPlc);
    SyncSystemBlocks(project, &setup);
    // A slot of these blocks is 2 bytes wide: the control length of 4 gives 2 slots and the
    // date/time length of 6 gives 3.
    EXPECT_EQ(BlockOfKind(kSystemControl)->m_tagNames.size(), 2u);
    EXPECT_EQ(BlockOfKind(kSystemStatus)->m_tagNames.size(), 2u);
    EXPECT_EQ(BlockOfKind(kSystemDateTime)->m_tagNames.size(), 3u);
    EXPECT_EQ(BlockOfKind(kSystemPlcToPlc), nullptr);
    EXPECT_FALSE(SyncSystemBlocks(project, &setup)) << "a second activation changes nothing";

    AddLink(kShortPlc);
    EXPECT_TRUE(SyncSystemBlocks(project, &setup));
    const COneBlockInfo* plcToPlc = BlockOfKind(kSystemPlcToPlc);
    ASSERT_NE(plcToPlc, nullptr);
    // 16 bytes, the longest block of the Gamma connection, make 8 slots of 2 bytes.
    EXPECT_EQ(plcToPlc->m_tagNames.size(), 8u);
    EXPECT_EQ(plcToPlc->m_links[0], 0);
    EXPECT_EQ(plcToPlc->m_links[1], 1);
    EXPECT_EQ(BlockOfKind(kSystemControl)->m_links[1], 1);

    project.m_projInfo.m_links.pop_back();
    EXPECT_TRUE(SyncSystemBlocks(project, &setup));
    EXPECT_EQ(BlockOfKind(kSystemPlcToPlc), nullptr);
    EXPECT_EQ(BlockOfKind(kSystemControl)->m_links[1], COneBlockInfo::kNoLink);
}

TEST_F(DataBlockSheetRulesTest, TwoShortPlcsGetNoPlcToPlcBlock)
{
    // Two connections alone do not bring the block: both links lead to Delta, whose blocks end at
    // 8 bytes, while the pair with Gamma in the test before did get one.
    AddLink(kShortPlc);
    AddLink(kShortPlc);
    SyncSystemBlocks(project, &setup);
    EXPECT_EQ(BlockOfKind(kSystemPlcToPlc), nullptr);
}

struct CountCase {
    const char* label;
    int kind;
    std::vector<int> counts;
};

// GoogleTest finds this overload by argument-dependent lookup and shows the label in failures
// instead of raw bytes.
void PrintTo(const CountCase& c, std::ostream* os)
{
    *os << c.label;
}

class OfferedCountCases : public DataBlockSheetRulesTest, public ::testing::WithParamInterface<CountCase> {};

TEST_P(OfferedCountCases, FollowTheLengthMaskOfThePlc)
{
    AddLink(kLongPlc);
    const COnePlc* plc = FindConnectionPlc(&setup, *project.m_projInfo.m_links[0]);
    ASSERT_NE(plc, nullptr);
    EXPECT_EQ(OfferedSlotCounts(plc, project.m_projInfo.m_links[0].get(), GetParam().kind), GetParam().counts);
}

// The lengths 2, 4, 8 and 16 bytes are turned into slots: bits take 8 per byte (16 to 128), words
// halve the length (1 to 8), and double words start at 4 bytes, so 2 bytes offer nothing and three
// counts remain. The control and status kinds stop at 4 bytes, which leaves 1 and 2. Date and time
// stops at 6, but the mask has no 6, so it also gets 1 and 2.
INSTANTIATE_TEST_SUITE_P(
    Kinds, OfferedCountCases,
    ::testing::Values(CountCase{"ErrorBits", 0, {16, 32, 64, 128}}, CountCase{"Bytes", 5, {2, 4, 8, 16}},
                      CountCase{"Words", 8, {1, 2, 4, 8}}, CountCase{"DoubleWords", 9, {1, 2, 4}},
                      CountCase{"Obsolete", 12, {}}, CountCase{"StatusEveryLength", kSystemStatus, {1, 2}},
                      CountCase{"ControlByMask", kSystemControl, {1, 2}},
                      CountCase{"DateTime", kSystemDateTime, {1, 2}},
                      CountCase{"PlcToPlc", kSystemPlcToPlc, {1, 2, 4, 8}}),
    [](const ::testing::TestParamInfo<CountCase>& info) { return std::string(info.param.label); });

TEST_F(DataBlockSheetRulesTest, ABlockWithoutOfferedCountsKeepsItsSlotsAndTags)
{
    AddTag("Speed", TagDataType::Word, 0);
    // No connection exists, so the list of offered counts is empty. That must mean leave the block
    // alone, not cut it to nothing, or the tag in slot 4 would be lost.
    COneBlockInfo& block = AddBlock("Drive", 8, 5);
    block.m_tagNames[4] = "Speed";
    EXPECT_FALSE(FitSlotsToOffered(project, block, OfferedSlotCounts(project, &setup, block)));
    EXPECT_EQ(block.m_tagNames.size(), 5u);
    EXPECT_EQ(block.m_tagNames[4], "Speed");
}

TEST_F(DataBlockSheetRulesTest, ACountNoLongerOfferedCutsToTheNextSmallerOne)
{
    // Delta's 2, 4 and 8 bytes offer 1, 2 or 4 words. A count of 3 is not among them and goes down
    // to 2, not up to 4.
    AddLink(kShortPlc);
    COneBlockInfo& block = AddBlock("Drive", 8, 3);
    block.m_links[0] = 0;
    EXPECT_TRUE(FitSlotsToOffered(project, block, OfferedSlotCounts(project, &setup, block)));
    EXPECT_EQ(block.m_tagNames.size(), 2u);
}

TEST_F(DataBlockSheetRulesTest, AssigningSwapsOutTheTagTheSlotHeld)
{
    AddTag("Speed", TagDataType::Word, 0);
    AddTag("Torque", TagDataType::Word, 0);
    AddTag("Reading", TagDataType::Word, 1);
    COneBlockInfo& block = AddBlock("Drive", 8, 2);
    EXPECT_EQ(OfferedTags(project, block), (std::vector<std::string>{"Speed", "Torque"}));
    EXPECT_TRUE(AssignSlotTag(project, block, 0, "Speed"));
    EXPECT_EQ(OfferedTags(project, block), (std::vector<std::string>{"Torque"}));
    // Slot 0 still holds Speed here. The new tag replaces it, and Speed has to become free for
    // assignment again.
    EXPECT_TRUE(AssignSlotTag(project, block, 0, "Torque"));
    EXPECT_EQ(block.m_tagNames[0], "Torque");
    EXPECT_EQ(OfferedTags(project, block), (std::vector<std::string>{"Speed"}));
    EXPECT_FALSE(AssignSlotTag(project, block, 1, "Reading")) << "a class 1 tag is not offered to a class 0 block";
    EXPECT_FALSE(AssignSlotTag(project, block, 5, "Speed"));
    EXPECT_TRUE(FreeSlot(project, block, 0));
    EXPECT_EQ(OfferedTags(project, block), (std::vector<std::string>{"Speed", "Torque"}));
    EXPECT_FALSE(FreeSlot(project, block, 0));
}

TEST_F(DataBlockSheetRulesTest, ShrinkingOverAssignedSlotsIsRefused)
{
    AddTag("Speed", TagDataType::Word, 0);
    COneBlockInfo& block = AddBlock("Drive", 8, 4);
    ASSERT_TRUE(AssignSlotTag(project, block, 3, "Speed"));
    GetModelContext().SetProjectModified(false);
    // Cutting to 2 would drop slots 2 and 3, and slot 3 holds Speed.
    EXPECT_FALSE(ChangeSlotCount(project, block, 2));
    EXPECT_EQ(block.m_tagNames.size(), 4u);
    ASSERT_EQ(messages.Messages().size(), 1u);
    EXPECT_EQ(messages.Messages()[0].text,
              "The block Drive cannot be shortened: the slots that would go still hold tags.");
    EXPECT_FALSE(GetModelContext().IsProjectModified());
    EXPECT_TRUE(ChangeSlotCount(project, block, 8));
    EXPECT_EQ(block.m_tagNames.size(), 8u);
}

TEST_F(DataBlockSheetRulesTest, ControlAndStatusChangeTogether)
{
    SyncSystemBlocks(project, &setup);
    COneBlockInfo& control = *project.m_blocks[0];
    ASSERT_EQ(control.m_type, kSystemControl);
    // The project has no connection, yet 3 is accepted: ChangeSlotCount does not hold the count
    // against the offered ones.
    EXPECT_TRUE(ChangeSlotCount(project, control, 3));
    EXPECT_EQ(BlockOfKind(kSystemStatus)->m_tagNames.size(), 3u);
}

// A slot-count change of the shown block; "Speed" stands in a slot of a block when its
// index is not -1 (a stored file can hold names in system blocks too).
struct SlotCountCase {
    const char* label;
    int shownKind;
    int shownTagAt;
    int partnerTagAt;
    int count;
    size_t shownSize;
    size_t partnerSize;
    std::vector<std::string> refused;  // the blocks named by 33036, in order
    // True when at least one of the two blocks changed; the modified flag has to agree.
    bool changed;
};

void PrintTo(const SlotCountCase& c, std::ostream* os)
{
    *os << c.label;
}

class SlotCountCases : public DataBlockSheetRulesTest, public ::testing::WithParamInterface<SlotCountCase> {};

TEST_P(SlotCountCases, ControlAndStatusChangeAsAPair)
{
    const SlotCountCase& c = GetParam();
    const bool pair = c.shownKind == kSystemControl || c.shownKind == kSystemStatus;
    // For an ordinary kind this yields the control kind, so the partner is then a bystander that
    // must keep its 4 slots.
    const int partnerKind = c.shownKind == kSystemControl ? kSystemStatus : kSystemControl;
    COneBlockInfo& shown = AddBlock(pair ? (c.shownKind == kSystemControl ? "Control" : "Status") : "Drive",
                                    c.shownKind, 4);
    COneBlockInfo& partner = AddBlock(partnerKind == kSystemControl ? "Control" : "Status", partnerKind, 4);
    // Written past AssignSlotTag: the project has no tag called Speed, so a refusal rests on the
    // name in the slot alone.
    if (c.shownTagAt >= 0)
        shown.m_tagNames[static_cast<size_t>(c.shownTagAt)] = "Speed";
    if (c.partnerTagAt >= 0)
        partner.m_tagNames[static_cast<size_t>(c.partnerTagAt)] = "Speed";
    GetModelContext().SetProjectModified(false);

    EXPECT_EQ(ChangeSlotCount(project, shown, c.count), c.changed);
    EXPECT_EQ(shown.m_tagNames.size(), c.shownSize);
    EXPECT_EQ(partner.m_tagNames.size(), c.partnerSize);
    std::vector<std::string> refused;
    for (const auto& message : messages.Messages())
        refused.push_back(message.text);
    std::vector<std::string> expected;
    for (const std::string& name : c.refused)
        expected.push_back("The block " + name + " cannot be shortened: the slots that would go still hold tags.");
    EXPECT_EQ(refused, expected);
    EXPECT_EQ(GetModelContext().IsProjectModified(), c.changed);
}

// The slots from index count upwards are the ones that go. With count 2, a tag at 2 or 3 makes its
// block refuse, while tags at 0 and 1 do not matter. Control and status decide separately, so one
// can shrink while the other is refused and the result is still true. The shown block is named
// first when both refuse.
INSTANTIATE_TEST_SUITE_P(
    DataBlockSheetRules, SlotCountCases,
    ::testing::Values(
        SlotCountCase{"ControlGrowsWithStatus", kSystemControl, -1, -1, 6, 6, 6, {}, true},
        SlotCountCase{"StatusShrinksWithControl", kSystemStatus, -1, -1, 2, 2, 2, {}, true},
        SlotCountCase{"ControlShrinksWhileStatusRefuses", kSystemControl, -1, 3, 2, 2, 4, {"Status"}, true},
        SlotCountCase{"ControlRefusesWhileStatusShrinks", kSystemControl, 2, -1, 2, 4, 2, {"Control"}, true},
        SlotCountCase{"BothRefuseAndEachIsNamed", kSystemStatus, 3, 2, 1, 4, 4, {"Status", "Control"}, false},
        SlotCountCase{"ATagBeforeTheCutKeepsBoth", kSystemControl, 0, 1, 2, 2, 2, {}, true},
        SlotCountCase{"TheSameCountChangesNothing", kSystemStatus, -1, -1, 4, 4, 4, {}, false},
        SlotCountCase{"AnOrdinaryBlockLeavesControlAlone", 8, -1, -1, 2, 2, 4, {}, true},
        SlotCountCase{"AnOrdinaryBlockRefusesAlone", 8, 3, 3, 2, 4, 4, {"Drive"}, false}),
    [](const ::testing::TestParamInfo<SlotCountCase>& info) { return std::string(info.param.label); });

struct NameCase {
    const char* label;
    const char* name;
    // True when the name is accepted, not when it is already in use.
    bool taken;
    const char* message;
};

void PrintTo(const NameCase& c, std::ostream* os)
{
    *os << c.label;
}

class BlockNameCases : public DataBlockSheetRulesTest, public ::testing::WithParamInterface<NameCase> {};

TEST_P(BlockNameCases, NewBlocksNeedAFreeShortName)
{
    AddBlock("Drive", 8, 2);
    const size_t before = project.m_blocks.size();
    // A system kind is passed in, but the new block must come out with kDefaultType.
    const COneBlockInfo* block = AddDataBlock(project, GetParam().name, kSystemStatus);
    EXPECT_EQ(block != nullptr, GetParam().taken);
    EXPECT_EQ(project.m_blocks.size(), before + (GetParam().taken ? 1 : 0));
    if (block) {
        EXPECT_EQ(block->m_type, COneBlockInfo::kDefaultType);
    }
    const std::string expected = GetParam().message;
    EXPECT_EQ(messages.Messages().empty() ? std::string() : messages.Messages()[0].text, expected);
}

// An empty name and one of 16 characters are refused without a message. DRIVE clashes with the
// existing Drive because the comparison ignores case.
INSTANTIATE_TEST_SUITE_P(
    Names, BlockNameCases,
    ::testing::Values(NameCase{"Free", "Pump", true, ""}, NameCase{"Empty", "", false, ""},
                      NameCase{"SixteenCharacters", "ABCDEFGHIJKLMNOP", false, ""},
                      NameCase{"OtherCase", "DRIVE", false,
                               "A data block with this name already exists. Please enter another name."}),
    [](const ::testing::TestParamInfo<NameCase>& info) { return std::string(info.param.label); });

TEST_F(DataBlockSheetRulesTest, KindChangeWithTagsAsksFirst)
{
    AddTag("Speed", TagDataType::Word, 0);
    COneBlockInfo& block = AddBlock("Drive", 8, 2);
    ASSERT_TRUE(AssignSlotTag(project, block, 0, "Speed"));
    // The slot holds a tag, so the change raises a question and needs a queued answer; No must
    // leave kind and tag as they were.
    messages.Answer(platform::MessageResult::No);
    EXPECT_FALSE(ChangeBlockKind(project, block, 6, {}));
    EXPECT_EQ(block.m_type, 8);
    EXPECT_EQ(block.m_tagNames[0], "Speed");
    messages.Answer(platform::MessageResult::Yes);
    EXPECT_TRUE(ChangeBlockKind(project, block, 6, {}));
    EXPECT_EQ(block.m_type, 6);
    EXPECT_TRUE(IsFreeSlot(block.m_tagNames[0]));
    EXPECT_EQ(block.m_intervalChoice, 1);
}

struct AddressCase {
    const char* label;
    const char* address;
    bool stored;
    const char* message;
};

void PrintTo(const AddressCase& c, std::ostream* os)
{
    *os << c.label;
}

class BlockAddressCases : public DataBlockSheetRulesTest, public ::testing::WithParamInterface<AddressCase> {};

TEST_P(BlockAddressCases, RefusedAddressesChangeNothing)
{
    AddLink(kLongPlc);
    COneBlockInfo& block = AddBlock("Drive", 8, 2);
    block.m_links[0] = 0;
    block.m_startAddresses[0] = "MW10";
    EXPECT_EQ(SetBlockAddress(project, &setup, block, 0, true, GetParam().address), GetParam().stored);
    EXPECT_EQ(block.m_startAddresses[0], GetParam().stored ? GetParam().address : "MW10");
    const std::string expected = GetParam().message;
    EXPECT_EQ(messages.Messages().empty() ? std::string() : messages.Messages()[0].text, expected);
}

// MW20 fits the syntax MW%d with its range 0 to 998, while 5000 is above it. An empty address is
// stored without complaint.
INSTANTIATE_TEST_SUITE_P(
    Addresses, BlockAddressCases,
    ::testing::Values(AddressCase{"Valid", "MW20", true, ""}, AddressCase{"Empty", "", true, ""},
                      AddressCase{"WrongLetters", "XY20", false, "The first character of the address is not valid."},
                      AddressCase{"OutOfRange", "MW5000", false, "A number of the address is out of range."}),
    [](const ::testing::TestParamInfo<AddressCase>& info) { return std::string(info.param.label); });

TEST_F(DataBlockSheetRulesTest, AnOutputBlockHasOneConnectionAndKeepsItsLastAddress)
{
    AddLink(kLongPlc);
    AddLink(kLongPlc);
    COneBlockInfo& block = AddBlock("Drive", 8, 2);
    ASSERT_EQ(block.GetDirectionClass(), 0);
    block.m_links[0] = 0;
    block.m_startAddresses[0] = "MW10";
    // Choosing link 1 has to release link 0, since a block of direction class 0 keeps a single
    // connection.
    EXPECT_TRUE(SetBlockAddress(project, &setup, block, 1, true, "MW40"));
    EXPECT_EQ(block.m_links[0], COneBlockInfo::kNoLink);
    EXPECT_EQ(block.m_links[1], 1);
    EXPECT_TRUE(block.IsLinkSelected(1));
    // Deselecting the sole connection is refused, so the block does not end up without one.
    EXPECT_FALSE(SetBlockAddress(project, &setup, block, 1, false, ""));
    EXPECT_EQ(block.m_links[1], 1);
}

TEST_F(DataBlockSheetRulesTest, AnInputBlockMayHaveSeveralConnections)
{
    AddLink(kLongPlc);
    AddLink(kLongPlc);
    COneBlockInfo& block = AddBlock("Values", 7, 2);
    ASSERT_EQ(block.GetDirectionClass(), 1);
    EXPECT_TRUE(SetBlockAddress(project, &setup, block, 0, true, "MW10"));
    EXPECT_TRUE(SetBlockAddress(project, &setup, block, 1, true, "MW40"));
    EXPECT_EQ(block.CountAssignedLinks(), 2);
    // Here the deselection goes through, as link 1 remains connected.
    EXPECT_TRUE(SetBlockAddress(project, &setup, block, 0, false, ""));
    EXPECT_EQ(block.m_links[0], COneBlockInfo::kNoLink);
}

TEST_F(DataBlockSheetRulesTest, SyntaxesShowTheirFieldsAndInsertTheirFixedPart)
{
    // GetPlcs()[0] is Gamma, the first PLC added. Its one syntax is listed for kind 8 and not for
    // kind 0, and index 1 does not exist. The number field is shown as aa and left out of the
    // inserted text, so MW%d inserts MW.
    const COnePlc& plc = *setup.GetPlcs()[0];
    EXPECT_EQ(SyntaxLines(plc, 8), (std::vector<std::string>{"MWaa"}));
    EXPECT_EQ(SyntaxDescriptions(plc, 8), (std::vector<std::string>{"aa = 0..998"}));
    std::string text;
    EXPECT_TRUE(SyntaxInsertText(plc, 8, 0, text));
    EXPECT_EQ(text, "MW");
    EXPECT_FALSE(SyntaxInsertText(plc, 8, 1, text));
    EXPECT_TRUE(SyntaxLines(plc, 0).empty());
}

TEST_F(DataBlockSheetRulesTest, TextBlockOptionsSetTheOptionBitAndTheCycle)
{
    COneBlockInfo& block = AddBlock("Texts", 13, 4);
    block.m_intervalValue = 30;
    SetTextBlockOptions(block, true, false);
    EXPECT_EQ(block.m_options & COneBlockInfo::kOptionType13, COneBlockInfo::kOptionType13);
    EXPECT_EQ(block.m_intervalChoice, 0);
    EXPECT_EQ(block.m_intervalValue, 0);
    SetTextBlockOptions(block, false, true);
    EXPECT_EQ(block.m_options & COneBlockInfo::kOptionType13, 0);
    EXPECT_EQ(block.m_options & COneBlockInfo::kSlotBits, COneBlockInfo::kDefaultOptions) << "the selected slot stays";
    EXPECT_EQ(block.m_intervalChoice, 1);
}

struct CycleCase {
    const char* label;
    int choice;
    const char* typed;
    bool set;
    // This and seconds count just when set is true; otherwise the earlier values 3 and 10 are
    // expected.
    int storedChoice;
    int seconds;
};

void PrintTo(const CycleCase& c, std::ostream* os)
{
    *os << c.label;
}

class BlockCycleCases : public DataBlockSheetRulesTest, public ::testing::WithParamInterface<CycleCase> {};

TEST_P(BlockCycleCases, TypedCyclesLieBetweenMinusOneAnd6500)
{
    COneBlockInfo& block = AddBlock("Drive", 8, 2);
    block.m_intervalChoice = 3;
    block.m_intervalValue = 10;
    EXPECT_EQ(SetBlockCycle(block, GetParam().choice, GetParam().typed), GetParam().set);
    EXPECT_EQ(block.m_intervalChoice, GetParam().set ? GetParam().storedChoice : 3);
    EXPECT_EQ(block.m_intervalValue, GetParam().set ? GetParam().seconds : 10);
    EXPECT_EQ(messages.Messages().size(), GetParam().set ? 0u : 1u);
}

// Choice 9 reads the typed text, while OneMinute accepts x and stores 60, so its text is ignored.
// Both ends belong to the range: 6500 and -1 pass, 6501 and -2 do not. 5s is refused as a whole
// instead of being read as 5. Choice 0 is stored as 1.
INSTANTIATE_TEST_SUITE_P(
    Cycles, BlockCycleCases,
    ::testing::Values(CycleCase{"Once", 1, "", true, 1, 0}, CycleCase{"OneMinute", 5, "x", true, 5, 60},
                      CycleCase{"NoneBecomesOnce", 0, "", true, 1, 0}, CycleCase{"Typed", 9, "6500", true, 9, 6500},
                      CycleCase{"TypedMinusOne", 9, "-1", true, 9, -1}, CycleCase{"TooLong", 9, "6501", false, 0, 0},
                      CycleCase{"TooSmall", 9, "-2", false, 0, 0}, CycleCase{"NotANumber", 9, "5s", false, 0, 0},
                      CycleCase{"Empty", 9, "", false, 0, 0}),
    [](const ::testing::TestParamInfo<CycleCase>& info) { return std::string(info.param.label); });

}  // namespace
