#pragma once

#include <cstdint>
#include <string>

// The seventeen runtime objects and the state of the running inspector. Every part of the
// runtime reaches the others through these process-wide pointers and variables. Classes of
// the upper layers are only declared here; an object whose part is not built yet stays
// null, and its users check for that.
class CGraphicInterface;
class CSystemServices;
class CSramHistoryStore;
class CRetentiveStoreBase;
class CSramAccess;
class CMaskManager;
class CAlarmManager;
class CSystemFunctions;
class CTrendArchiveHolder;
class CRecipeManager;
class CUserManager;
class CProject;
class CListObject;
class CTagImage;
class CPlcMessageManager;
class CPrinterManager;
class CDriverManager;

// In the order of their creation.
extern CGraphicInterface* g_graphic;
extern CSystemServices* g_systemServices;
extern CSramHistoryStore* g_sramHistory;
extern CRetentiveStoreBase* g_retentiveStore;
extern CSramAccess* g_sramAccess;
extern CMaskManager* g_maskManager;
extern CAlarmManager* g_alarmManager;
extern CSystemFunctions* g_systemFunctions;
extern CTrendArchiveHolder* g_trendArchiveHolder;
extern CRecipeManager* g_recipeManager;
extern CUserManager* g_userManager;
extern CProject* g_project;
extern CListObject* g_listObject;
extern CTagImage* g_tagImage;
extern CPlcMessageManager* g_plcMessageManager;
extern CPrinterManager* g_printerManager;
extern CDriverManager* g_driverManager;

// The panel clock as the runtime shows it: the system byte (the date format switch), then
// the local time.
struct CRuntimeClock {
    uint8_t system = 0;
    uint8_t second = 0;
    uint8_t minute = 0;
    uint8_t hour = 0;
    uint8_t day = 0;
    uint8_t month = 0;
    uint16_t year = 0;
};

// The built-in runtime version; the start fails when the program's own version differs.
inline constexpr char kRuntimeVersion[] = "3.12.8";
inline constexpr char kUnknownSerialNumber[] = "??????????";
// Inactivity stops counting here.
inline constexpr uint32_t kMaxInactivitySeconds = 60000;

// The project tree's root with a trailing "/", and the project file's name without its
// extension.
extern std::string g_baseDirectory;
extern std::string g_projectName;
extern std::string g_serialNumberText;
// A text buffer the runtime shares: the version line, then the help texts.
extern std::string g_sharedText;
extern uint8_t g_systemLanguage;   // 0..5
extern uint8_t g_projectLanguage;  // 0..99
extern CRuntimeClock g_runtimeClock;

// The time events of the current cycle.
extern bool g_tick100ms;
extern int16_t g_secondsElapsed;
extern uint32_t g_inactivitySeconds;
// The display state restored at start (0..4).
extern uint8_t g_storedDisplayState;

// The input registers: the last character taken from the input queue and the last
// position (-1 after a release or a character).
extern uint8_t g_inputChar;
extern int32_t g_inputX;
extern int32_t g_inputY;

// While set, system messages go to the scrolling start-up log instead of a box.
extern bool g_startupLogMode;
extern bool g_initPhase;
// Keeps a system message box on the screen after its display time.
extern bool g_initDrawPhase;
// Set after every cycle; clear while the mask manager draws a mask in full.
extern bool g_incrementalDraw;

// The state of a held touch, kept with the mask manager's input state.
extern bool g_holdTiming;
extern bool g_autoRepeat;
extern bool g_repeatTick;
extern uint8_t g_repeatCounter;

// The quit character: the next cycle ends the runtime.
inline constexpr uint8_t kQuitChar = 'q';
void RequestQuit();
bool IsQuitRequested();

// Every pointer null and every variable as at program start (tests start from here).
void ResetRuntimeState();
