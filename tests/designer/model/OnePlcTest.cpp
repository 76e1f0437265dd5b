/*
 * Checks what a PLC description answers about itself and about a connection: the longest block,
 * the default parameters, the COMDRV options and the syntax texts. A PLC owns a list of parameter
 * definitions and a list of syntaxes. The block length starts from a bit mask and is then changed
 * by the definitions at kParam1 and kParam2, which read the two parameter values of the link.
 */
#include <gtest/gtest.h>

#include "designer/base/TextResources.h"
#include "designer/model/OneLink.h"
#include "designer/model/OnePanel.h"
#include "designer/model/OnePlc.h"

namespace {

// Marks the definition at index as used, since an unused one has no effect on the block length.
// The PLC must already hold that many definitions, as a default-constructed one does.
COneParamDef& Definition(COnePlc& plc, int index, int kind, int offset = 0)
{
    COneParamDef& definition = *plc.m_paramDefs[static_cast<size_t>(index)];
    definition.m_used = 1;
    definition.m_kind = kind;
    definition.m_offset = offset;
    return definition;
}

COneLink Link(int param1, int param2)
{
    COneLink link;
    link.m_param1 = param1;
    link.m_param2 = param2;
    return link;
}

std::unique_ptr<COneSyntax> Syntax(const char* format, int unit)
{
    auto syntax = std::make_unique<COneSyntax>();
    syntax->m_format = format;
    syntax->m_unit = unit;
    return syntax;
}

}  // namespace

TEST(OnePlc, NewPlcHasFiveUnusedParameters)
{
    const COnePlc plc;
    ASSERT_EQ(plc.m_paramDefs.size(), 5u);
    for (const auto& definition : plc.m_paramDefs) {
        EXPECT_EQ(definition->m_used, 0);
        EXPECT_EQ(definition->GetLabel(COneParamDef::kLabelEnglish), "not used:");
        EXPECT_EQ(definition->GetLabel(COneParamDef::kLabelGerman), "nicht verwendet:");
        EXPECT_EQ(definition->m_maximum, 255);
    }
    EXPECT_EQ(plc.m_displayNumber, 1);
    EXPECT_EQ(plc.m_interfaceGeneration, 100);
    EXPECT_EQ(plc.m_protocolCode, 1);
    EXPECT_EQ(plc.m_lengthTable[5], -1);
    EXPECT_TRUE(plc.IsOffered());
    // A PLC made for loading starts without definitions, so code that indexes m_paramDefs has to
    // expect an empty list.
    EXPECT_TRUE(COnePlc::CreateForLoad()->m_paramDefs.empty());
}

// Language 1 takes the second label; other numbers, even -1, take the first. An empty list gives
// an empty text.
TEST(OnePlc, LabelsOfOtherLanguagesAreEnglish)
{
    COneParamDef definition;
    definition.m_labels = {"Station:", "Teilnehmer:"};
    EXPECT_EQ(definition.GetLabel(1), "Teilnehmer:");
    for (int language : {0, 2, 3, 4, -1})
        EXPECT_EQ(definition.GetLabel(language), "Station:");
    definition.m_labels.clear();
    EXPECT_EQ(definition.GetLabel(1), "");
}

// The highest set bit n, counted from 0, stands for a length of 2 x (n + 1), and lower bits do not
// matter: 0x6 has bit 2 on top and gives 6, bit 63 gives 128. An empty mask gives 0.
TEST(OnePlc, MaxBlockLengthFromTheHighestMaskBit)
{
    struct Case {
        uint64_t mask;
        int length;
    };
    for (const Case& c : {Case{0, 0}, Case{1, 2}, Case{0x8000000000000000u, 128}, Case{0x8000000000000001u, 128},
                          Case{0x00000000FFFFFFFFu, 64}, Case{0x6, 6}}) {
        COnePlc plc;
        plc.m_blockLengthMask = c.mask;
        EXPECT_EQ(plc.MaxBlockLength(Link(0, 0)), c.length) << std::hex << c.mask;
    }
}

