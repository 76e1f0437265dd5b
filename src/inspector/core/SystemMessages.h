#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

class CSystemMessageView;

// Every failure and notable event of the runtime is a numbered system message: a text
// with placeholders, a kind (error or information) and a history flag.
struct SystemMessageEntry {
    std::string text;
    uint8_t error = 0;    // 1 error, 0 information
    uint8_t history = 0;  // 1: recorded in the alarm history
};

inline constexpr int kSystemMessageCount = 70;
inline constexpr int kRepeatLastSignal = 255;
inline constexpr uint16_t kDefaultDisplayTimeMs = 1000;
inline constexpr int kStartupLogTop = 10;
inline constexpr uint8_t kErrorMessageColour = 9;
inline constexpr uint8_t kInfoMessageColour = 10;

// The numbers of the messages the runtime reports.
namespace sysmsg {
inline constexpr int Text = 0;
inline constexpr int NotSupported = 1;
inline constexpr int DoNotTouch = 3;
inline constexpr int EntryMaskNotFound = 6;
inline constexpr int NoProjectFile = 12;
inline constexpr int NoPalette = 15;
inline constexpr int CannotWrite = 16;
inline constexpr int CannotRead = 17;
inline constexpr int BadHeader = 18;
inline constexpr int BadSize = 19;
inline constexpr int NotFound = 33;
inline constexpr int NoMemory = 34;
inline constexpr int NewSystemLanguage = 35;
inline constexpr int WrongCompiler = 41;
inline constexpr int NoEnhancedGraph = 68;
}  // namespace sysmsg

// The project's record of which messages are signalled to the PLC, and through which tag.
struct SystemMessageSignal {
    uint16_t tagIndex = 0xFFFF;
    uint8_t tagType = 0;
    std::array<uint8_t, 16> numbers{};  // bit n: bit n % 8 of byte n / 8
};

// What reporting needs of the other parts of the runtime, installed by them when they
// exist: the alarm history and the PLC tag write of a signalled message.
struct SystemMessageHooks {
    std::function<void(int number, bool error)> recordHistory;
    std::function<void(uint8_t tagType, uint16_t tagIndex)> signalTag;
};

void InitSystemMessageTable();
const SystemMessageEntry& GetSystemMessageEntry(int number);
uint16_t GetSystemMessageDisplayTime();
int GetStartupLogPosition();

std::string GetSystemTextFileName(int language);
// Reads the system text file of the language from the runtime folder into the table.
bool ReadSysFile(int language);

std::string FormatSystemMessageText(int number, const std::string& text, int32_t value, const std::string& text1,
                                    int32_t value1);
// The finished message: "<nn> " and the text. Shown, recorded and signalled as the entry
// says once the display exists.
std::string ReportSystemMessage(int number, const std::string& text = "", int32_t value = 0,
                                const std::string& text1 = "", int32_t value1 = 0);
void SignalSystemMessageToPlc(int number);
// Shows the text as the fatal error box, which ends the runtime; returns false.
bool ShowFatalError(const std::string& text);

// The view is not owned; null removes it.
void InstallSystemMessageView(CSystemMessageView* view);
void InstallSystemMessageHooks(SystemMessageHooks hooks);
SystemMessageHooks SystemMessageHooksInUse();
void SetSystemMessageSignal(std::optional<SystemMessageSignal> signal);
// Every reported message and fatal error also goes to the program's log, so that a start
// that fails before the window exists says why. Gives the log installed before; an empty
// one restores the standard error output.
using SystemMessageLog = std::function<void(const std::string& line)>;
SystemMessageLog InstallSystemMessageLog(SystemMessageLog log);
