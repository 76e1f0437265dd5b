/*
 * Checks how panels, address syntaxes, parameter definitions, baud rates and bus entries read
 * their stored bytes, write them back and answer from the values held. The record tests build
 * bytes by hand, load them, compare the fields and store the record again, so the literals fix the
 * order of the fields. The panel tests mostly set names, the feature word or a size on a new panel
 * and call its getters.
 */
#include <gtest/gtest.h>

#include "designer/model/ModelRecordGolden.h"
#include "designer/model/OneBaud.h"
#include "designer/model/OnePanel.h"
#include "designer/model/OneParamDef.h"
#include "designer/model/OneQdx.h"
#include "designer/model/OneSyntax.h"

using recordtest::Load;
using recordtest::Store;
using recordtest::Str;
using test::Bytes;
using test::Cat;
using test::Hex;
using test::Repeat;

namespace {

COnePanel WithFeatures(uint32_t features)
{
    COnePanel panel;
    panel.m_features = features;
    return panel;
}

// Puts the four fields at bits 0, 2, 4 and 6 without masking, so a value too wide for its field
// would spill into the next one. Features(1, 2, 1, 1) is 1 + 8 + 16 + 64 = 0x59, the word stored
// in kNamelessPanel.
uint32_t Features(int system, int input, int picture, int hardware)
{
    return static_cast<uint32_t>(system | (input << 2) | (picture << 4) | (hardware << 6));
}

// A panel without names: value A 1, 320 x 240, 16 colours, 1 slot, type 2, files, the
// features 0x59, one system port, the font pair 0x0801, seven reserved values.
const Bytes kNamelessPanel =
    Cat(Hex("00 00"), Hex("01 00 00 00 40 01 00 00 F0 00 00 00 10 00 00 00 01 00 00 00 02 00 00 00"),
        Str("P.PVF"), Str("R.EXE"), Str("t1"), Str("t2"), Str("c"), Str("L.*"),
        Hex("59 00 00 00 01 00 00 00 01 08 00 00"), Hex("01 00 00 00"), Repeat(0, 6 * 4));

}  // namespace

// The picture format and hardware kind are decoded from the default m_features, so a change to
// that default word changes these answers too.
TEST(OnePanel, NewPanelDefaults)
{
    const COnePanel panel;
    EXPECT_EQ(panel.m_type, 8);
    EXPECT_EQ(panel.m_valueA, 104);
    EXPECT_EQ(panel.m_colors, 256);
    EXPECT_EQ(panel.m_slots, 2);
    EXPECT_EQ(panel.m_systemPorts, 1);
    EXPECT_EQ(panel.m_paletteFile, "STD1_256.PVF");
    EXPECT_EQ(panel.m_runtimeFile, "NVKW1.EXE");
    EXPECT_EQ(panel.m_logPattern, "NVK_LOG.*");
    EXPECT_EQ(panel.GetPictureFormat(), 1);
    EXPECT_EQ(panel.GetHardwareKind(), 1);
    EXPECT_EQ(panel.GetDefaultFont(), 0);
    EXPECT_EQ(panel.GetDefaultFontSize(), 12);
    int width = 0;
    int height = 0;
    EXPECT_EQ(panel.GetPanelResolution(&width, &height), 1);
    EXPECT_EQ(width, 640);
    EXPECT_EQ(height, 480);
}