// The full mask starts each case at 128. Kinds 3 and 4 put the link's value in its place, and kind
// 5 uses the value as an index into m_lengthTable. With kind 3, offset 8 and value 40 the result
// is 40 - 8 = 32, but value 5 is below the offset and stays 5. When both definitions give a length
// the smaller wins, except that a first result of -1 yields to the second.
TEST(OnePlc, ParametersLimitTheBlockLength)
{
    struct Case {
        int kind3;       // kind of definition 3 (-1 not used)
        int offset3;
        int kind4;       // kind of definition 4 (-1 not used)
        int param1;
        int param2;
        int length;
    };
    const Case cases[] = {
        {-1, 0, -1, 40, 40, 128},  // nothing used
        {3, 0, -1, 40, 0, 40},     // the value replaces the length
        {3, 8, -1, 40, 0, 32},     // less the offset when it reaches it
        {3, 8, -1, 5, 0, 5},       // kept when below it
        {4, 0, -1, 200, 0, 200},   // a value above the mask's length replaces it too
        {0, 0, -1, 40, 0, 128},    // plain values limit nothing
        {2, 0, -1, 40, 0, 128},
        {5, 0, -1, 2, 0, 48},      // entry 2 of the length table
        {5, 0, -1, 6, 0, 128},     // beyond the table: unchanged
        {5, 0, -1, -1, 0, 128},
        {5, 0, -1, 4, 0, -1},      // a -1 entry: the second value, also -1
        {3, 0, 3, 64, 32, 32},     // the smaller of the two
        {3, 0, 3, 32, 64, 32},
        {5, 0, 3, 4, 20, 20},      // the first is -1: the second wins
        {-1, 0, 5, 0, 1, 32},      // definition 4 alone
    };
    for (const Case& c : cases) {
        COnePlc plc;
        plc.m_blockLengthMask = ~uint64_t{0};
        plc.m_lengthTable = {16, 32, 48, 64, -1, -1};
        if (c.kind3 >= 0)
            Definition(plc, COnePlc::kParam1, c.kind3, c.offset3);
        if (c.kind4 >= 0)
            Definition(plc, COnePlc::kParam2, c.kind4);
        EXPECT_EQ(plc.MaxBlockLength(Link(c.param1, c.param2)), c.length)
            << "kinds " << c.kind3 << "/" << c.kind4 << " values " << c.param1 << "/" << c.param2;
    }
}

// With no definitions the parameter step is skipped, so mask 1 gives 2 although both link values
// are 100.
TEST(OnePlc, FewerThanFiveDefinitionsLimitNothing)
{
    COnePlc plc = *COnePlc::CreateForLoad();
    plc.m_blockLengthMask = 1;
    EXPECT_EQ(plc.MaxBlockLength(Link(100, 100)), 2);
    EXPECT_EQ(plc.GetParamDef(0), nullptr);
}

// The length is changed through the reference, and the return value 1 does not tell whether a
// limit was applied: an unused definition and a used one of kind 7 both leave 10 alone.
TEST(OnePlc, ApplyBlockLengthLimitAlwaysGivesOne)
{
    COnePlc plc;
    COneParamDef definition;
    int length = 10;
    EXPECT_EQ(definition.ApplyBlockLengthLimit(length, 4, plc), 1);
    EXPECT_EQ(length, 10);
    definition.m_used = 1;
    definition.m_kind = 7;
    EXPECT_EQ(definition.ApplyBlockLengthLimit(length, 4, plc), 1);
    EXPECT_EQ(length, 10);
}

// Definition i gets the default 10 + i, so each link field shows which definition filled it. The
// unused mode definition gives 0 and not its default 12. Baud id and script are reset, while the
// PLC id is kept.
TEST(OnePlc, NewConnectionTakesTheDefaults)
{
    COnePlc plc;
    for (int i = 0; i < COnePlc::kParamDefCount; ++i) {
        plc.m_paramDefs[static_cast<size_t>(i)]->m_default = 10 + i;
        plc.m_paramDefs[static_cast<size_t>(i)]->m_used = i == COnePlc::kMode ? 0 : 1;
    }
    COneLink link;
    link.m_baudId = 25;
    link.m_script = "old";
    link.m_plcId = 42;
    EXPECT_EQ(plc.ApplyDefaultParams(link), 1);
    EXPECT_EQ(link.m_baudId, 0);
    EXPECT_EQ(link.m_stationA, 10);
    EXPECT_EQ(link.m_stationB, 11);
    EXPECT_EQ(link.m_mode, 0);
    EXPECT_EQ(link.m_param1, 13);
    EXPECT_EQ(link.m_param2, 14);
    EXPECT_EQ(link.m_script, "");
    EXPECT_EQ(link.m_plcId, 42);
}

TEST(OnePlc, ComdrvInterfaces)
{
    COnePlc plc;
    for (int number = -1; number <= 16; ++number) {
        plc.m_interface = number;
        const bool comdrv = number == 7 || (number >= 10 && number <= 13);
        EXPECT_EQ(plc.IsComdrvInterface(), comdrv ? 1 : 0) << number;
    }
}

