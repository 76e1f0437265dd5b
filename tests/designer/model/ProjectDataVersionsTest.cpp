/*
 * Checks how project files of earlier format versions are converted on load, by building such
 * files byte by byte in memory and comparing the resulting project with expected values. Small
 * encoders make strings, integers and class headers, larger ones assemble tags, blocks and project
 * information for a given version, and OldFile joins the parts in file order before LoadOld hands
 * them to the loader. The format has no field markers, so the version used for a part must be the
 * one in the file's version record, or the bytes after it shift. Most tests take the versions on
 * both sides of a format change, and each sets up a ProjectContext before its first load, which
 * also carries the load state that some of them check.
 */
#include <gtest/gtest.h>

#include <span>
#include <string>

#include "ProjectDataTestSupport.h"
#include "designer/model/ProjectData.h"
#include "platform/Archive.h"
#include "platform/ArchiveGolden.h"
#include "support/ScriptedMessageSink.h"
#include "support/TempDir.h"

using projecttest::ProjectContext;
using test::Ascii;
using test::Bytes;
using test::Cat;
using test::Hex;

namespace {

// Puts one length byte before the characters, so "DB" becomes 02 44 42 and an empty text a single
// 00. The cast keeps only the low eight bits, so texts here must stay short.
Bytes Str(std::string_view text)
{
    return Cat(Bytes{uint8_t(text.size())}, Ascii(text));
}

Bytes I32(int32_t value)
{
    // Converting to unsigned first makes the shifts well defined for negative values too: -1 gives
    // FF FF FF FF and 12 gives 0C 00 00 00, low byte first.
    const auto word = static_cast<uint32_t>(value);
    return {uint8_t(word), uint8_t(word >> 8), uint8_t(word >> 16), uint8_t(word >> 24)};
}

Bytes NewClass(std::string_view name)
{
    // This long header is for the first object of a class in the file. Later objects of that class
    // use the two bytes 01 80 in the tests below. The name length takes two bytes with the high
    // one fixed at zero, so a name may have at most 255 characters.
    return Cat(Hex("FF FF 01 00"), Bytes{uint8_t(name.size()), 0}, Ascii(name));
}

// Major and minor are compared separately, not as one ordered number. Version 0.30 therefore fails
// From(29), since its major is 0, and 2.0 fails both From(10) and UpTo(27).
struct Version {
    uint16_t major;
    uint16_t minor;