TEST(OnePanel, StoredLayoutAndTheNameOfANamelessPanel)
{
    COnePanel panel = Load<COnePanel>(kNamelessPanel);
    EXPECT_EQ(panel.m_names, std::vector<std::string>{"???"});
    EXPECT_EQ(panel.GetDisplayName(false), "");
    EXPECT_EQ(panel.GetName(0), "???");
    EXPECT_EQ(panel.m_valueA, 1);
    EXPECT_EQ(panel.m_width, 320);
    EXPECT_EQ(panel.m_height, 240);
    EXPECT_EQ(panel.m_colors, 16);
    EXPECT_EQ(panel.m_slots, 1);
    EXPECT_EQ(panel.m_type, 2);
    EXPECT_EQ(panel.m_paletteFile, "P.PVF");
    EXPECT_EQ(panel.m_runtimeFile, "R.EXE");
    EXPECT_EQ(panel.m_texts[1], "t2");
    EXPECT_EQ(panel.m_textC, "c");
    EXPECT_EQ(panel.m_logPattern, "L.*");
    EXPECT_EQ(panel.m_features, 0x59u);
    EXPECT_EQ(panel.m_systemPorts, 1);
    // Both answers come from the one value 0x0801: the low byte 01 is the font, the next byte 08
    // the size.
    EXPECT_EQ(panel.GetDefaultFont(), 1);
    EXPECT_EQ(panel.GetDefaultFontSize(), 8);
    EXPECT_EQ(panel.m_reserved[0], 1);
    recordtest::ExpectEveryCutThrows<COnePanel>(kNamelessPanel);

    // The reserved values are written as zeros; the names as held.
    const Bytes stored = Store(panel);
    EXPECT_EQ(stored, Cat(Hex("01 00"), Str("???"),
                          Bytes(kNamelessPanel.begin() + 2, kNamelessPanel.end() - 7 * 4), Repeat(0, 7 * 4)));
}

// Either hide bit empties the display name for a caller that passes true. With kHideNameA set,
// passing false still gives the name.
TEST(OnePanel, DisplayNameAndHiding)
{
    COnePanel panel;
    panel.m_names = {"a", "b", "c", "Shown"};
    EXPECT_EQ(panel.GetDisplayName(true), "Shown");
    EXPECT_EQ(panel.GetName(4), "");
    panel.m_features |= COnePanel::kHideNameA;
    EXPECT_EQ(panel.GetDisplayName(true), "");
    EXPECT_EQ(panel.GetDisplayName(false), "Shown");
    panel.m_features = COnePanel::kHideNameB;
    EXPECT_EQ(panel.GetDisplayName(true), "");
    panel.m_features = 1u << 13;
    EXPECT_EQ(panel.GetDisplayName(true), "Shown");
    // Three names leave index 3 empty, and no earlier name is taken in its place.
    panel.m_names = {"a", "b", "c"};
    EXPECT_EQ(panel.GetDisplayName(false), "");
}

// With kOwnResolution set, the project's size wins over the panel's 1024 x 768, unless it is 0 x 0
// or -1 x -1. A half-set pair is passed on as it is: 0 x 600 stays 0 x 600. Without the bit the
// project's size is ignored.
TEST(OnePanel, ResolutionOfTheProject)
{
    struct Case {
        bool own;
        int projectWidth;
        int projectHeight;
        int width;
        int height;
    };
    const Case cases[] = {
        {true, 800, 600, 800, 600},  {true, 0, 0, 1024, 768},   {true, -1, -1, 1024, 768},
        {true, 0, 600, 0, 600},      {true, -1, 600, -1, 600},  {false, 800, 600, 1024, 768},
        {false, -1, -1, 1024, 768},
    };
    for (const Case& c : cases) {
        COnePanel panel;
        panel.SetPanelResolution(1024, 768);
        if (c.own)
            panel.m_features |= COnePanel::kOwnResolution;
        int width = 0;
        int height = 0;
        EXPECT_EQ(panel.GetPanelResolution(&width, &height, c.projectWidth, c.projectHeight), 1);
        EXPECT_EQ(width, c.width) << c.projectWidth << "x" << c.projectHeight;
        EXPECT_EQ(height, c.height) << c.projectWidth << "x" << c.projectHeight;
    }
}

