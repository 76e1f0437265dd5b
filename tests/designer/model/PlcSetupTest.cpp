/*
 * Checks how CPlcSetup loads, stores and searches the PLC catalogue. Golden writes a complete
 * catalogue byte by byte, WriteFile puts it into a temporary folder and the tests load it from
 * there, so the expected bytes do not depend on the class's own writer. ExpectTinyCatalogue reads
 * the same numbers back and has to be changed together with Golden. The load result separates the
 * cases: 0 is accepted, -1 is a missing or damaged file, -2 is another version. The lookup tests
 * need no file and fill the catalogue through the Add methods.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "designer/base/TextResources.h"
#include "designer/model/ModelRecordGolden.h"
#include "designer/model/PlcSetup.h"
#include "platform/CompileLog.h"
#include "support/ScriptedMessageSink.h"
#include "support/TempDir.h"

using recordtest::Str;
using test::Bytes;
using test::Cat;
using test::Hex;
using test::Repeat;

namespace {

// Writes a 32-bit number low byte first, as the stored layout has it. The shifts work on the
// unsigned copy so that negative values are well defined: -1 becomes FF FF FF FF.
Bytes Int(int32_t value)
{
    const auto v = static_cast<uint32_t>(value);
    return {static_cast<uint8_t>(v), static_cast<uint8_t>(v >> 8), static_cast<uint8_t>(v >> 16),
            static_cast<uint8_t>(v >> 24)};
}

// FF FF announces a class the archive has not met yet, 01 00 is its schema, and the name length
// takes 16 bits. Only the low byte of that length is filled in, so a name must stay below 256
// characters.
Bytes NewClass(std::string_view name)
{
    return Cat(Hex("FF FF 01 00"), Bytes{static_cast<uint8_t>(name.size()), 0}, test::Ascii(name));
}

// A tiny catalogue written out from the stored layout: one baud rate, one PLC with one
// syntax and five parameters, one panel, one bus entry. Object indexes run 1 COneBaud,
// 2 its object, 3 COnePlc, 4, 5 COneSyntax, 6, 7 COneParamDef, 8 to 12, 13 COnePanel,
// 14, 15 COneQdx, 16.
Bytes Golden(std::string_view driver, Bytes version = Hex("01 00 1E 00"))
{
    const Bytes reserved = Repeat(0, 9 * 4);
    // The count in front of a list is 16 bits, low byte first. The text before the first tab is
    // not displayed: this entry reads back as "9600 Baud".
    const Bytes bauds = Cat(Hex("01 00"), NewClass("COneBaud"), Str("x\t9600\tBaud"), Int(10));
    // The first row holds one unit, five minimums and five maximums, which makes 255 and 7 the
    // maximums with index 0 and 1.
    const Bytes syntax = Cat(NewClass("COneSyntax"), Str("M%d.%d"),
                             // unit, minimums, maximums
                             Int(0), Int(0), Int(0), Int(0), Int(0), Int(0), Int(255), Int(7), Int(0), Int(0), Int(0),
                             // step field, block field, element width, carry, bits per step, step
                             Int(1), Int(0), Int(1), Int(1), Int(8), Int(1),
                             // display slots, identifier, reserved bytes, values, texts
                             Int(4), Int(0), Int(0), Int(0), Int(0), Hex("4D 00 00 00"), Repeat(0, 9 * 4),
                             Repeat(0, 5));
    const Bytes usedParam = Cat(NewClass("COneParamDef"), Int(1), Int(0), Int(31), Int(2), Int(3), Int(1),
                                Hex("02 00"), Str("S:"), Str("St:"));
    // A class that was already announced is named by its index with the top bit set: 07 80 is
    // 0x8007, class 7. Putting another object in front of the parameters shifts that index, and
    // this reference has to move with it.
    const Bytes unusedParam = Cat(Hex("07 80"), Int(0), Int(0), Int(255), Int(0), Int(0), Int(0), Hex("02 00"),
                                  Str("not used:"), Str("nicht verwendet:"));
    // The eight bytes after the three texts are one 64-bit mask, low byte first. Only its lowest
    // and highest bits are set, so a reader that drops the upper half is noticed.
    const Bytes plc = Cat(NewClass("COnePlc"), Hex("01 00"), syntax, Str("P"), Str(driver), Str("i"),
                          Hex("01 00 00 00 00 00 00 80"),
                          // display number, reserved, slot option 1, generation, slot option 2,
                          // protocol code, protocol value, PLC id
                          Int(1), Int(1), Int(0), Int(200), Int(0), Int(100), Int(1), Int(42),
                          // baud selectable and five zeros
                          Int(1), Repeat(0, 5 * 4),
                          // baud ids, interface, flags, length table, nine texts
                          Hex("01 00 0A 00"), Int(7), Int(0x10), Repeat(0xFF, 6 * 4), Repeat(0, 9),
                          Hex("05 00"), usedParam, unusedParam, unusedParam, unusedParam, unusedParam);
    const Bytes plcs = Cat(Hex("01 00"), plc);
    const Bytes reservedTexts = Hex("00 00");
    // Of the four names the last one, "Panel 8", is the display name. The font value 0x0C00
    // carries 0x0C in its second byte, which comes back as default font size 12.
    const Bytes panel = Cat(NewClass("COnePanel"), Hex("04 00"), Str("a"), Str("b"), Str("c"), Str("Panel 8"),
                            // value A, width, height, colours, slots, type
                            Int(104), Int(640), Int(480), Int(256), Int(2), Int(8), Str("STD1_256.PVF"),
                            Str("NVKW1.EXE"), Str(""), Str(""), Str(""), Str("NVK_LOG.*"),
                            // features, system ports, font pair, seven reserved
                            Int(0x8059), Int(1), Int(0x0C00), Repeat(0, 7 * 4));
    const Bytes panels = Cat(Hex("01 00"), panel);
    // Interface 7 repeats the interface number of the PLC above. That link lets GetInterfaceName
    // find this entry and return its fourth name.
    const Bytes bus = Cat(Hex("01 00"), NewClass("COneQdx"), Int(7), Hex("04 00"), Str(""), Str(""), Str(""),
                          Str("COMDRV 232"));
    return Cat(version, reserved, bauds, plcs, reservedTexts, panels, bus);
}

// Replaces a file of the same name, so a test may reuse one name for several contents. Binary mode
// keeps bytes such as 0A from being translated on Windows. The stream is closed when the function
// returns, so the caller can open the path at once.
std::string WriteFile(const test::TempDir& dir, const std::string& name, const Bytes& bytes)
{
    const std::filesystem::path path = dir.Path() / name;
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return path.string();
}

Bytes ReadBytes(const std::string& path)
{
    const std::string text = test::ReadFile(path);
    return Bytes(text.begin(), text.end());
}

// Compares the loaded catalogue with the numbers in Golden. The size checks are ASSERTs because
// the next lines index the lists; a failing ASSERT leaves only this helper, and the calling test
// goes on.
void ExpectTinyCatalogue(const CPlcSetup& setup)
{
    ASSERT_EQ(setup.GetBauds().size(), 1u);
    EXPECT_EQ(setup.GetBauds()[0]->m_id, 10);
    EXPECT_EQ(setup.GetBauds()[0]->GetDisplayText(), "9600 Baud");
    ASSERT_EQ(setup.GetPlcs().size(), 1u);
    const COnePlc& plc = *setup.GetPlcs()[0];
    EXPECT_EQ(plc.m_name, "P");
    // Golden is given "abc.dll" by the tests that call this helper; loading has already changed
    // the extension.
    EXPECT_EQ(plc.m_driverFile, "abc.BIN");
    EXPECT_EQ(plc.m_infoText, "i");
    EXPECT_EQ(plc.m_blockLengthMask, 0x8000000000000001u);
    EXPECT_EQ(plc.m_interfaceGeneration, 200);
    EXPECT_EQ(plc.m_protocolCode, 100);
    EXPECT_EQ(plc.m_plcId, 42);
    EXPECT_EQ(plc.m_baudSelectable, 1);
    EXPECT_EQ(plc.m_baudIds, std::vector<uint16_t>{10});
    EXPECT_EQ(plc.m_interface, 7);
    EXPECT_TRUE(plc.TakesParameterScript());
    ASSERT_EQ(plc.m_syntaxes.size(), 1u);
    const COneSyntax& syntax = *plc.m_syntaxes[0];
    EXPECT_EQ(syntax.m_format, "M%d.%d");
    EXPECT_EQ(syntax.m_maximum[1], 7);
    EXPECT_EQ(syntax.m_bitsPerStep, 8);
    EXPECT_EQ(syntax.GetFieldIdentifier(0), 4);
    EXPECT_EQ(syntax.GetAreaCode(), 'M');
    ASSERT_EQ(plc.m_paramDefs.size(), 5u);
    EXPECT_EQ(plc.m_paramDefs[0]->m_kind, 3);
    EXPECT_EQ(plc.m_paramDefs[0]->GetLabel(1), "St:");
    EXPECT_EQ(plc.m_paramDefs[4]->GetLabel(0), "not used:");
    ASSERT_EQ(setup.GetPanels().size(), 1u);
    const COnePanel& panel = *setup.GetPanels()[0];
    EXPECT_EQ(panel.GetDisplayName(false), "Panel 8");
    EXPECT_EQ(panel.m_type, 8);
    EXPECT_EQ(panel.m_features, 0x8059u);
    EXPECT_EQ(panel.GetDefaultFontSize(), 12);
    ASSERT_EQ(setup.GetBusEntries().size(), 1u);
    EXPECT_EQ(setup.GetInterfaceName(plc), "COMDRV 232");
}

// Keeps the error lines it receives, so a test can check that a report went to the log and not to
// a message box.
class RecordingLog : public platform::CompileLog {
public:
    void AddErrorLine(const std::string& text) override { lines.push_back(text); }
    std::vector<std::string> lines;
};

// Only id and name are set; the other fields keep what the COnePlc constructor gives them.
std::unique_ptr<COnePlc> PlcWithId(int id, const std::string& name)
{
    auto plc = std::make_unique<COnePlc>();
    plc->m_plcId = id;
    plc->m_name = name;
    return plc;
}

}  // namespace

TEST(PlcSetup, LoadsTheGoldenCatalogue)
{
    test::TempDir dir;
    CPlcSetup setup;
    // WriteFile returns the full path, so writing and loading fit into one expression.
    EXPECT_EQ(setup.LoadPlcSetup(WriteFile(dir, "PLCSETUP.CFG", Golden("abc.dll"))), 0);
    EXPECT_TRUE(setup.IsVersionOk());
    EXPECT_EQ(setup.GetVersion(), CVersion(1, 30));
    ExpectTinyCatalogue(setup);
    EXPECT_TRUE(setup.HasRequiredEntries());
}

// The file is written in lower case and asked for in upper case. On a file system that
// distinguishes case this passes only if the loader searches the folder itself.
TEST(PlcSetup, FileIsFoundWhateverTheCaseOfItsName)
{
    test::TempDir dir;
    WriteFile(dir, "plcsetup.cfg", Golden("abc.dll"));
    CPlcSetup setup;
    EXPECT_EQ(setup.LoadPlcSetup((dir.Path() / "PLCSETUP.CFG").string()), 0);
    EXPECT_EQ(setup.GetPlcs().size(), 1u);
}

// Loads one file and saves it under another name, then compares the whole content. The expected
// bytes use "abc.BIN" because the driver name was changed on loading and the changed name is what
// gets stored.
TEST(PlcSetup, SaveWritesTheStoredLayout)
{
    test::TempDir dir;
    CPlcSetup setup;
    ASSERT_EQ(setup.LoadPlcSetup(WriteFile(dir, "in.CFG", Golden("abc.dll"))), 0);
    const std::string out = (dir.Path() / "out.CFG").string();
    EXPECT_EQ(setup.Save(out), 1);
    EXPECT_EQ(ReadBytes(out), Golden("abc.BIN"));
}

// The parent folders do not exist, so the file cannot be created. Save reports that through its
// result 0 and shows no message; telling the user is left to the caller.
TEST(PlcSetup, SaveIntoAMissingFolderFailsQuietly)
{
    test::TempDir dir;
    test::ScriptedMessageSink sink;
    CPlcSetup setup;
    EXPECT_EQ(setup.Save((dir.Path() / "missing" / "x" / "PLCSETUP.CFG").string()), 0);
    EXPECT_TRUE(sink.Messages().empty());
}

// A refused version differs from damage in two ways: the result is -2, and the lists are emptied.
// The version found stays readable, so a caller can name it in a report.
TEST(PlcSetup, OtherVersionsAreRefusedAndReported)
{
    test::TempDir dir;
    struct Refused {
        Bytes version;
        CVersion found;
    };
    // 1D, 1E and 1F are 29, 30 and 31, so the first two cases lie directly below and above the
    // accepted 1.30. The third has the right minor number and a wrong major number.
    for (const Refused& refused : {Refused{Hex("01 00 1D 00"), CVersion(1, 29)}, Refused{Hex("01 00 1F 00"), CVersion(1, 31)},
                                   Refused{Hex("02 00 1E 00"), CVersion(2, 30)}}) {
        CPlcSetup setup;
        // The good load comes first so that the lists hold something; otherwise the checks for
        // empty lists below would prove nothing.
        ASSERT_EQ(setup.LoadPlcSetup(WriteFile(dir, "new.CFG", Golden("abc.dll"))), 0);
        // Nothing after the version record is read: the version alone is refused too.
        EXPECT_EQ(setup.LoadPlcSetup(WriteFile(dir, "old.CFG", refused.version)), -2);
        EXPECT_EQ(setup.GetVersion(), refused.found);
        EXPECT_FALSE(setup.IsVersionOk());
        EXPECT_TRUE(setup.GetPlcs().empty());
        EXPECT_TRUE(setup.GetPanels().empty());
        EXPECT_TRUE(setup.GetBauds().empty());
        EXPECT_TRUE(setup.GetBusEntries().empty());
        // A later accepted load reads 1.30 again.
        EXPECT_EQ(setup.LoadPlcSetup(WriteFile(dir, "new.CFG", Golden("abc.dll"))), 0);
        EXPECT_EQ(setup.GetVersion(), CVersion(1, 30));
    }
}

// A missing file gives -1, the same result as a damaged one.
TEST(PlcSetup, MissingFileLeavesTheCatalogueEmpty)
{
    test::TempDir dir;
    CPlcSetup setup;
    EXPECT_EQ(setup.LoadPlcSetup((dir.Path() / "PLCSETUP.CFG").string()), -1);
    EXPECT_TRUE(setup.GetPlcs().empty());
    EXPECT_FALSE(setup.HasRequiredEntries());
}

// Cuts the file at each length from 0 up to one byte short of complete. The catalogue loaded
// beforehand must survive all of these failures, so a loader may not fill the live lists while it
// is still reading.
TEST(PlcSetup, EveryTruncationIsRefusedAndLeavesTheCatalogueAsItWas)
{
    test::TempDir dir;
    const Bytes golden = Golden("abc.dll");
    CPlcSetup setup;
    ASSERT_EQ(setup.LoadPlcSetup(WriteFile(dir, "PLCSETUP.CFG", golden)), 0);
    for (size_t cut = 0; cut < golden.size(); ++cut) {
        const Bytes prefix(golden.begin(), golden.begin() + static_cast<std::ptrdiff_t>(cut));
        // A cut inside the four version bytes also counts as damage, not as another version: the
        // result is -1 there too, not -2.
        ASSERT_EQ(setup.LoadPlcSetup(WriteFile(dir, "cut.CFG", prefix)), -1) << "cut at " << cut;
    }
    ExpectTinyCatalogue(setup);
}

// An object reference of 00 00 means null. The archive itself can express that, but the
// catalogue's lists may not contain it, since callers use the entries without a null check.
TEST(PlcSetup, EmptyEntriesInAListAreDamage)
{
    test::TempDir dir;
    Bytes golden = Golden("abc.dll");
    // The bus entry list: count 1, then a null reference instead of the object.
    const Bytes bus = Cat(Hex("01 00"), NewClass("COneQdx"), Int(7), Hex("04 00"), Str(""), Str(""), Str(""),
                          Str("COMDRV 232"));
    // Only the length of bus is used, to cut the last list off Golden's end. The copy must
    // therefore keep the same size as the bus entry in Golden.
    golden.resize(golden.size() - bus.size());
    golden = Cat(golden, Hex("01 00 00 00"));
    CPlcSetup setup;
    EXPECT_EQ(setup.LoadPlcSetup(WriteFile(dir, "PLCSETUP.CFG", golden)), -1);
}

// Any folder part is removed first, then the name is cut at its first period and .BIN is added.
// "DRV.1.2" thus becomes "DRV.BIN". The order matters for "..\..\evil.dll", whose first character
// is already a period. Both kinds of slash count as separators.
TEST(PlcSetup, DriverFileBecomesItsStemWithBin)
{
    struct Case {
        const char* stored;
        const char* read;
    };
    test::TempDir dir;
    for (const Case& c : {Case{"abc.dll", "abc.BIN"}, Case{"DRV.1.2", "DRV.BIN"}, Case{"EPROM.BIN", "EPROM.BIN"},
                          Case{"noperiod", "noperiod.BIN"}, Case{"..\\..\\evil.dll", "evil.BIN"},
                          Case{"/etc/passwd.x", "passwd.BIN"}}) {
        CPlcSetup setup;
        ASSERT_EQ(setup.LoadPlcSetup(WriteFile(dir, "PLCSETUP.CFG", Golden(c.stored))), 0);
        EXPECT_EQ(setup.GetPlcs()[0]->m_driverFile, c.read) << c.stored;
    }
}

// Saves from one object and reads into a second one, so the values can only have come through the
// file. The PLC is given no parameter definitions, yet five are there after loading.
TEST(PlcSetup, ValuesKeptInTheReservedPlcIntsRoundTrip)
{
    test::TempDir dir;
    CPlcSetup setup;
    auto plc = std::make_unique<COnePlc>();
    plc->m_dateTimeLength = 8;
    plc->m_controlLength = 16;
    plc->m_plcKind = 1;
    plc->m_driverFile = "EPROM.BIN";
    auto syntax = std::make_unique<COneSyntax>();
    syntax->SetHalfByte(true);
    plc->m_syntaxes.push_back(std::move(syntax));
    setup.AddPlc(std::move(plc));
    const std::string path = (dir.Path() / "PLCSETUP.CFG").string();
    ASSERT_EQ(setup.Save(path), 1);
    CPlcSetup read;
    ASSERT_EQ(read.LoadPlcSetup(path), 0);
    const COnePlc& loaded = *read.GetPlcs()[0];
    EXPECT_EQ(loaded.GetDateTimeLength(), 8);
    EXPECT_EQ(loaded.GetControlLength(), 16);
    EXPECT_EQ(loaded.GetPlcKind(), 1);
    EXPECT_TRUE(loaded.m_syntaxes[0]->IsHalfByte());
    EXPECT_EQ(loaded.m_paramDefs.size(), 5u);
}

// With two PLCs of id 42, FindPlcById returns the later one while FindPlcIndexById returns index
// 1, the earlier one. The two results must not be mixed for duplicate ids.
TEST(PlcSetup, FindPlcByIdTakesTheLastAndStandsInWithTheFirst)
{
    CPlcSetup setup;
    setup.AddPlc(PlcWithId(1, "first"));
    setup.AddPlc(PlcWithId(42, "older"));
    setup.AddPlc(PlcWithId(42, "newer"));
    test::ScriptedMessageSink sink;
    EXPECT_EQ(setup.FindPlcById(42, 0)->m_name, "newer");
    EXPECT_TRUE(sink.Messages().empty());

    // An unknown id still yields a usable PLC, the first in the list, together with one message
    // that offers only OK.
    EXPECT_EQ(setup.FindPlcById(7, 3)->m_name, "first");
    ASSERT_EQ(sink.Messages().size(), 1u);
    EXPECT_EQ(sink.Messages()[0].style & platform::MessageStyle::ButtonMask, platform::MessageStyle::Ok);

    RecordingLog log;
    sink.Clear();
    // When a log is passed, the report goes there and no message appears. The second argument,
    // here 2, is the number inserted into the text.
    EXPECT_EQ(setup.FindPlcById(7, 2, &log)->m_name, "first");
    EXPECT_TRUE(sink.Messages().empty());
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0], FormatResString(33044, {2}));

    EXPECT_EQ(setup.FindPlcIndexById(42), 1);
    EXPECT_EQ(setup.FindPlcIndexById(7), -1);
}

// With no first PLC to stand in, the result is null, so callers have to check for it. The message
// is still shown.
TEST(PlcSetup, FindPlcByIdInAnEmptyCatalogueGivesNone)
{
    CPlcSetup setup;
    test::ScriptedMessageSink sink;
    EXPECT_EQ(setup.FindPlcById(42, 0), nullptr);
    EXPECT_EQ(sink.Messages().size(), 1u);
}

// Unlike the search by id, the search by name takes the first of two matches. A miss returns 0 and
// sets the PLC pointer to null, so no earlier result remains in it.
TEST(PlcSetup, FindPlcByNameIgnoresCaseAndTakesTheFirst)
{
    CPlcSetup setup;
    setup.AddPlc(PlcWithId(1, "Drav Controller"));
    setup.AddPlc(PlcWithId(2, "DRAV CONTROLLER"));
    const COnePlc* plc = nullptr;
    int index = -1;
    EXPECT_EQ(setup.FindPlcByName("drav controller", &plc, &index), 1);
    EXPECT_EQ(plc->m_plcId, 1);
    EXPECT_EQ(index, 0);
    EXPECT_EQ(setup.FindPlcByName("other", &plc, &index), 0);
    EXPECT_EQ(plc, nullptr);
}

// These three lookups return null for an unknown key and offer no substitute, in contrast to
// FindPlcById.
TEST(PlcSetup, LookupsOfPanelsBaudsAndBusEntries)
{
    CPlcSetup setup;
    auto panel = std::make_unique<COnePanel>();
    panel->m_type = 9;
    setup.AddPanel(std::move(panel));
    setup.AddBaud(std::make_unique<COneBaud>("3\t9600\tBaud", 10));
    auto bus = std::make_unique<COneQdx>();
    bus->m_interface = 7;
    bus->m_names = {"a", "b", "c"};
    setup.AddBusEntry(std::move(bus));
    EXPECT_EQ(setup.FindPanelByType(9)->m_type, 9);
    EXPECT_EQ(setup.FindPanelByType(8), nullptr);
    EXPECT_EQ(setup.FindBaudById(10)->GetRate(), 9600);
    EXPECT_EQ(setup.FindBaudById(11), nullptr);
    // A bus entry with three names has no display name.
    EXPECT_EQ(setup.FindBusEntry(7)->GetDisplayName(), "");
    EXPECT_EQ(setup.FindBusEntry(1), nullptr);
    // A panel and no PLC with five parameter definitions.
    EXPECT_FALSE(setup.HasRequiredEntries());
    // Adding one PLC next to the panel is enough to complete the catalogue, even though the test
    // sets no parameter definitions itself.
    setup.AddPlc(PlcWithId(42, "x"));
    EXPECT_TRUE(setup.HasRequiredEntries());
}