    // The field-wise gates of the project file: from 1.N, up to 1.N.
    bool From(uint16_t n) const { return major >= 1 && minor >= n; }
    // Includes the 0.x versions as long as their minor is within n: 0.5 passes UpTo(26) just as
    // 1.5 does.
    bool UpTo(uint16_t n) const { return major <= 1 && minor <= n; }
    // The factor is 65535, not 65536, so 1.9 gives 65544 and 1.10 gives 65545. The tests compare
    // these exact numbers with the code the project keeps.
    int Code() const { return major * 65535 + minor; }
};

// A bit or error-bit tag as a file of that version holds it, all values zero.
Bytes OldBitTag(Version v, std::string_view name, int32_t dataType)
{
    // The gates overlap at 1.26: such a tag still has the old preset text and already has the
    // scalings, while the 48 bytes of values only start with 1.27. A 1.9 tag takes the old form
    // throughout, with two empty unit strings where 1.10 has eight bytes.
    return Cat(Hex("00 00"), Str(name),                       // usage list, name
               I32(dataType), I32(0), I32(0), I32(0), I32(0),  // type, format, class, bit preset, limit mode
               Hex("00 00"),                                   // maximum and upper limit tag names
               v.UpTo(26) ? Hex("00") : Bytes{},               // old preset text
               Hex("00 00"),                                   // lower limit and minimum tag names
               I32(0), I32(0), I32(0), Hex("00 00"),           // unit set, decimals, reserved strings
               v.From(27) ? test::Repeat(0, 48) : Bytes{},     // values and digits
               v.From(10) ? test::Repeat(0, 8) : Hex("00 00"), // unit texts, or their strings
               I32(0), Hex("00 00 00 00"), Hex("00"),          // error number, texts, reserved text
               I32(0), I32(0),                                 // reserved word, changed flag
               v.From(26) ? Cat(I32(0), I32(1), I32(1), I32(0), I32(0), I32(1), I32(1), I32(0))
                          : test::Repeat(0, 8));               // scalings, or the old value
}

// A data block of that version: its tag names, type and one connection on slot 2.
Bytes OldBlock(Version v, std::vector<std::string_view> tagNames, int32_t type)
{
    // The name count is a 16-bit word, low byte first; only its low byte is filled, which limits
    // the list to 255 names.
    Bytes names = {uint8_t(tagNames.size()), 0};
    for (std::string_view name : tagNames)
        names = Cat(names, Str(name));
    // The option bits name slot 3 while the connection is on slot 2. The mismatch is deliberate
    // input: the block type test can then tell which of the two the loader went by.
    return Cat(names, Str("DB"), I32(0), I32(type), I32(1), I32(0),
               v.From(20) ? I32(0x10) : Bytes{},                // option bits: slot 3
               Hex("00 00 00 00"),                             // start addresses
               Hex("FF FF FF FF 00 00 FF FF"));                // connection on slot 2
}

// The project information of that version with no connection, user or level.
Bytes OldInfo(Version v, int32_t keyboardFontSize = 12, Bytes users = Hex("00 00"))
{
    // The users argument only reaches the file up to 1.27; later versions get a fixed group of
    // settings in its place and the argument is ignored. The panel type is 8 for every version,
    // which the load state test relies on.
    return Cat(Hex("00 00"),                                   // connections
               v.UpTo(27) ? users : Cat(I32(0), I32(65000), Hex("00 00"), I32(0), I32(3)),
               Hex("00 00"),                                   // levels
               I32(0), I32(0), Hex("00"), I32(2), I32(8),      // reserved, notes, memory
               test::Repeat(0, 28),                            // error colours and values
               v.From(67) ? test::Repeat(0, 8) : Bytes{},      // error colour 4, flags
               I32(5), I32(5), I32(0), I32(0), I32(keyboardFontSize), I32(0), I32(0),
               I32(-1), I32(-1), test::Repeat(0, 20),          // resolution, reserved words
               I32(0), I32(0), I32(0), I32(0), I32(8),         // start mask, keyboard 3-5, panel 8
               test::Repeat(0, 24),                            // system colours
               v.From(23) ? Cat(I32(0), I32(20), I32(0), I32(1), I32(10)) : Bytes{},
               v.From(25) ? I32(2) : Bytes{},
               v.From(26) ? Str("default") : Bytes{},
               v.From(33) ? test::Repeat(0, 8) : Bytes{},
               v.From(52) ? I32(1) : Bytes{},
               v.From(64) ? test::Repeat(0, 8) : Bytes{},
               v.From(66) ? Cat(Hex("00"), test::Repeat(0, 16)) : Bytes{});
}

// A hundred one-character texts of two bytes each, 200 bytes in all, with no count in front.
Bytes Presets()
{
    Bytes bytes;
    for (int text = 0; text < 100; ++text)
        bytes = Cat(bytes, Str("0"));
    return bytes;
}

// A project file of that version, item by item, each list given or empty.
struct OldFile {
    // Tests fill these members with designated initialisers, which must follow the order of
    // declaration. The default 00 00 of a list is a zero 16-bit count, meaning an empty list.
    Version v;
    Bytes list0 = Hex("00 00");
    Bytes list1 = Hex("00 00");
    Bytes list2 = Hex("00 00");
    Bytes blocks = Hex("00 00");
    // Left empty, it makes Build use OldInfo for the same version, so a test sets it only when it
    // needs a special font size or user list.
    Bytes info = {};
    Bytes masks = Hex("00 00");
    int32_t colorCount = 256;
    Bytes printForms = Hex("00 00");
    Bytes graphBlocks = Hex("00 00");
    Bytes bitmaps = Hex("00 00");