// 0x59 is 001 01 10 01 in binary; from the right that is system 1, input 2, picture 1, hardware 1.
// No firmware variant fits this combination, so the kind is -1 while the extension still reads
// "mf0".
TEST(OnePanel, FeatureFields)
{
    const COnePanel panel = WithFeatures(0x0059);
    EXPECT_EQ(panel.GetSystemKind(), 1);
    EXPECT_EQ(panel.GetInputKind(), 2);
    EXPECT_EQ(panel.GetPictureFormat(), 1);
    EXPECT_EQ(panel.GetHardwareKind(), 1);
    EXPECT_EQ(panel.GetFirmwareKind(), -1);
    EXPECT_EQ(panel.GetFirmwareExtension(), "mf0");

    // Values a field can hold but that have no meaning give -1, such as 3 for the input or 6 for
    // the hardware. Picture 0 is a valid answer.
    EXPECT_EQ(WithFeatures(Features(2, 0, 0, 0)).GetSystemKind(), -1);
    EXPECT_EQ(WithFeatures(Features(3, 0, 0, 0)).GetSystemKind(), -1);
    EXPECT_EQ(WithFeatures(Features(0, 3, 0, 0)).GetInputKind(), -1);
    EXPECT_EQ(WithFeatures(Features(0, 0, 0, 0)).GetPictureFormat(), 0);
    EXPECT_EQ(WithFeatures(Features(0, 0, 2, 0)).GetPictureFormat(), -1);
    EXPECT_EQ(WithFeatures(Features(0, 0, 3, 0)).GetPictureFormat(), -1);
    EXPECT_EQ(WithFeatures(Features(0, 0, 0, 5)).GetHardwareKind(), 5);
    EXPECT_EQ(WithFeatures(Features(0, 0, 0, 6)).GetHardwareKind(), -1);
    EXPECT_EQ(WithFeatures(Features(0, 0, 0, 7)).GetHardwareKind(), -1);
}

// System and hardware choose the variant, and in some cases the input too: hardware 4 with system
// 1 gives 3 for inputs 0, 1 and 2, but hardware 1 with system 1 needs input 1. Variants 0 and 5
// and the answer -1 share "mf0", so the extension does not tell whether a variant was found.
TEST(OnePanel, FirmwareVariants)
{
    struct Case {
        int system;
        int hardware;
        int input;
        int variant;
        const char* extension;
    };
    const Case cases[] = {
        {1, 1, 1, 0, "mf0"},  {0, 1, 0, 1, "mf1"},  {1, 3, 1, 4, "mt1"},  {1, 4, 0, 3, "mf2"},
        {1, 4, 1, 3, "mf2"},  {1, 4, 2, 3, "mf2"},  {0, 5, 0, 2, "mc2"},  {0, 5, 2, 2, "mc2"},
        {0, 2, 0, 5, "mf0"},  {1, 2, 1, 5, "mf0"},  {1, 1, 0, -1, "mf0"}, {0, 1, 1, -1, "mf0"},
        {1, 3, 0, -1, "mf0"}, {0, 4, 0, -1, "mf0"}, {1, 5, 0, -1, "mf0"}, {0, 0, 0, -1, "mf0"},
    };
    for (const Case& c : cases) {
        // The table lists hardware before input, while Features takes input second and hardware
        // last.
        const COnePanel panel = WithFeatures(Features(c.system, c.input, 1, c.hardware));
        EXPECT_EQ(panel.GetFirmwareKind(), c.variant) << c.system << c.hardware << c.input;
        EXPECT_EQ(panel.GetFirmwareExtension(), c.extension) << c.system << c.hardware << c.input;
    }
}

TEST(OnePanel, SerialProtocolBits)
{
    COnePanel panel;
    panel.m_features = 1u << 21;
    EXPECT_TRUE(panel.SupportsProtocol(108));
    EXPECT_FALSE(panel.SupportsProtocol(106));
    EXPECT_FALSE(panel.SupportsProtocol(105));
    EXPECT_FALSE(panel.SupportsProtocol(110));
}

TEST(PlcSetupRecords, SyntaxStoredLayout)
{
    const Bytes bytes = Cat(Str("P%d"), Hex("02 00 00 00"), Repeat(0, 20), Hex("0F 27 00 00"), Repeat(0, 16),
                            // step field, block field, element width, carry, bits per step, step
                            Repeat(0, 8), Hex("01 00 00 00"), Repeat(0, 4), Hex("10 00 00 00 01 00 00 00"),
                            Hex("04 00 00 00"), Repeat(0, 16), Hex("50 01 02 03"), Hex("01 00 00 00"),
                            Repeat(0, 32), Str("a"), Repeat(0, 4));
    COneSyntax syntax = Load<COneSyntax>(bytes);
    EXPECT_EQ(syntax.m_format, "P%d");
    EXPECT_EQ(syntax.m_unit, 2);
    EXPECT_EQ(syntax.m_maximum[0], 9999);
    EXPECT_EQ(syntax.m_elementWidth, 1);
    EXPECT_EQ(syntax.m_bitsPerStep, 16);
    EXPECT_EQ(syntax.m_step, 1);
    EXPECT_EQ(syntax.GetFieldIdentifier(0), 4);
    EXPECT_EQ(syntax.GetFieldIdentifier(1), 0);
    // An index of 5 gives 0 instead of failing, the same answer as the zero stored at index 1.
    EXPECT_EQ(syntax.GetFieldIdentifier(5), 0);
    EXPECT_EQ(syntax.GetAreaCode(), 'P');
    EXPECT_EQ(syntax.m_reservedBytes, (std::array<uint8_t, 3>{1, 2, 3}));
    EXPECT_TRUE(syntax.IsHalfByte());
    EXPECT_EQ(syntax.m_reservedTexts[0], "a");
    EXPECT_EQ(Store(syntax), bytes);
    recordtest::ExpectEveryCutThrows<COneSyntax>(bytes);
}

