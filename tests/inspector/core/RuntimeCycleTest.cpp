/*
 * Drives the runtime from its preparation through the first tick to the running cycle, on a test
 * clock and with RecordingParts in place of the real parts. RuntimePreInit() must come first,
 * because it finds the project and creates the stores; the first Tick() then finishes the start,
 * and later ticks do the cyclic work. Tests of the running cycle use Start() for both steps, while
 * tests of the restored settings stop after the preparation and write the SRAM file themselves.
 * Much of the state is global, so the fixture installs it before and clears it after each test.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "RecordingParts.h"
#include "RuntimeTestSupport.h"
#include "inspector/core/InputEventQueue.h"
#include "inspector/core/PanelBoard.h"
#include "inspector/core/RetentiveStore.h"
#include "inspector/core/RuntimeCycle.h"
#include "inspector/core/RuntimeObjectSet.h"
#include "inspector/core/RuntimeTexts.h"
#include "inspector/core/RuntimeTicker.h"
#include "inspector/core/SramFile.h"
#include "inspector/core/SramLayout.h"
#include "inspector/core/TimeBase.h"
#include "support/CaseNames.h"

namespace {

namespace fs = std::filesystem;

// A project tree with a project file, started from its runtime folder, and the cycle run
// through Tick() on a clock that moves 50 ms per tick.
class Cycle : public test::RuntimeTest {
protected:
    void SetUp() override
    {
        test::RuntimeTest::SetUp();
        InstallRuntimeParts(&parts);
        // Must run before the two makers below are emptied; the other way round, any maker it
        // installs for those objects would be back in place.
        InstallCoreObjectMakers();
        // The project steps are the recording parts' here; the loader is tested on its own.
        InstallRuntimeObjectMaker(RuntimeObject::Project, {});
        InstallRuntimeObjectMaker(RuntimeObject::TagImage, {});
        g_inputQueue.Clear();
        std::string project(32, '\0');
        project[16] = 7;  // the compile stamp
        Write("appl/Press.vfx", project);
        // The start is made from this subfolder, so the project has to be found through its parent
        // folder.
        fs::create_directories(folder.Path() / "runtime");
    }
    void TearDown() override
    {
        // The runtime objects go first, while the parts are still installed. The pointer to the
        // parts is then cleared because it refers to a member of this fixture, which is destroyed
        // after the test.
        DestroyRuntimeObjects();
        RemoveRuntimeObjectMakers();
        InstallRuntimeParts(nullptr);
        g_inputQueue.Clear();
        test::RuntimeTest::TearDown();
    }
    bool PreInit() { return RuntimePreInit((folder.Path() / "runtime").string()); }
    // Moves the clock before the tick, so each tick sees exactly 50 ms more than the last one. The
    // result is false once the runtime is to end.
    bool Tick()
    {
        clock.Advance(50);
        return ticker.Tick();
    }
    // Starts and runs the first tick.
    void Start()
    {
        // A failed ASSERT leaves only this helper, not the test that called it.
        ASSERT_TRUE(PreInit());
        ASSERT_TRUE(Tick());
        // Only the step list is emptied. Delays, counters and state bits noted during the start
        // are kept, and some tests rely on that.
        parts.steps.clear();
    }

    ScopedTestClock clock{1000};
    test::RecordingParts parts;
    CRuntimeTicker ticker;
};

// The start flags are still set at this point; it is the first tick that ends the start-up phase.
TEST_F(Cycle, PreInitFindsTheBaseFolderTheProjectAndCreatesTheFolders)
{
    ASSERT_TRUE(PreInit());
    EXPECT_EQ(g_baseDirectory, folder.Path().string() + "/");
    EXPECT_EQ(g_projectName, "Press");
    EXPECT_TRUE(fs::is_directory(folder.Path() / "DATA"));
    EXPECT_TRUE(fs::is_directory(folder.Path() / "appl" / "MVF"));
    EXPECT_TRUE(g_startupLogMode);
    EXPECT_TRUE(g_initPhase);
    EXPECT_TRUE(g_initDrawPhase);
    EXPECT_NE(g_sramAccess, nullptr);
    EXPECT_NE(g_retentiveStore, nullptr);
    const std::vector<std::string> expected = {"LoadPrinterFile", "LoadProjectHeader"};
    EXPECT_EQ(parts.steps, expected);
}

TEST_F(Cycle, PreInitWithoutProjectFileEndsWithMessageTwelve)
{
    fs::remove(folder.Path() / "appl" / "Press.vfx");
    EXPECT_FALSE(PreInit());
    EXPECT_EQ(messages.back(), "fatal error: <12> No project file found (*.VFX) !");
    // The printer file is loaded before the project is looked for, so its step appears even in a
    // failed start, while the header step is never reached.
    EXPECT_EQ(parts.steps, std::vector<std::string>{"LoadPrinterFile"});
}

// A start parameter that cannot be the project file ends the start with message 17 and
// makes no folder, not even beside a project tree.
TEST_F(Cycle, ARefusedStartParameterEndsWithMessageSeventeenAndCreatesNoFolder)
{
    EXPECT_FALSE(RefuseStartParameter("--version"));
    EXPECT_EQ(messages.back(), "fatal error: <17> Can't find or read from file --version !");
    EXPECT_FALSE(fs::exists(folder.Path() / "DATA"));
    EXPECT_FALSE(fs::exists(folder.Path() / "appl" / "MVF"));
    EXPECT_TRUE(parts.steps.empty());
}

// A start in a folder that is no runtime folder of a tree leaves the folders around it as
// they were.
TEST_F(Cycle, PreInitBesideNoProjectTreeCreatesNoFolder)
{
    fs::remove_all(folder.Path() / "appl");
    EXPECT_FALSE(PreInit());
    EXPECT_EQ(messages.back(), "fatal error: <12> No project file found (*.VFX) !");
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder.Path()))
        names.push_back(entry.path().filename().string());
    EXPECT_EQ(names, std::vector<std::string>{"runtime"});
}

TEST_F(Cycle, PreInitFailsWithTheProjectHeader)
{
    parts.headerLoads = false;
    EXPECT_FALSE(PreInit());
}

TEST_F(Cycle, FirstTickStartsTheRuntimeAndEndsTheStartupLog)
{
    // Calls the two stages itself because Start() would clear the project steps that are checked
    // below.
    ASSERT_TRUE(PreInit());
    EXPECT_FALSE(ticker.IsStarted());
    ASSERT_TRUE(Tick());
    EXPECT_TRUE(ticker.IsStarted());
    EXPECT_FALSE(g_startupLogMode);
    EXPECT_FALSE(g_initPhase);
    EXPECT_EQ(g_serialNumberText, "PC");
    EXPECT_EQ(g_sharedText, "V 3.12.8 / Serial-No PC");
    EXPECT_TRUE(fs::is_regular_file(folder.Path() / "DATA" / "SRAM.DAT"));
    const std::vector<std::string> expected = {"LoadProject", "StartChannels", "ShowEntryMask"};
    std::vector<std::string> steps;
    // Leaves out the steps of the preparation, so the list holds only what the first tick asked
    // for, in its order.
    for (const std::string& step : parts.steps)
        if (step != "LoadPrinterFile" && step != "LoadProjectHeader")
            steps.push_back(step);
    EXPECT_EQ(steps, expected);
    // The version line and the touch warning are lines of the start-up log.
    EXPECT_NE(std::find(messages.begin(), messages.end(), "<00> V 3.12.8 / Serial-No PC"), messages.end());
    EXPECT_NE(std::find(messages.begin(), messages.end(), "<03> Do not touch screen while initialize !"),
              messages.end());
}

// A refused entry mask does more than make the tick return false: the quit request is set too, so
// other code that asks for it also sees the end.
TEST_F(Cycle, AFailedFirstTickSetsTheQuitCharacter)
{
    parts.entryMaskShows = false;
    ASSERT_TRUE(PreInit());
    EXPECT_FALSE(Tick());
    EXPECT_TRUE(IsQuitRequested());
}

TEST_F(Cycle, ChannelsThatCannotStartOpenTheCommunicationDialog)
{
    parts.channelsStart = false;
    ASSERT_TRUE(PreInit());
    ASSERT_TRUE(Tick());
    EXPECT_NE(std::find(parts.steps.begin(), parts.steps.end(), "ShowCommunicationDialog"), parts.steps.end());
}

TEST_F(Cycle, OnlineTheLastStartupLinesStayForTheDisplayTime)
{
    // Has to be set before Start(), because the delay belongs to the start. The exact list shows
    // that it is asked for once.
    parts.online = true;
    Start();
    EXPECT_EQ(parts.delays, std::vector<uint16_t>{1000});
}

TEST_F(Cycle, QuitTakesTwoSteps)
{
    Start();
    EXPECT_TRUE(Tick());
    RequestQuit();
    EXPECT_FALSE(Tick()) << "the next cycle ends the runtime";
}

TEST_F(Cycle, ATypedQEndsTheRuntime)
{
    Start();
    g_inputQueue.PushCharacter('Q');
    EXPECT_FALSE(Tick());
}

TEST_F(Cycle, EachCycleTakesOneInputAndExchangesOnce)
{
    // Three inputs are queued for four ticks. The first three take one each, in order, and the
    // fourth finds the queue empty and passes nothing on, yet still exchanges. A release and a
    // character carry -1, -1 as their position.
    Start();
    g_inputQueue.PushPress(5, 6);
    g_inputQueue.PushRelease();
    g_inputQueue.PushCharacter('7');
    g_inactivitySeconds = 30;
    ASSERT_TRUE(Tick());
    EXPECT_EQ(g_inactivitySeconds, 0u) << "a press resets it";
    ASSERT_TRUE(Tick());
    ASSERT_TRUE(Tick());
    ASSERT_TRUE(Tick());
    const std::vector<test::RecordingParts::Input> expected = {{5, 6, 0}, {-1, -1, 0}, {-1, -1, '7'}};
    EXPECT_EQ(parts.inputs, expected);
    EXPECT_EQ(parts.exchanges, 4);
    EXPECT_TRUE(g_incrementalDraw);
}

TEST_F(Cycle, TimedWorkFollowsTheClock)
{
    Start();
    // 40 ticks of 50 ms are 2000 ms, which gives 20 steps of 100 ms, 4 of 500 ms and 2 of a
    // second.
    for (int i = 0; i < 40; ++i)  // two seconds
        ASSERT_TRUE(Tick());
    EXPECT_EQ(parts.ticks100ms, 20);
    EXPECT_EQ(parts.refreshes500ms, 4);
    EXPECT_EQ(parts.secondsSeen, 2);
    EXPECT_EQ(g_inactivitySeconds, 2u);
}

// The queued press must still arrive although the timed work and the exchange rest, and a typed q
// must still end the runtime; otherwise a long backup would lock the operator out.
TEST_F(Cycle, WhileTheRecipeBackupIsBusyOnlyInputAndQuitRun)
{
    Start();
    parts.backupBusy = true;
    g_inputQueue.PushPress(1, 1);
    for (int i = 0; i < 40; ++i)
        ASSERT_TRUE(Tick());
    EXPECT_EQ(parts.ticks100ms, 0);
    EXPECT_EQ(parts.exchanges, 0);
    EXPECT_EQ(parts.inputs.size(), 1u);
    g_inputQueue.PushCharacter('q');
    EXPECT_FALSE(Tick());
}

TEST_F(Cycle, AHeldTouchRepeatsAfterOneAndTwoSecondsThenFasterAndFromTenSecondsEveryCycle)
{
    Start();
    g_autoRepeat = true;
    g_repeatCounter = 0;
    std::vector<int> repeatsAt;  // in ms since the press
    for (int ms = 50; ms <= 12000; ms += 50) {
        ASSERT_TRUE(Tick());
        // Notes the time of each tick that signals a repeat. Between 2000 and 10000 ms every
        // second tick does, 8000 / 100 = 80; after that each tick does, 2000 / 50 = 40.
        if (g_repeatTick)
            repeatsAt.push_back(ms);
    }
    ASSERT_GE(repeatsAt.size(), 4u);
    EXPECT_EQ(repeatsAt[0], 1000);
    EXPECT_EQ(repeatsAt[1], 2000);
    EXPECT_EQ(repeatsAt[2], 2100);
    EXPECT_EQ(repeatsAt[3], 2200);
    const int slowBetween2And10 = static_cast<int>(std::count_if(
        repeatsAt.begin(), repeatsAt.end(), [](int ms) { return ms > 2000 && ms <= 10000; }));
    EXPECT_EQ(slowBetween2And10, 80) << "every 100 ms";
    const int fastAfter10 = static_cast<int>(
        std::count_if(repeatsAt.begin(), repeatsAt.end(), [](int ms) { return ms > 10000; }));
    EXPECT_EQ(fastAfter10, 40) << "every 50 ms cycle";
}

TEST_F(Cycle, InactivityStopsAtItsLimit)
{
    Start();
    g_inactivitySeconds = kMaxInactivitySeconds - 1;
    // Jumps 5 seconds in one step from one second below the limit, so a plain addition would
    // overshoot by 4. The counter has to stop at the limit itself.
    clock.Advance(5000);
    ASSERT_TRUE(Tick());
    EXPECT_EQ(g_inactivitySeconds, kMaxInactivitySeconds);
}

TEST_F(Cycle, TheScreenSaverSwitchesOffAndChangesMaskEverySecondUntilATouch)
{
    Start();
    parts.screenSaverMinutes = 1;
    parts.inactivityMask = 12;
    // One minute is reached at second 60, and seconds 60, 61 and 62 each trigger once, hence
    // three. The press then sets the counter back, so the following second adds none.
    for (int i = 0; i < 20 * 62; ++i)  // 62 seconds
        ASSERT_TRUE(Tick());
    EXPECT_EQ(parts.displayOffs, 3);
    EXPECT_EQ(parts.maskChanges, (std::vector<uint16_t>{12, 12, 12}));
    g_inputQueue.PushPress(1, 1);
    for (int i = 0; i < 20; ++i)
        ASSERT_TRUE(Tick());
    EXPECT_EQ(parts.displayOffs, 3);
}

TEST_F(Cycle, AScreenSaverOfZeroMinutesNeverTriggers)
{
    Start();
    // Zero has to mean "off". Taken as a limit, it would be exceeded by any inactivity, and
    // certainly by 50000 seconds.
    g_inactivitySeconds = 50000;
    for (int i = 0; i < 40; ++i)
        ASSERT_TRUE(Tick());
    EXPECT_EQ(parts.displayOffs, 0);
}

// One stored byte and the state bit it must lead to. The offset is a place in the SRAM, and the
// value is written there before the restore.
struct SwitchCase {
    const char* name;
    uint32_t offset;
    uint8_t value;
    uint16_t bit;  // the state bit set afterwards
};

// Makes gtest print the case name instead of the raw bytes of the struct.
void PrintTo(const SwitchCase& c, std::ostream* os)
{
    *os << c.name;
}

class RestoreSwitch : public Cycle, public testing::WithParamInterface<SwitchCase> {};

TEST_P(RestoreSwitch, SetsItsStateBit)
{
    ASSERT_TRUE(PreInit());
    // The file must exist before the store can write to it. The first tick, which otherwise sees
    // to that, does not run here.
    ASSERT_TRUE(CreateSramFile());
    CRetentiveStore store;
    const SwitchCase& c = GetParam();
    ASSERT_TRUE(store.Write(c.offset, 1, &c.value));
    RestoreSystemWindowPositions();
    EXPECT_TRUE(parts.stateBits[c.bit]) << c.bit;
}

// Several settings own a row of bits, and the value picks one: project language 3 gives 512 + 3 =
// 515 and system language 4 gives 138 + 4 = 142. A value above the range falls back to the first
// bit of the row, so language 100 gives 512. The unit groups are one byte each, the tenth lying 9
// bytes behind the first.
INSTANTIATE_TEST_SUITE_P(
    Table, RestoreSwitch,
    testing::Values(SwitchCase{"DateFormat", sram::kDateFormat, 1, 101},
                    SwitchCase{"SummerTime", sram::kSummerTime, 2, 102},
                    SwitchCase{"ProjectLanguage", sram::kProjectLanguage, 3, 515},
                    SwitchCase{"ProjectLanguageAbove99IsZero", sram::kProjectLanguage, 100, 512},
                    SwitchCase{"SystemLanguage", sram::kSystemLanguage, 4, 142},
                    SwitchCase{"SystemLanguageAbove5IsZero", sram::kSystemLanguage, 6, 138},
                    SwitchCase{"DisplayState", sram::kDisplayState, 2, 130},
                    SwitchCase{"DisplayStateAbove4IsZero", sram::kDisplayState, 5, 128},
                    SwitchCase{"PrinterSwitch773", sram::kPrinterSwitch1, 1, 769},
                    SwitchCase{"PrinterSwitch774", sram::kPrinterSwitch2, 1, 770},
                    SwitchCase{"FirstUnitGroup", sram::kUnitSelection, 1, 1793},
                    SwitchCase{"TenthUnitGroup", sram::kUnitSelection + 9, 1, 1802},
                    SwitchCase{"FullScreen", sram::kFullScreen, 1, 164}),
    test::CaseName);

TEST_F(Cycle, RestoredValuesGoToTheRuntimeState)
{
    ASSERT_TRUE(PreInit());
    ASSERT_TRUE(CreateSramFile());
    CRetentiveStore store;
    const uint8_t values[] = {5, 1, 7, 3, 2};  // 768 .. 772
    // One write covers five neighbouring bytes, so the order of the array must follow the SRAM
    // layout from kDateFormat on.
    ASSERT_TRUE(store.Write(sram::kDateFormat, sizeof values, values));
    const uint8_t fullScreen = 1;
    ASSERT_TRUE(store.Write(sram::kFullScreen, 1, &fullScreen));
    RestoreSystemWindowPositions();
    EXPECT_EQ(g_runtimeClock.system, 5);
    EXPECT_EQ(g_projectLanguage, 7);
    EXPECT_EQ(g_systemLanguage, 3);
    EXPECT_EQ(g_storedDisplayState, 2);
    // 164 - 36 is 128, the bit of display state 0. The stored state is 2, so this one must stay
    // off.
    EXPECT_FALSE(parts.stateBits[164 - 36]) << "display state 0 not set";
    EXPECT_EQ(parts.steps.back(), "ToggleFullScreen");
}

TEST_F(Cycle, TheRestoredSystemLanguageGivesTheWindowItsTexts)
{
    ASSERT_TRUE(PreInit());
    Write("VanGer.str", "VERSION\t3.1.2.4\n45201\tgetrennt\n");
    // Loads language 0 first, so the text checked below can only come from the restore switching
    // to the stored language 1.
    LoadRuntimeTexts(g_baseDirectory, 0);
    ASSERT_TRUE(CreateSramFile());
    CRetentiveStore store;
    const uint8_t german = 1;
    ASSERT_TRUE(store.Write(sram::kSystemLanguage, 1, &german));
    RestoreSystemWindowPositions();
    EXPECT_EQ(RuntimeText(rtext::Offline), "getrennt") << "without a system text file of the language";
    LoadRuntimeTexts("", 0);
}

TEST_F(Cycle, SystemWindowsThatLeaveThePageStartAtTheCorner)
{
    ASSERT_TRUE(PreInit());
    ASSERT_TRUE(CreateSramFile());
    CRetentiveStore store;
    // x, y pairs: inside; reaching beyond the width; exactly at the edge; beyond the height.
    const uint16_t positions[] = {10, 20, 475, 0, 330, 326, 0, 247};
    uint8_t bytes[16];
    for (size_t i = 0; i < 8; ++i) {
        // Positions are stored low byte first: 475 becomes 0xDB, 0x01. Four windows with two
        // 16-bit values each fill the 16 bytes.
        bytes[2 * i] = static_cast<uint8_t>(positions[i] & 0xFF);
        bytes[2 * i + 1] = static_cast<uint8_t>(positions[i] >> 8);
    }
    ASSERT_TRUE(store.Write(sram::kWindowPositions, sizeof bytes, bytes));
    RestoreSystemWindowPositions();
    const std::vector<test::RecordingParts::Position> expected = {{0, 10, 20}, {1, 0, 0}, {2, 330, 326}, {3, 0, 0}};
    EXPECT_EQ(parts.windowPositions, expected);
}

TEST_F(Cycle, ATickInsideATickRunsNoCycle)
{
    Start();
    // Calls the ticker again from inside the exchange, as code that runs within a cycle might do.
    struct Reentering : test::RecordingParts {
        CRuntimeTicker* ticker = nullptr;
        int nested = 0;
        void ExchangeAndRefresh() override
        {
            ++exchanges;
            // Re-enters on the first exchange only. Should the inner tick run a cycle after all,
            // the test would count two exchanges instead of recursing without end.
            if (nested++ == 0)
                ticker->Tick();
        }
    };
    Reentering reentering;
    reentering.ticker = &ticker;
    InstallRuntimeParts(&reentering);
    ASSERT_TRUE(Tick());
    EXPECT_EQ(reentering.exchanges, 1);
    // Puts the fixture's parts back before the local object goes out of scope, so TearDown() does
    // not work with a dangling pointer.
    InstallRuntimeParts(&parts);
}

}  // namespace