    // Leaves out parts that the version does not have, even if the test supplied them. A test can
    // thus give the same print forms to 1.9 and 1.10, and only the 1.10 file contains them.
    Bytes Build() const
    {
        // The one gate on the version code: a 0.0 record counts as current.
        const int code = v.Code();
        // The version record is two 16-bit words, low byte first, so 1.30 starts with 01 00 1E 00.
        // The lists must come in this order because a later one may refer back to a class that an
        // earlier one introduced.
        return Cat(Bytes{uint8_t(v.major), uint8_t(v.major >> 8), uint8_t(v.minor), uint8_t(v.minor >> 8)},
                   list0, list1, list2, blocks, info.empty() ? OldInfo(v) : info, masks,
                   Hex("00 00"),                               // unit set names
                   Presets(), Str("p.pal"), I32(3),            // palette, compile counter
                   v.From(24) ? I32(colorCount) : Bytes{},
                   code == 0 || code >= 65545 ? printForms : Bytes{},
                   v.From(29) ? graphBlocks : Bytes{},
                   v.major == 1 && v.minor == 30 ? bitmaps : Bytes{});
    }
};

void LoadOld(CProjectData& project, const OldFile& file, const std::string& dir = {})
{
    projecttest::Load(project, file.Build(), dir, "plant.prj");
}

// One form, with seven words after its empty entry list. The first, 4, and the last, 9, are the
// form number and title text that the test expects back.
const Bytes kOneForm = Cat(Hex("01 00"), NewClass("CFormList"), Hex("00 00"),  // no entries
                           I32(4), I32(0), I32(0), I32(0), I32(0), I32(0), I32(9));

}  // namespace

// The two versions sit on either side of code 65545. The project keeps the code of the file it was
// read from, not that of the current version.
TEST(ProjectDataVersions, PrintFormsFrom110On)
{
    ProjectContext context;
    CProjectData old;
    LoadOld(old, {.v = {1, 9}, .printForms = kOneForm});
    EXPECT_TRUE(old.m_printForms.empty());
    EXPECT_EQ(old.m_fileVersionCode, 65544);

    CProjectData newer;
    LoadOld(newer, {.v = {1, 10}, .printForms = kOneForm});
    ASSERT_EQ(newer.m_printForms.size(), 1u);
    EXPECT_EQ(newer.m_printForms[0]->m_formNumber, 4);
    EXPECT_EQ(newer.m_printForms[0]->m_titleText, 9);
    EXPECT_EQ(newer.m_fileVersionCode, 65545);
}

TEST(ProjectDataVersions, PaletteColourCountFrom124On)
{
    ProjectContext context;
    CProjectData old;
    // A value that is neither 256 nor 64, so the 256 expected below must have been set by the load
    // and cannot be left over from before.
    old.m_paletteColorCount = 16;
    LoadOld(old, {.v = {1, 23}, .colorCount = 64});
    EXPECT_EQ(old.m_paletteColorCount, 256);

    CProjectData newer;
    LoadOld(newer, {.v = {1, 24}, .colorCount = 64});
    EXPECT_EQ(newer.m_paletteColorCount, 64);
}

TEST(ProjectDataVersions, OnlyA130FileHoldsTheBitmapList)
{
    ProjectContext context;
    // A 1.30 entry: name and number only (use count and options from 1.53).
    const Bytes bitmaps = Cat(Hex("01 00"), NewClass("COneBmp"), Str("image\\logo.bmp"), I32(7));
    struct Case {
        Version v;
        size_t bitmaps;
    } cases[] = {{{1, 29}, 0}, {{1, 30}, 1}, {{1, 31}, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.v.minor));
        CProjectData project;
        LoadOld(project, {.v = c.v, .bitmaps = bitmaps});
        // A failed ASSERT leaves the whole test, so the indexing below never runs on an empty
        // list, but the remaining cases are skipped as well.
        ASSERT_EQ(project.m_bitmaps.size(), c.bitmaps);
        if (c.bitmaps) {
            // The file holds a backslash; the loaded path has a forward slash.
            EXPECT_EQ(project.m_bitmaps[0]->m_fileName, "image/logo.bmp");
            EXPECT_EQ(project.m_bitmaps[0]->m_number, 7);
            EXPECT_EQ(project.m_bitmaps[0]->m_useCount, 0);
        }
    }
    // A stored project never carries the list: it ends with the curve archive blocks.
    CProjectData loaded;
    LoadOld(loaded, {.v = {1, 30}, .bitmaps = bitmaps});
    const Bytes stored = projecttest::Store(loaded);
    EXPECT_EQ(Bytes(stored.end() - 2, stored.end()), Hex("00 00"));
    CProjectData again;
    projecttest::Load(again, stored);
    EXPECT_TRUE(again.m_bitmaps.empty());
}

