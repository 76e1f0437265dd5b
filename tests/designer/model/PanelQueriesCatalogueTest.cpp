/*
 * Checks the shipped PLC and panel catalogue. The suite reads it once into a shared setup object,
 * and the tests just look things up in it; each first makes sure that loading gave 0, since the
 * rest would mean nothing otherwise. Parse adds a fresh connection with the PLC's default
 * parameters to turn an address text into fields. The maps of PLCs and baud rates list the whole
 * catalogue, so a new entry there means extending them.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "designer/model/ModelContext.h"
#include "designer/model/OneLink.h"
#include "designer/model/PanelQueries.h"
#include "designer/model/PlcSetup.h"
#include "support/ScriptedMessageSink.h"

// The catalogue the build installs in the program folder, read and looked up as the
// designer does, and checked against what the inspector's drivers take.

namespace {

constexpr int kBits = 3;
constexpr int kBytes = 5;
constexpr int kWords = 8;
constexpr int kDwords = 9;

class ShippedCatalogue : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        s_setup = new CPlcSetup;
        // The result is kept for the tests to check, so each of them fails by itself when the file
        // cannot be loaded.
        s_result = s_setup->LoadPlcSetup(std::string(VANTREL_PROGRAM_DIR) + "/PLCSETUP.CFG");
    }
    static void TearDownTestSuite()
    {
        delete s_setup;
        s_setup = nullptr;
    }

    const COnePlc& Plc(int id) const
    {
        const COnePlc* plc = s_setup->FindPlcById(id, 0);
        // Makes a lookup that comes back with another PLC visible as a failure.
        EXPECT_EQ(plc->m_plcId, id);
        return *plc;
    }

    // Parses with a new connection of the PLC (its default parameters).
    static int Parse(const COnePlc& plc, std::string& text, int blockType, int length, int* code,
                     AddressFields* fields = nullptr, int* syntaxIndex = nullptr)
    {
        // Block limits can depend on the connection's parameters, hence the PLC's default ones.
        // The text comes in by reference because parsing rewrites it: P0100 becomes P100.
        COneLink link;
        link.m_plcId = plc.m_plcId;
        plc.ApplyDefaultParams(link);
        return plc.ParsePlcAddress(text, blockType, length, code, nullptr, nullptr, nullptr, syntaxIndex, nullptr,
                                   fields, &link);
    }

    static CPlcSetup* s_setup;
    static int s_result;
    test::ScriptedMessageSink m_sink;
};

CPlcSetup* ShippedCatalogue::s_setup = nullptr;
// Anything but 0, so that a load that never ran does not look like a success.
int ShippedCatalogue::s_result = -9;

}  // namespace

TEST_F(ShippedCatalogue, LoadsAsVersionOneThirty)
{
    ASSERT_EQ(s_result, 0);
    EXPECT_EQ(s_setup->GetVersion(), CVersion(1, 30));
    EXPECT_TRUE(s_setup->HasRequiredEntries());
}

TEST_F(ShippedCatalogue, DefaultsOfANewProjectExist)
{
    ASSERT_EQ(s_result, 0);
    EXPECT_EQ(s_setup->FindPlcIndexById(42), 0);
    EXPECT_EQ(s_setup->FindPlcById(42, 0)->m_name, "DRAV controller");
    // Passed by address because a lookup can change the type, as it does for the old types below.
    int32_t type = COnePanel::kDefaultType;
    int state = -1;
    const int index = FindPanelIndex(*s_setup, &type, nullptr, &state, true, true);
    EXPECT_EQ(state, PanelLookup::Found);
    EXPECT_EQ(s_setup->GetPanels()[static_cast<size_t>(index)]->m_type, 8);
    // Old types convert to types the catalogue has.
    for (int32_t old : {7, 0, 3}) {
        // Type 7 is converted without a question, so three prepared answers lead to two messages.
        m_sink.Answer(platform::MessageResult::Ok);
        type = old;
        FindPanelIndex(*s_setup, &type, nullptr, &state, true, false);
        EXPECT_EQ(state, PanelLookup::Converted) << old;
    }
    // Only the two confirmations of types 0 and 3, no question for a missing type.
    EXPECT_EQ(m_sink.Messages().size(), 2u);
}

TEST_F(ShippedCatalogue, EveryPlcIsComplete)
{
    ASSERT_EQ(s_result, 0);
    // PLC id to protocol code. at() throws for an id that is not listed, and the count shows when
    // a listed one is gone.
    const std::map<int, int> protocols = {{42, 100}, {43, 101}, {50, 102}, {51, 103}, {60, 105}};
    EXPECT_EQ(s_setup->GetPlcs().size(), protocols.size());
    std::set<std::string> names;
    for (const auto& plc : s_setup->GetPlcs()) {
        SCOPED_TRACE(plc->m_name);
        EXPECT_TRUE(names.insert(plc->m_name).second);
        EXPECT_EQ(protocols.at(plc->m_plcId), plc->m_protocolCode);
        EXPECT_TRUE(plc->IsOffered());
        EXPECT_FALSE(plc->HasDriverFile());
        EXPECT_FALSE(plc->m_infoText.empty());
        EXPECT_EQ(plc->m_interfaceGeneration, 200);
        EXPECT_EQ(plc->IsComdrvInterface(), plc->m_protocolCode == 105 ? 0 : 1);
        EXPECT_FALSE(s_setup->GetInterfaceName(*plc).empty());
        EXPECT_EQ(plc->m_paramDefs.size(), 5u);
        EXPECT_EQ(plc->GetDateTimeLength(), 8);
        EXPECT_EQ(plc->GetControlLength(), 16);
        // Has to stop the test, because the first id is read below.
        ASSERT_FALSE(plc->m_baudIds.empty());
        for (uint16_t id : plc->m_baudIds)
            ASSERT_NE(s_setup->FindBaudById(id), nullptr) << id;
        // A new connection has no baud id: the sheet shows the first entry, the inspector
        // runs 9600.
        EXPECT_EQ(s_setup->FindBaudById(plc->m_baudIds[0])->GetRate(), 9600);
        COneLink link;
        plc->ApplyDefaultParams(link);
        const int longest = plc->MaxBlockLength(link);
        EXPECT_GE(longest, 16);
        EXPECT_LE(longest, 128);
        for (int unit = AddressUnit::Bit; unit <= AddressUnit::DoubleWord; ++unit) {
            int start = 0;
            EXPECT_FALSE(plc->FormatSyntaxText(unit, false, &start, 0).empty()) << unit;
        }
        for (const auto& panel : s_setup->GetPanels())
            EXPECT_EQ(plc->CheckComdrvLinkOption(panel.get()), 1) << panel->GetDisplayName(false);
    }
    EXPECT_TRUE(m_sink.Messages().empty());
}

TEST_F(ShippedCatalogue, BaudIdsAreTheInspectorsBaudBytes)
{
    ASSERT_EQ(s_result, 0);
    // The id does not follow from the rate (18 gives 1200, 10 gives 9600), so each pair is written
    // out.
    const std::map<int, int> rates = {{18, 1200}, {36, 2400},  {72, 4800},  {10, 9600},
                                      {25, 19200}, {56, 38400}, {87, 57600}, {17, 115200}};
    EXPECT_EQ(s_setup->GetBauds().size(), rates.size());
    for (const auto& baud : s_setup->GetBauds()) {
        EXPECT_EQ(rates.at(baud->m_id), baud->GetRate());
        EXPECT_EQ(baud->GetDisplayText(), std::to_string(baud->GetRate()) + " Baud");
    }
}

TEST_F(ShippedCatalogue, AddressesOfTheInformationTextsParse)
{
    ASSERT_EQ(s_result, 0);
    struct Case {
        int plc;
        const char* text;
        int blockType;
        int length;
        int result;
        const char* canonical;
    };
    // Many entries mark a limit: 64 words from M7 pass and 65 do not, W10 and L12 pass while W11
    // and L14 do not, and B2047 is taken while B2048 is refused. For PLC 60 the blocks of 64 words
    // and of 32 double words both come to 128 bytes. P0100 comes back as P100, and a small p is
    // refused.
    const Case cases[] = {
        {42, "P100", kWords, 10, 1, "P100"},     {42, "M7", kWords, 64, 1, "M7"},
        {42, "M7", kWords, 65, 0, ""},           {42, "P0100", kDwords, 4, 1, "P100"},
        {42, "P100.0", kBits, 32, 1, "P100.0"},  {42, "P100.3", kBits, 1, 0, ""},
        {42, "P100.0", kBytes, 3, 1, "P100.0"},  {42, "P100.1", kBytes, 1, 0, ""},
        {42, "P10000", kWords, 1, 0, ""},        {42, "p100", kWords, 1, 0, ""},
        {43, "C2:P100", kWords, 8, 1, "C2:P100"}, {43, "C16:P1", kWords, 1, 0, ""},
        {43, "C0:M7.0", kBits, 8, 1, "C0:M7.0"}, {50, "B10", kBytes, 128, 1, "B10"},
        {50, "W10", kWords, 2, 1, "W10"},        {50, "W11", kWords, 2, 0, ""},
        {50, "L12", kDwords, 1, 1, "L12"},       {50, "L14", kDwords, 1, 0, ""},
        {50, "X10.0", kBits, 16, 1, "X10.0"},    {50, "X10.4", kBits, 16, 0, ""},
        {51, "B2047", kBytes, 1, 1, "B2047"},    {51, "B0", kBytes, 64, 1, "B0"},
        {51, "B0", kBytes, 65, 0, ""},           {51, "B2048", kBytes, 1, 0, ""},
        {60, "FB10", kBytes, 1, 1, "FB10"},      {60, "FW10", kWords, 1, 1, "FW10"},
        {60, "FD12", kDwords, 1, 1, "FD12"},     {60, "F10.0", kBits, 8, 1, "F10.0"},
        {60, "D5.20", kWords, 64, 1, "D5.20"},   {60, "D5.20", kDwords, 32, 1, "D5.20"},
        {60, "D0.20", kWords, 1, 0, ""},
    };
    for (const Case& c : cases) {
        std::string text = c.text;
        int code = -1;
        EXPECT_EQ(Parse(Plc(c.plc), text, c.blockType, c.length, &code), c.result)
            << c.plc << " " << c.text << " code " << code;
        // For a refused address the text is not compared, so the canonical entry is left empty in
        // the table.
        if (c.result) {
            EXPECT_EQ(text, c.canonical);
        }
    }
}

TEST_F(ShippedCatalogue, MatchedFieldsGoToTheAddressWordsTheDriversRead)
{
    ASSERT_EQ(s_result, 0);
    struct Case {
        int plc;
        const char* text;
        int blockType;
        uint8_t area;
        std::map<int, int> words;  // address word (1 to 5) -> value
    };
    // C10:P5 puts 10 into word 2 and 5 into word 4. The .0 of P100.0 leads to no word, so 100
    // stands alone.
    const Case cases[] = {
        {42, "M7", kWords, 'M', {{4, 7}}},
        {42, "P100.0", kBits, 'P', {{4, 100}}},
        {43, "C10:P5", kWords, 'P', {{2, 10}, {4, 5}}},
        {50, "W10", kWords, 'W', {{4, 10}}},
        {60, "D5.20", kWords, 'D', {{3, 5}, {4, 20}}},
    };
    for (const Case& c : cases) {
        const COnePlc& plc = Plc(c.plc);
        std::string text = c.text;
        int code = -1;
        AddressFields fields{};
        int index = -1;
        // The index is a subscript below, so a refused address has to end the test here.
        ASSERT_EQ(Parse(plc, text, c.blockType, 1, &code, &fields, &index), 1) << c.text;
        const COneSyntax& syntax = *plc.m_syntaxes[static_cast<size_t>(index)];
        EXPECT_EQ(syntax.GetAreaCode(), c.area) << c.text;
        std::map<int, int> words;
        // Identifier 0 means that a field belongs to no address word, and the field is left out.
        for (int field = 0; field < syntax.CountFields(); ++field)
            if (const int word = syntax.GetFieldIdentifier(field))
                words[word] = fields[static_cast<size_t>(field)];
        EXPECT_EQ(words, c.words) << c.text;
    }
}

TEST_F(ShippedCatalogue, KeltraBlockSizeParameterPicksTheLengthTable)
{
    ASSERT_EQ(s_result, 0);
    const COnePlc& plc = Plc(51);
    COneLink link;
    plc.ApplyDefaultParams(link);
    EXPECT_EQ(plc.MaxBlockLength(link), 64);
    // For this PLC the parameter picks between limits: the default gives 64, and 0 gives 16. For
    // PLC 60 further down the limit follows the parameter's own value, 32 giving 32.
    link.m_param1 = 0;
    EXPECT_EQ(plc.MaxBlockLength(link), 16);
    const COneParamDef& size = *plc.GetParamDef(COnePlc::kParam1);
    // The literal is split because a hex escape takes every hex digit that follows, and the e
    // would become part of \xDF.
    EXPECT_EQ(size.GetLabel(COneParamDef::kLabelGerman), "Blockgr\xF6\xDF" "e:");
    COneLink oqe;
    Plc(60).ApplyDefaultParams(oqe);
    EXPECT_EQ(oqe.m_stationA, 1);
    EXPECT_EQ(oqe.m_param1, 128);
    EXPECT_EQ(oqe.m_param2, 10);
    oqe.m_param1 = 32;
    EXPECT_EQ(Plc(60).MaxBlockLength(oqe), 32);
}

TEST_F(ShippedCatalogue, PanelFamily)
{
    ASSERT_EQ(s_result, 0);
    std::set<int> variants;
    std::set<int> types;
    std::set<std::string> names;
    int hidden = 0;
    for (const auto& panel : s_setup->GetPanels()) {
        SCOPED_TRACE(panel->GetDisplayName(false));
        EXPECT_TRUE(types.insert(panel->m_type).second);
        EXPECT_FALSE(panel->GetDisplayName(false).empty());
        EXPECT_TRUE(names.insert(panel->GetDisplayName(false)).second);
        // Asked with true, a panel with a hidden name gives an empty text; exactly one panel may
        // do so.
        if (panel->GetDisplayName(true).empty())
            ++hidden;
        variants.insert(panel->GetFirmwareKind());
        EXPECT_GE(panel->m_systemPorts, 1);
        EXPECT_NE(panel->GetSystemKind(), -1);
        EXPECT_NE(panel->GetInputKind(), -1);
        EXPECT_NE(panel->GetPictureFormat(), -1);
        EXPECT_NE(panel->GetHardwareKind(), -1);
        int width = 0;
        int height = 0;
        panel->GetPanelResolution(&width, &height);
        EXPECT_GE(width, 10);
        EXPECT_LE(width, 1600);
        EXPECT_GE(height, 10);
        EXPECT_LE(height, 1200);
        EXPECT_EQ(panel->m_paletteFile, "STD1_256.PVF");
        EXPECT_EQ(panel->GetDefaultFontSize(), 12);
    }
    EXPECT_EQ(hidden, 1);
    // Types 1, 8 and 9 are what the old types 7, 0 and 3 are converted to, so they must exist and
    // the old ones must not.
    for (int type : {1, 8, 9})
        EXPECT_TRUE(types.count(type)) << type;
    for (int type : {0, 3, 7})
        EXPECT_FALSE(types.count(type)) << type;
    // Comparing the sets demands that each of these firmware kinds occurs at least once, including
    // -1 for a panel without one.
    EXPECT_EQ(variants, (std::set<int>{-1, 0, 1, 2, 3, 4, 5}));
}
