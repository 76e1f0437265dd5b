#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QThread>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "inspector/core/InputEventQueue.h"
#include "inspector/core/RecipeFiles.h"
#include "inspector/core/RetentiveStoreBase.h"
#include "inspector/core/RuntimeObjects.h"
#include "inspector/core/TagImage.h"
#include "inspector/core/ui/ExampleRuntimeFixture.h"
#include "inspector/plc/ChannelRecords.h"
#include "inspector/plc/PlcMessage.h"
#include "inspector/plc/PlcMessageManager.h"
#include "inspector/plc/SerialDevice.h"
#include "inspector/plc/SerialPort.h"
#include "inspector/plc/DriverManager.h"
#include "inspector/screen/GraphicInterface.h"
#include "inspector/screen/ListObject.h"
#include "inspector/screen/MaskManager.h"
#include "inspector/screen/MaskRecord.h"
#include "inspector/screen/PopupWindow.h"
#include "inspector/screen/RecipeManager.h"
#include "platform/FileBytes.h"
#include "platform/RegistryKey.h"
#include "programs/CompiledExample.h"
#include "sim/DravPlcSimulator.h"

namespace {

constexpr uint8_t kWordMessage = 9;  // the example's "Values" block from P100
constexpr int kWordTag = 7;
constexpr unsigned kFirstVariable = 100;
constexpr unsigned kRecordNumberVariable = 103;  // RecipeNo
constexpr unsigned kFirstSetpoint = 104;         // Setpoint1..3, the mould recipe's columns
constexpr unsigned kControlW2 = 602;
constexpr unsigned kControlW5 = 605;
constexpr uint16_t kLoadRequest = 1u << 6;
constexpr uint16_t kSaveRequest = 1u << 7;
constexpr unsigned kStateW2 = 612;
constexpr unsigned kStateW5 = 615;

// A record line of the mould table as written by hand: mark, TAB, the name in 32 columns,
// TAB, then each value right-aligned in 18 columns and a TAB.
std::string RecordLine(const std::string& name, const std::vector<std::string>& values)
{
    std::string line = " \t" + name + std::string(32 - name.size(), ' ') + "\t";
    for (const std::string& value : values)
        line += std::string(18 - value.size(), ' ') + value + "\t";
    return line;
}

// The example with its control block at P600 and the setpoint block on the DRAV connection
// of a simulated controller.
class RecipesOnExample : public test::ExampleRuntime {
protected:
    void SetUp() override
    {
        UseExample(test::CopyOfCompiledAlarmExample);
        test::ExampleRuntime::SetUp();
        ConnectDravTo(plc.Slave());
    }
    void Start()
    {
        test::ExampleRuntime::Start();
        ASSERT_NE(g_plcMessageManager, nullptr);
        ASSERT_TRUE(g_plcMessageManager->GetMessage(kWordMessage, 0, values)) << Joined();
        ASSERT_NE(g_recipeManager, nullptr);
        recipes = g_recipeManager->GetRecipeHandler();
        ASSERT_NE(recipes, nullptr);
        ASSERT_EQ(recipes->RecipeCount(), 1u);
        mould = recipes->Definition(0)->number;
    }
    uint16_t TagAt(int offset) const { return values.Tag(offset); }
    void SetSetpoints(uint32_t first, uint32_t second, uint32_t third)
    {
        g_tagImage->SetValue(kWordTag, TagAt(4), first);
        g_tagImage->SetValue(kWordTag, TagAt(5), second);
        g_tagImage->SetValue(kWordTag, TagAt(6), third);
    }
    std::vector<uint32_t> Setpoints() const
    {
        return {g_tagImage->GetValue(kWordTag, TagAt(4)), g_tagImage->GetValue(kWordTag, TagAt(5)),
                g_tagImage->GetValue(kWordTag, TagAt(6))};
    }
    bool PlcHolds(uint16_t first, uint16_t second, uint16_t third) const
    {
        return plc.Value(sim::DravArea::P, kFirstSetpoint) == first &&
               plc.Value(sim::DravArea::P, kFirstSetpoint + 1) == second &&
               plc.Value(sim::DravArea::P, kFirstSetpoint + 2) == third;
    }
    // Record n of the mould table as it is on disk.
    std::string Record(int n) const
    {
        const platform::FileReadResult read =
            platform::ReadFileBytes(MakeRecipePath(recipefile::kData, recipes->Definition(0)->name));
        const size_t line = GetRecordSize(3) + 2;
        const size_t at = static_cast<size_t>(n + 1) * line;
        if (!read.ok || at + GetRecordSize(3) > read.bytes.size())
            return "<missing>";
        return std::string(read.bytes.begin() + static_cast<std::ptrdiff_t>(at),
                           read.bytes.begin() + static_cast<std::ptrdiff_t>(at + GetRecordSize(3)));
    }
    uint16_t Request(int record) const { return static_cast<uint16_t>(record << 4 | mould); }
    // The line mask, which shows the mould recipe as a list; false without one.
    bool ShowLineMask()
    {
        for (unsigned number = 0; number < 20; ++number) {
            g_maskManager->ChangeMask(number);
            if (!Tick())
                return false;
            const CMaskRecord& mask = g_maskManager->CurrentMask();
            for (size_t i = 0; i < mask.ObjectCount(); ++i)
                if (mask.Object(i).type == ObjectType::Recipe)
                    return true;
        }
        return false;
    }
    // Names a record as the list window's keyboard does; a record without a name loads no
    // values when the operator picks it in the list window.
    void NameRecord(int row, const std::string& name)
    {
        ASSERT_NE(g_listObject->SetList(listkind::RecipeRecords, 0), 0) << Joined();
        g_listObject->SetSelectedRow(listkind::RecipeRecords, 0, row);
        g_maskManager->Popup().SetEnteredText(name);
        ASSERT_TRUE(recipes->RenameRecord());
        ASSERT_TRUE(recipes->WriteRecords(listkind::RecipeRecords, 0, row, CRecipeHandler::kNamesOnly));
    }
    // The line mask's function key of the code; null when it has none.
    const SObjectHead* KeyOf(uint16_t code) const
    {
        constexpr size_t kKeyCode = 28;
        const CMaskRecord& mask = g_maskManager->CurrentMask();
        for (size_t i = 0; i < mask.ObjectCount(); ++i) {
            const SObjectView view{mask.Object(i), mask.ObjectBytes(i), mask.ObjectSize(i)};
            if (mask.Object(i).type == ObjectType::FunctionKey && view.Word(kKeyCode) == code)
                return &mask.Object(i);
        }
        return nullptr;
    }
    // The operator's finger on the key and off it again.
    bool Touch(const SObjectHead& key)
    {
        g_inputQueue.PushPress((key.x1 + key.x2) / 2, (key.y1 + key.y2) / 2);
        if (!Tick())
            return false;
        g_inputQueue.PushRelease();
        return Tick();
    }
    static std::vector<int> PixelsOf(const SObjectHead& key)
    {
        std::vector<int> pixels;
        g_graphic->SetActivePage(0);
        for (int y = key.y1; y <= key.y2; ++y)
            for (int x = key.x1; x <= key.x2; ++x)
                pixels.push_back(g_graphic->GetPixel(x, y));
        return pixels;
    }
    std::string Joined() const override
    {
        std::string joined;
        for (const sim::DravLine& line : plc.Lines())
            joined += "line: " + line.text + "\n";
        return joined + test::ExampleRuntime::Joined();
    }