// Every case stores type 11, so only the version decides the result. The 0.5 case shows that the
// replacement covers 0.x files too.
TEST(ProjectDataVersions, BlockType11BecomesType7UpTo122)
{
    ProjectContext context;
    struct Case {
        Version v;
        int32_t type;
    } cases[] = {{{1, 22}, 7}, {{1, 23}, 11}, {{0, 5}, 7}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.v.major) + "." + std::to_string(c.v.minor));
        CProjectData project;
        LoadOld(project, {.v = c.v, .blocks = Cat(Hex("01 00"), NewClass("COneBlockInfo"), OldBlock(c.v, {"a"}, 11))});
        ASSERT_EQ(project.m_blocks.size(), 1u);
        EXPECT_EQ(project.m_blocks[0]->m_type, c.type);
        // Up to 1.62 the slot of the first connection is the selected one.
        EXPECT_EQ(project.m_blocks[0]->m_options & COneBlockInfo::kSlotBits, 0x8);
    }
}

TEST(ProjectDataVersions, Files01And02GetLowerCaseTagNames)
{
    ProjectContext context;
    struct Case {
        Version v;
        bool lowered;
    } cases[] = {{{0, 1}, true}, {{0, 2}, true}, {{0, 3}, false}, {{1, 0}, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.v.major) + "." + std::to_string(c.v.minor));
        CProjectData project;
        // The second tag list starts directly with 01 80 because COneTagInfo was already
        // introduced in the list before it. Taking that earlier list away would leave the
        // reference without its class.
        LoadOld(project, {.v = c.v,
                          .list1 = Cat(Hex("01 00"), NewClass("COneTagInfo"), OldBitTag(c.v, "Motor_Fault", 3)),
                          .list2 = Cat(Hex("02 00 01 80"), OldBitTag(c.v, "Pump", 4), Hex("01 80"),
                                       OldBitTag(c.v, "Valve", 4)),
                          .blocks = Cat(Hex("01 00"), NewClass("COneBlockInfo"),
                                        OldBlock(c.v, {"Pump", "Valve", "X1"}, 3))});
        EXPECT_EQ(project.m_tagLists[1][0]->m_name, c.lowered ? "motor_fault" : "Motor_Fault");
        EXPECT_EQ(project.m_tagLists[2][0]->m_name, c.lowered ? "pump" : "Pump");
        EXPECT_EQ(project.m_tagLists[2][1]->m_name, c.lowered ? "valve" : "Valve");
        // The names inside the block have to change together with the tags, or the block would no
        // longer spell them the way the tag lists do.
        EXPECT_EQ(project.m_blocks[0]->m_tagNames,
                  c.lowered ? (std::vector<std::string>{"pump", "valve", "x1"})
                            : (std::vector<std::string>{"Pump", "Valve", "X1"}));
        EXPECT_EQ(context.GetLoadState(), 4);
        EXPECT_TRUE(project.m_version == CVersion(1, 67));
    }
}

// Only certain sizes are mapped: 14 becomes 12, 40 becomes 32 and 11 becomes 8, while 19 passes
// unchanged. The 1.21 case keeps 14, which fixes the version limit.
TEST(ProjectDataVersions, KeyboardFontSizeMappedBefore121)
{
    ProjectContext context;
    struct Case {
        Version v;
        int32_t stored;
        int32_t loaded;
    } cases[] = {{{1, 20}, 14, 12}, {{1, 20}, 40, 32}, {{1, 20}, 19, 19}, {{1, 21}, 14, 14}, {{0, 9}, 11, 8}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.v.minor) + ": " + std::to_string(c.stored));
        CProjectData project;
        LoadOld(project, {.v = c.v, .info = OldInfo(c.v, c.stored)});
        EXPECT_EQ(project.m_projInfo.m_keyboardFontSize, c.loaded);
    }
}