// Off the COMDRV interfaces the answer is 1 at once. On them, protocols 100 and 105 need a panel
// with a system port, so a null panel gives 0, and 106 to 109 need their own feature bit.
// Protocols 99 and 110 are refused even with all four bits set.
TEST(OnePlc, ComdrvLinkOptionByProtocolAndPanel)
{
    COnePanel none;
    none.m_systemPorts = 0;
    COnePanel plain;
    plain.m_systemPorts = 1;
    COnePanel all = plain;
    all.m_features |= 0xFu << COnePanel::kFirstProtocolBit;
    COnePanel only108 = plain;
    only108.m_features |= 1u << (COnePanel::kFirstProtocolBit + 2);
    struct Case {
        int interfaceNumber;
        int protocol;
        const COnePanel* panel;
        int result;
    };
    const Case cases[] = {
        {1, 108, &none, 1},  // off COMDRV: always
        {7, 100, &plain, 1}, {7, 105, &plain, 1}, {7, 100, &none, 0}, {7, 105, nullptr, 0},
        {7, 108, &none, 0},  {7, 108, &plain, 0}, {7, 108, &only108, 1}, {7, 109, &only108, 0},
        {7, 106, &all, 1},   {10, 109, &all, 1},  {7, 110, &all, 0},     {7, 99, &all, 0},
        {7, 1, &all, 0},
    };
    for (const Case& c : cases) {
        COnePlc plc;
        plc.m_interface = c.interfaceNumber;
        plc.m_protocolCode = c.protocol;
        EXPECT_EQ(plc.CheckComdrvLinkOption(c.panel), c.result) << c.interfaceNumber << " " << c.protocol;
    }
}

TEST(OnePlc, SyntaxTextsOfAUnit)
{
    COnePlc plc;
    // The doubled percent sign in this format is left out of the text: "DB%d.%%%d" is shown as
    // "DB%d.%d".
    plc.m_syntaxes.push_back(Syntax("DB%d.%%%d", AddressUnit::Word));
    plc.m_syntaxes.push_back(Syntax("M%d.%d", AddressUnit::Bit));
    plc.m_syntaxes.push_back(Syntax("MW%d", AddressUnit::Word));
    EXPECT_EQ(plc.FormatSyntaxText(AddressUnit::Word, false, nullptr, 0), "DB%d.%d");
    EXPECT_EQ(plc.FormatSyntaxText(AddressUnit::Word, false, nullptr, 1), "MW%d");
    EXPECT_EQ(plc.FormatSyntaxText(AddressUnit::Bit, false, nullptr, 0), "M%d.%d");

    // Listing with a start index, as the syntax window does until the text is empty.
    std::vector<std::string> listed;
    // The start index is read and written: searching from 1 passes the bit syntax and sets start
    // to 2. The loop's increment then moves past that hit; without it the same entry would be
    // found again and again.
    for (int start = 0;; ++start) {
        const std::string text = plc.FormatSyntaxText(AddressUnit::Word, false, &start, 0);
        if (text.empty())
            break;
        listed.push_back(text + "@" + std::to_string(start));
    }
    EXPECT_EQ(listed, (std::vector<std::string>{"DB%d.%d@0", "MW%d@2"}));

    // Without a start index a failed search gives a message, and the second argument chooses
    // which. With one, it gives an empty text and leaves the index alone, which is what ends the
    // loop above.
    EXPECT_EQ(plc.FormatSyntaxText(AddressUnit::DoubleWord, false, nullptr, 0), LoadResString(33006));
    EXPECT_EQ(plc.FormatSyntaxText(AddressUnit::DoubleWord, true, nullptr, 0), LoadResString(33093));
    EXPECT_EQ(plc.FormatSyntaxText(AddressUnit::Word, false, nullptr, 2), LoadResString(33006));
    int start = 0;
    EXPECT_EQ(plc.FormatSyntaxText(AddressUnit::DoubleWord, true, &start, 0), "");
    EXPECT_EQ(start, 0);
}

TEST(OnePlc, FlagsAndDriver)
{
    COnePlc plc;
    plc.m_flags = COnePlc::kFlagNotOffered;
    EXPECT_FALSE(plc.IsOffered());
    EXPECT_FALSE(plc.TakesParameterScript());
    plc.m_flags = COnePlc::kFlagParameterScript | COnePlc::kFlagEveryControlLength;
    EXPECT_TRUE(plc.IsOffered());
    EXPECT_TRUE(plc.TakesParameterScript());
    EXPECT_TRUE(plc.OffersEveryControlLength());
    plc.m_driverFile = "eprom.bin";
    EXPECT_FALSE(plc.HasDriverFile());
    plc.m_driverFile = "DRAV.BIN";
    EXPECT_TRUE(plc.HasDriverFile());
}

// Syntaxes and definitions are held through pointers, so both copying and assigning must duplicate
// the objects; otherwise a change to the copy would show up in the source.
TEST(OnePlc, CopiesAreDeep)
{
    COnePlc plc;
    plc.m_name = "P";
    plc.m_syntaxes.push_back(Syntax("M%d", AddressUnit::Word));
    COnePlc copy = plc;
    copy.m_syntaxes[0]->m_format = "X%d";
    copy.m_paramDefs[0]->m_used = 1;
    EXPECT_EQ(plc.m_syntaxes[0]->m_format, "M%d");
    EXPECT_EQ(plc.m_paramDefs[0]->m_used, 0);
    EXPECT_EQ(copy.m_name, "P");
    copy = plc;
    EXPECT_EQ(copy.m_syntaxes[0]->m_format, "M%d");
}