TEST(PlcSetupRecords, NewSyntaxDefaults)
{
    const COneSyntax syntax;
    EXPECT_EQ(syntax.m_unit, AddressUnit::Word);
    EXPECT_EQ(syntax.m_identifier, 'M');
    EXPECT_EQ(syntax.m_bitsPerStep, 16);
    EXPECT_EQ(syntax.m_elementWidth, 0);
    EXPECT_EQ(syntax.m_carry, 0);
    EXPECT_FALSE(syntax.IsHalfByte());
}

TEST(PlcSetupRecords, ParamDefBaudAndBusEntryLayouts)
{
    const Bytes param = Cat(Hex("01 00 00 00 02 00 00 00 10 00 00 00 03 00 00 00 05 00 00 00 01 00 00 00"),
                            Hex("02 00"), Str("Size:"), Str("Groesse:"));
    COneParamDef definition = Load<COneParamDef>(param);
    EXPECT_EQ(definition.m_used, 1);
    EXPECT_EQ(definition.m_minimum, 2);
    EXPECT_EQ(definition.m_maximum, 16);
    EXPECT_EQ(definition.m_default, 3);
    EXPECT_EQ(definition.m_kind, 5);
    EXPECT_EQ(definition.m_offset, 1);
    EXPECT_EQ(definition.GetLabel(1), "Groesse:");
    EXPECT_EQ(Store(definition), param);
    recordtest::ExpectEveryCutThrows<COneParamDef>(param);

    // The text is one string with tabs between its fields, followed by the id 0x11 = 17. The rate
    // is read from field 1, and the display text joins fields 1 and 2 with a space.
    const Bytes baud = Cat(Str("7\t115200\tBaud"), Hex("11 00 00 00"));
    COneBaud rate = Load<COneBaud>(baud);
    EXPECT_EQ(rate.m_id, 17);
    EXPECT_EQ(rate.GetRate(), 115200);
    EXPECT_EQ(rate.GetField(0), "7");
    EXPECT_EQ(rate.GetField(2), "Baud");
    EXPECT_EQ(rate.GetField(3), "");
    EXPECT_EQ(rate.GetDisplayText(), "115200 Baud");
    EXPECT_EQ(Store(rate), baud);
    recordtest::ExpectEveryCutThrows<COneBaud>(baud);
    // A rate field that is not a number counts as 0.
    EXPECT_EQ(COneBaud("x\tfast\t", 10).GetRate(), 0);
    EXPECT_EQ(COneBaud().m_id, 10);

    const Bytes bus = Cat(Hex("07 00 00 00 04 00"), Str("a"), Str("b"), Str("c"), Str("COMDRV 232"));
    COneQdx entry = Load<COneQdx>(bus);
    EXPECT_EQ(entry.m_interface, 7);
    EXPECT_EQ(entry.GetDisplayName(), "COMDRV 232");
    EXPECT_EQ(Store(entry), bus);
    recordtest::ExpectEveryCutThrows<COneQdx>(bus);

    COneQdx copy;
    copy.Assign(entry);
    EXPECT_EQ(copy.m_names, entry.m_names);
    COneParamDef definitionCopy;
    definitionCopy.Assign(definition);
    EXPECT_EQ(definitionCopy.m_labels, definition.m_labels);
    COnePanel panel;
    panel.m_names = {"x"};
    COnePanel panelCopy;
    panelCopy.Assign(panel);
    EXPECT_EQ(panelCopy.m_names, panel.m_names);
}
