/*
 * Starts the runtime in two stages and then drives it cycle by cycle. RuntimePreInit makes the
 * objects and reads the project header, RuntimeInit restores the retentive settings, loads the
 * project and shows the entry mask, and RuntimeCycle does the timed work, takes one input event
 * and refreshes. The stages must run in this order, because the first sets the init flags that the
 * second clears. The time base results are kept in globals, which the touch repeat and the
 * inactivity check read in the same cycle.
 */
#include "inspector/core/RuntimeCycle.h"

#include "inspector/core/StoredBytes.h"

#include <algorithm>
#include <array>
#include <cstdio>

#include "inspector/core/AlarmManager.h"
#include "inspector/core/InputEventQueue.h"
#include "inspector/core/ModuleVersionInfo.h"
#include "inspector/core/ProjectFolders.h"
#include "inspector/core/RetentiveStoreBase.h"
#include "inspector/core/RuntimeObjectSet.h"
#include "inspector/core/RuntimeObjects.h"
#include "inspector/core/RuntimeParts.h"
#include "inspector/core/RuntimeTexts.h"
#include "inspector/core/SramFile.h"
#include "inspector/core/SramLayout.h"
#include "inspector/core/SystemMessages.h"
#include "inspector/core/TimeBase.h"

namespace {

// This default object is used while no parts are installed, so g_parts is never null and is called
// without a test.
CRuntimeParts g_noParts;
CRuntimeParts* g_parts = &g_noParts;

// The auto-repeat of a held touch: after 1 s and 2 s, then every 100 ms, and from 10 s on
// in every cycle.
constexpr uint8_t kRepeatEveryCycle = 100;

// System state bits that mirror retentive switches.
constexpr uint16_t kDateFormatBit = 101;
constexpr uint16_t kSummerTimeBit = 102;
// The constants ending in Bits start a range of codes: the stored value or group number is added,
// so display state 2 sets bit 130.
constexpr uint16_t kDisplayStateBits = 128;
constexpr uint16_t kSystemLanguageBits = 138;
constexpr uint16_t kFullScreenBit = 164;
constexpr uint16_t kProjectLanguageBits = 512;
constexpr uint16_t kPrinterBit1 = 769;
constexpr uint16_t kPrinterBit2 = 770;
constexpr uint16_t kUnitGroupBits = 1793;

// A stored value above its limit is replaced by 0 before it is used as an offset, which keeps it
// inside its range of codes.
constexpr uint8_t kMaxProjectLanguage = 99;
constexpr uint8_t kMaxSystemLanguage = 5;
constexpr uint8_t kMaxDisplayState = 4;
// An inactivity mask of this number means that the mask is not changed.
constexpr uint16_t kNoMask = 65000;

struct WindowSize {
    uint16_t width;
    uint16_t height;
};
// The four system popup windows.
constexpr std::array<WindowSize, 4> kSystemWindowSizes = {{{166, 202}, {166, 122}, {310, 154}, {192, 234}}};

std::array<uint8_t, sram::kParamSize> ReadParameterArea()
{
    // Without a store the area stays zero, which restores as windows at 0, 0, language 0 and all
    // switches off.
    std::array<uint8_t, sram::kParamSize> area{};
    if (g_retentiveStore != nullptr)
        g_retentiveStore->Read(0, sram::kParamSize, area.data());
    return area;
}

void RestoreWindowPositions(const std::array<uint8_t, sram::kParamSize>& area)
{
    const uint16_t pageWidth = g_parts->PageWidth();
    const uint16_t pageHeight = g_parts->PageHeight();
    for (size_t window = 0; window < kSystemWindowSizes.size(); ++window) {
        const uint32_t at = sram::kWindowPositions + static_cast<uint32_t>(window) * 4;
        uint16_t x = Word16At(area.data(), at);
        uint16_t y = Word16At(area.data(), at + 2);
        // The sums are formed as int, so large stored words do not wrap round. On a page 320 wide,
        // window 0 with its width of 166 fits at x = 154, while x = 155 moves it to 0, 0; a window
        // larger than the page lands there too.
        if (x + kSystemWindowSizes[window].width > pageWidth || y + kSystemWindowSizes[window].height > pageHeight)
            x = y = 0;
        g_parts->SetSystemWindowPosition(static_cast<int>(window), x, y);
    }
}

void SetSwitchBit(uint16_t code, uint8_t value)
{
    g_parts->SetSystemStateBit(code, value != 0);
}

// Copies the stored settings into the globals and the system state bits. For languages and display
// state only the chosen code is set; no other code of the range is cleared here.
void RestoreSwitches(const std::array<uint8_t, sram::kParamSize>& area)
{
    g_runtimeClock.system = area[sram::kDateFormat];
    SetSwitchBit(kDateFormatBit, area[sram::kDateFormat]);
    SetSwitchBit(kSummerTimeBit, area[sram::kSummerTime]);
    const uint8_t language = area[sram::kProjectLanguage];
    g_projectLanguage = language > kMaxProjectLanguage ? 0 : language;
    g_parts->SetSystemStateBit(static_cast<uint16_t>(kProjectLanguageBits + g_projectLanguage), true);
    const uint8_t systemLanguage = area[sram::kSystemLanguage];
    g_systemLanguage = systemLanguage > kMaxSystemLanguage ? 0 : systemLanguage;
    g_parts->SetSystemStateBit(static_cast<uint16_t>(kSystemLanguageBits + g_systemLanguage), true);
    UseSystemLanguageTexts(g_systemLanguage);
    const uint8_t display = area[sram::kDisplayState];
    g_storedDisplayState = display > kMaxDisplayState ? 0 : display;
    g_parts->SetSystemStateBit(static_cast<uint16_t>(kDisplayStateBits + g_storedDisplayState), true);
    SetSwitchBit(kPrinterBit1, area[sram::kPrinterSwitch1]);
    SetSwitchBit(kPrinterBit2, area[sram::kPrinterSwitch2]);
    for (uint32_t group = 0; group < sram::kUnitGroups; ++group)
        SetSwitchBit(static_cast<uint16_t>(kUnitGroupBits + group), area[sram::kUnitSelection + group]);
    SetSwitchBit(kFullScreenBit, area[sram::kFullScreen]);
    // The call is a toggle, so it is made only when the stored switch is set.
    if (area[sram::kFullScreen] != 0)
        g_parts->ToggleFullScreen();
}

// Needs g_serialNumberText to be set already; the finished line also stays in g_sharedText.
void ReportVersionLine()
{
    g_sharedText = std::string("V ") + kRuntimeVersion + " / Serial-No " + g_serialNumberText;
    ReportSystemMessage(sysmsg::Text, g_sharedText);
    ReportSystemMessage(sysmsg::DoNotTouch);
}

void RunTimedWork()
{
    const TimeEvents events = RunTimeBase();
    // Both globals are set before anything else, since AdvanceTouchRepeat and CheckInactivity read
    // them and not the local events.
    g_tick100ms = events.tick100ms;
    g_secondsElapsed = events.seconds;
    // This runs in every cycle and not just on a tick, because a long-held touch repeats in each
    // cycle.
    if (g_autoRepeat)
        AdvanceTouchRepeat();
    if (events.tick500ms)
        g_parts->CyclicRefresh();
    if (g_tick100ms)
        g_parts->TickReadTimers();
    if (g_secondsElapsed > 0)
        g_parts->SecondsWork(g_secondsElapsed);
    if (g_tick100ms)
        g_parts->PrintWork();
    CheckInactivity();
}

void HandleInput()
{
    // One event is taken per cycle; further ones wait in the queue.
    if (!PopInputEvent(g_inputChar, g_inputX, g_inputY))
        return;
    g_parts->HandleInput(g_inputX, g_inputY, g_inputChar);
    // An event with a negative coordinate is still handled, but it neither wakes the display nor
    // restarts the inactivity count.
    if (g_inputX >= 0 && g_inputY >= 0) {
        g_parts->WakeDisplay();
        g_inactivitySeconds = 0;
    }
}

}  // namespace

