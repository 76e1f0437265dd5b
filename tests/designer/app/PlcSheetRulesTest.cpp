/*
 * Checks the rules behind a sheet for PLC connections: what its lists and fields show, which typed
 * values it takes, and how edited connections reach the project. The tests of list, parameter and
 * port rules build a PlcCatalogueFixture and take its PLCs by position, Alpha at 0 and Beta at 1.
 * Functions with many inputs are driven by tables of named cases, one struct type per function.
 * The ApplyPlcConnections tests share a fixture: they edit copies of the project's links, queue
 * the answers on a message sink, make the call, and then compare the project, the copies and the
 * recorded texts.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "designer/app/PlcSheetRules.h"
#include "support/CaseNames.h"
#include "support/PlcCatalogueFixture.h"
#include "support/ScriptedMessageSink.h"
#include "support/TempDir.h"

namespace {

using test::PlcCatalogueFixture;

// An empty version means that the first bytes do not have the expected form.
struct VersionCase {
    std::string name;
    std::string bytes;
    std::string version;
};
using test::PrintTo;

class DriverVersionTest : public ::testing::TestWithParam<VersionCase> {};

// The first four characters decide. "2.10 driver" gives "2.10" because the rest is ignored, while
// "1.0" is one character short and gives an empty string.
TEST_P(DriverVersionTest, ReadsADigitAPeriodAndTwoDigits)
{
    EXPECT_EQ(DriverVersion(GetParam().bytes), GetParam().version);
}

INSTANTIATE_TEST_SUITE_P(FirstBytes, DriverVersionTest,
                         ::testing::Values(VersionCase{"Version", "1.05", "1.05"},
                                           VersionCase{"VersionAndMore", "2.10 driver", "2.10"},
                                           VersionCase{"NoPeriod", "1x05", ""},
                                           VersionCase{"TooShort", "1.0", ""},
                                           VersionCase{"LetterFirst", "a.05", ""},
                                           VersionCase{"LetterLast", "1.0a", ""},
                                           VersionCase{"Empty", "", ""}),
                         test::CaseName);

// The suffix is built from runtime/alpha.bin below the folder passed in, with three spaces and a V
// in front of the version. A file without a version and a missing file both give an empty suffix,
// so the sheet can append the result without a check.
TEST(PlcSheetRules, DriverShowsTheVersionOfTheFileInTheRuntimeFolder)
{
    PlcCatalogueFixture f;
    test::TempDir dir;
    std::filesystem::create_directories(dir.Path() / "runtime");
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // the next call reads the file.
    std::ofstream(dir.Path() / "runtime" / "alpha.bin") << "1.05rest";
    const COnePlc& alpha = *f.setup.GetPlcs()[0];
    EXPECT_EQ(DriverVersionSuffix(alpha, dir.Path().string() + "/"), "   V1.05");
    std::ofstream(dir.Path() / "runtime" / "alpha.bin", std::ios::trunc) << "1x05";
    EXPECT_EQ(DriverVersionSuffix(alpha, dir.Path().string() + "/"), "");
    EXPECT_EQ(DriverVersionSuffix(alpha, dir.Path().string() + "/missing/"), "");
}

struct LengthsCase {
    std::string name;
    // Bit n stands for a block length of 2n + 2, so bit 0 is 2 and bit 63 is 128.
    uint64_t mask;
    std::vector<int> lengths;
};

class AllowedBlockLengthsTest : public ::testing::TestWithParam<LengthsCase> {};

// The lengths come out in ascending order of the bits. For 0b1011, bits 0, 1 and 3 are set, which
// gives 2, 4 and 8.
TEST_P(AllowedBlockLengthsTest, ListsTwoNPlusTwoForEveryBit)
{
    EXPECT_EQ(AllowedBlockLengths(GetParam().mask), GetParam().lengths);
}

// Bit63 needs the shift on a 64-bit one; a plain int cannot be shifted that far.
INSTANTIATE_TEST_SUITE_P(Masks, AllowedBlockLengthsTest,
                         ::testing::Values(LengthsCase{"None", 0, {}}, LengthsCase{"Bit0", 1, {2}},
                                           LengthsCase{"Bit63", uint64_t{1} << 63, {128}},
                                           LengthsCase{"Several", 0b1011, {2, 4, 8}}),
                         test::CaseName);

struct BaudCase {
    std::string name;
    std::string text;
    // Here 150 is the result for each text that names none of the PLC's rates, including an empty
    // one.
    int id;
};

class BaudIdOfTextTest : public ::testing::TestWithParam<BaudCase> {};

// The text is matched by its rate against the entries of the given PLC, so a well-formed rate such
// as "4800 Bd" that Alpha does not have ends like a text without a number.
TEST_P(BaudIdOfTextTest, StoresTheIdOfThePlcsEntryWithThatRate)
{
    PlcCatalogueFixture f;
    EXPECT_EQ(BaudIdOfText(f.setup, *f.setup.GetPlcs()[0], GetParam().text), GetParam().id);
}

INSTANTIATE_TEST_SUITE_P(Texts, BaudIdOfTextTest,
                         ::testing::Values(BaudCase{"Rate9600", "9600 Bd", 1}, BaudCase{"Rate19200", "19200 Bd", 2},
                                           BaudCase{"NotThePlcs", "4800 Bd", 150}, BaudCase{"Zero", "0 Bd", 150},
                                           BaudCase{"Empty", "", 150}, BaudCase{"NoNumber", "fast", 150}),
                         test::CaseName);

TEST(PlcSheetRules, ComboListsAndTexts)
{
    PlcCatalogueFixture f;
    const COnePlc& alpha = *f.setup.GetPlcs()[0];
    const std::vector<PlcComboEntry> plcs = OfferedPlcEntries(f.setup);
    // An assertion that ends the test, because the next lines index the second entry.
    ASSERT_EQ(plcs.size(), 2u);
    EXPECT_EQ(plcs[1].text, "Beta");
    // The value is 1 although Beta's PLC id is 7, so an entry carries a position and not the id.
    EXPECT_EQ(plcs[1].value, 1);
    EXPECT_EQ(ConnectionEntries(2), (std::vector<std::string>{"0", "1"}));
    EXPECT_EQ(InterfaceGenerationText(alpha), "HLT 2.x");
    const std::vector<PlcComboEntry> bauds = BaudEntries(f.setup, alpha);
    ASSERT_EQ(bauds.size(), 2u);
    // The rows do not follow the ids: 19200 Bd has id 2 but stands in row 0, and 9600 Bd has id 1
    // and stands in row 1.
    EXPECT_EQ(bauds[0].text, "19200 Bd");
    EXPECT_EQ(BaudRowOfId(bauds, 1), 1);
    // An id that no row has selects row 0, so the combo box still shows a valid entry.
    EXPECT_EQ(BaudRowOfId(bauds, 77), 0);
    // The flag chooses between the panel's system ports (true) and its slots (false).
    EXPECT_EQ(PortEntries(&f.panel, true), (std::vector<std::string>{"System Port 0"}));
    EXPECT_EQ(PortEntries(&f.panel, false), (std::vector<std::string>{"Slot 0", "Slot 1"}));
    // Without a panel the list is empty; the null pointer is a permitted argument.
    EXPECT_TRUE(PortEntries(nullptr, false).empty());
    EXPECT_EQ(SyntaxPatterns(alpha), (std::vector<std::string>{"Maa.bb", "DBaa.DBWbb"}));
}

TEST(PlcSheetRules, ASyntaxShowsItsIdentifierAndWhereItsFieldsGo)
{
    PlcCatalogueFixture f;
    SyntaxDetails details;
    // The lookup ignores case: "maa.BB" finds "Maa.bb", and the slot texts below use the
    // catalogue's spelling, not the typed one.
    ASSERT_TRUE(DescribeSyntax(*f.setup.GetPlcs()[0], "maa.BB", &details));
    EXPECT_EQ(details.identifier, "M (4d hex)");
    EXPECT_EQ(details.slotTexts, (std::array<std::string, 5>{"bb", "aa", "", "", ""}));
    // The same details object is used again on purpose: slot 1 held "aa" and must now be empty, so
    // a call has to replace all five slots.
    ASSERT_TRUE(DescribeSyntax(*f.setup.GetPlcs()[0], "DBaa.DBWbb", &details));
    EXPECT_EQ(details.slotTexts, (std::array<std::string, 5>{"aa", "", "bb", "", ""}));
    EXPECT_FALSE(DescribeSyntax(*f.setup.GetPlcs()[0], "Xaa", &details));
}

// The five places are station A, station B, mode, parameter 1 and parameter 2, in that order. A
// field the PLC does not use is shown as 0 whatever value is stored for it.
struct ParamCase {
    std::string name;
    std::array<int, 5> values;
    bool defaults;
    std::array<int, 5> shown;
};

class ShowParamFieldsTest : public ::testing::TestWithParam<ParamCase> {};

// Alpha: station A 0..31 default 2, station B not used, mode 1..1 default 1, parameter 1
// 0..255 default 10, parameter 2 not used.
TEST_P(ShowParamFieldsTest, KeepsValuesInRangeAndOtherwiseTakesTheDefault)
{
    PlcCatalogueFixture f;
    const ParamFields fields = ShowParamFields(*f.setup.GetPlcs()[0], GetParam().values, GetParam().defaults, false);
    for (size_t i = 0; i < fields.size(); ++i)
        EXPECT_EQ(fields[i].value, GetParam().shown[i]) << i;
}

// In OutOfRange, 32 lies above 31 and becomes 2, mode 0 lies below 1 and becomes 1, and -1 becomes
// 10. In InRangeKept the stored 3 and 4 turn into 0 because Alpha uses neither station B nor
// parameter 2.
INSTANTIATE_TEST_SUITE_P(
    Values, ShowParamFieldsTest,
    ::testing::Values(ParamCase{"InRangeKept", {5, 3, 1, 200, 4}, false, {5, 0, 1, 200, 0}},
                      ParamCase{"DefaultFlag", {5, 3, 1, 200, 4}, true, {2, 0, 1, 10, 0}},
                      ParamCase{"OutOfRange", {32, 0, 0, -1, 0}, false, {2, 0, 1, 10, 0}}),
    test::CaseName);

TEST(PlcSheetRules, ParameterFieldsAreLabelledAndEnabledByTheirDefinitions)
{
    PlcCatalogueFixture f;
    const ParamFields english = ShowParamFields(*f.setup.GetPlcs()[0], {}, false, false);
    // The last argument switches the labels to German.
    const ParamFields german = ShowParamFields(*f.setup.GetPlcs()[0], {}, false, true);
    EXPECT_EQ(english[0].label, "Station");
    EXPECT_EQ(german[2].label, "Modus");
    EXPECT_TRUE(english[0].editEnabled);
    // Alpha has no station B, so both the label and the edit field are disabled, unlike the mode
    // below, whose label stays enabled.
    EXPECT_FALSE(english[1].labelEnabled);
    EXPECT_FALSE(english[1].editEnabled);
    // A range of one value is shown but not edited.
    EXPECT_TRUE(english[2].labelEnabled);
    EXPECT_FALSE(english[2].editEnabled);
    EXPECT_EQ(english[3].maximum, 255);
}

struct CheckCase {
    std::string name;
    std::string text;
    bool valid;
    // Compared just for valid texts; the rejected cases carry a 0 that is not looked at.
    int value;
};

class CheckParamValueTest : public ::testing::TestWithParam<CheckCase> {};

TEST_P(CheckParamValueTest, TakesWholeNumbersInsideTheRange)
{
    ParamField field;
    field.minimum = 0;
    field.maximum = 31;
    field.editEnabled = true;
    // No case expects -99, so a valid case passes only if the function really writes the value.
    int value = -99;
    EXPECT_EQ(CheckParamValue(field, GetParam().text, &value), GetParam().valid);
    if (GetParam().valid) {
        EXPECT_EQ(value, GetParam().value);
    }
}

// Both ends of the range belong to it, and blanks around a number are accepted. Huge has twenty
// digits, more than 64 bits can hold, and must be rejected instead of wrapping into the range.
INSTANTIATE_TEST_SUITE_P(Texts, CheckParamValueTest,
                         ::testing::Values(CheckCase{"Lowest", "0", true, 0}, CheckCase{"Highest", "31", true, 31},
                                           CheckCase{"Blanks", " 7 ", true, 7}, CheckCase{"Above", "32", false, 0},
                                           CheckCase{"Below", "-1", false, 0}, CheckCase{"Empty", "", false, 0},
                                           CheckCase{"Letters", "7a", false, 0},
                                           CheckCase{"Huge", "99999999999999999999", false, 0}),
                         test::CaseName);

// Here plc is the position in the catalogue: 0 takes slots unless the check is set, 1 has the
// COMDRV interface.
struct PortCase {
    std::string name;
    int plc;
    int flags;
    bool listSystem;
    bool checkEnabled;
    bool checked;
    int flagsAfter;
};

class ChoosePortsTest : public ::testing::TestWithParam<PortCase> {};

TEST_P(ChoosePortsTest, ListsSystemPortsForComdrvOrTheCheckAndLeavesTheFlagsAsStored)
{
    PlcCatalogueFixture f;
    COneLink link;
    link.m_flags = GetParam().flags;
    const PortChoice choice = ChoosePorts(link, *f.setup.GetPlcs()[static_cast<size_t>(GetParam().plc)]);
    EXPECT_EQ(choice.listSystemPorts, GetParam().listSystem);
    EXPECT_EQ(choice.checkEnabled, GetParam().checkEnabled);
    EXPECT_EQ(choice.checked, GetParam().checked);
    // Choosing what to show must not rewrite the link: a stored 1 on the COMDRV PLC stays 1,
    // although StoreLink would write 2 or 3 there.
    EXPECT_EQ(link.m_flags, GetParam().flagsAfter);
}

// With COMDRV the system ports are listed in any case, so the check is disabled and shown cleared,
// even when the stored flags are 1.
INSTANTIATE_TEST_SUITE_P(Links, ChoosePortsTest,
                         ::testing::Values(PortCase{"SlotPlcOnSlot", 0, 0, false, true, false, 0},
                                           PortCase{"SlotPlcChecked", 0, 3, true, true, true, 3},
                                           PortCase{"ComdrvPlc", 1, 0, true, false, false, 0},
                                           PortCase{"ComdrvPlcChecked", 1, 1, true, false, false, 1}),
                         test::CaseName);

struct StoreCase {
    std::string name;
    int plc;
    bool checked;
    int flags;
};

class StoreLinkTest : public ::testing::TestWithParam<StoreCase> {};

TEST_P(StoreLinkTest, SetsTheFlagsFromTheCheckAndTheInterfaceOnly)
{
    PlcCatalogueFixture f;
    COneLink link;
    // Bits 2 to 6 are set and the two low bits are clear. The expected flags lie between 0 and 3,
    // so StoreLink has to replace the old flags rather than add to them.
    link.m_flags = 0x7C;
    // StoreLink takes no port, so the one already in the link has to survive the call.
    link.m_port = 1;
    const COnePlc& plc = *f.setup.GetPlcs()[static_cast<size_t>(GetParam().plc)];
    // Five different numbers reveal two swapped fields. They are stored as given: mode 3 is kept
    // although Alpha's range for it is 1..1, so range checks belong before this call.
    StoreLink(link, f.setup, plc, "19200 Bd", {1, 2, 3, 4, 5}, GetParam().checked);
    EXPECT_EQ(link.m_flags, GetParam().flags);
    EXPECT_EQ(link.m_plcId, plc.m_plcId);
    EXPECT_EQ(link.m_stationA, 1);
    EXPECT_EQ(link.m_stationB, 2);
    EXPECT_EQ(link.m_mode, 3);
    EXPECT_EQ(link.m_param1, 4);
    EXPECT_EQ(link.m_param2, 5);
    EXPECT_EQ(link.m_port, 1);
}

// Bit 0 follows the check. Bit 1 is set by the check or by the COMDRV interface, which is why the
// unchecked COMDRV case gives 2 and both checked cases give 3.
INSTANTIATE_TEST_SUITE_P(Checks, StoreLinkTest,
                         ::testing::Values(StoreCase{"SlotPlcUnchecked", 0, false, 0},
                                           StoreCase{"SlotPlcChecked", 0, true, 3},
                                           StoreCase{"ComdrvPlcUnchecked", 1, false, 2},
                                           StoreCase{"ComdrvPlcChecked", 1, true, 3}),
                         test::CaseName);

TEST(PlcSheetRules, AConnectionWithAPlcTheCatalogueDoesNotOfferGetsTheFirstPlcAfterTheMessage)
{
    PlcCatalogueFixture f;
    test::ScriptedMessageSink sink;
    struct Case {
        int id;
        int shownId;
        bool message;
    };
    // The catalogue offers 42 and 7, so these stay without a message. The ids 9 and 1234 are not
    // offered and are replaced by 42, the first PLC.
    for (const Case& c : {Case{42, 42, false}, Case{7, 7, false}, Case{9, 42, true}, Case{1234, 42, true}}) {
        // The sink lives through all four cases; without this the text of case 9 would still be
        // there for 1234.
        sink.Clear();
        COneLink link;
        link.m_plcId = c.id;
        const COnePlc* plc = PlcOfConnection(f.setup, link, 3);
        ASSERT_NE(plc, nullptr);
        EXPECT_EQ(plc->m_plcId, c.shownId) << c.id;
        // The link itself is changed too, so the substitute PLC is what gets saved, not just what
        // is displayed.
        EXPECT_EQ(link.m_plcId, c.shownId) << c.id;
        EXPECT_EQ(sink.Texts(), c.message ? std::vector<std::string>{"PLC of connection 3 unknown"}
                                          : std::vector<std::string>{})
            << c.id;
    }
}

// The sink is not passed to the calls under test. It has to exist while they run, with its answers
// queued beforehand.
class ApplyPlcConnectionsTest : public ::testing::Test {
protected:
    // Copies every link of the project and gives the second one another PLC, as an edit in the
    // sheet would. The project keeps its own links until the copies are applied; it must have at
    // least two.
    std::vector<std::unique_ptr<COneLink>> Copies(int secondPlcId) const
    {
        std::vector<std::unique_ptr<COneLink>> copies;
        for (const auto& link : f.project.m_projInfo.m_links)
            copies.push_back(std::make_unique<COneLink>(*link));
        copies[1]->m_plcId = secondPlcId;
        return copies;
    }
    // Returns the addresses, so a test can tell whether the link objects were replaced or merely
    // have equal contents.
    std::vector<COneLink*> ProjectLinks() const
    {
        std::vector<COneLink*> links;
        for (const auto& link : f.project.m_projInfo.m_links)
            links.push_back(link.get());
        return links;
    }

    PlcCatalogueFixture f;
    test::ScriptedMessageSink sink;
};

// Beta allows 4 bytes: a word block of 5 tags (10 bytes) on connection 1 loses three
// entries from its end; a Control block is never asked about or shortened.
TEST_F(ApplyPlcConnectionsTest, ConfirmedShorteningCutsBlocksFromTheirEndAndTakesTheCopies)
{
    f.AddBlock("W", 8, 5, 1);
    f.AddBlock("V", 7, 3, 1);
    f.AddBlock("C", 14, 6, 1);
    // Four words are 8 bytes, exactly Alpha's limit on connection 0, so this block stays whole.
    f.AddBlock("A", 8, 4, 0);
    auto copies = Copies(7);
    // Taken before the call because a successful call moves the links out of the vector; the
    // address then shows that the project owns this very object.
    const COneLink* second = copies[1].get();
    // One answer is enough for W and V, since both belong to connection 1.
    sink.Answer(platform::MessageResult::Yes);
    ASSERT_TRUE(ApplyPlcConnections(f.project, f.setup, &f.panel, copies));
    EXPECT_EQ(sink.Texts(), std::vector<std::string>{"Too long for Beta (4)"});
    EXPECT_EQ(f.project.m_blocks[0]->m_tagNames, (std::vector<std::string>{"W0", "W1"}));
    EXPECT_EQ(f.project.m_blocks[1]->m_tagNames, (std::vector<std::string>{"V0", "V1"}));
    EXPECT_EQ(f.project.m_blocks[2]->m_tagNames.size(), 6u);
    EXPECT_EQ(f.project.m_blocks[3]->m_tagNames.size(), 4u);
    EXPECT_EQ(ProjectLinks()[1], second);
    EXPECT_TRUE(copies.empty());
}

TEST_F(ApplyPlcConnectionsTest, DeclinedShorteningChangesNothing)
{
    f.AddBlock("W", 8, 5, 1);
    const std::vector<COneLink*> before = ProjectLinks();
    auto copies = Copies(7);
    sink.Answer(platform::MessageResult::No);
    EXPECT_FALSE(ApplyPlcConnections(f.project, f.setup, &f.panel, copies));
    EXPECT_EQ(f.project.m_blocks[0]->m_tagNames.size(), 5u);
    // Equal addresses prove that the project still holds its old link objects.
    EXPECT_EQ(ProjectLinks(), before);
    EXPECT_EQ(f.project.m_projInfo.m_links[1]->m_plcId, 42);
    // After a No the copies still belong to the caller, so editing can go on with them.
    EXPECT_EQ(copies.size(), 2u);
}

// The question comes once per connection; a No for the second connection leaves the
// block of the first, already confirmed, whole as well.
TEST_F(ApplyPlcConnectionsTest, ANoForALaterConnectionLeavesEveryBlockWhole)
{
    // X needs 10 and Z 12 of Alpha's 8 bytes, yet they lead to one question; Y needs 6 of Beta's 4
    // bytes and causes the second.
    f.AddBlock("X", 8, 5, 0);
    f.AddBlock("Z", 8, 6, 0);
    f.AddBlock("Y", 8, 3, 1);
    auto copies = Copies(7);
    sink.Answer(platform::MessageResult::Yes);
    sink.Answer(platform::MessageResult::No);
    EXPECT_FALSE(ApplyPlcConnections(f.project, f.setup, &f.panel, copies));
    EXPECT_EQ(sink.Texts(), (std::vector<std::string>{"Too long for Alpha (8)", "Too long for Beta (4)"}));
    EXPECT_EQ(f.project.m_blocks[0]->m_tagNames.size(), 5u);
    EXPECT_EQ(f.project.m_blocks[1]->m_tagNames.size(), 6u);
    EXPECT_EQ(f.project.m_blocks[2]->m_tagNames.size(), 3u);
}

TEST_F(ApplyPlcConnectionsTest, TooManySystemPortsKeepTheSheetOpenWithNothingChanged)
{
    auto copies = Copies(7);
    // Beta's COMDRV interface puts connection 1 on a system port; connection 0 too.
    copies[0]->m_flags = COneLink::kFlagUserSystemPort | COneLink::kFlagSystemPort;
    copies[1]->m_flags = COneLink::kFlagSystemPort;
    // No answer is queued, because this is a message and not a question: two system ports are
    // wanted and the panel has one.
    EXPECT_FALSE(ApplyPlcConnections(f.project, f.setup, &f.panel, copies));
    ASSERT_EQ(sink.Texts().size(), 1u);
    EXPECT_NE(sink.Texts()[0].find("2 system ports, panel 1"), std::string::npos);
    EXPECT_EQ(f.project.m_projInfo.m_links[1]->m_plcId, 42);
}

TEST_F(ApplyPlcConnectionsTest, BlocksThatFitAskNothing)
{
    f.AddBlock("W", 8, 4, 0);
    // Both connections keep the PLC they have, and the four words fill Alpha's 8 bytes exactly, so
    // a block at the limit counts as fitting.
    auto copies = Copies(42);
    EXPECT_TRUE(ApplyPlcConnections(f.project, f.setup, &f.panel, copies));
    EXPECT_TRUE(sink.Texts().empty());
    EXPECT_EQ(f.project.m_blocks[0]->m_tagNames.size(), 4u);
}

}  // namespace
