/*
 * Checks the project settings record CProjInfo: its byte layout, the loading of older file
 * versions, its defaults and its lookups. SampleInfo and kSample167 describe the same record as an
 * object and as bytes. SampleAt composes that record for a chosen minor version, and one test ties
 * it to the handwritten bytes at 1.67. Before supplies an object with different values, so it can
 * be seen whether an old file left a field alone or replaced it. Tests that need colours or a
 * panel check create an InfoContext first, because CProjInfo reaches it through a global pointer.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <span>

#include "designer/model/ModelContext.h"
#include "designer/model/ProjInfo.h"
#include "platform/Archive.h"
#include "platform/ArchiveGolden.h"
#include "support/ScriptedMessageSink.h"
#include "support/TempDir.h"

using test::Ascii;
using test::Bytes;
using test::Cat;
using test::Hex;

namespace {

// Low byte first. Going through the unsigned type keeps the shifts defined for negative values,
// such as the level -1 of one of the old users.
Bytes I32(int32_t value)
{
    const auto word = static_cast<uint32_t>(value);
    return {uint8_t(word), uint8_t(word >> 8), uint8_t(word >> 16), uint8_t(word >> 24)};
}

Bytes I32s(std::initializer_list<int32_t> values)
{
    Bytes bytes;
    for (int32_t value : values) {
        const Bytes word = I32(value);
        bytes.insert(bytes.end(), word.begin(), word.end());
    }
    return bytes;
}

// A text is one length byte followed by its characters, so "PW" becomes 02 50 57 and an empty text
// a single 00. The length is cut to eight bits, so fixture texts have to stay short.
Bytes Str(std::string_view text)
{
    return Cat(Bytes{uint8_t(text.size())}, Ascii(text));
}

// A class record: the new-class tag, schema 1, the name's length and the name.
Bytes NewClass(std::string_view name)
{
    return Cat(Hex("FF FF 01 00"), Bytes{uint8_t(name.size()), 0}, Ascii(name));
}

// Colours: each named colour has its own index; a remap adds 100 except to 0xFFFF; the
// catalogue answers with the scripted state and replacement.
class InfoContext : public ModelContext {
public:
    // Registers itself for the lifetime of the object. It has to be created before the CProjInfo
    // under test, whose constructor already asks for palette colours and the font. Only one may
    // exist at a time, since the destructor sets the global pointer to null.
    InfoContext() { SetModelContext(this); }
    ~InfoContext() override { SetModelContext(nullptr); }

    int GetDefaultFontStyle() const override { return 3; }
    int GetDefaultFontSize() const override { return 14; }
    int GetNearestPaletteColor(uint32_t rgb) const override
    {
        // The keys have red in the lowest byte: 0x0000FF is red, 0xFF0000 blue and 0x800000 navy.
        static const std::map<uint32_t, int> kIndexes = {
            {0x000000, 1}, {0xFFFFFF, 2}, {0x0000FF, 3}, {0x00FFFF, 4}, {0x00FF00, 5},
            {0xC0C0C0, 6}, {0x808080, 7}, {0xFF0000, 8}, {0x800000, 9},
        };
        auto found = kIndexes.find(rgb);
        // 99 belongs to no listed colour, so a default that asks for an unexpected one fails its
        // comparison visibly.
        return found == kIndexes.end() ? 99 : found->second;
    }
    // Changes the fields in place through the pointers. Both palettes are ignored, which is why a
    // test may pass null for them.
    void RemapPaletteIndexes(const CPalette*, const CPalette*, std::span<int32_t* const> indexes) const override
    {
        for (int32_t* index : indexes)
            if (*index != 0xFFFF)
                *index += 100;
    }
    // The panel type is passed by reference and is changed only for answer 2; answers 0 and 1
    // leave it as it was read.
    int CheckPanelType(int32_t& panelType, std::vector<std::unique_ptr<COneLink>>&) const override
    {
        if (panelFound == 2)
            panelType = replacement;
        return panelFound;
    }

    // By default the panel counts as found, so tests that are not about the panel check are not
    // affected by it.
    int panelFound = 1;
    int32_t replacement = 0;
};

// The connection of the fixtures: PLC 42, baud 3, mode 1, station A 2, parameters 4 and
// 5, station B 6, no script, slot 0.
std::unique_ptr<COneLink> SampleLink()
{
    // Script, flags and port are left at their initial values, which kSample167 stores as an empty
    // text and zeros.
    auto link = std::make_unique<COneLink>();
    link->m_plcId = 42;
    link->m_baudId = 3;
    link->m_mode = 1;
    link->m_stationA = 2;
    link->m_param1 = 4;
    link->m_param2 = 5;
    link->m_stationB = 6;
    return link;
}

// Every stored field with a value of its own, so a field out of place shows.
CProjInfo SampleInfo()
{
    CProjInfo info;
    info.m_links.push_back(SampleLink());
    // The numbers set here reappear in kSample167, in FieldsAfterLevels and in ExpectCommonFields.
    // A changed value has to be changed in all of them.
    info.m_passwordSettings.m_userLimit = 5;
    info.m_passwordSettings.m_maskNumber = 3;
    info.m_passwordSettings.m_blockName = "PW";
    info.m_passwordSettings.m_tagName = "LV";
    info.m_passwordSettings.m_mode = 1;
    info.m_passwordSettings.m_flags = 2;
    auto level = std::make_unique<COneLevel>();
    level->m_tagName = "T";
    level->m_name = "Boss";
    info.m_levels.push_back(std::move(level));
    info.m_reserved1 = 11;
    info.m_reserved4 = 14;
    info.m_notes = "N";
    info.m_memorySizeChoice = 3;
    info.m_memorySize = 16;
    info.m_errorColor1 = 21;
    info.m_errorValue1 = 22;
    info.m_errorColor2 = 23;
    info.m_errorValue2 = 24;
    info.m_errorColor3 = 25;
    info.m_errorValue3 = 26;
    info.m_errorBackColor = 27;
    info.m_errorColor4 = 28;
    info.m_errorFlags = 1;
    info.m_touchValue1 = 31;
    info.m_touchValue2 = 32;
    info.m_touchChoice = 33;
    info.m_keyboardFont = 34;
    info.m_keyboardFontSize = 35;
    // The five colours are not stored together. The first two, 36 and 37, follow the keyboard font
    // size, while 42 to 44 come only after the start mask.
    info.m_keyboardColors = {36, 37, 42, 43, 44};
    info.m_resolutionWidth = 320;
    info.m_resolutionHeight = 240;
    // Deliberately not zero: storing must write zeros here whatever the object holds.
    info.m_reservedWords = {7, 7, 7, 7, 7};
    info.m_startMask = 41;
    info.m_panelType = 45;
    info.m_systemColors = {51, 52, 53, 54, 55, 56};
    info.m_gridFlags = 3;
    info.m_gridSpacing = 25;
    info.m_gridColor = 61;
    info.m_snapToGrid = 0;
    info.m_snapGridSize = 12;
    info.m_gridStyle = 1;
    info.m_printerDefinition = "prn";
    // Four different bytes, so a wrong byte order shows: the file holds 04 03 02 01.
    info.m_transferSize = 0x01020304;
    info.m_transferFileCount = 9;
    info.m_compileOption = 0;
    info.m_reserved2 = 71;
    info.m_reserved3 = 72;
    info.m_systemMessageTag = "SYS";
    info.m_systemMessageSet[0] = 0x01;
    // Message n is bit n % 8 of byte n / 8. Bit 2 of byte 12 is message 12 * 8 + 2 = 98, and bit 0
    // of byte 0 is message 0.
    info.m_systemMessageSet[12] = 0x04;
    return info;
}

// SampleInfo as a 1.67 file holds it, written out from the record's field table.
const Bytes kSample167 = Cat(
    // connections: one COneLink
    Hex("01 00"), NewClass("COneLink"),
    Hex("2A 00 00 00  03 00 00 00  01 00 00 00  02 00 00 00  04 00 00 00  05 00 00 00"),  // PLC..parameter 2
    Hex("06 00 00 00  00  00 00 00 00  00 00 00 00"),  // station B, script, flags, port
    // password settings
    Hex("05 00 00 00  03 00 00 00  02"), Ascii("PW"), Hex("02"), Ascii("LV"), Hex("01 00 00 00  02 00 00 00"),
    // levels: one COneLevel (tag, name, number)
    Hex("01 00"), NewClass("COneLevel"), Hex("01"), Ascii("T"), Hex("04"), Ascii("Boss"), Hex("00 00 00 00"),
    Hex("0B 00 00 00  0E 00 00 00"),  // reserved words 1 and 4
    Hex("01 4E"),                     // notes
    Hex("03 00 00 00  10 00 00 00"),  // memory choice and size
    Hex("15 00 00 00  16 00 00 00  17 00 00 00  18 00 00 00  19 00 00 00  1A 00 00 00  1B 00 00 00"),
    Hex("1C 00 00 00  01 00 00 00"),  // error colour 4, error flags
    Hex("1F 00 00 00  20 00 00 00  21 00 00 00  22 00 00 00  23 00 00 00  24 00 00 00  25 00 00 00"),
    Hex("40 01 00 00  F0 00 00 00"),  // resolution
    Hex("00 00 00 00  00 00 00 00  00 00 00 00  00 00 00 00  00 00 00 00"),  // five reserved words
    Hex("29 00 00 00  2A 00 00 00  2B 00 00 00  2C 00 00 00  2D 00 00 00"),  // start mask, kbd 3-5, panel
    Hex("33 00 00 00  34 00 00 00  35 00 00 00  36 00 00 00  37 00 00 00  38 00 00 00"),  // system colours
    Hex("03 00 00 00  19 00 00 00  3D 00 00 00  00 00 00 00  0C 00 00 00"),  // grid, snap
    Hex("01 00 00 00"),                                                    // grid style
    Hex("03"), Ascii("prn"),                                               // printer definition
    Hex("04 03 02 01  09 00 00 00"),                                       // transfer size and count
    Hex("00 00 00 00"),                                                    // compile option
    Hex("47 00 00 00  48 00 00 00"),                                       // reserved words 2 and 3
    Hex("03"), Ascii("SYS"), Hex("01 00 00 00 00 00 00 00 00 00 00 00 04 00 00 00"));

// An archive built without input data is a storing one. The parameter is not const because the
// same Serialize method also loads.
Bytes Store(CProjInfo& info)
{
    platform::Archive archive;
    info.Serialize(archive);
    return archive.Bytes();
}

// The version must be set before Serialize, which decides by it which fields to expect. Checking
// for the end of the data catches a reader that skips a field, even if the fields compared
// afterwards happen to match.
void Load(CProjInfo& info, const Bytes& bytes, uint16_t minor, uint16_t major = 1)
{
    platform::Archive archive{std::span<const uint8_t>(bytes)};
    archive.SetFileVersion(major, minor);
    info.Serialize(archive);
    EXPECT_TRUE(archive.AtEnd()) << "bytes left: " << archive.Remaining();
}

// The pieces of SampleInfo's record at a version, composed from the field table: what a
// file of that version holds, in its order.
Bytes LinkFields(uint16_t minor, int32_t flags = 0, int32_t port = 0)
{
    // The record grew at its end only. It is 24 bytes long before 1.20, 28 with station B, 29 with
    // the empty script text from 1.51, and 37 with flags and port from 1.54.
    Bytes bytes = I32s({42, 3, 1, 2, 4, 5});
    if (minor >= 20)
        bytes = Cat(bytes, I32(6));
    if (minor >= 51)
        bytes = Cat(bytes, Str(""));
    if (minor >= 54)
        bytes = Cat(bytes, I32s({flags, port}));
    return bytes;
}

// Up to 1.27 the users, each with the password "pw" and level 0; the class record of
// COneUser takes the given index. From 1.28 the password settings.
Bytes PasswordPart(uint16_t minor, const std::vector<std::string>& users = {}, int userClassIndex = 3)
{
    // From 1.28 the file has no user list at all, so the users argument has no effect.
    if (minor >= 28)
        return Cat(I32s({5, 3}), Str("PW"), Str("LV"), I32s({1, 2}));
    Bytes bytes{uint8_t(users.size()), 0};
    for (size_t i = 0; i < users.size(); ++i) {
        // The first user announces the class, the others refer to it. The default index 3 fits a
        // file with one connection: COneLink is 1, the connection 2 and COneUser 3, giving 03 80.
        // With another number of connections the index has to be passed.
        const Bytes tag = i == 0 ? NewClass("COneUser") : Bytes{uint8_t(userClassIndex), 0x80};
        bytes = Cat(bytes, tag, Str(users[i]), Str("pw"), I32(0));
    }
    return bytes;
}

// Announces COneLevel as a new class, so it can be used only once in a file.
const Bytes kLevelsPart = Cat(Hex("01 00"), NewClass("COneLevel"), Str("T"), Str("Boss"), I32(0));

// The five reserved words are stored as zeros; older files may hold others.
Bytes FieldsAfterLevels(uint16_t minor, int32_t reserved = 0)
{
    Bytes bytes = Cat(I32s({11, 14}), Str("N"), I32s({3, 16}), I32s({21, 22, 23, 24, 25, 26, 27}));
    // These two fields were inserted in the middle of the record. In a 1.67 file everything behind
    // them lies eight bytes further on than in a 1.66 file.
    if (minor >= 67)
        bytes = Cat(bytes, I32s({28, 1}));
    bytes = Cat(bytes, I32s({31, 32, 33, 34, 35, 36, 37}), I32s({320, 240}),
                I32s({reserved, reserved, reserved, reserved, reserved}));
    bytes = Cat(bytes, I32s({41, 42, 43, 44, 45}), I32s({51, 52, 53}), I32s({54, 55, 56}));
    // From here on each version adds its fields at the end, so the blocks must stay in ascending
    // order of version.
    if (minor >= 23)
        bytes = Cat(bytes, I32s({3, 25, 61, 0, 12}));
    if (minor >= 25)
        bytes = Cat(bytes, I32(1));
    if (minor >= 26)
        bytes = Cat(bytes, Str("prn"));
    // The size is the number 0x01020304 written out low byte first, followed by the file count 9.
    if (minor >= 33)
        bytes = Cat(bytes, Hex("04 03 02 01"), I32(9));
    if (minor >= 52)
        bytes = Cat(bytes, I32(0));
    if (minor >= 64)
        bytes = Cat(bytes, I32s({71, 72}));
    if (minor >= 66)
        bytes = Cat(bytes, Str("SYS"), Hex("01 00 00 00 00 00 00 00 00 00 00 00 04 00 00 00"));
    return bytes;
}

// The order connections, password part, levels, remaining fields is the same at every version;
// only the content of the parts changes. The class indexes in PasswordPart rely on the single
// connection in front.
Bytes SampleAt(uint16_t minor, const std::vector<std::string>& users = {}, int32_t reserved = 0)
{
    return Cat(Hex("01 00"), NewClass("COneLink"), LinkFields(minor), PasswordPart(minor, users), kLevelsPart,
               FieldsAfterLevels(minor, reserved));
}

// A loaded object whose every field differs from the fixtures, so a field an old file
// lacks shows whether it kept its value or took a replacement.
CProjInfo Before()
{
    // The values differ from those in the files and also from the replacements. For the compile
    // option, for example, the object holds 7, the file 0, and an older file leads to 1, so the
    // three outcomes cannot be confused.
    CProjInfo info;
    info.m_gridFlags = 1;
    info.m_gridSpacing = 99;
    info.m_gridColor = 98;
    info.m_snapToGrid = 1;
    info.m_snapGridSize = 97;
    info.m_gridStyle = 0;
    info.m_printerDefinition = "old";
    info.m_transferSize = 96;
    info.m_transferFileCount = 95;
    info.m_compileOption = 7;
    info.m_reserved2 = 94;
    info.m_reserved3 = 93;
    info.m_systemMessageTag = "OLD";
    // All bits are set, so a message reported as absent later proves that the set was overwritten.
    info.m_systemMessageSet.fill(0xFF);
    info.m_errorColor4 = 92;
    info.m_errorFlags = 1;
    return info;
}

// Covers the fields that are present at every version the tests load. The reserved words are a
// parameter because their stored value varies between the fixtures. A failing ASSERT ends this
// helper but not the test that called it.
void ExpectCommonFields(const CProjInfo& info, int32_t reserved = 0)
{
    ASSERT_EQ(info.m_links.size(), 1u);
    EXPECT_EQ(info.m_links[0]->m_plcId, 42);
    EXPECT_EQ(info.m_links[0]->m_param2, 5);
    ASSERT_EQ(info.m_levels.size(), 1u);
    EXPECT_EQ(info.m_levels[0]->m_tagName, "T");
    EXPECT_EQ(info.m_levels[0]->m_name, "Boss");
    EXPECT_EQ(info.m_reserved1, 11);
    EXPECT_EQ(info.m_reserved4, 14);
    EXPECT_EQ(info.m_notes, "N");
    EXPECT_EQ(info.m_memorySizeChoice, 3);
    EXPECT_EQ(info.m_memorySize, 16);
    EXPECT_EQ(info.m_errorColor1, 21);
    EXPECT_EQ(info.m_errorValue1, 22);
    EXPECT_EQ(info.m_errorColor2, 23);
    EXPECT_EQ(info.m_errorValue2, 24);
    EXPECT_EQ(info.m_errorColor3, 25);
    EXPECT_EQ(info.m_errorValue3, 26);
    EXPECT_EQ(info.m_errorBackColor, 27);
    EXPECT_EQ(info.m_touchValue1, 31);
    EXPECT_EQ(info.m_touchValue2, 32);
    EXPECT_EQ(info.m_touchChoice, 33);
    EXPECT_EQ(info.m_keyboardFont, 34);
    EXPECT_EQ(info.m_keyboardFontSize, 35);
    EXPECT_EQ(info.m_keyboardColors, (std::array<int32_t, 5>{36, 37, 42, 43, 44}));
    EXPECT_EQ(info.m_resolutionWidth, 320);
    EXPECT_EQ(info.m_resolutionHeight, 240);
    EXPECT_EQ(info.m_reservedWords, (std::array<int32_t, 5>{reserved, reserved, reserved, reserved, reserved}));
    EXPECT_EQ(info.m_startMask, 41);
    EXPECT_EQ(info.m_panelType, 45);
    EXPECT_EQ(info.m_systemColors, (std::array<int32_t, 6>{51, 52, 53, 54, 55, 56}));
}

}  // namespace

// The reserved words are 7 in the object and zeros in the expected bytes, so this also shows that
// they are not written through.
TEST(ProjInfo, StoresTheRecordInFileOrder)
{
    CProjInfo info = SampleInfo();
    EXPECT_EQ(Store(info), kSample167);
}

TEST(ProjInfo, LoadsTheCurrentRecord)
{
    CProjInfo info;
    Load(info, kSample167, 67);
    ExpectCommonFields(info);
    EXPECT_EQ(info.m_links[0]->m_stationB, 6);
    EXPECT_EQ(info.m_passwordSettings.m_userLimit, 5);
    EXPECT_EQ(info.m_passwordSettings.m_maskNumber, 3);
    EXPECT_EQ(info.m_passwordSettings.m_blockName, "PW");
    EXPECT_EQ(info.m_passwordSettings.m_tagName, "LV");
    EXPECT_EQ(info.m_passwordSettings.m_mode, 1);
    EXPECT_EQ(info.m_passwordSettings.m_flags, 2);
    EXPECT_EQ(info.m_errorColor4, 28);
    EXPECT_EQ(info.m_errorFlags, 1);
    EXPECT_EQ(info.m_gridFlags, 3);
    EXPECT_EQ(info.m_gridSpacing, 25);
    EXPECT_EQ(info.m_gridColor, 61);
    EXPECT_EQ(info.m_snapToGrid, 0);
    EXPECT_EQ(info.m_snapGridSize, 12);
    EXPECT_EQ(info.m_gridStyle, 1);
    EXPECT_EQ(info.m_printerDefinition, "prn");
    EXPECT_EQ(info.m_transferSize, 0x01020304u);
    EXPECT_EQ(info.m_transferFileCount, 9);
    EXPECT_EQ(info.m_compileOption, 0);
    EXPECT_EQ(info.m_reserved2, 71);
    EXPECT_EQ(info.m_reserved3, 72);
    EXPECT_EQ(info.m_systemMessageTag, "SYS");
    // Messages 0 and 98 are the two bits of the sample. 97 shares byte 12 with 98 and must stay
    // off, which catches a test of the whole byte.
    EXPECT_TRUE(info.HasSystemMessage(0));
    EXPECT_TRUE(info.HasSystemMessage(98));
    EXPECT_FALSE(info.HasSystemMessage(97));
    EXPECT_TRUE(info.m_users.empty());
}

// Compares the bytes of both stores instead of single fields, so a new stored field is covered as
// soon as SampleInfo gives it a value.
TEST(ProjInfo, RoundTripKeepsEveryStoredField)
{
    CProjInfo info = SampleInfo();
    const Bytes stored = Store(info);
    CProjInfo loaded;
    Load(loaded, stored, 67);
    EXPECT_EQ(Store(loaded), stored);
}

// The older versions have no handwritten bytes and rest on the builder alone. This comparison
// anchors it at the one version where both exist.
TEST(ProjInfo, TheFixtureBuilderAgreesWithTheHandWrittenRecord)
{
    EXPECT_EQ(SampleAt(67), kSample167);
}

// The flags are filled by position in the table below, so their order must not change. They run
// from the newest addition to the oldest.
struct OlderCase {
    uint16_t minor;
    // what the file carries
    bool errorColor4, systemMessages, reserved23, compileOption, transfer, printer, gridStyle, grid;
};

// For each version where the record's layout changes: the fields the file carries are
// read; the others take their stated replacement or keep what the object held.
TEST(ProjInfo, LoadsOlderRecords)
{
    // Apart from 28, the first version with password settings, each number is the last one before
    // an addition: 66 lacks what 1.67 brought, 53 the connection's flags and port, and 19 station
    // B. Rows 63 and 53 have equal flags because only the connection differs between them.
    const OlderCase cases[] = {
        {66, false, true, true, true, true, true, true, true},
        {65, false, false, true, true, true, true, true, true},
        {63, false, false, false, true, true, true, true, true},
        {53, false, false, false, true, true, true, true, true},
        {51, false, false, false, false, true, true, true, true},
        {32, false, false, false, false, false, true, true, true},
        {28, false, false, false, false, false, true, true, true},
        {25, false, false, false, false, false, false, true, true},
        {24, false, false, false, false, false, false, false, true},
        {22, false, false, false, false, false, false, false, false},
        {19, false, false, false, false, false, false, false, false},
    };
    for (const OlderCase& c : cases) {
        SCOPED_TRACE(c.minor);
        CProjInfo info = Before();
        // The reserved words are 7 in these files. Unlike storing, loading takes them over as they
        // are.
        Load(info, SampleAt(c.minor, {}, 7), c.minor);
        ExpectCommonFields(info, 7);  // read into the object
        // 28 comes from the file and 21 is error colour 1 of the same file. The 92 held before
        // must not survive.
        EXPECT_EQ(info.m_errorColor4, c.errorColor4 ? 28 : 21);  // older files: error colour 1
        EXPECT_EQ(info.m_errorFlags, c.errorColor4 ? 1 : 0);
        EXPECT_EQ(info.m_systemMessageTag, c.systemMessages ? "SYS" : "");
        EXPECT_EQ(info.HasSystemMessage(98), c.systemMessages);
        // Message 5 was on in the object and is off in the sample, so it has to be off in both
        // cases: overwritten by a newer file, cleared for an older one.
        EXPECT_EQ(info.HasSystemMessage(5), false);
        // There is no replacement for these two words. 94 and 93 are the values the object had
        // before loading.
        EXPECT_EQ(info.m_reserved2, c.reserved23 ? 71 : 94);  // kept
        EXPECT_EQ(info.m_reserved3, c.reserved23 ? 72 : 93);
        EXPECT_EQ(info.m_compileOption, c.compileOption ? 0 : 1);
        EXPECT_EQ(info.m_transferSize, c.transfer ? 0x01020304u : 0u);
        EXPECT_EQ(info.m_transferFileCount, c.transfer ? 9 : 0);
        EXPECT_EQ(info.m_printerDefinition, c.printer ? "prn" : "default");
        EXPECT_EQ(info.m_gridStyle, c.gridStyle ? 1 : 2);
        EXPECT_EQ(info.m_gridFlags, c.grid ? 3 : 1);  // kept
        EXPECT_EQ(info.m_gridSpacing, c.grid ? 25 : 99);
        EXPECT_EQ(info.m_gridColor, c.grid ? 61 : 98);
        EXPECT_EQ(info.m_snapGridSize, c.grid ? 12 : 97);
        EXPECT_EQ(info.m_snapToGrid, 0);  // stored 0, and older files switch it off
        EXPECT_EQ(info.m_links[0]->m_stationB, c.minor >= 20 ? 6 : 0);
    }
}

// Before 1.54 the file says nothing about the port, so the connections get 0, 1 and 2 in the order
// they are read. From 1.54 the stored 7 applies to all three, whatever their position.
TEST(ProjInfo, ConnectionsOfFilesBefore154TakeTheSlotOfTheirPosition)
{
    for (uint16_t minor : {53, 54}) {
        SCOPED_TRACE(minor);
        // three connections; from 1.54 each is stored with flags 1 and port 7
        Bytes bytes = Hex("03 00");
        // The connections are the first objects in the file, so COneLink has class index 1 and the
        // second and third refer to it with 01 80.
        for (int i = 0; i < 3; ++i)
            bytes = Cat(bytes, i == 0 ? NewClass("COneLink") : Hex("01 80"), LinkFields(minor, 1, 7));
        bytes = Cat(bytes, PasswordPart(minor), kLevelsPart, FieldsAfterLevels(minor));
        CProjInfo info;
        Load(info, bytes, minor);
        ASSERT_EQ(info.m_links.size(), 3u);
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(info.m_links[i]->m_port, minor >= 54 ? 7 : i);
            EXPECT_EQ(info.m_links[i]->m_flags, minor >= 54 ? 1 : 0);
        }
    }
}

// Users of a 1.27 file stay in memory and reach the password file with the next save;
// opening writes nothing.
TEST(ProjInfo, UsersOfA127FileAreKeptAndNothingIsWritten)
{
    InfoContext context;
    test::TempDir folder;
    // The project folder is the empty temporary one, so a password file written during loading
    // would be found there by the check below.
    context.SetFolders("", folder.Path().string() + "/", "old.prj");
    CProjInfo info = Before();
    Load(info, SampleAt(27, {"anna", "bob", "carl"}), 27);
    ExpectCommonFields(info);
    ASSERT_EQ(info.m_users.size(), 3u);
    EXPECT_EQ(info.m_users[1]->m_name, "bob");
    EXPECT_EQ(info.m_users[1]->m_password, "pw");
    // A 1.27 file stores no user limit; it is set to the number of users read.
    EXPECT_EQ(info.m_passwordSettings.m_userLimit, 3);
    EXPECT_EQ(info.m_passwordSettings.m_mode, 0);  // not in the file: the defaults stay
    ASSERT_EQ(info.m_levels.size(), 1u);
    EXPECT_EQ(info.m_levels[0]->m_value8, 10);  // a new level's values until the next save
    EXPECT_TRUE(std::filesystem::is_empty(folder.Path()));

    // Stored again, the users go to the password file only: the record holds the settings.
    CProjInfo stored(info);
    platform::Archive archive;
    stored.Serialize(archive);
    CProjInfo reloaded;
    Load(reloaded, archive.Bytes(), 67);
    // The limit survives in the password settings, while the names do not, because a current
    // record has no place for them.
    EXPECT_EQ(reloaded.m_passwordSettings.m_userLimit, 3);
    EXPECT_TRUE(reloaded.m_users.empty());
}

// Each of the four users breaks one rule. Names are cut to 12 characters and passwords to 6, a
// user without a name is dropped, and a level that does not exist is replaced by the last one.
TEST(ProjInfo, UsersOfOldFilesTakeTheShapeOfThePasswordFile)
{
    // no connections: COneUser is class 1 (users 2 to 5), COneLevel class 6
    Bytes bytes = Cat(Hex("00 00  04 00"), NewClass("COneUser"), Str("ABCDEFGHIJKLMNO"), Str("12345678"), I32(0));
    bytes = Cat(bytes, Hex("01 80"), Str(""), Str("x"), I32(0));  // no name
    bytes = Cat(bytes, Hex("01 80"), Str("lv"), Str(""), I32(5));  // level out of range
    bytes = Cat(bytes, Hex("01 80"), Str("neg"), Str("1"), I32(-1));
    bytes = Cat(bytes, Hex("02 00"), NewClass("COneLevel"), Str(""), Str(""), I32(0));
    // Levels follow the users in the file, so a user's level can be checked only after both lists
    // have been read.
    bytes = Cat(bytes, Hex("06 80"), Str(""), Str(""), I32(1), FieldsAfterLevels(27));
    CProjInfo info;
    Load(info, bytes, 27);
    // The limit counts the nameless user as well, so it is 4 although three users remain.
    EXPECT_EQ(info.m_passwordSettings.m_userLimit, 4);  // the users read
    ASSERT_EQ(info.m_users.size(), 3u);
    EXPECT_EQ(info.m_users[0]->m_name, "ABCDEFGHIJKL");
    EXPECT_EQ(info.m_users[0]->m_password, "123456");
    EXPECT_EQ(info.m_users[0]->m_level, 0);
    EXPECT_EQ(info.m_users[1]->m_name, "lv");
    // With two levels the valid numbers are 0 and 1. Both 5 and -1 therefore end up as 1, not as
    // the nearest valid number.
    EXPECT_EQ(info.m_users[1]->m_level, 1);  // the last level
    EXPECT_EQ(info.m_users[2]->m_level, 1);
    EXPECT_EQ(info.m_levels.size(), 2u);
}

TEST(ProjInfo, PanelCheckSetsTheLoadState)
{
    struct Case {
        int found;
        int loadState;
        int32_t panelType;
    };
    // A known panel leaves the load state at 4. An unknown one sets it to 2 and keeps type 45, and
    // a replaced one sets it to 3 and takes over type 12.
    const Case cases[] = {{1, 4, 45}, {0, 2, 45}, {2, 3, 12}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.found);
        InfoContext context;
        context.panelFound = c.found;
        context.replacement = 12;
        // The state is set before loading so that the first case can show it is left untouched.
        context.SetLoadState(4);
        CProjInfo info;
        Load(info, kSample167, 67);
        EXPECT_EQ(context.GetLoadState(), c.loadState);
        EXPECT_EQ(info.m_panelType, c.panelType);
    }
}

// The context would answer that the panel is missing, which lowers the load state when loading.
// Storing must not ask, so the state stays 0.
TEST(ProjInfo, StoringDoesNotCheckThePanel)
{
    InfoContext context;
    context.panelFound = 0;
    CProjInfo info = SampleInfo();
    Store(info);
    EXPECT_EQ(context.GetLoadState(), 0);
}

// Reads the record at each length short of complete. The longest cuts fail only after the grid and
// the message tag were read, and the object must still hold 99 and "OLD". Loading may therefore
// take over values only once the entire record has been read.
TEST(ProjInfo, EveryCutOfTheRecordThrowsAndLeavesTheObject)
{
    for (size_t cut = 0; cut < kSample167.size(); ++cut) {
        const Bytes prefix(kSample167.begin(), kSample167.begin() + static_cast<std::ptrdiff_t>(cut));
        platform::Archive archive{std::span<const uint8_t>(prefix)};
        archive.SetFileVersion(1, 67);
        CProjInfo info = Before();
        info.m_links.push_back(SampleLink());
        ASSERT_THROW(info.Serialize(archive), platform::ArchiveError) << "cut at " << cut;
        EXPECT_EQ(info.m_links.size(), 1u);
        EXPECT_EQ(info.m_gridSpacing, 99);
        EXPECT_EQ(info.m_systemMessageTag, "OLD");
    }
}

TEST(ProjInfo, NullElementIsDamage)
{
    // One connection is announced and its reference is null. Everything behind it is complete, so
    // the null reference is the only reason to refuse the record.
    const Bytes bytes = Cat(Hex("01 00  00 00"), PasswordPart(67), kLevelsPart, FieldsAfterLevels(67));
    platform::Archive archive{std::span<const uint8_t>(bytes)};
    archive.SetFileVersion(1, 67);
    CProjInfo info;
    EXPECT_THROW(info.Serialize(archive), platform::ArchiveError);
}

// The expected colours are the indexes that InfoContext assigns, not colour values: 3 is red
// because the map says so. Font 3 and size 14 come from the context as well.
TEST(ProjInfo, DefaultsTakeTheNearestPaletteColours)
{
    InfoContext context;
    CProjInfo info;
    EXPECT_TRUE(info.m_links.empty());
    EXPECT_EQ(info.m_memorySizeChoice, 2);
    EXPECT_EQ(info.m_memorySize, 8);
    EXPECT_EQ(info.m_panelType, 8);
    EXPECT_EQ(info.m_errorColor1, 3);  // red
    EXPECT_EQ(info.m_errorColor2, 4);  // yellow
    EXPECT_EQ(info.m_errorColor3, 5);  // green
    EXPECT_EQ(info.m_errorBackColor, 6);
    EXPECT_EQ(info.m_errorColor4, 3);
    EXPECT_EQ(info.m_resolutionWidth, -1);
    EXPECT_EQ(info.m_resolutionHeight, -1);
    EXPECT_EQ(info.m_touchValue1, 5);
    EXPECT_EQ(info.m_touchValue2, 5);
    EXPECT_EQ(info.m_keyboardFont, 3);
    EXPECT_EQ(info.m_keyboardFontSize, 14);
    EXPECT_EQ(info.m_keyboardColors, (std::array<int32_t, 5>{1, 6, 8, 1, 6}));  // black, silver, blue, ...
    // In the order of the map these are black, white, grey, white, black and silver.
    EXPECT_EQ(info.m_systemColors, (std::array<int32_t, 6>{1, 2, 7, 2, 1, 6}));
    EXPECT_EQ(info.m_gridFlags, 0);
    EXPECT_EQ(info.m_gridSpacing, 20);
    EXPECT_EQ(info.m_gridColor, 9);  // navy
    EXPECT_EQ(info.m_gridStyle, 2);
    EXPECT_EQ(info.m_snapToGrid, 1);
    EXPECT_EQ(info.m_snapGridSize, 10);
    EXPECT_EQ(info.m_printerDefinition, "default");
    EXPECT_EQ(info.m_compileOption, 1);
    EXPECT_EQ(info.m_passwordSettings, CPwdDef());

    info.m_panelType = 30;
    info.m_gridSpacing = 7;
    // With false the panel type is kept while other settings are reset: 30 stays, but the grid
    // spacing returns from 7 to 20. Only true resets the panel type too.
    info.SetDefaults(false);
    EXPECT_EQ(info.m_panelType, 30);
    EXPECT_EQ(info.m_gridSpacing, 20);
    info.SetDefaults(true);
    EXPECT_EQ(info.m_panelType, 8);
}

// Clear removes the connections, users and levels and resets the password settings that go with
// them. It is not a return to the defaults, so the grid spacing and the notes remain.
TEST(ProjInfo, ClearEmptiesTheListsAndKeepsTheSettings)
{
    CProjInfo info = SampleInfo();
    info.m_users.push_back(std::make_unique<COneUser>("anna", "pw", 0));
    info.Clear();
    EXPECT_TRUE(info.m_links.empty());
    EXPECT_TRUE(info.m_users.empty());
    EXPECT_TRUE(info.m_levels.empty());
    EXPECT_EQ(info.m_passwordSettings, CPwdDef());
    EXPECT_EQ(info.m_gridSpacing, 25);
    EXPECT_EQ(info.m_notes, "N");
}

// The lists hold their elements by unique pointer, so copying has to create new elements. Changes
// made through the copy must not appear in the source, and assignment has to carry over all stored
// fields.
TEST(ProjInfo, CopiesOwnTheirLists)
{
    CProjInfo info = SampleInfo();
    info.m_users.push_back(std::make_unique<COneUser>("anna", "pw", 0));
    CProjInfo copy(info);
    copy.m_links[0]->m_plcId = 1;
    copy.m_users[0]->m_name = "x";
    copy.m_levels[0]->m_name = "y";
    EXPECT_EQ(info.m_links[0]->m_plcId, 42);
    EXPECT_EQ(info.m_users[0]->m_name, "anna");
    EXPECT_EQ(info.m_levels[0]->m_name, "Boss");
    CProjInfo assigned;
    assigned = info;
    EXPECT_EQ(Store(assigned), Store(info));
}

// A palette change moves every colour field to the new palette, error colour 4 too.
TEST(ProjInfo, RemapColorsMovesTheColourFields)
{
    InfoContext context;
    CProjInfo info = SampleInfo();
    // 0xFFFF stands for no colour and has to come through a palette change unaltered; the other
    // fields grow by 100.
    info.m_gridColor = 0xFFFF;
    info.RemapColors(nullptr, nullptr);
    EXPECT_EQ(info.m_errorColor1, 121);
    EXPECT_EQ(info.m_errorColor2, 123);
    EXPECT_EQ(info.m_errorColor3, 125);
    EXPECT_EQ(info.m_errorBackColor, 127);
    EXPECT_EQ(info.m_errorColor4, 128);
    EXPECT_EQ(info.m_keyboardColors, (std::array<int32_t, 5>{136, 137, 142, 143, 144}));
    EXPECT_EQ(info.m_systemColors, (std::array<int32_t, 6>{151, 152, 153, 154, 155, 156}));
    EXPECT_EQ(info.m_gridColor, 0xFFFF);  // no colour
    EXPECT_EQ(info.m_errorValue1, 22);  // values are not colours
    EXPECT_EQ(info.m_startMask, 41);
    // Five error colours, five keyboard colours, six system colours and the grid colour make 17. A
    // new colour field must join this list or it keeps its old index after a palette change.
    EXPECT_EQ(info.PaletteColorFields().size(), 17u);
}

// The password of a level is kept as a user entry with a special name, "#LV" and the level in five
// digits. The name decides, ignoring case: anna also has level 7 and stands first, but index 1 is
// returned.
TEST(ProjInfo, FindLevelEntry)
{
    CProjInfo info;
    info.m_users.push_back(std::make_unique<COneUser>("anna", "a1", 7));
    info.m_users.push_back(std::make_unique<COneUser>("#lv00007", "lvpw", 7));
    EXPECT_EQ(CProjInfo::LevelEntryName(7), "#LV00007");
    std::string password = "stale";
    EXPECT_EQ(info.FindLevelEntry(7, &password), 1);
    EXPECT_EQ(password, "lvpw");
    // A miss returns -1 and empties the password, so the caller cannot go on with the text of an
    // earlier search. The password argument may also be left out.
    EXPECT_EQ(info.FindLevelEntry(8, &password), -1);
    EXPECT_EQ(password, "");
    EXPECT_EQ(info.FindLevelEntry(7), 1);
}

TEST(ProjInfo, FindUserByName)
{
    CProjInfo info;
    info.m_users.push_back(std::make_unique<COneUser>("anna", "a1", 0));
    info.m_users.push_back(std::make_unique<COneUser>("Bob", "b1", 1));
    int index = -5;
    EXPECT_EQ(info.FindUserByName("BOB", &index), info.m_users[1].get());
    EXPECT_EQ(index, 1);
    index = -5;
    EXPECT_EQ(info.FindUserByName("carl", &index), nullptr);
    // On a miss the index is set to 0, which is also the index of the first user. Callers have to
    // test the returned pointer, not the index.
    EXPECT_EQ(index, 0);
    EXPECT_EQ(info.FindUserByName("", &index), nullptr);
    EXPECT_EQ(info.FindUserByName("anna"), info.m_users[0].get());
}

TEST(ProjInfo, ListUsersOfLevelReportsTheUsers)
{
    test::ScriptedMessageSink sink;
    CProjInfo info;
    info.m_users.push_back(std::make_unique<COneUser>("anna", "a1", 2));
    info.m_users.push_back(std::make_unique<COneUser>(CProjInfo::LevelEntryName(2), "", 2));
    info.m_users.push_back(std::make_unique<COneUser>("bob", "b1", 1));
    info.m_users.push_back(std::make_unique<COneUser>("carl", "c1", 2));
    EXPECT_EQ(info.UsersOfLevel(2), "anna, carl");  // the level's own password entry is not a user
    // Result 1 means that users were found and reported in one error message; 0 means there were
    // none, and nothing is shown.
    EXPECT_EQ(info.ListUsersOfLevel(2, 0), 1);
    ASSERT_EQ(sink.Messages().size(), 1u);
    EXPECT_NE(sink.Messages()[0].text.find("anna, carl"), std::string::npos);
    EXPECT_EQ(sink.Messages()[0].style & platform::MessageStyle::IconMask, platform::MessageStyle::IconError);
    sink.Clear();
    EXPECT_EQ(info.ListUsersOfLevel(3, 0), 0);
    // Removes anna and carl. What remains is the password entry of level 2 and bob, who has level
    // 1, so level 2 counts as unused.
    info.m_users.erase(info.m_users.begin());
    info.m_users.pop_back();
    EXPECT_EQ(info.ListUsersOfLevel(2, 1), 0);  // only its own password entry
    EXPECT_TRUE(sink.Messages().empty());
}

TEST(ProjInfo, SystemMessageSet)
{
    CProjInfo info;
    info.SetSystemMessage(9, true);
    info.SetSystemMessage(98, true);
    // 98 is the highest message. 99 would be bit 3 of the same byte, so the 0x04 expected there
    // shows that the call was ignored; -1 is ignored as well.
    info.SetSystemMessage(99, true);  // beyond the messages
    info.SetSystemMessage(-1, true);
    // Message 9 is bit 1 of byte 1, hence 0x02.
    EXPECT_EQ(info.m_systemMessageSet[1], 0x02);
    EXPECT_EQ(info.m_systemMessageSet[12], 0x04);
    EXPECT_EQ(info.m_systemMessageSet[13], 0x00);
    EXPECT_TRUE(info.HasSystemMessage(9));
    EXPECT_FALSE(info.HasSystemMessage(99));
    info.SetSystemMessage(9, false);
    EXPECT_FALSE(info.HasSystemMessage(9));
}