// The caller keeps ownership, so the object must live until another one or null is installed; null
// brings back the default object.
void InstallRuntimeParts(CRuntimeParts* parts)
{
    g_parts = parts != nullptr ? parts : &g_noParts;
}

CRuntimeParts& RuntimeParts()
{
    return *g_parts;
}

bool RuntimePreInit(const std::string& workingFolder)
{
    if (!CreateRuntimeObjects())
        return false;
    // The printer's definition is looked for in the tree, so the base folder comes first.
    SetBaseDirectory(workingFolder);
    g_parts->LoadPrinterFile();
    g_parts->ClearMaskRecords();
    g_inactivitySeconds = 0;
    // Both flags and the log mode stay on until RuntimeInit has loaded the project and clears
    // them.
    g_initPhase = true;
    g_initDrawPhase = true;
    SetStartupLogMode(true);
    ResetTimeBase();
    InitSystemMessageTable();
    // The check comes before the search for the project, so a wrong version ends the start before
    // any project folder is made.
    if (CModuleVersionInfo().GetFileVersionText() != kRuntimeVersion) {
        g_parts->ShowVersionMismatch();
        return false;
    }
    // A start beside no project tree writes nothing there: the folders come once the
    // project file is found.
    if (!FindProjectFile())
        return false;
    // A folder that cannot be made is reported later by the files that cannot be written.
    CreateProjectFolders();
    return g_parts->LoadProjectHeader();
}

bool RefuseStartParameter(const std::string& parameter)
{
    if (!CreateRuntimeObjects())
        return false;
    // The message table is filled before the message is reported, as this path does not pass
    // through RuntimePreInit.
    InitSystemMessageTable();
    return ShowFatalError(ReportSystemMessage(sysmsg::CannotRead, parameter));
}