TEST(ProjectDataVersions, ShortMaskNamesBefore122BecomeLongNames)
{
    ProjectContext context;
    test::TempDir dir;
    dir.Write("image/Main Overview.msk", "mask");
    dir.Write("Alarms.msk", "mask");
    // The masks are stored with paths relative to the project directory, so the loader needs this
    // directory, with its closing slash, to look for the files.
    const std::string projectDir = dir.Path().string() + "/";
    // The mode word exists from 1.50 on, so neither version used here writes it. Passing the
    // version keeps the entry layout tied to the file being built.
    const auto masks = [](Version v) {
        const Bytes mode = v.From(50) ? I32(0) : Bytes{};
        return Cat(Hex("03 00"), NewClass("CMaskData"), Str("image\\mainov~1.msk"), Hex("00 00 00 00"), I32(0), mode,
                   Hex("01 80"), Str("alarms.msk"), Hex("01 00 01 00"), I32(0), mode,
                   Hex("01 80"), Str("gone~1.msk"), Hex("02 00 02 00"), I32(0), mode);
    };

    CProjectData old;
    LoadOld(old, {.v = {1, 21}, .masks = masks({1, 21})}, projectDir);
    ASSERT_EQ(old.m_masks.size(), 3u);
    // The alias mainov~1 stands for "Main Overview" with the blank dropped and six letters kept.
    // The long name is taken from the directory but comes out in lower case.
    EXPECT_EQ(old.m_masks[0]->m_fileName, "image/main overview.msk");
    EXPECT_EQ(old.m_masks[1]->m_fileName, "alarms.msk");
    // No file of that alias: the name stays.
    EXPECT_EQ(old.m_masks[2]->m_fileName, "gone~1.msk");

    CProjectData newer;
    LoadOld(newer, {.v = {1, 22}, .masks = masks({1, 22})}, projectDir);
    // From 1.22 on the alias is left alone even though a matching file exists; only the backslash
    // is converted.
    EXPECT_EQ(newer.m_masks[0]->m_fileName, "image/mainov~1.msk");
}

TEST(ProjectDataVersions, UnitStringsBefore110BecomeStandardTexts)
{
    ProjectContext context;
    // Version 1.9 is the last one that stores units as strings and, being below 1.27, it also
    // stores the values as texts.
    const Version v{1, 9};
    // A word tag in unsigned decimal with the unit strings "bar" and "mbar".
    const Bytes tag = Cat(Hex("00 00"), Str("P1"), I32(1), I32(1), I32(0), I32(0), I32(0),
                          Str("100"), Str("90"), Str("5"), Str("10"), Str("0"),  // value texts
                          I32(0), I32(0), I32(0), Hex("00 00"),
                          Str("bar"), Str("mbar"),
                          I32(0), Hex("00 00 00 00"), Hex("00"), I32(0), I32(0),
                          test::Repeat(0, 8));
    CProjectData project;
    // The text list is filled before the load because the loader searches it for the unit strings.
    // "bar" is found and yields its number 5; "mbar" is not, so it is appended as number 1, which
    // is free between 0 and 5, and that number is recorded as changed.
    project.m_textLists[0].push_back(std::make_unique<COneText>("", 0, 0));
    project.m_textLists[0].push_back(std::make_unique<COneText>("bar", 5, 0));
    LoadOld(project, {.v = v, .list0 = Cat(Hex("01 00"), NewClass("COneTagInfo"), tag)});
    const COneTagInfo& loaded = *project.m_tagLists[0][0];
    // The value texts stand in the order maximum, upper limit, preset, lower limit, minimum, so
    // "100" ends up as the maximum and "5" as the preset.
    EXPECT_EQ(loaded.m_maximum, 100);
    EXPECT_EQ(loaded.m_preset, 5);
    EXPECT_EQ(loaded.m_unitText1, 5);
    EXPECT_EQ(loaded.m_unitText2, 1);
    ASSERT_EQ(project.m_textLists[0].size(), 3u);
    EXPECT_EQ(project.m_textLists[0][2]->m_text, "mbar");
    EXPECT_EQ(project.m_textLists[0][2]->m_number, 1);
    EXPECT_EQ(project.m_changedTextNumbers, (std::vector<uint16_t>{1}));
}

