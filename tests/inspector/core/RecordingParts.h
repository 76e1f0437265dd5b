/*
 * Stands in for the runtime's other parts so that tests can steer and observe the start-up and the
 * cycle. A test sets the answer fields, installs the object and runs the code; the overrides
 * return those answers and note each call without passing it on to the base class. Start-up steps
 * share one list, which keeps their order across methods, while frequent cyclic calls are only
 * counted. Nothing here resets itself, so a test clears whatever it does not want to carry over.
 */
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "inspector/core/RuntimeParts.h"

namespace test {

// Records the steps the start-up and the cycle ask of the other parts.
class RecordingParts : public CRuntimeParts {
public:
    void LoadPrinterFile() override { steps.push_back("LoadPrinterFile"); }
    // The answer comes from a field, so setting headerLoads to false makes this step fail; the
    // call is noted either way.
    bool LoadProjectHeader() override { return Step("LoadProjectHeader", headerLoads); }
    bool LoadProject() override { return Step("LoadProject", projectLoads); }
    bool StartChannels() override { return Step("StartChannels", channelsStart); }
    void ShowCommunicationDialog() override { steps.push_back("ShowCommunicationDialog"); }
    bool ShowEntryMask() override { return Step("ShowEntryMask", entryMaskShows); }
    // Keeps the last state of each code. Reading a code that was never set through operator[]
    // gives false, so a test cannot tell "set to off" from "never set" that way.
    void SetSystemStateBit(uint16_t code, bool on) override { stateBits[code] = on; }
    uint16_t PageWidth() const override { return pageWidth; }
    uint16_t PageHeight() const override { return pageHeight; }
    void SetSystemWindowPosition(int window, uint16_t x, uint16_t y) override
    {
        windowPositions.push_back({window, x, y});
    }
    void ToggleFullScreen() override { steps.push_back("ToggleFullScreen"); }
    bool IsRecipeBackupBusy() const override { return backupBusy; }
    void CyclicRefresh() override { ++refreshes500ms; }
    void TickReadTimers() override { ++ticks100ms; }
    // Adds up the seconds handed over instead of counting calls, so one call with 2 gives the same
    // sum as two calls with 1.
    void SecondsWork(int seconds) override { secondsSeen += seconds; }
    uint16_t ScreenSaverMinutes() const override { return screenSaverMinutes; }
    uint16_t InactivityMask() const override { return inactivityMask; }
    void SwitchDisplayOff() override { ++displayOffs; }
    void ChangeToInactivityMask(uint16_t mask) override { maskChanges.push_back(mask); }
    // Notes the character as it arrives and leaves the caller's variable unchanged, although the
    // reference would allow it to be altered.
    void HandleInput(int32_t x, int32_t y, uint8_t& inputChar) override { inputs.push_back({x, y, inputChar}); }
    void ExchangeAndRefresh() override { ++exchanges; }
    bool IsOnline() const override { return online; }
    void Delay(uint16_t milliseconds) override { delays.push_back(milliseconds); }

    // The defaulted comparison lets whole vectors be checked with EXPECT_EQ. Entries are filled by
    // position, so the field order must match the braces in the overrides.
    struct Position {
        int window;
        uint16_t x;
        uint16_t y;
        bool operator==(const Position&) const = default;
    };
    struct Input {
        int32_t x;
        int32_t y;
        uint8_t inputChar;
        bool operator==(const Input&) const = default;
    };

    // The defaults let every start-up step succeed, so a test changes only the answer it is about.
    bool headerLoads = true;
    bool projectLoads = true;
    bool channelsStart = true;
    bool entryMaskShows = true;
    bool backupBusy = false;
    bool online = false;
    uint16_t pageWidth = 640;
    uint16_t pageHeight = 480;
    uint16_t screenSaverMinutes = 0;
    uint16_t inactivityMask = 65000;
    int refreshes500ms = 0;
    int ticks100ms = 0;
    int secondsSeen = 0;
    int displayOffs = 0;
    int exchanges = 0;
    std::vector<std::string> steps;
    std::map<uint16_t, bool> stateBits;
    std::vector<Position> windowPositions;
    std::vector<uint16_t> maskChanges;
    std::vector<Input> inputs;
    std::vector<uint16_t> delays;

private:
    // Notes the name before returning the result, so a step that is told to fail still appears in
    // the list.
    bool Step(const char* name, bool result)
    {
        steps.push_back(name);
        return result;
    }
};

}  // namespace test