bool RuntimeInit()
{
    UpdateRuntimeClock(g_runtimeClock);
    CheckSramValidity();
    // The check has reset a history it found damaged, so the counters read are usable.
    if (g_alarmManager != nullptr)
        g_alarmManager->LoadCounters();
    // This also sets g_systemLanguage, so it must come before the system texts are read for that
    // language.
    RestoreSystemWindowPositions();
    // Without a system text file the built-in texts stay.
    ReadSysFile(g_systemLanguage);
    if (!g_parts->CheckRecipeFiles())
        return false;
    // The version line contains this text, so it is set first.
    g_serialNumberText = kPcSerialNumber;
    g_parts->RestoreDisplayState();
    ReportVersionLine();
    RunTimeBase();
    if (!g_parts->LoadProject())
        return false;
    // No communication board on the PC waits for its firmware.
    g_parts->InitTagValues();
    g_parts->InitRecipes();
    if (!g_parts->InitTrendArchives())
        return false;
    g_parts->DefineProjectFonts();
    g_parts->LoadLanguageTexts();
    g_parts->InitPrinter();
    // Channels that fail to start do not end the runtime: the dialog is shown and the start goes
    // on.
    if (!g_parts->StartChannels())
        g_parts->ShowCommunicationDialog();
    g_parts->ReadAllPlcData();
    g_parts->RefreshPlcErrorFlag();
    g_parts->SetChannelEntryMask();
    g_parts->SetDefaultUser();
    // When online, leaving the log mode waits for the message display time, so it comes before the
    // page with the messages is cleared.
    SetStartupLogMode(false);
    g_initPhase = false;
    g_initDrawPhase = false;
    g_parts->ClearDisplayPage();
    if (!g_parts->ShowEntryMask())
        return false;
    UpdateRuntimeClock(g_runtimeClock);
    g_parts->StartRecordedBlocks();
    g_parts->ResetPopupButton();
    // The time base starts afresh after the long loading, so the first cycle counts from here.
    ResetTimeBase();
    return true;
}

bool RuntimeCycle()
{
    // While the recipe backup page is busy, only the input and the quit test run.
    const bool backupBusy = g_parts->IsRecipeBackupBusy();
    // With the timed work skipped, the inactivity time does not grow during a backup either.
    if (!backupBusy)
        RunTimedWork();
    HandleInput();
    if (!backupBusy)
        g_parts->ExchangeAndRefresh();
    // The quit test follows the input, so a quit requested by this cycle's event takes effect at
    // once.
    if (IsQuitRequested())
        return false;
    g_incrementalDraw = true;
    return true;
}

void CheckInactivity()
{
    if (g_secondsElapsed <= 0)
        return;
    // The count stops at its maximum instead of wrapping round, which would make a long idle panel
    // look freshly used.
    if (g_inactivitySeconds < kMaxInactivitySeconds)
        g_inactivitySeconds =
            std::min<uint32_t>(g_inactivitySeconds + static_cast<uint32_t>(g_secondsElapsed), kMaxInactivitySeconds);
    // The logout is checked before the screen saver test, so it works with the screen saver off as
    // well.
    g_parts->CheckAutoLogout(g_inactivitySeconds);
    const uint16_t minutes = g_parts->ScreenSaverMinutes();
    // Whole minutes are compared: with a setting of 5, 299 seconds give 4 and return, 300 give 5
    // and go on. From then on the steps below repeat with each elapsed second until an input
    // resets the count.
    if (minutes == 0 || g_inactivitySeconds / 60 < minutes)
        return;
    g_parts->SwitchDisplayOff();
    const uint16_t mask = g_parts->InactivityMask();
    if (mask != kNoMask)
        g_parts->ChangeToInactivityMask(mask);
}

void AdvanceTouchRepeat()
{
    // The tick is cleared on each call, so it lasts for one cycle only.
    g_repeatTick = false;
    if (g_repeatCounter >= kRepeatEveryCycle) {
        g_repeatTick = true;
        return;
    }
    if (!g_tick100ms)
        return;
    ++g_repeatCounter;
    // The counter rises every 100 ms: 10 and 20 are the first and second repeat, 15 gives none,
    // and from 20 on each step gives one. It stops at 100, where the test above takes over.
    g_repeatTick = g_repeatCounter == 10 || g_repeatCounter >= 20;
}

// Restores the switches, languages and display state as well as the window positions, all from a
// single read of the area.
void RestoreSystemWindowPositions()
{
    const std::array<uint8_t, sram::kParamSize> area = ReadParameterArea();
    RestoreWindowPositions(area);
    RestoreSwitches(area);
}

void SetStartupLogMode(bool on)
{
    g_startupLogMode = on;
    if (!on && IsOnline())
        g_parts->Delay(GetSystemMessageDisplayTime());
}

bool IsOnline()
{
    return g_parts->IsOnline();
}