TEST(ProjectDataVersions, UsersOfA127FileAreKeptForThePasswordFile)
{
    ProjectContext context;
    const Version v{1, 27};
    const Bytes users = Cat(Hex("02 00"), NewClass("COneUser"), Str("anna"), Str("1234"), I32(0),
                            Hex("01 80"), Str("ben"), Str(""), I32(0));
    CProjectData project;
    LoadOld(project, {.v = v, .info = OldInfo(v, 12, users)});
    ASSERT_EQ(project.m_projInfo.m_users.size(), 2u);
    EXPECT_EQ(project.m_projInfo.m_users[0]->m_name, "anna");
    // A 1.27 file has the user list where later ones have the settings, so this limit is not a
    // stored field; it matches the two users read.
    EXPECT_EQ(project.m_projInfo.m_passwordSettings.m_userLimit, 2);
    EXPECT_EQ(context.GetLoadState(), 4);
}

TEST(ProjectDataVersions, NewerFilesAreRefusedAfterTheVersionRecord)
{
    ProjectContext context;
    test::ScriptedMessageSink messages;
    // 2.0 has a lower minor than the current 1.67, so the check has to take the major into account
    // and not just the minor.
    for (Version v : {Version{1, 68}, Version{2, 0}, Version{2, 67}}) {
        SCOPED_TRACE(std::to_string(v.major) + "." + std::to_string(v.minor));
        messages.Clear();
        // The context is shared by all cases and a refusal leaves state 1, so without this reset a
        // later case could pass on the state of the one before.
        context.SetLoadState(0);
        // Whatever follows the version record is not read.
        const Bytes file = Cat(Bytes{uint8_t(v.major), 0, uint8_t(v.minor), 0}, Hex("12 34"));
        platform::Archive archive{std::span<const uint8_t>(file)};
        CProjectData project;
        project.Serialize(archive, {}, {});
        // Four bytes are the two words of the version record; the two bytes after them remain
        // unread.
        EXPECT_EQ(archive.Position(), 4u);
        EXPECT_EQ(context.GetLoadState(), 1);
        EXPECT_EQ(project.m_fileVersionCode, -1);
        ASSERT_EQ(messages.Messages().size(), 1u);
        char expected[128];
        // The minor is padded to two digits, so version 2.0 is reported as 2.00.
        std::snprintf(expected, sizeof expected,
                      "The project file has version %d.%02d, which is newer than this program.", v.major, v.minor);
        EXPECT_EQ(messages.Messages()[0].text, expected);
        EXPECT_EQ(messages.Messages()[0].style, platform::MessageStyle::Ok);
    }
}

// The panel result takes precedence over the file's age: a 1.50 file gives 2 or 3 rather than the
// 4 of an older file whose panel is found, and a current file also gives 3 when the panel is
// replaced.
TEST(ProjectDataVersions, LoadStatesOfCurrentAndOlderFiles)
{
    ProjectContext context;
    struct Case {
        Version v;
        int panelFound;
        int state;
    } cases[] = {
        {{1, 67}, 1, 0}, {{1, 66}, 1, 4}, {{0, 0}, 1, 0},  // a 0.0 record counts as current
        {{1, 50}, 0, 2}, {{1, 50}, 2, 3}, {{1, 67}, 2, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.v.major) + "." + std::to_string(c.v.minor));
        context.panelFound = c.panelFound;
        context.replacementPanel = 21;
        // No case expects 1, so a load that failed to set the state would be noticed.
        context.SetLoadState(1);
        CProjectData project;
        LoadOld(project, {.v = c.v});
        EXPECT_EQ(context.GetLoadState(), c.state);
        // Only result 2 puts in the replacement panel 21; otherwise the 8 written by OldInfo
        // stays, even when no panel was found.
        EXPECT_EQ(project.m_projInfo.m_panelType, c.panelFound == 2 ? 21 : 8);
    }
}
