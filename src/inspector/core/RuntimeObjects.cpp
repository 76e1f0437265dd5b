/*
 * Holds the shared state of the running inspector: one pointer for each runtime object, and the
 * clock, tick, input and drawing variables beside them. The pointers start null and nothing here
 * creates or deletes an object. A quit travels through the same input register as a typed
 * character, so RequestQuit and IsQuitRequested need no flag of their own. ResetRuntimeState
 * repeats the start values by hand, so a variable added or changed here has to be changed there
 * too.
 */
#include "inspector/core/RuntimeObjects.h"

CGraphicInterface* g_graphic = nullptr;
CSystemServices* g_systemServices = nullptr;
CSramHistoryStore* g_sramHistory = nullptr;
CRetentiveStoreBase* g_retentiveStore = nullptr;
CSramAccess* g_sramAccess = nullptr;
CMaskManager* g_maskManager = nullptr;
CAlarmManager* g_alarmManager = nullptr;
CSystemFunctions* g_systemFunctions = nullptr;
CTrendArchiveHolder* g_trendArchiveHolder = nullptr;
CRecipeManager* g_recipeManager = nullptr;
CUserManager* g_userManager = nullptr;
CProject* g_project = nullptr;
CListObject* g_listObject = nullptr;
CTagImage* g_tagImage = nullptr;
CPlcMessageManager* g_plcMessageManager = nullptr;
CPrinterManager* g_printerManager = nullptr;
CDriverManager* g_driverManager = nullptr;

std::string g_baseDirectory;
std::string g_projectName;
std::string g_serialNumberText = kUnknownSerialNumber;
std::string g_sharedText;
uint8_t g_systemLanguage = 0;
uint8_t g_projectLanguage = 0;
CRuntimeClock g_runtimeClock;

bool g_tick100ms = false;
int16_t g_secondsElapsed = 0;
uint32_t g_inactivitySeconds = 0;
uint8_t g_storedDisplayState = 0;

uint8_t g_inputChar = 0;
// -1 means no position, because 0 can be a real coordinate.
int32_t g_inputX = -1;
int32_t g_inputY = -1;

bool g_startupLogMode = false;
bool g_initPhase = false;
bool g_initDrawPhase = false;
bool g_incrementalDraw = false;

bool g_holdTiming = false;
bool g_autoRepeat = false;
bool g_repeatTick = false;
uint8_t g_repeatCounter = 0;

void RequestQuit()
{
    // The request lasts only while the register keeps this character; a later write to g_inputChar
    // replaces it.
    g_inputChar = kQuitChar;
}

bool IsQuitRequested()
{
    // Both cases count, so a q or Q that reaches the register as input ends the runtime just as
    // RequestQuit does.
    return g_inputChar == 'q' || g_inputChar == 'Q';
}

void ResetRuntimeState()
{
    // The pointers are dropped, not deleted; an object still alive at this point would be leaked.
    g_graphic = nullptr;
    g_systemServices = nullptr;
    g_sramHistory = nullptr;
    g_retentiveStore = nullptr;
    g_sramAccess = nullptr;
    g_maskManager = nullptr;
    g_alarmManager = nullptr;
    g_systemFunctions = nullptr;
    g_trendArchiveHolder = nullptr;
    g_recipeManager = nullptr;
    g_userManager = nullptr;
    g_project = nullptr;
    g_listObject = nullptr;
    g_tagImage = nullptr;
    g_plcMessageManager = nullptr;
    g_printerManager = nullptr;
    g_driverManager = nullptr;
    g_baseDirectory.clear();
    g_projectName.clear();
    g_serialNumberText = kUnknownSerialNumber;
    g_sharedText.clear();
    g_systemLanguage = 0;
    g_projectLanguage = 0;
    g_runtimeClock = {};
    g_tick100ms = false;
    g_secondsElapsed = 0;
    g_inactivitySeconds = 0;
    g_storedDisplayState = 0;
    g_inputChar = 0;
    g_inputX = -1;
    g_inputY = -1;
    g_startupLogMode = false;
    g_initPhase = false;
    g_initDrawPhase = false;
    g_incrementalDraw = false;
    g_holdTiming = false;
    g_autoRepeat = false;
    g_repeatTick = false;
    g_repeatCounter = 0;
}