    sim::DravPlcSimulator plc;
    CPlcMessage values;
    CRecipeHandler* recipes = nullptr;
    uint16_t mould = 0;
};

TEST_F(RecipesOnExample, TheMouldRecipeIsSavedLoadedSentAndReadBackFromThePlc)
{
    Start();
    // Saved from the tags into record 3, as the PLC's function request names it.
    NameRecord(3, "Steel");
    SetSetpoints(11, 22, 33);
    recipes->ExecuteByKey(Request(3), 2049);
    EXPECT_EQ(Record(3), RecordLine("Steel", {"11", "22", "33"}));

    // Loaded into the tags and sent to the controller with the record number.
    SetSetpoints(0, 0, 0);
    recipes->ExecuteByKey(Request(3), 2050);
    EXPECT_EQ(Setpoints(), (std::vector<uint32_t>{11, 22, 33}));
    EXPECT_EQ(recipes->GetCurrentRecord(0), 3);
    ASSERT_TRUE(TickUntil([&] { return PlcHolds(11, 22, 33); })) << Joined();
    EXPECT_TRUE(TickUntil([&] { return plc.Value(sim::DravArea::P, kRecordNumberVariable) == 3; })) << Joined();

    // The controller changes the setpoints; the list window's OK on record 5 first reads
    // them back and stores them in the record in use, 3, then loads record 5.
    plc.SetValue(sim::DravArea::P, kFirstSetpoint, 44);
    plc.SetValue(sim::DravArea::P, kFirstSetpoint + 1, 55);
    plc.SetValue(sim::DravArea::P, kFirstSetpoint + 2, 66);
    ASSERT_NE(g_listObject->SetList(listkind::RecipeRecords, 0), 0);
    g_listObject->SetSelectedRow(listkind::RecipeRecords, 0, 5);
    recipes->ConfirmListSelection();
    EXPECT_EQ(Record(3), RecordLine("Steel", {"44", "55", "66"}));
    EXPECT_EQ(recipes->GetCurrentRecord(0), 5);
    ASSERT_TRUE(Tick());
}

TEST_F(RecipesOnExample, TheControllersLoadRequestSendsTheRecord)
{
    Start();
    NameRecord(2, "Brass");
    SetSetpoints(7, 8, 9);
    recipes->ExecuteByKey(Request(2), 2049);
    SetSetpoints(0, 0, 0);
    plc.SetValue(sim::DravArea::P, kControlW5, Request(2));
    plc.SetValue(sim::DravArea::P, kControlW2, kLoadRequest);
    ASSERT_TRUE(TickUntil([&] { return PlcHolds(7, 8, 9); })) << Joined();
    EXPECT_EQ(recipes->GetCurrentRecord(0), 2);
}

// The recipe list on the line mask marks the record the controller loaded, without a
// restart.
TEST_F(RecipesOnExample, TheRecipeListOnTheMaskMarksTheRecordTheControllerLoaded)
{
    Start();
    ASSERT_TRUE(ShowLineMask()) << Joined();
    NameRecord(3, "Steel");
    plc.SetValue(sim::DravArea::P, kControlW5, Request(3));
    plc.SetValue(sim::DravArea::P, kControlW2, kLoadRequest);
    ASSERT_TRUE(TickUntil([&] { return recipes->GetCurrentRecord(0) == 3; })) << Joined();
    ASSERT_TRUE(Tick());
    ASSERT_NE(g_listObject->SetList(listkind::RecipeNaming, 0), 0) << Joined();
    EXPECT_EQ(g_listObject->GetActiveRow(), 3);
}

// The key beside the mould list loads the record under the list's cursor into the setpoints
// and sends it to the controller.
TEST_F(RecipesOnExample, TheLineMasksRecipeKeyLoadsTheRecordUnderTheCursorAndSendsIt)
{
    constexpr uint16_t kLoadRecord = 2050;
    Start();
    NameRecord(4, "Steel");
    SetSetpoints(12, 34, 56);
    recipes->ExecuteByKey(Request(4), 2049);
    SetSetpoints(0, 0, 0);
    ASSERT_TRUE(ShowLineMask()) << Joined();
    const SObjectHead* key = KeyOf(kLoadRecord);
    ASSERT_NE(key, nullptr) << "no key of the mould recipe's load on the line mask";
    // The operator's list functions moved the cursor to record 4.
    ASSERT_NE(g_listObject->SetList(listkind::RecipeNaming, 0), 0) << Joined();
    g_listObject->SetSelectedRow(listkind::RecipeNaming, 0, 4);
    messages.clear();
    ASSERT_TRUE(Touch(*key));
    EXPECT_EQ(recipes->GetCurrentRecord(0), 4) << Joined();
    EXPECT_EQ(Setpoints(), (std::vector<uint32_t>{12, 34, 56}));
    EXPECT_TRUE(TickUntil([&] { return PlcHolds(12, 34, 56); })) << Joined();
    EXPECT_TRUE(messages.empty()) << Joined();
}

// The key is drawn pressed while the finger is on it and its load runs, and released once
// the load is done: it keeps no pressed frame until the mask changes.
TEST_F(RecipesOnExample, TheLoadKeyIsDrawnReleasedAfterItsLoad)
{
    Start();
    ASSERT_TRUE(ShowLineMask()) << Joined();
    for (int cycle = 0; cycle < 5; ++cycle)
        ASSERT_TRUE(Tick());
    const SObjectHead* key = KeyOf(2050);
    ASSERT_NE(key, nullptr) << "no key of the mould recipe's load on the line mask";
    const std::vector<int> released = PixelsOf(*key);
    g_inputQueue.PushPress((key->x1 + key->x2) / 2, (key->y1 + key->y2) / 2);
    ASSERT_TRUE(Tick());
    EXPECT_NE(PixelsOf(*key), released) << "the key is drawn pressed while it is held";
    g_inputQueue.PushRelease();
    ASSERT_TRUE(Tick());
    ASSERT_TRUE(Tick());
    EXPECT_EQ(PixelsOf(*key), released);
    EXPECT_EQ(g_maskManager->PressedObject(), nullptr);
}

// The list shows nine of the ten moulds and takes no touch: the keys under it move its
// cursor, so the operator reaches every record and loads the one he chose.
TEST_F(RecipesOnExample, TheLineMasksListKeysMoveTheCursorToEveryRecordAndTheLoadKeyLoadsIt)
{
    constexpr uint16_t kRecordUp = 2056;
    constexpr uint16_t kRecordDown = 2057;
    Start();
    NameRecord(9, "Last");
    SetSetpoints(9, 8, 7);
    recipes->ExecuteByKey(Request(9), 2049);
    NameRecord(8, "Eighth");
    SetSetpoints(6, 5, 4);
    recipes->ExecuteByKey(Request(8), 2049);
    SetSetpoints(0, 0, 0);
    ASSERT_TRUE(ShowLineMask()) << Joined();
    const SObjectHead* up = KeyOf(kRecordUp);
    const SObjectHead* down = KeyOf(kRecordDown);
    const SObjectHead* load = KeyOf(2050);
    ASSERT_NE(up, nullptr) << "no key moves the mould list's cursor up";
    ASSERT_NE(down, nullptr) << "no key moves the mould list's cursor down";
    ASSERT_NE(load, nullptr);
    ASSERT_NE(g_listObject->SetList(listkind::RecipeNaming, 0), 0) << Joined();
    ASSERT_EQ(g_listObject->GetSelectedRow(), 0);
    const std::vector<int> released = PixelsOf(*down);
    for (int row = 1; row <= 9; ++row) {
        ASSERT_TRUE(Touch(*down));
        ASSERT_TRUE(Tick());
        ASSERT_NE(g_listObject->SetList(listkind::RecipeNaming, 0), 0) << Joined();
        ASSERT_EQ(g_listObject->GetSelectedRow(), row);
    }
    EXPECT_EQ(PixelsOf(*down), released) << "the key is drawn released after its touches";
    messages.clear();
    ASSERT_TRUE(Touch(*load));
    EXPECT_EQ(recipes->GetCurrentRecord(0), 9) << Joined();
    EXPECT_EQ(Setpoints(), (std::vector<uint32_t>{9, 8, 7}));
    EXPECT_TRUE(TickUntil([&] { return PlcHolds(9, 8, 7); })) << Joined();

    ASSERT_TRUE(Touch(*up));
    ASSERT_TRUE(Tick());
    ASSERT_NE(g_listObject->SetList(listkind::RecipeNaming, 0), 0) << Joined();
    EXPECT_EQ(g_listObject->GetSelectedRow(), 8);
    ASSERT_TRUE(Touch(*load));
    EXPECT_EQ(recipes->GetCurrentRecord(0), 8) << Joined();
    EXPECT_EQ(Setpoints(), (std::vector<uint32_t>{6, 5, 4}));
    EXPECT_TRUE(messages.empty()) << Joined();
}

// The example as it is shipped, every block on the line.
class RecipesOnShippedExample : public RecipesOnExample {
protected:
    void SetUp() override
    {
        RecipesOnExample::SetUp();
        example = test::CopyOfCompiledExample(shipped.Path());
        ASSERT_TRUE(example.ok()) << example.error;
        // The first compile of the shipped example wrote the settings anew.
        ConnectDravTo(plc.Slave());
    }
    test::TempDir shipped;
};

TEST_F(RecipesOnShippedExample, TheControllersLoadRequestReachesThePanelThroughTheExamplesControlBlock)
{
    Start();
    plc.SetValue(sim::DravArea::P, kControlW5, Request(2));
    plc.SetValue(sim::DravArea::P, kControlW2, kLoadRequest);
    EXPECT_TRUE(TickUntil([&] { return recipes->GetCurrentRecord(0) == 2; })) << Joined();
}

TEST_F(RecipesOnExample, ASaveFromAControllerThatRefusesTheReadKeepsTheRecord)
{
    Start();
    NameRecord(3, "Steel");
    SetSetpoints(11, 22, 33);
    recipes->ExecuteByKey(Request(3), 2049);
    recipes->ExecuteByKey(Request(3), 2050);
    const std::string before = Record(3);
    plc.SetValue(sim::DravArea::P, kFirstSetpoint, 99);
    // Without the controller's values the tags' own would be stored in their place.
    SetSetpoints(77, 77, 77);
    ASSERT_NE(g_listObject->SetList(listkind::RecipeRecords, 0), 0);
    g_listObject->SetSelectedRow(listkind::RecipeRecords, 0, 5);
    plc.Faults().refuseJobs = 100;
    messages.clear();
    recipes->ConfirmListSelection();
    plc.Faults().refuseJobs = 0;
    EXPECT_EQ(Record(3), before);
    EXPECT_FALSE(messages.empty());
    // The load of the chosen record goes on.
    EXPECT_EQ(recipes->GetCurrentRecord(0), 5);
}

TEST_F(RecipesOnExample, ARecordNumberBeyondTheRecipeIsReportedAndChangesNothing)
{
    Start();
    g_controlBlocks[0].words[5] = Request(10);
    messages.clear();
    recipes->ExecutePlcRequest(0, true, false);
    ASSERT_FALSE(messages.empty());
    EXPECT_NE(messages.back().find("RECIPE ENTRY number 10 not found"), std::string::npos) << messages.back();
    EXPECT_EQ(recipes->GetCurrentRecord(0), 0);
}

TEST_F(RecipesOnExample, TheCurrentRecordIsKeptInTheRetentiveSlotAndTheRecordTag)
{
    Start();
    recipes->ExecuteByKey(Request(4), 2050);
    ASSERT_EQ(recipes->GetCurrentRecord(0), 4);
    // Slot 0 at parameter offset 1024: recipe index 0, current record 4, in use.
    uint8_t slot[8] = {};
    ASSERT_TRUE(g_retentiveStore->Read(1024, 8, slot));
    EXPECT_EQ(std::vector<uint8_t>(slot, slot + 8), (std::vector<uint8_t>{0, 0, 4, 0, 1, 0, 0, 0}));
    EXPECT_EQ(g_tagImage->GetValue(kWordTag, TagAt(3)), 4u);
}

TEST_F(RecipesOnExample, ARecordTheCompilerWroteBlankLoadsTheInitialValues)
{
    Start();
    // The compiler leaves the values of new records blank: they load as the tags' initial values.
    EXPECT_EQ(Record(1).substr(35), std::string(18, ' ') + "\t" + std::string(18, ' ') + "\t" + std::string(18, ' ') + "\t");
    SetSetpoints(5, 5, 5);
    ASSERT_NE(g_listObject->SetList(listkind::RecipeNaming, 0), 0);
    ASSERT_TRUE(recipes->LoadRecord(listkind::RecipeNaming, 0, 1, CRecipeHandler::kLoad));
    std::vector<uint32_t> initial;
    for (int k = 4; k <= 6; ++k) {
        g_tagImage->GetTagDef(kWordTag, TagAt(k));
        initial.push_back(g_tagImage->GetInitialValue(kWordTag));
    }
    EXPECT_EQ(Setpoints(), initial);
}

TEST_F(RecipesOnExample, ARecordNameKeepsItsColumnsAndItsLength)
{
    Start();
    // A tab typed on the keyboard's control page would break the table's columns.
    NameRecord(2, "Mould\tA");
    EXPECT_EQ(Record(2).substr(0, 35), " \tMould A" + std::string(25, ' ') + "\t");
    ASSERT_NE(g_listObject->SetList(listkind::RecipeRecords, 0), 0);
    g_listObject->SetSelectedRow(listkind::RecipeRecords, 0, 2);
    g_maskManager->Popup().SetEnteredText(std::string(32, 'x'));
    EXPECT_FALSE(recipes->RenameRecord());
    EXPECT_EQ(g_listObject->Item(2)->Name(), "Mould A");
}

TEST_F(RecipesOnExample, ACopiedRecordTakesValuesAndNameAndACopyOntoItselfChangesNothing)
{
    Start();
    NameRecord(1, "Steel");
    SetSetpoints(1, 2, 3);
    recipes->ExecuteByKey(Request(1), 2049);
    ASSERT_TRUE(ShowLineMask()) << Joined();
    ASSERT_NE(g_listObject->SetList(listkind::RecipeNaming, 0), 0);
    g_listObject->SetSelectedRow(listkind::RecipeNaming, 0, 1);
    recipes->ExecuteFunction(2051, 0, false);
    g_listObject->SetSelectedRow(listkind::RecipeNaming, 0, 1);
    const std::string unchanged = Record(1);
    recipes->ExecuteFunction(2052, 0, false);
    EXPECT_EQ(Record(1), unchanged);
    g_listObject->SetSelectedRow(listkind::RecipeNaming, 0, 6);
    recipes->ExecuteFunction(2052, 0, false);
    EXPECT_EQ(Record(6), RecordLine("Steel", {"1", "2", "3"}));
    EXPECT_EQ(g_listObject->Item(6)->Name(), "Steel");
}

TEST_F(RecipesOnExample, TheTablesTheCompilerWroteStartUnchanged)
{
    const std::string name = "moulds.tab";
    const platform::FileReadResult compiled = platform::ReadFileBytes(example.tree / "data" / name);
    ASSERT_TRUE(compiled.ok) << (example.tree / "data" / name);
    Start();
    for (const std::string& line : messages)
        EXPECT_EQ(line.find("Check and convert"), std::string::npos) << line;
    EXPECT_EQ(platform::ReadFileBytes(MakeRecipePath(recipefile::kData, recipes->Definition(0)->name)).bytes,
              compiled.bytes);
}

TEST_F(RecipesOnExample, AProtectedRecordKeepsItsValuesAndOnlyRowsOfTheGroupsCanBeProtected)
{
    Start();
    // The copy of the reference gets two groups of two rows each: rows 0..3 can carry a mark.
    const std::string copy = MakeRecipePath(recipefile::kCopy, recipes->Definition(0)->name);
    platform::FileReadResult bytes = platform::ReadFileBytes(copy);
    ASSERT_TRUE(bytes.ok);
    bytes.bytes[34] = 2;
    bytes.bytes[36] = 2;
    ASSERT_TRUE(platform::WriteFileBytes(copy, bytes.bytes).ok);
    NameRecord(3, "Steel");
    SetSetpoints(1, 2, 3);
    recipes->ExecuteByKey(Request(3), 2049);
    ASSERT_NE(g_listObject->SetList(listkind::RecipeRecords, 0), 0);
    EXPECT_FALSE(recipes->ToggleRecordMark(4));
    ASSERT_TRUE(recipes->ToggleRecordMark(3));
    ASSERT_TRUE(recipes->WriteRecords(listkind::RecipeRecords, 0, 3, CRecipeHandler::kNamesOnly));
    EXPECT_EQ(Record(3), "*" + RecordLine("Steel", {"1", "2", "3"}).substr(1));
    EXPECT_TRUE(recipes->IsRecordProtected(3));
    SetSetpoints(7, 7, 7);
    recipes->ExecuteByKey(Request(3), 2049);
    EXPECT_EQ(Record(3), "*" + RecordLine("Steel", {"1", "2", "3"}).substr(1));
}

TEST_F(RecipesOnExample, TheLineMaskShowsTheMouldRecordsInItsRecipeObject)
{
    Start();
    NameRecord(1, "Steel");
    ASSERT_TRUE(ShowLineMask()) << Joined();
    ASSERT_TRUE(Tick());
    EXPECT_EQ(g_listObject->GetListKind(), listkind::RecipeNaming);
    EXPECT_EQ(g_listObject->GetRowCount(), 10);
    ASSERT_NE(g_listObject->Item(1), nullptr);
    EXPECT_EQ(g_listObject->Item(1)->Name(), "Steel");
}

TEST_F(RecipesOnExample, TheBackupPageStepsThroughItsStatesAndItsCloseEndsTheReducedCycle)
{
    Start();
    CRecipeBackupRestore& backup = g_recipeManager->GetBackupRestore();
    backup.Start();
    EXPECT_EQ(backup.GetState(), 3);
    EXPECT_TRUE(parts->IsRecipeBackupBusy());
    backup.Continue();
    EXPECT_EQ(backup.GetState(), 6);
    g_maskManager->Popup().CancelEntry();
    EXPECT_EQ(backup.GetState(), 0);
    EXPECT_FALSE(parts->IsRecipeBackupBusy());
    EXPECT_TRUE(Tick());
}

// Requests the controller raises through its control block (P600: the recipe request in
// W2, record x 16 + recipe number in W5); its program takes a request back once the panel's
// state block (P610) mirrors it.
struct PlcRecipeRequest {
    const char* name;
    uint16_t bits;
    int record;
    // What the request meets on the controller and in the table.
    bool refuseReads = false;
    bool protectRecord = false;
    // Afterwards: records 1, 2 and 3 of the table, the current record, the setpoints the
    // controller holds, and a text the runtime reported (empty: none expected).
    std::vector<std::string> unnamed;
    std::vector<std::string> brass;
    std::vector<std::string> steel;
    int current = 3;
    std::vector<uint16_t> plc{44, 55, 66};
    const char* message = "";
};

void PrintTo(const PlcRecipeRequest& request, std::ostream* out)
{
    *out << request.name;
}

const std::vector<std::string> kUnnamed{"1", "2", "3"};
const std::vector<std::string> kBrass{"7", "8", "9"};
const std::vector<std::string> kSteel{"11", "22", "33"};
const std::vector<std::string> kFromPlc{"44", "55", "66"};

const PlcRecipeRequest kPlcRequests[] = {
    {"SaveIntoAnotherRecord", kSaveRequest, 2, false, false, kUnnamed, kFromPlc, kSteel, 2},
    {"SaveIntoTheCurrentRecord", kSaveRequest, 3, false, false, kUnnamed, kBrass, kFromPlc, 3},
    {"LoadAnotherRecord", kLoadRequest, 2, false, false, kUnnamed, kBrass, kSteel, 2, {7, 8, 9}},
    {"LoadARecordWithoutName", kLoadRequest, 1, false, false, kUnnamed, kBrass, kSteel, 1, {1, 2, 3}},
    {"LoadARecordBeyondTheRecipe", kLoadRequest, 12, false, false, kUnnamed, kBrass, kSteel, 3, {44, 55, 66},
     "RECIPE ENTRY number 12 not found"},
    {"SaveIntoAProtectedRecord", kSaveRequest, 2, false, true, kUnnamed, kBrass, kSteel, 3},
    {"SaveTheControllerRefusesToRead", kSaveRequest, 2, true, false, kUnnamed, kBrass, kSteel, 3},
};

class PlcRecipeRequests : public RecipesOnExample, public testing::WithParamInterface<PlcRecipeRequest> {
protected:
    // Record 1 without a name, 2 "Brass" and 3 "Steel", the one in use and on the controller;
    // then the controller's own setpoints change to 44, 55, 66.
    void Prepare()
    {
        Start();
        // Two groups of two rows: records 0..3 can be protected.
        const std::string copy = MakeRecipePath(recipefile::kCopy, recipes->Definition(0)->name);
        platform::FileReadResult head = platform::ReadFileBytes(copy);
        ASSERT_TRUE(head.ok);
        head.bytes[34] = 2;
        head.bytes[36] = 2;
        ASSERT_TRUE(platform::WriteFileBytes(copy, head.bytes).ok);
        ASSERT_TRUE(ShowLineMask()) << Joined();
        NameRecord(2, "Brass");
        NameRecord(3, "Steel");
        SetSetpoints(1, 2, 3);
        recipes->ExecuteByKey(Request(1), 2049);
        SetSetpoints(7, 8, 9);
        recipes->ExecuteByKey(Request(2), 2049);
        SetSetpoints(11, 22, 33);
        recipes->ExecuteByKey(Request(3), 2049);
        recipes->ExecuteByKey(Request(3), 2050);
        ASSERT_TRUE(TickUntil([&] { return PlcHolds(11, 22, 33); })) << Joined();
        if (GetParam().protectRecord) {
            ASSERT_NE(g_listObject->SetList(listkind::RecipeRecords, 0), 0);
            ASSERT_TRUE(recipes->ToggleRecordMark(2));
            ASSERT_TRUE(recipes->WriteRecords(listkind::RecipeRecords, 0, 2, CRecipeHandler::kNamesOnly));
        }
        ASSERT_TRUE(ShowLineMask()) << Joined();
        plc.SetValue(sim::DravArea::P, kFirstSetpoint, 44);
        plc.SetValue(sim::DravArea::P, kFirstSetpoint + 1, 55);
        plc.SetValue(sim::DravArea::P, kFirstSetpoint + 2, 66);
        plc.ClearRequestsWhenMirrored(kStateW2, kControlW2, kLoadRequest | kSaveRequest);
    }
    // The values of the state word W2 the panel wrote to the controller, in order.
    std::vector<uint16_t> StateW2Writes() const
    {
        std::vector<uint16_t> writes;
        const std::string prefix = "P" + std::to_string(kStateW2) + "=";
        for (const sim::DravLine& line : plc.Lines())
            if (line.kind == sim::DravLineKind::Write && line.text.rfind(prefix, 0) == 0)
                writes.push_back(static_cast<uint16_t>(std::stoul(line.text.substr(prefix.size()))));
        return writes;
    }
    std::string Protected(const std::string& line) const
    {
        return GetParam().protectRecord ? "*" + line.substr(1) : line;
    }
};

TEST_P(PlcRecipeRequests, TheControllersRequestIsCarriedOutAndAcknowledged)
{
    const PlcRecipeRequest& request = GetParam();
    Prepare();
    const size_t writesBefore = StateW2Writes().size();
    messages.clear();
    // The controller refuses to give out its setpoints.
    if (request.refuseReads)
        plc.RefuseReadsOf(kFirstSetpoint);
    plc.SetValue(sim::DravArea::P, kControlW5, Request(request.record));
    plc.SetValue(sim::DravArea::P, kControlW2, request.bits);
    // The controller's program takes its request back when the state block mirrors it.
    ASSERT_TRUE(TickUntil([&] { return plc.Value(sim::DravArea::P, kControlW2) == 0; })) << Joined();
    plc.RefuseReadsOf(-1);
    ASSERT_TRUE(TickUntil([&] {
        return PlcHolds(request.plc[0], request.plc[1], request.plc[2]) &&
               plc.Value(sim::DravArea::P, kRecordNumberVariable) == request.current;
    })) << Joined();
    for (int cycle = 0; cycle < 20; ++cycle)
        ASSERT_TRUE(Tick());

    EXPECT_EQ(Record(1), RecordLine("", request.unnamed));
    EXPECT_EQ(Record(2), Protected(RecordLine("Brass", request.brass)));
    EXPECT_EQ(Record(3), RecordLine("Steel", request.steel));
    EXPECT_EQ(recipes->GetCurrentRecord(0), request.current);
    EXPECT_TRUE(PlcHolds(request.plc[0], request.plc[1], request.plc[2])) << Joined();
    // The list on the line mask marks the record in use and has it under its cursor.
    ASSERT_NE(g_listObject->SetList(listkind::RecipeNaming, 0), 0) << Joined();
    EXPECT_EQ(g_listObject->GetActiveRow(), request.current);
    EXPECT_EQ(g_listObject->GetSelectedRow(), request.current);
    // The state block first mirrors the request and its record word, and its last write
    // says the request is done.
    const std::vector<uint16_t> writes = StateW2Writes();
    const auto mirrored = std::find_if(writes.begin() + static_cast<std::ptrdiff_t>(writesBefore), writes.end(),
                                       [](uint16_t w2) { return (w2 & (kLoadRequest | kSaveRequest)) != 0; });
    ASSERT_NE(mirrored, writes.end()) << Joined();
    EXPECT_EQ(*mirrored & (kLoadRequest | kSaveRequest), request.bits);
    EXPECT_EQ(writes.back() & (kLoadRequest | kSaveRequest), 0);
    EXPECT_EQ(plc.Value(sim::DravArea::P, kStateW5), Request(request.record));
    if (*request.message != '\0') {
        ASSERT_FALSE(messages.empty());
        EXPECT_NE(Joined().find(request.message), std::string::npos) << Joined();
    } else if (request.refuseReads) {
        EXPECT_FALSE(messages.empty());
    } else {
        EXPECT_TRUE(messages.empty()) << Joined();
    }
}

INSTANTIATE_TEST_SUITE_P(RecipesOnExample, PlcRecipeRequests, testing::ValuesIn(kPlcRequests),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
