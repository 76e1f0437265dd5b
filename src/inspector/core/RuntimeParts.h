#pragma once

#include <cstdint>
#include <string>

// The work of the other parts of the runtime that the start-up and the cycle call. This
// base does the steps of the core's own objects (the project and the tag image, when they
// exist); the window's library derives the steps over the graphics, the masks and the PLC
// channels; every step whose part is not built does nothing.
class CRuntimeParts {
public:
    virtual ~CRuntimeParts() = default;

    // Pre-initialisation, before the window exists.
    virtual void LoadPrinterFile() {}
    virtual void ClearMaskRecords() {}
    // The project file's header; false ends the start (the loader has reported why).
    virtual bool LoadProjectHeader();
    // The panel's size and the project's title from the header.
    virtual uint16_t PanelWidth() const;
    virtual uint16_t PanelHeight() const;
    virtual std::string ProjectTitle() const;
    // The program's own version differs from the runtime's.
    virtual void ShowVersionMismatch() {}

    // First tick.
    virtual bool CheckRecipeFiles() { return true; }
    virtual void RestoreDisplayState() {}
    // The whole project; its signal record then tells which messages reach the PLC.
    virtual bool LoadProject();
    virtual void InitTagValues();
    virtual void InitRecipes() {}
    // The curve archives of the loaded project: their state, rings and restored switches.
    virtual bool InitTrendArchives();
    virtual void DefineProjectFonts();
    // The error, project and help texts of the project language, falling back to
    // language 0 when its error texts are missing.
    virtual void LoadLanguageTexts();
    virtual void InitPrinter() {}
    virtual bool StartChannels() { return true; }
    virtual void ShowCommunicationDialog() {}
    // The About box and the communication setup dialog of the window's menu, opened by a
    // function key or the PLC while the runtime runs.
    virtual void ShowAboutBox() {}
    virtual void OpenCommunicationDialog() {}
    virtual void ReadAllPlcData() {}
    // The PLC is told whether the alarm history holds unacknowledged errors.
    virtual void RefreshPlcErrorFlag();
    virtual void SetChannelEntryMask() {}
    // Nobody logged in, in the project language.
    virtual void SetDefaultUser();
    virtual void ClearDisplayPage() {}
    // Loads, allocates and draws the entry mask; false after its fatal message.
    virtual bool ShowEntryMask() { return true; }
    virtual void StartRecordedBlocks();
    virtual void ResetPopupButton() {}
    // The system state bit of a function code, changed through the tag image.
    virtual void SetSystemStateBit(uint16_t code, bool on);
    virtual uint16_t PageWidth() const { return 0; }
    virtual uint16_t PageHeight() const { return 0; }
    virtual void SetSystemWindowPosition(int /*window*/, uint16_t /*x*/, uint16_t /*y*/) {}
    virtual void ToggleFullScreen() {}

    // The cycle.
    virtual bool IsRecipeBackupBusy() const { return false; }
    virtual void CyclicRefresh() {}
    virtual void TickReadTimers() {}
    // The curve archives' periodic sampling.
    virtual void SecondsWork(int seconds);
    // The start and stop conditions of the curve archives, when tags have changed.
    virtual void CheckTrendConditions();
    virtual void PrintWork() {}
    virtual void CheckAutoLogout(uint32_t inactivitySeconds);
    // The screen saver of the current mask: minutes (0 none) and the mask to change to
    // (65000 none).
    virtual uint16_t ScreenSaverMinutes() const { return 0; }
    virtual uint16_t InactivityMask() const { return 65000; }
    virtual void SwitchDisplayOff() {}
    virtual void ChangeToInactivityMask(uint16_t /*mask*/) {}
    // The input of the cycle to the open popup window or the mask.
    virtual void HandleInput(int32_t /*x*/, int32_t /*y*/, uint8_t& /*inputChar*/) {}
    virtual void WakeDisplay() {}
    // PLC exchange, messages, deferred changes and the redraw of the mask.
    virtual void ExchangeAndRefresh() {}
    // A channel of the project reaches a PLC through a PC driver (a serial printer counts
    // too, once printing exists).
    virtual bool IsOnline() const;
    // Waits inside the runtime, the cycle held meanwhile.
    virtual void Delay(uint16_t /*milliseconds*/) {}
};

inline constexpr uint16_t kDefaultPanelWidth = 640;
inline constexpr uint16_t kDefaultPanelHeight = 480;

// The parts in use; an empty set of steps until one is installed. Not owned.
void InstallRuntimeParts(CRuntimeParts* parts);
CRuntimeParts& RuntimeParts();
