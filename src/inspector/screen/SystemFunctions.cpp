/*
 * Runs the panel's numbered functions, whether a function key or the PLC asks for them. Both
 * entries build a request, and Execute dispatches it by the high byte of its code to one method
 * per group, which mostly hands the work to a manager object reached through a global pointer.
 * On/off functions keep their state in one bit per code; the drawing code reads the same bits to
 * show a key as active. Execute also remembers the code and the first parameter block, because a
 * function that opens a keyboard is only finished later by ContinueAfterTextEntry. The mask
 * history used for stepping back and the system information page are kept here as well.
 */
#include "inspector/screen/SystemFunctions.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <filesystem>

#include <QDateTime>
#include <QFileInfo>

#include "inspector/core/AlarmManager.h"
#include "inspector/core/PanelBoard.h"
#include "inspector/core/Project.h"
#include "inspector/core/RetentiveStoreBase.h"
#include "inspector/core/RuntimeHelpers.h"
#include "inspector/core/RuntimeObjects.h"
#include "inspector/core/RuntimeParts.h"
#include "inspector/core/SramLayout.h"
#include "inspector/core/StoredBytes.h"
#include "inspector/core/SystemMessages.h"
#include "inspector/core/TagImage.h"
#include "inspector/core/TimeBase.h"
#include "inspector/core/TrendArchiveManager.h"
#include "inspector/core/TrendArchiveWiring.h"
#include "inspector/core/UserManager.h"
#include "inspector/plc/ChannelRecords.h"
#include "inspector/plc/ChannelTable.h"
#include "inspector/plc/DriverManager.h"
#include "inspector/plc/PlcChannels.h"
#include "inspector/plc/PlcMessageManager.h"
#include "inspector/screen/GraphicInterface.h"
#include "inspector/screen/ListObject.h"
#include "inspector/screen/MaskManager.h"
#include "inspector/screen/PopupWindow.h"
#include "inspector/screen/PrinterManager.h"
#include "inspector/screen/RecipeManager.h"
#include "platform/Files.h"
#include "platform/Format.h"

namespace {

// 8192 bytes hold 65536 bits, one for each value a 16-bit code can take, so the bit methods need
// no range check. Making this smaller would let high codes index past the end of m_bits.
constexpr size_t kStateBytes = 8192;
constexpr int kRefusalHertz = 500;
constexpr int kRefusalMs = 100;

// Fields of a function key record.
constexpr size_t kKeyCode = 28;
// The two parameter blocks start 24 bytes apart, and the visuals follow another 24 bytes on. These
// offsets belong to a stored record layout, so they must move together with it.
constexpr size_t kKeyBlock1 = 38;
constexpr size_t kKeyBlock2 = 62;
constexpr size_t kKeyVisuals = 86;

// Function codes.
constexpr uint16_t kHoldList = 13;
constexpr uint16_t kAlarmHistory = 20;
constexpr uint16_t kPurgeShown = 21;
constexpr uint16_t kPurgeAll = 22;
constexpr uint16_t kPurgeSystem = 24;
constexpr uint16_t kPreviousMask = 32;
constexpr uint16_t kEndRuntime = 100;
constexpr uint16_t kDateFormat = 101;
constexpr uint16_t kSummerTime = 102;
constexpr uint16_t kSystemInfo = 136;
constexpr uint16_t kSystemHistory = 137;
constexpr uint16_t kFirstSystemLanguage = 138;
constexpr uint16_t kLastSystemLanguage = 143;
constexpr uint16_t kSetYear = 144;
constexpr uint16_t kSetSecond = 149;
constexpr uint16_t kFullScreen = 164;
constexpr uint16_t kAboutBox = 165;
constexpr uint16_t kProjectLanguages = 512;
constexpr uint16_t kPrintForm = 778;
constexpr uint16_t kKeyReturn = 1037;
constexpr uint16_t kCommandLine = 200;
constexpr uint8_t kCommandLineLimit = 32;
// Popup kinds of the on-screen keyboards.
constexpr int kTextKeyboard = 4;
constexpr int kStepKeyboard = 6;
constexpr int kTextEntryWithoutWindow = 11;
constexpr uint16_t kKeyEscape = 1051;
constexpr uint16_t kKeyPreviousMask = 1165;
constexpr uint16_t kKeyConfirm = 1166;
constexpr uint16_t kTagStepFirst = 1681;
constexpr uint16_t kTagStepLast = 1684;
constexpr uint16_t kUnitGroupFirst = 1793;
constexpr uint16_t kUnitGroupLast = 1802;
// Two different bases serve the same codes: code 1795 selects unit set 1795 - 1792 = 3, while its
// stored parameter lies at offset 1795 - 1009 = 786.
constexpr uint16_t kUnitGroupBase = 1792;
constexpr uint16_t kUnitParameterShift = 1009;
constexpr uint16_t kChannelFirst = 2816;
constexpr uint16_t kChannelLast = 2819;
constexpr uint16_t kCommunicationDialog = 2820;
constexpr uint16_t kFollowMode = 3090;
constexpr uint16_t kArchiveBlockFirst = 2304;
constexpr int kNotFoundMessage = 33;

// Groups (the high byte).
enum Group : uint8_t {
    System = 0x00,
    Popup = 0x01,
    Language = 0x02,
    Printing = 0x03,
    Keys = 0x04,
    Users = 0x05,
    EntryKeys = 0x06,
    UnitGroups = 0x07,
    Recipes = 0x08,
    ArchiveBlocks = 0x09,
    SystemValues = 0x0A,
    Communication = 0x0B,
    CurveDiagrams = 0x0C,
};

// Code 2817 is 0x0B01 and gives 0x0B, Communication; code 1037 is 0x040D and gives 0x04, Keys.
constexpr uint8_t GroupOf(uint16_t code)
{
    return static_cast<uint8_t>(code >> 8);
}

// Project header fields.
constexpr size_t kCompilerVersion = 12;
constexpr size_t kCompileCount = 16;
constexpr size_t kSystemTextColour = 56;
constexpr size_t kSystemBackColour = 57;
constexpr size_t kHoldTenths = 61;
constexpr size_t kDoubleTenths = 63;

// The new-history-entries bit of state word W2.
constexpr uint16_t kNewHistoryBit = 1u << 5;

// Info page layout.
constexpr int kInfoRows = 17;
// Each row of the table is one column of the page, and a zero ends it early. Codes for which
// GetSystemValue returns false take up no line, so the entries after them move up.
constexpr uint16_t kTwoColumnCodes[2][kInfoRows] = {
    {2560, 2561, 2562, 2563, 2564, 2565, 2566, 2567, 2568, 2569, 2570, 2571, 2572, 2573, 2574, 2575, 0},
    {2576, 2577, 2578, 2582, 2579, 2580, 2581, 2583, 2587, 2588, 0, 0, 0, 0, 0, 0, 0}};
constexpr uint16_t kOneColumnCodes[kInfoRows] = {2560, 2576, 2561, 2562, 2563, 2577, 2578, 2582, 2564,
                                                 2579, 2565, 2580, 2581, 2568, 2572, 0,    0};
constexpr PanelRect kVgaInfoRect{10, 80, 630, 400};
constexpr int kInfoWindowInset = 4;

// Joins the bytes with the low one first, independent of host byte order and alignment: 0x34, 0x12
// gives 0x1234.
uint16_t WordOf(const uint8_t* bytes)
{
    return static_cast<uint16_t>(bytes[0] | bytes[1] << 8);
}

// Without a project the output is left untouched, so callers preset it, here with 0, and may then
// ignore the result.
bool ProjectHeaderByte(size_t offset, uint8_t& value)
{
    if (g_project == nullptr)
        return false;
    value = g_project->Header()[offset];
    return true;
}

// Returns 0 without a project, which the information page then shows as 0 compilings and compiler
// version 0.00.
uint32_t ProjectHeaderLong(size_t offset)
{
    if (g_project == nullptr)
        return 0;
    const auto& head = g_project->Header();
    return Word32At(head.data(), offset);
}

// Stores a single byte so that a switch survives in the retentive store. Without a store the write
// is dropped silently, and the state bit alone carries the change.
void WriteParameter(uint32_t offset, uint8_t value)
{
    if (g_retentiveStore != nullptr)
        g_retentiveStore->Write(offset, 1, &value);
}

std::string ToUpper(std::string text)
{
    // The parameter is unsigned char because toupper is undefined for negative values, which a
    // plain char above 127 can become.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

// The regular files below the folder, links not followed.
int64_t FolderSize(const std::string& folder)
{
    namespace fs = std::filesystem;
    // The error code overloads keep the file system calls from throwing. A failed step of the
    // iterator ends the walk, and the sum reached so far is returned.
    std::error_code error;
    const fs::path root(folder);
    // symlink_status looks at the link itself, so a root folder that is a symbolic link counts as
    // 0, just like a missing one.
    if (folder.empty() || !fs::is_directory(fs::symlink_status(root, error)))
        return 0;
    int64_t total = 0;
    for (fs::recursive_directory_iterator it(root, fs::directory_options::skip_permission_denied, error), end;
         !error && it != end; it.increment(error)) {
        const fs::file_status status = it->symlink_status(error);
        if (!error && fs::is_regular_file(status))
            total += static_cast<int64_t>(it->file_size(error));
    }
    return total;
}

std::string ProjectFolderPath(const char* name)
{
    // No separator is put between the two parts, so g_baseDirectory has to bring its own at the
    // end.
    return platform::ResolvePath(g_baseDirectory + name);
}

// A date of the runtime clock on the real calendar: a day beyond the month's end runs on
// into the next month, as the panel's own day count does.
QDateTime ClockDateTime(const CRuntimeClock& clock)
{
    // Starts at the first of the month and adds day - 1, so 31 April becomes 1 April plus 30 days,
    // which is 1 May. A month outside 1 to 12 is clamped, and day 0 counts as day 1. UTC keeps the
    // host's own daylight saving rules out of later additions.
    const QDate first(clock.year, std::clamp<int>(clock.month, 1, 12), 1);
    const QDate date = first.addDays(std::max(clock.day, uint8_t{1}) - 1);
    return QDateTime(date, QTime(clock.hour, clock.minute, clock.second), Qt::UTC);
}

// Replaces the six date and time fields only; clock.system, which holds the date format, keeps its
// value.
void TakeDateTime(const QDateTime& time, CRuntimeClock& clock)
{
    clock.year = static_cast<uint16_t>(time.date().year());
    clock.month = static_cast<uint8_t>(time.date().month());
    clock.day = static_cast<uint8_t>(time.date().day());
    clock.hour = static_cast<uint8_t>(time.time().hour());
    clock.minute = static_cast<uint8_t>(time.time().minute());
    clock.second = static_cast<uint8_t>(time.time().second());
}


// The time label a function key shows: the ruler, the left edge or the right edge of a
// curve diagram; -1 for other codes.
int CurveLabelKind(uint16_t code)
{
    switch (code) {
    case CCurveDiagrams::LabelRuler: return CCurveDiagrams::RulerLabel;
    case CCurveDiagrams::LabelLeft: return CCurveDiagrams::LeftLabel;
    case CCurveDiagrams::LabelRight: return CCurveDiagrams::RightLabel;
    default: return -1;
    }
}

}  // namespace

uint16_t SFunctionRequest::FirstWord() const
{
    return WordOf(block1.data());
}

uint16_t SFunctionRequest::SecondBlockWord() const
{
    return WordOf(block2.data());
}

CSystemFunctions::CSystemFunctions() : m_bits(kStateBytes, 0) {}

// Changes the bit directly, without a redraw. The tag image's setStateBit hook ends here, so this
// method must not go back through SetState, or the two would call each other without end. Code 164
// lies in byte 20, bit 4.
void CSystemFunctions::SetStateBit(uint16_t code)
{
    m_bits[code / 8] = static_cast<uint8_t>(m_bits[code / 8] | 1u << (code % 8));
}

void CSystemFunctions::ClearStateBit(uint16_t code)
{
    m_bits[code / 8] = static_cast<uint8_t>(m_bits[code / 8] & ~(1u << (code % 8)));
}

bool CSystemFunctions::IsStateBitSet(uint16_t code) const
{
    return (m_bits[code / 8] >> (code % 8) & 1u) != 0;
}

// Through the tag image, so that the change redraws the keys that show it.
void CSystemFunctions::SetState(uint16_t code, bool on)
{
    // The hook is tested first because a tag image that is not yet connected could not pass the
    // change on. In that case the bit is written directly.
    if (g_tagImage != nullptr && g_tagImage->Hooks().setStateBit)
        g_tagImage->SetValue(CTagImage::kStateBit, code, on ? 1 : 0);
    else if (on)
        SetStateBit(code);
    else
        ClearStateBit(code);
}

// A switch takes the PLC's value, or turns over when a key runs it.
bool CSystemFunctions::NewSwitchState(const SFunctionRequest& request) const
{
    // A PLC that sends the value 1 twice leaves the switch on, while two key presses bring it back
    // to where it was. Callers that act on a change therefore compare the result with the present
    // bit.
    return request.fromPlc ? request.value != 0 : !IsStateBitSet(request.code);
}

void CSystemFunctions::ReportUnsupported(uint16_t code)
{
    // The code is shown in decimal and in hexadecimal, for example 1537 (601h), which makes its
    // group easy to see.
    ReportSystemMessage(sysmsg::NotSupported, platform::FormatText("%d (%xh)", {code, code}));
}

// The refusal is only heard, as a short tone; no system message is entered. Use ReportUnsupported
// where the code itself is unknown.
void CSystemFunctions::Refuse() const
{
    if (g_graphic != nullptr)
        g_graphic->Beep(kRefusalHertz, kRefusalMs);
}

bool CSystemFunctions::MaskHoldsAlarmList() const
{
    return g_maskManager != nullptr &&
           CMaskManager::FindObjectOfType(g_maskManager->CurrentMask(), 0, ObjectType::AlarmList) !=
               CMaskManager::kNoObject;
}

uint16_t CSystemFunctions::FirstParameterWord() const
{
    return WordOf(m_block1.data());
}

// Keeps what the confirm key needs later: RunKeyFunction takes the first value as the function
// code to run and the second as the archive function's extra argument. They have to be set before
// the confirmation mask is answered.
void CSystemFunctions::SetListParameters(uint16_t first, uint16_t second)
{
    m_listA = first;
    m_listB = second;
}

bool CSystemFunctions::IsPlcFunctionAllowed(uint16_t code)
{
    const uint8_t low = static_cast<uint8_t>(code & 0xFF);
    switch (GroupOf(code)) {
    case System:
        return low == 11 || (low >= 20 && low <= 24) || low == 32 || (low >= 99 && low <= 103) ||
               (low >= 128 && low <= 133) || (low >= 136 && low <= 143) || (low >= 160 && low <= 165) || low == 180 ||
               low == 255;
    case Language:
    case UnitGroups:
    case ArchiveBlocks: return true;
    case Printing:
        return code == 768 || code == 769 || code == 770 || code == 778 || code == 779 || code == 781 ||
               code == 788 || code == 789;
    case Users: return code == 1280 || code == 1281;
    case Recipes: return code == 2048 || code == 2049 || code == 2050 || code == 2055;
    default: return false;
    }
}

void CSystemFunctions::ExecutePlcFunction(uint16_t code, uint16_t value, bool argument, uint16_t secondValue)
{
    // A PLC call has no key behind it. Clearing the pointer keeps PressCurrentObject from pressing
    // the key that was run or drawn last.
    m_currentObject = nullptr;
    if (!IsPlcFunctionAllowed(code)) {
        ReportUnsupported(code);
        return;
    }
    SFunctionRequest request;
    request.code = code;
    request.fromPlc = true;
    request.value = argument ? 1 : 0;
    // Recipe functions take their number from the second value, all others from the first. It is
    // stored low byte first, so 258 becomes 2, 1 and FirstWord reads 258 again.
    const uint16_t first = GroupOf(code) == Recipes ? secondValue : value;
    request.block1[0] = static_cast<uint8_t>(first);
    request.block1[1] = static_cast<uint8_t>(first >> 8);
    Execute(request);
}

void CSystemFunctions::OnFunctionKey(const SObjectView& key)
{
    // Only a pointer is kept, so the head has to stay valid for as long as PressCurrentObject may
    // use it. ResetMaskStates and ExecutePlcFunction clear it.
    m_currentObject = &key.head;
    // Block 2 is the last part read here, so a record long enough for it also holds the key code
    // and block 1.
    if (!key.Has(kKeyBlock2, SFunctionRequest::kBlockSize)) {
        // A record too short for its parameters was not written by the compiler.
        ReportSystemMessage(sysmsg::BadSize, "Function key");
        return;
    }
    SFunctionRequest request;
    request.code = key.Word(kKeyCode);
    std::copy_n(key.bytes + kKeyBlock1, SFunctionRequest::kBlockSize, request.block1.begin());
    std::copy_n(key.bytes + kKeyBlock2, SFunctionRequest::kBlockSize, request.block2.begin());
    // The flag includes the test for the mask manager, which is why the pointer is used below
    // without another check.
    const bool recipe = GroupOf(request.code) == Recipes && g_maskManager != nullptr;
    if (recipe)
        g_maskManager->PressObject(key.head);
    Execute(request);
    // The key is pressed while its recipe function works; a function that goes on in the
    // text entry or on a confirmation mask releases it there, every other is done now.
    if (recipe && g_maskManager->Popup().Kind() == 0)
        g_maskManager->EndPressedFunction(key.head);
}

// Marks the key behind the running function as pressed, so that an entry or list opened next
// belongs to it. After a PLC call there is no current object and nothing happens.
void CSystemFunctions::PressCurrentObject()
{
    if (m_currentObject != nullptr && g_maskManager != nullptr)
        g_maskManager->PressObject(*m_currentObject);
}

void CSystemFunctions::Execute(const SFunctionRequest& request)
{
    // Code and block 1 outlive this call because ContinueAfterTextEntry needs them once the
    // keyboard closes. Block 2 is not kept; a function that needs it must read it from the request
    // while it runs.
    m_currentCode = request.code;
    m_block1 = request.block1;
    const uint16_t code = request.code;
    switch (GroupOf(code)) {
    case System: RunSystemGroup(request); break;
    case Popup: OpenPopupByCode(request); break;
    case Language: SelectLanguageByCode(code); break;
    case Printing: RunPrintFunction(request); break;
    case Keys: RunKeyFunction(request); break;
    case Users: RunUserFunction(request); break;
    case EntryKeys: RunValueEntryKey(request); break;
    case UnitGroups:
        // The group has ten switches, 1793 to 1802. Other codes with the same high byte only beep,
        // where most groups report an unsupported function.
        if (code >= kUnitGroupFirst && code <= kUnitGroupLast)
            RunUnitGroup(request);
        else
            Refuse();
        break;
    case Recipes: RunRecipeFunction(request); break;
    case ArchiveBlocks: RunArchiveBlockSwitch(request); break;
    case Communication:
        if (code >= kChannelFirst && code <= kChannelLast)
            RunChannelSwitch(code);
        else if (code == kCommunicationDialog)
            RuntimeParts().OpenCommunicationDialog();
        else
            ReportUnsupported(code);
        break;
    case CurveDiagrams: RunCurveFunction(request); break;
    // The SystemValues group ends here too: its codes only name texts for display and cannot be
    // run.
    default: ReportUnsupported(code); break;
    }
}

void CSystemFunctions::RunSystemGroup(const SFunctionRequest& request)
{
    const uint16_t code = request.code;
    switch (code) {
    case 0: case 1: case 2: case 3: case 4: case 5:
        if (g_alarmManager != nullptr)
            g_alarmManager->ScrollList(code);
        break;
    case 10:
        if (g_alarmManager != nullptr)
            g_alarmManager->AcknowledgeSelected();
        break;
    case 12:
        if (g_alarmManager != nullptr)
            g_alarmManager->ShowSelectedHelp();
        break;
    case 11:
    case 15:
        // Both codes acknowledge the whole list; only code 15 passes true.
        if (g_alarmManager != nullptr)
            g_alarmManager->AcknowledgeAll(code == 15);
        break;
    case kHoldList:
        if (MaskHoldsAlarmList()) {
            // The bit is read again after SetState, so the alarm manager receives the new state
            // and not the one before the switch.
            SetState(kHoldList, !IsStateBitSet(kHoldList));
            if (g_alarmManager != nullptr)
                g_alarmManager->SetKeepPosition(IsStateBitSet(kHoldList));
        } else {
            Refuse();
        }
        if (g_alarmManager != nullptr)
            g_alarmManager->AcknowledgeSelected();
        break;
    case kAlarmHistory:
    case kSystemHistory: RunHistoryView(request); break;
    case kPurgeShown:
    case kPurgeAll:
    case kPurgeSystem: RunHistoryPurge(request); break;
    case kPreviousMask: PreviousMask(); break;
    case kEndRuntime: RequestQuit(); break;
    case kDateFormat: RunDateFormat(request); break;
    case kSummerTime: RunSummerTime(request); break;
    case kSystemInfo: ShowSystemInfoPage(); break;
    case kFullScreen: RunFullScreen(); break;
    case kAboutBox: RuntimeParts().ShowAboutBox(); break;
    default:
        // Codes 138 to 143 stand for the system languages 0 to 5, and 144 to 149 for year, month,
        // day, hour, minute and second. The ranges are tested only after the single codes above
        // have failed to match.
        if (code >= kFirstSystemLanguage && code <= kLastSystemLanguage)
            RunSystemLanguage(code);
        else if (code >= kSetYear && code <= kSetSecond)
            BeginDateTimeEntry(code);
        else if (code == kCommandLine)
            BeginCommandEntry();
        else
            ReportUnsupported(code);
        break;
    }
}

void CSystemFunctions::RunHistoryView(const SFunctionRequest& request)
{
    // The alarm history and the system history exclude each other: turning one on clears the
    // other's bit, while turning one off leaves the other alone. Both may be off. The list is
    // rebuilt last, when both bits are final.
    const bool on = NewSwitchState(request);
    SetState(request.code, on);
    if (on)
        SetState(request.code == kAlarmHistory ? kSystemHistory : kAlarmHistory, false);
    if (g_alarmManager != nullptr)
        g_alarmManager->BuildHistoryList(true);
}

void CSystemFunctions::RunHistoryPurge(const SFunctionRequest& request)
{
    const uint16_t code = request.code;
    // Purging everything is allowed on any mask. Purging the shown entries needs an alarm list on
    // the current mask, and the system purge also needs the system history view to be on.
    // Otherwise the user could delete entries that are not on view.
    const bool allowed = code == kPurgeAll || (code == kPurgeShown && MaskHoldsAlarmList()) ||
                         (code == kPurgeSystem && MaskHoldsAlarmList() && IsStateBitSet(kSystemHistory));
    if (!allowed) {
        Refuse();
        return;
    }
    if (g_maskManager != nullptr) {
        // A PLC call has no key of its own, so it gives up whatever object is pressed; a key
        // function presses its own key instead.
        if (request.fromPlc)
            g_maskManager->ReleasePressedObject();
        else
            PressCurrentObject();
    }
    if (g_alarmManager != nullptr)
        g_alarmManager->PurgeHistory(code != kPurgeAll, code);
    ClearHistoryNewBits();
}

void CSystemFunctions::ClearHistoryNewBits() const
{
    // The smaller of the two counts bounds the index into g_stateBlocks. In each channel's word 2
    // only bit 5 is cleared: 0x0025 becomes 0x0005.
    const int channels = std::min(ChannelCount(), static_cast<int>(kChannelCount));
    for (int channel = 0; channel < channels; ++channel)
        g_stateBlocks[channel].words[2] &= static_cast<uint16_t>(~kNewHistoryBit);
}

void CSystemFunctions::RunDateFormat(const SFunctionRequest& request)
{
    // The same choice goes to three places: the state bit for the keys, the store, and
    // g_runtimeClock.system, which GetSystemValue reads to put the month before the day.
    const bool on = NewSwitchState(request);
    SetState(kDateFormat, on);
    WriteParameter(sram::kDateFormat, on ? 1 : 0);
    g_runtimeClock.system = on ? 1 : 0;
}

void CSystemFunctions::RunSummerTime(const SFunctionRequest& request)
{
    const bool on = NewSwitchState(request);
    // A PLC that repeats its value must not move the clock another hour. A key never meets this
    // case, since it always asks for the opposite of the present state.
    if (on == IsStateBitSet(kSummerTime) && request.fromPlc)
        return;
    // An hour forward or back; the date follows across midnight.
    const QDateTime shifted = ClockDateTime(g_runtimeClock).addSecs(on ? 3600 : -3600);
    TakeDateTime(shifted, g_runtimeClock);
    SetState(kSummerTime, on);
    WriteParameter(sram::kSummerTime, on ? 1 : 0);
    ApplyClockToPanelTime();
}

void CSystemFunctions::RunSystemLanguage(uint16_t code)
{
    // Code 140 selects language 2. Choosing the language already in use returns here and does not
    // read its text file again.
    const int language = code - kFirstSystemLanguage;
    if (language == g_systemLanguage)
        return;
    // The old code is worked out before g_systemLanguage changes, because its bit has to be
    // cleared now and set again if reading fails. The language number and the stored parameter
    // follow only after the file has been read.
    const auto old = static_cast<uint16_t>(kFirstSystemLanguage + g_systemLanguage);
    SetState(old, false);
    // A language whose text file cannot be read leaves the current one in place; the
    // reader has said why.
    if (!ReadSysFile(language)) {
        SetState(old, true);
        return;
    }
    g_systemLanguage = static_cast<uint8_t>(language);
    SetState(code, true);
    WriteParameter(sram::kSystemLanguage, static_cast<uint8_t>(language));
}

void CSystemFunctions::RunFullScreen()
{
    // Takes no request, so a PLC call also turns the mode over, whatever value it sends.
    const bool on = !IsStateBitSet(kFullScreen);
    SetState(kFullScreen, on);
    RuntimeParts().ToggleFullScreen();
    WriteParameter(sram::kFullScreen, on ? 1 : 0);
}

// The step keyboard takes the component; its title loads the clock's component once, and RET puts
// it into the clock.
void CSystemFunctions::BeginDateTimeEntry(uint16_t code)
{
    if (g_maskManager == nullptr)
        return;
    CPopupWindow& popup = g_maskManager->Popup();
    // The pending mode has eight bits. Codes 144 to 149 fit unchanged, and the entry uses the code
    // to know which clock component it is for.
    popup.SetPendingMode(static_cast<uint8_t>(code));
    popup.SetLoadOnce(true);
    // The bit stays on while the component is being entered; SetDateFromEntry or SetTimeFromEntry
    // clears it when a value is taken.
    SetState(code, true);
    popup.OpenPopupWindow(kStepKeyboard, 0, true);
}

// The confirmed command goes to the driver through the text entry's end.
void CSystemFunctions::BeginCommandEntry()
{
    if (g_maskManager == nullptr)
        return;
    CPopupWindow& popup = g_maskManager->Popup();
    // Code 200 still fits into the eight bits of the pending mode. The text is emptied so that
    // nothing from an earlier entry appears in the command, and the limit of 32 is set before the
    // keyboard opens.
    popup.SetPendingMode(static_cast<uint8_t>(kCommandLine));
    popup.SetEnteredText(std::string());
    popup.SetReplace(true);
    popup.SetCommandLineFlag(true);
    SetState(kCommandLine, true);
    popup.SetTextLimit(kCommandLineLimit);
    popup.OpenPopupWindow(kTextKeyboard, 0, true);
}

// Only while an object is pressed: its entry takes the window of the code's low byte.
void CSystemFunctions::OpenPopupByCode(const SFunctionRequest& request)
{
    if (g_maskManager == nullptr || !g_maskManager->HasPressedObject())
        return;
    CPopupWindow& popup = g_maskManager->Popup();
    popup.SetReplace(true);
    // The low byte is the popup kind: code 260 is 0x0104 and opens kind 4, the text keyboard.
    popup.OpenPopupWindow(request.code & 0xFF, 0, true);
}

void CSystemFunctions::RunUserFunction(const SFunctionRequest& request)
{
    if (!request.fromPlc && g_maskManager != nullptr) {
        if (const SObjectHead* pressed = g_maskManager->PressedObject())
            g_maskManager->PressObject(*pressed);
    }
    // Parameter block 1 as a text: up to its first zero byte.
    const auto end = std::find(request.block1.begin(), request.block1.end(), uint8_t{0});
    const std::string text(request.block1.begin(), end);
    // A result of 0 means that the user manager did not carry out the function, which is reported
    // in the same way as having no user manager.
    if (g_userManager == nullptr || g_userManager->ExecuteFunction(request.fromPlc, request.code, text) == 0)
        ReportUnsupported(request.code);
}

// The tables follow the order of the codes: 146 gives index 2 and the day limits 1 to 31. Any
// other code gets the limits of the year. The day limit ignores the month, since ClockDateTime
// carries extra days into the next one.
void CSystemFunctions::GetDateTimeLimits(uint16_t code, int32_t& minimum, int32_t& maximum)
{
    static constexpr int32_t kMinimum[] = {1997, 1, 1, 0, 0, 0};
    static constexpr int32_t kMaximum[] = {2036, 12, 31, 23, 59, 59};
    const size_t at = code >= kSetYear && code <= kSetSecond ? code - kSetYear : 0;
    minimum = kMinimum[at];
    maximum = kMaximum[at];
}

int32_t CSystemFunctions::LoadDateTimeIntoEntry(uint16_t code) const
{
    const CRuntimeClock& c = g_runtimeClock;
    // This order must match the codes 144 to 149 and the tables in GetDateTimeLimits. A code
    // outside the range loads 0.
    const int32_t fields[] = {c.year, c.month, c.day, c.hour, c.minute, c.second};
    return code >= kSetYear && code <= kSetSecond ? fields[code - kSetYear] : 0;
}

void CSystemFunctions::SetDateFromEntry(int64_t value, uint16_t code)
{
    // Clamped before it is narrowed: 300 becomes 255 and not 44, and ClampRuntimeClock then brings
    // it down to a valid month or day.
    const auto byte = static_cast<uint8_t>(std::clamp<int64_t>(value, 0, 255));
    switch (code) {
    case kSetYear: g_runtimeClock.year = static_cast<uint16_t>(std::clamp<int64_t>(value, 0, 0xFFFF)); break;
    case kSetYear + 1: g_runtimeClock.month = byte; break;
    case kSetYear + 2: g_runtimeClock.day = byte; break;
    // A code that is no date component leaves the clock, the panel time and the state bit as they
    // are.
    default: return;
    }
    ApplyClockToPanelTime();
    SetState(code, false);
}

void CSystemFunctions::SetTimeFromEntry(int64_t value, uint16_t code)
{
    // A value that is too large stays too large after this clamp, so ClampRuntimeClock sets the
    // hour, minute or second to 0.
    const auto byte = static_cast<uint8_t>(std::clamp<int64_t>(value, 0, 255));
    switch (code) {
    case kSetYear + 3: g_runtimeClock.hour = byte; break;
    case kSetYear + 4: g_runtimeClock.minute = byte; break;
    case kSetSecond: g_runtimeClock.second = byte; break;
    default: return;
    }
    ApplyClockToPanelTime();
    SetState(code, false);
}

// Time fields out of range fall back to 0, while day, month and year stop at the nearest limit.
// Day 0 and month 0 pass unchanged; ClockDateTime takes them as 1.
void CSystemFunctions::ClampRuntimeClock(CRuntimeClock& clock)
{
    if (clock.second >= 60)
        clock.second = 0;
    if (clock.minute >= 60)
        clock.minute = 0;
    if (clock.hour > 23)
        clock.hour = 0;
    if (clock.day >= 32)
        clock.day = 31;
    if (clock.month > 12)
        clock.month = 12;
    clock.year = std::clamp<uint16_t>(clock.year, 1997, 2036);
}

// The panel time becomes the runtime clock; the host's clock is never set.
void CSystemFunctions::ApplyClockToPanelTime()
{
    // Clamping comes first because an hour of 24 or a minute of 60 would give ClockDateTime an
    // invalid time.
    ClampRuntimeClock(g_runtimeClock);
    const QDateTime fields = ClockDateTime(g_runtimeClock);
    const QDateTime now = RtGetLocalTime();
    // The clock fields hold whole seconds only, so the milliseconds of the running panel time are
    // added to keep its fraction. The time base is reset afterwards, once the new time is in
    // place.
    RtSetLocalTime(QDateTime(fields.date(), fields.time().addMSecs(now.time().msec())));
    ResetTimeBase();
}

void CSystemFunctions::SelectLanguageByCode(uint16_t code)
{
    // The pressed object is released before the language changes, and also when the chosen
    // language is already active.
    if (g_maskManager != nullptr)
        g_maskManager->ReleasePressedObject();
    // Code 514 stands for project language 2.
    const int language = code - kProjectLanguages;
    if (language != g_projectLanguage && g_project != nullptr)
        g_project->ChangeLanguage(language, g_projectLanguage);
}

// The print functions go to the printer manager once the printer is there and ready.
void CSystemFunctions::RunPrintFunction(const SFunctionRequest& request)
{
    constexpr int kNoPrinter = 42;
    constexpr int kNotReady = 43;
    constexpr int kBusy = 45;
    CPrinterManager* printer = g_printerManager;
    // These checks stand before the switch, so they apply to every code of the group, even to one
    // that is not known and to switching an online report off. Only a missing printer also sets
    // the printer fault.
    if (printer == nullptr || !printer->IsPrinterConnected()) {
        ReportSystemMessage(kNoPrinter);
        CPrinterManager::SetPrinterFault(true);
        return;
    }
    if (!printer->OpenPort()) {
        ReportSystemMessage(kNoPrinter);
        return;
    }
    if (!printer->IsPrinterReady()) {
        ReportSystemMessage(kNotReady, printer->Describe());
        return;
    }
    const uint16_t code = request.code;
    switch (code) {
    // History report and screen prints are handed over as requests even while others wait. Form,
    // page feed and control sequence act directly and are turned down as long as the printer has
    // requests.
    case CPrinterManager::kHistoryReport:
    case CPrinterManager::kScreenWithHeader:
    case CPrinterManager::kScreenHardcopy: printer->RequestPrint(code, 0); break;
    case CPrinterManager::kOnlineReport:
    case CPrinterManager::kOnlineWithSystem: RunOnlineReportSwitch(request); break;
    case CPrinterManager::kPrintForm:
        if (printer->HasRequests())
            ReportSystemMessage(kBusy);
        else
            printer->StartFormPrint(request.FirstWord());
        break;
    case CPrinterManager::kPageFeed:
        if (printer->HasRequests())
            ReportSystemMessage(kBusy);
        else
            printer->FeedPage();
        break;
    case CPrinterManager::kControlSequence:
        if (printer->HasRequests()) {
            ReportSystemMessage(kBusy);
        } else {
            const auto end = std::find(request.block1.begin(), request.block1.end(), uint8_t{0});
            printer->SendHexSequence(std::string(request.block1.begin(), end));
        }
        break;
    case CPrinterManager::kMaskHardcopy: printer->RequestPrint(code, request.FirstWord()); break;
    default: ReportUnsupported(code); break;
    }
}

void CSystemFunctions::RunOnlineReportSwitch(const SFunctionRequest& request)
{
    constexpr int kBusy = 45;
    // The reference is taken without a test: RunPrintFunction, which calls this, has already made
    // sure that the printer manager exists.
    CPrinterManager& printer = *g_printerManager;
    const uint16_t code = request.code;
    const bool is769 = code == CPrinterManager::kOnlineReport;
    // The two online reports exclude each other. While the other one is pending, the request is
    // dropped without a message.
    if (is769 ? printer.IsOnline770Pending() : printer.IsOnline769Pending())
        return;
    const bool state = IsStateBitSet(code);
    // While the report is on and has not caught up, no request is accepted, not even one from the
    // PLC that would leave it on.
    if (state && printer.IsOnlineBehind()) {
        ReportSystemMessage(kBusy);
        return;
    }
    const bool on = request.fromPlc ? request.value != 0 : !state;
    if (on == state)
        return;
    if (!on) {
        printer.CancelPrint(code, true);
        SetState(code, false);
    } else if (printer.RequestPrint(code, 0) == 0) {
        return;
    }
    // Stores the bit as it stands after the calls above. Only the switching off is written in this
    // method; no SetState call here sets the bit when the report is switched on.
    CPrinterManager::StoreOnlineSwitch(code, IsStateBitSet(code));
}

void CSystemFunctions::RunKeyFunction(const SFunctionRequest& request)
{
    if (g_maskManager == nullptr)
        return;
    CMaskManager& masks = *g_maskManager;
    const bool keyboardMask = masks.CurrentMask().Kind() == 1;
    // On a mask of kind 0 these keys work on the entry of the pressed object, so without one there
    // is nothing to do. A mask of kind 1 takes them in any case.
    if (masks.CurrentMask().Kind() == 0 && !masks.HasPressedObject())
        return;
    switch (request.code) {
    case kKeyEscape: masks.ReleasePressedObject(); break;
    case kKeyPreviousMask:
        if (keyboardMask)
            PreviousMask();
        break;
    case kKeyConfirm:
        // The function a confirmation mask confirms runs on its recipe list, or else on its
        // archive block; then back.
        if (keyboardMask) {
            CRecipeHandler* recipes = RuntimeRecipeHandler();
            CTrendArchiveManager* archives = TrendArchives();
            const uint16_t kind = g_listObject != nullptr ? g_listObject->GetListKind() : 0;
            const bool recipeList = kind == listkind::RecipeRecords || kind == listkind::RecipeNaming;
            if (recipeList && recipes != nullptr)
                recipes->ExecuteFunction(m_listA, g_listObject->GetListIndex(), false);
            else if (!recipeList && archives != nullptr)
                archives->ApplyArchiveFunction(m_listA, static_cast<int16_t>(m_listB), masks.Popup().EnteredText());
            else
                ReportUnsupported(request.code);
            // The mask goes back in every case, also after the report above, so that the user is
            // not held on the confirmation mask.
            PreviousMask();
        }
        break;
    case kKeyReturn:
        // The text entry without window ends as its text; any other entry as its value.
        if (masks.Popup().Kind() == kTextEntryWithoutWindow) {
            masks.Popup().SetPendingMode(0);
            masks.Popup().AcceptTextEntry(0);
        } else {
            masks.Popup().AcceptEntry();
        }
        break;
    default: masks.ApplyKeyToEntry(request.code, false); break;
    }
}

void CSystemFunctions::RunValueEntryKey(const SFunctionRequest& request)
{
    if (g_maskManager == nullptr || g_tagImage == nullptr)
        return;
    if (request.code >= kTagStepFirst && request.code <= kTagStepLast) {
        // Block 1 holds the tag index in its first two bytes and the tag type in the third: 5, 0,
        // 2 means index 5 of type 2.
        const uint16_t index = request.FirstWord();
        const uint8_t type = request.block1[2];
        if (g_tagImage->GetTagDef(type, index) == nullptr) {
            // A key naming a tag the project does not have.
            ReportSystemMessage(sysmsg::NotSupported, platform::FormatText("%d (%xh)", {request.code, request.code}));
            return;
        }
        g_maskManager->StepTag(type, index, request.code);
        return;
    }
    // The same rule as in RunKeyFunction: a mask of kind 0 needs a pressed object before a key can
    // reach an entry.
    if (g_maskManager->CurrentMask().Kind() != 0 || g_maskManager->HasPressedObject())
        g_maskManager->ApplyKeyToEntry(request.code, true);
}

void CSystemFunctions::RunUnitGroup(const SFunctionRequest& request)
{
    if (g_maskManager != nullptr)
        g_maskManager->ReleasePressedObject();
    const bool on = NewSwitchState(request);
    // An unchanged state ends here, which spares the store a write and the mask a full redraw when
    // the PLC repeats its value.
    if (on == IsStateBitSet(request.code))
        return;
    SetState(request.code, on);
    WriteParameter(request.code - kUnitParameterShift, on ? 1 : 0);
    // The unit set is selected before the redraw below; in the other order the values would be
    // drawn with the old unit.
    if (g_tagImage != nullptr)
        g_tagImage->SelectUnitSet(request.code - kUnitGroupBase, on ? 1 : 0);
    if (g_maskManager != nullptr)
        g_maskManager->RedrawAllValues();
}

void CSystemFunctions::RunChannelSwitch(uint16_t code)
{
    // Code 2817 switches channel 1. The comparison with ChannelCount also protects the channel
    // calls that follow.
    const int channel = code - kChannelFirst;
    // Only the project's channels can be switched.
    if (channel >= ChannelCount()) {
        ReportUnsupported(code);
        return;
    }
    // A set bit means that the channel is switched off. The old bit is therefore passed on as the
    // new online state: a channel that was offline goes online, and its bit is then cleared.
    const bool offline = IsStateBitSet(code);
    if (g_plcMessageManager != nullptr)
        g_plcMessageManager->SetChannelOnline(channel, offline);
    SetState(code, !offline);
}

// A block starts unless its stop condition holds; it stops in any case.
void CSystemFunctions::RunArchiveBlockSwitch(const SFunctionRequest& request)
{
    CTrendArchiveManager* archives = TrendArchives();
    const bool on = NewSwitchState(request);
    if (archives == nullptr) {
        // The message names the block by its number, so code 2307 is reported as block 3.
        ReportSystemMessage(kNotFoundMessage, "GRAPH BLOCK", request.code - kArchiveBlockFirst);
        return;
    }
    if (on && archives->IsBlockConditionMet(1, request.code))
        return;
    // The last argument asks for a stop, hence the negation. The state bit is read through
    // NewSwitchState but not written in this method.
    archives->SwitchBlockRecording(request.code, !on);
}

// The curve diagram group: the archive functions go to the archives, the view functions to
// the diagram of the object number; codes that name no function are refused.
void CSystemFunctions::RunCurveFunction(const SFunctionRequest& request)
{
    const uint16_t code = request.code;
    CTrendArchiveManager* archives = TrendArchives();
    // Read from the remembered block, which Execute has just filled from this request, so it
    // equals the request's first word.
    const uint16_t number = FirstParameterWord();
    switch (code) {
    case CTrendArchiveManager::kLoadArchive:
    case CTrendArchiveManager::kDeleteArchive:
    case CTrendArchiveManager::kExportArchive:
    case CTrendArchiveManager::kSaveRing:
        if (archives == nullptr) {
            Refuse();
            return;
        }
        break;
    default: {
        // The count is signed: 0xFFFF in the record becomes -1.
        const auto count = static_cast<int32_t>(static_cast<int16_t>(request.SecondBlockWord()));
        if (g_maskManager == nullptr || !g_maskManager->CurveDiagrams().RunViewFunction(code, number, count))
            Refuse();
        return;
    }
    }
    // Only the four archive codes get this far, and archives is not null, because all other codes
    // returned above. The default case below therefore means kSaveRing.
    switch (code) {
    case CTrendArchiveManager::kLoadArchive: archives->ShowArchiveList(number); break;
    case CTrendArchiveManager::kDeleteArchive: archives->ShowArchiveDeleteList(number); break;
    case CTrendArchiveManager::kExportArchive:
        // The keyboard's entry ends through the pressed function key.
        if (g_maskManager != nullptr && m_currentObject != nullptr) {
            PressCurrentObject();
            archives->AskExportName(number);
        } else {
            Refuse();
        }
        break;
    default: archives->RunArchiveFunction3093(number); break;
    }
}

void CSystemFunctions::PreviousMask()
{
    if (g_maskManager == nullptr)
        return;
    // The entry is taken as a copy, so it stays the same even if the mask change writes to the
    // ring. The ring index is not moved here; that is left to RecordMaskChange.
    const SMaskHistoryEntry previous = GetPreviousMask();
    g_maskManager->ChangeMask(previous.mask, true, previous.flags, previous.typeA, previous.indexA, previous.typeB,
                              previous.indexB, true);
}

void CSystemFunctions::RecordMaskChange(bool back, uint8_t flags, int typeA, uint16_t indexA, int typeB,
                                        uint16_t indexB)
{
    // The ring has 128 entries: the index wraps inside them, both ways.
    if (back) {
        // Going back forgets the mask that is left, then steps down. Adding kRingSize first keeps
        // the sum from going negative: from index 0 the step gives 127, and forward from 127 gives
        // 0. After 128 forward steps the oldest entry is overwritten.
        m_ring[m_ringIndex].mask = kNoMask;
        m_ringIndex = static_cast<uint8_t>((m_ringIndex + kRingSize - 1) % kRingSize);
    } else {
        m_ringIndex = static_cast<uint8_t>((m_ringIndex + 1) % kRingSize);
    }
    // The mask number is not set here. Until StoreCurrentMask writes it, the entry still holds the
    // number from its earlier use.
    SMaskHistoryEntry& entry = m_ring[m_ringIndex];
    entry.flags = flags;
    entry.typeA = static_cast<uint8_t>(typeA);
    entry.indexA = indexA;
    entry.typeB = static_cast<uint8_t>(typeB);
    entry.indexB = indexB;
}

// Reads the entry one step behind the current one without moving the index, so repeated calls give
// the same result.
SMaskHistoryEntry CSystemFunctions::GetPreviousMask() const
{
    return m_ring[(m_ringIndex + kRingSize - 1) % kRingSize];
}

// Has to follow RecordMaskChange. Called before it, the number would replace that of the mask
// being left, and the way back would be lost.
void CSystemFunctions::StoreCurrentMask(uint16_t mask)
{
    m_ring[m_ringIndex].mask = mask;
}

// Drops the pointer to a key of the mask being left and ends the views that belong to a single
// mask: curve follow mode and both history views.
void CSystemFunctions::ResetMaskStates()
{
    m_currentObject = nullptr;
    SetState(kFollowMode, false);
    SetState(kAlarmHistory, false);
    SetState(kSystemHistory, false);
}

// Second half of a function that asked for a text. Execute's remembered code decides who gets it,
// so no other function may run in between. Only the curve and recipe groups can go on here; other
// codes are reported as unsupported.
void CSystemFunctions::ContinueAfterTextEntry()
{
    CTrendArchiveManager* archives = TrendArchives();
    if (GroupOf(m_currentCode) == CurveDiagrams && archives != nullptr && g_maskManager != nullptr) {
        archives->RunSelectedFunction(m_currentCode, FirstParameterWord(), g_maskManager->Popup().EnteredText());
        return;
    }
    CRecipeHandler* recipes = RuntimeRecipeHandler();
    if (GroupOf(m_currentCode) == Recipes && recipes != nullptr && g_listObject != nullptr) {
        const int recipe = g_listObject->GetListIndex();
        // The check returns 0 when the function may run. Any other result ends the function here
        // without a further report.
        if (recipes->CheckFunctionAllowed(m_currentCode, g_listObject->GetListKind(), recipe, true) == 0)
            recipes->ExecuteFunction(m_currentCode, recipe, true);
        return;
    }
    ReportUnsupported(m_currentCode);
}

void CSystemFunctions::RunRecipeFunction(const SFunctionRequest& request)
{
    CRecipeHandler* recipes = RuntimeRecipeHandler();
    if (recipes == nullptr) {
        ReportUnsupported(request.code);
        return;
    }
    if (request.fromPlc)
        recipes->ExecuteByKey(request.FirstWord(), request.code);
    else
        recipes->RunFunction(static_cast<int16_t>(request.FirstWord()), request.code);
}

// Two codes need more than their bit. Follow mode is asked of the diagram named in block 1, since
// each diagram follows on its own. The form print bit is shared by all form keys, so only the key
// whose form number equals m_printForm shows as active.
bool CSystemFunctions::IsFunctionActive(const SObjectView& key) const
{
    const uint16_t code = key.Word(kKeyCode);
    if (code == kFollowMode)
        return g_maskManager != nullptr && g_maskManager->CurveDiagrams().IsFollowing(key.Word(kKeyBlock1));
    if (!IsStateBitSet(code))
        return false;
    if (code == kPrintForm)
        return key.Word(kKeyBlock1) == m_printForm;
    return true;
}

void CSystemFunctions::DrawFunctionKey(const SObjectDraw& draw)
{
    const SObjectView& key = draw.object;
    m_currentObject = &key.head;
    CObjectPainter& painter = draw.manager.Painter();
    const PanelRect rect = painter.GetObjectInnerRect(key.head, draw.redrawFrame, draw.otherMask, draw.override);
    // A key without a touch mode cannot be pressed and only displays a text.
    if (key.head.TouchMode() == 0) {
        DrawFunctionKeyValue(draw, rect);
        return;
    }
    const bool active = IsFunctionActive(key);
    if (key.head.contentKind == ContentKind::Inverse) {
        // The copy's end coordinates get one added because the rectangle's corners still belong to
        // the key.
        if (g_graphic != nullptr)
            g_graphic->CopyPage(GraphicPage::Display, GraphicPage::Background, rect.x1, rect.y1, rect.x2 + 1,
                                rect.y2 + 1, rect.x1, rect.y1);
        if (!draw.otherMask)
            draw.manager.MarkObjectsOnTop(key.head.position);
        // An inactive inverse key is complete after the copy; only an active one gets content
        // drawn over it.
        if (!active)
            return;
    }
    const size_t step = ContentStep(key.head.contentKind);
    // The visuals hold the inactive content first and the active one directly behind it. With a
    // step of 20 bytes they lie at 86 and 106.
    const size_t at = kKeyVisuals + (active ? step : 0);
    const uint8_t* content = step > 0 && key.Has(at, step) ? key.bytes + at : nullptr;
    // A record that ends before its content is not drawn. A kind with step 0 has no stored content
    // and goes on with a null pointer.
    if (step > 0 && content == nullptr)
        return;
    painter.DrawObjectContent(key.head.position, rect, key.head.contentKind, draw.override, content, draw.otherMask);
}

void CSystemFunctions::DrawFunctionKeyValue(const SObjectDraw& draw, const PanelRect& rect)
{
    const SObjectView& key = draw.object;
    const uint16_t code = key.Word(kKeyCode);
    if (!key.Has(kKeyVisuals, STextStyle::kSize))
        return;
    // System values and the times of curve diagrams have a text here: the entered text and
    // list row names come with the text keyboard and the lists.
    std::string text;
    // GetSystemValue fills the label as well, but a key draws only the value; the label is for the
    // information page.
    std::string label;
    if (GroupOf(code) == Recipes) {
        if (!RecipeRowName(draw.manager, code, text))
            return;
    } else if (const int kind = CurveLabelKind(code); kind >= 0) {
        if (g_maskManager == nullptr)
            return;
        text = g_maskManager->CurveDiagrams().FormatTimeLabel(key.Word(kKeyBlock1), key.Word(kKeyBlock2),
                                                              static_cast<CCurveDiagrams::LabelKind>(kind));
    } else if (GroupOf(code) != SystemValues || !GetSystemValue(code, label, text)) {
        return;
    }
    draw.manager.DrawTextInObject(key.head.position, rect, STextStyle::Read(key.bytes + kKeyVisuals), text, true,
                                  draw.override, false, false);
}

bool CSystemFunctions::RecipeRowName(const CMaskManager& manager, uint16_t code, std::string& text) const
{
    // The marked, selected or active row of the open list, on a confirmation mask only.
    if (manager.CurrentMask().Kind() != 1 || g_listObject == nullptr || !g_listObject->IsOpen())
        return false;
    // Codes 2064, 2065 and 2066 pick the marked, selected and active row. Any other code asks for
    // row -1, and a null item ends the call without a text.
    const int row = code == 2064   ? g_listObject->GetMarkedRow()
                    : code == 2065 ? g_listObject->GetSelectedRow()
                    : code == 2066 ? g_listObject->GetActiveRow()
                                   : -1;
    const ListItem* item = g_listObject->Item(row);
    if (item == nullptr)
        return false;
    text = item->Name();
    return true;
}

// Returns false for a code without a value and for a channel the project does not have; callers
// then draw nothing. True can still come with an empty value, for example when no project is
// loaded.
bool CSystemFunctions::GetSystemValue(uint16_t code, std::string& label, std::string& value) const
{
    uint8_t byte = 0;
    // The board and PLC name codes come in fours, so 2570 and 2574 both give channel 2. For
    // smaller codes the result can be negative, but it is used only in those two groups.
    const int channel = (code - 2568) % 4;
    switch (code) {
    case 2560: label = "NVK-Version :"; value = kRuntimeVersion; return true;
    case 2561:
        label = "Project Name :";
        value = g_project != nullptr ? ToUpper(g_project->GetProjectTitle()) : std::string();
        return true;
    case 2562: {
        label = "Project Size :";
        int64_t total = 0;
        // The four folders are walked again on each call, so showing this value costs disk access
        // every time it is drawn.
        for (const char* folder : {"RUNTIME", "APPL", "DATA", "BACKUP"})
            total += FolderSize(ProjectFolderPath(folder));
        value = FormatByteCount(total);
        return true;
    }
    case 2563: {
        label = "Project Date/Time :";
        value.clear();
        const std::string path = platform::ResolvePath(g_baseDirectory + "APPL/" + g_projectName + ".VFX");
        if (path.empty()) {
            ReportSystemMessage(sysmsg::CannotRead, g_baseDirectory + "APPL/" + g_projectName + ".VFX");
            // Returns true with an empty value, so the information page keeps the line and shows
            // only its label.
            return true;
        }
        const QDateTime time = QFileInfo(QString::fromStdString(path)).lastModified();
        const QDate d = time.date();
        const QTime t = time.time();
        const bool swapped = g_runtimeClock.system != 0;
        // With the date format switch on, 5 March is written 03.05. instead of 05.03.
        value = platform::FormatText("%02d.%02d.%04d %02d:%02d:%02d",
                                     {swapped ? d.month() : d.day(), swapped ? d.day() : d.month(), d.year(),
                                      t.hour(), t.minute(), t.second()});
        return true;
    }
    case 2564: label = "System Language File : "; value = GetSystemTextFileName(g_systemLanguage); return true;
    case 2565: label = "Serial No. : "; value = g_serialNumberText; return true;
    case 2568: case 2569: case 2570: case 2571: {
        if (channel >= ChannelCount())
            return false;
        label = platform::FormatText("COM Board (%s) : ", {GetChannelName(channel)});
        uint8_t version = 0;
        if (ChannelEntry(channel).HasPcDriverFlag() && g_driverManager != nullptr) {
            version = g_driverManager->GetDriverVersion(channel);
            g_driverManager->WriteDriverName(channel);
        } else {
            version = static_cast<uint8_t>(ComBoardGetVersion(channel));
        }
        // The text is read only after the calls above, which have the channel's board area to
        // fill. strnlen stops at kBoardDataSize if no zero byte comes first.
        const auto* text = reinterpret_cast<const char*>(g_boardAreas[channel].TextPart());
        const std::string name(text, strnlen(text, kBoardDataSize));
        // The version byte holds the main number in its high half and the minor number in its low
        // half: 0x23 is shown as 2.3.
        value = platform::FormatText("%s %u.%u", {name, version >> 4u, version & 0x0Fu});
        return true;
    }
    case 2572: case 2573: case 2574: case 2575: {
        if (channel >= ChannelCount())
            return false;
        label = "PLC Name : ";
        if (ChannelEntry(channel).HasPcDriverFlag() && g_driverManager != nullptr)
            g_driverManager->WriteStatusText(channel);
        else
            ComBoardStart(g_boardAreas[channel].bytes);
        const auto* text = reinterpret_cast<const char*>(g_boardAreas[channel].TextPart());
        // Copied into the string at once, because the COM board value uses the same area and can
        // overwrite it.
        value = std::string(text, strnlen(text, kBoardDataSize));
        return true;
    }
    case 2577: label = "Disk Space : "; value = FormatByteCount(static_cast<int64_t>(GetDiskTotalBytes(g_baseDirectory))); return true;
    case 2578: label = "Free Disk Space :"; value = FormatByteCount(static_cast<int64_t>(GetDiskFreeBytes(g_baseDirectory))); return true;
    case 2579: label = "Project Language:"; value = std::to_string(g_projectLanguage); return true;
    case 2580: label = "No Of Compilings :"; value = std::to_string(ProjectHeaderLong(kCompileCount)); return true;
    case 2581: {
        label = "Vantrel Compiler Version :";
        const uint32_t version = ProjectHeaderLong(kCompilerVersion);
        // The header stores the version times one hundred: 405 is shown as 4.05.
        value = platform::FormatText("%d.%02d", {version / 100, version % 100});
        return true;
    }
    case 2582: label = "Unused RAM : "; value = "???"; return true;
    case 2584:
        label.clear();
        // Without a project the byte keeps its preset 0 and the text reads 0/10 s. The header
        // value counts tenths of a second.
        ProjectHeaderByte(kHoldTenths, byte);
        value = platform::FormatText("%d/10 s", {byte});
        return true;
    case 2585:
        label.clear();
        ProjectHeaderByte(kDoubleTenths, byte);
        value = platform::FormatText("%d/10 s", {byte});
        return true;
    case 2688:
        label.clear();
        value = g_maskManager != nullptr ? g_maskManager->CurrentMask().Name() : std::string();
        return true;
    default: return false;
    }
}

// The page opens in the information window of the popup windows, which closes it on the
// next touch.
void CSystemFunctions::ShowSystemInfoPage()
{
    if (g_maskManager == nullptr || g_graphic == nullptr)
        return;
    // Whatever was pressed is released first, then the key that opens the page is pressed. After a
    // PLC call the second step does nothing.
    g_maskManager->ReleasePressedObject();
    PressCurrentObject();
    PanelRect rect{};
    g_graphic->GetPageRect(&rect, GraphicPage::Display);
    // Smaller displays give the page their whole area; from VGA size on it takes a fixed
    // rectangle.
    if (g_graphic->IsVgaOrLarger())
        rect = kVgaInfoRect;
    uint8_t text = 0;
    uint8_t back = 0;
    ProjectHeaderByte(kSystemTextColour, text);
    ProjectHeaderByte(kSystemBackColour, back);
    constexpr int kInfoPagePopup = 101;
    const PanelRect inner = g_maskManager->Popup().OpenInfoWindow(rect, 0, text, back, kInfoPagePopup);
    // The page is drawn straight to the display page, and the page that was active before is set
    // again, so that later drawing goes where it did.
    const int previous = g_graphic->SetActivePage(GraphicPage::Display);
    DrawSystemInfoPage(inner);
    g_graphic->SetActivePage(previous);
}

// Works out the page's inner area without opening the window. On VGA the rectangle 10, 80, 630,
// 400 shrinks by 4 on each side to 14, 84, 626, 396. Its choice of rectangle must stay the same as
// in ShowSystemInfoPage. Without a graphic interface it is all zero.
PanelRect CSystemFunctions::SystemInfoInnerRect()
{
    PanelRect rect{};
    if (g_graphic == nullptr)
        return rect;
    g_graphic->GetPageRect(&rect, GraphicPage::Display);
    if (g_graphic->IsVgaOrLarger())
        rect = kVgaInfoRect;
    const auto inset = [](int value, int by) { return static_cast<int16_t>(value + by); };
    return {inset(rect.x1, kInfoWindowInset), inset(rect.y1, kInfoWindowInset), inset(rect.x2, -kInfoWindowInset),
            inset(rect.y2, -kInfoWindowInset)};
}

void CSystemFunctions::DrawSystemInfoPage(const PanelRect& inner) const
{
    if (g_graphic == nullptr)
        return;
    uint8_t text = 0;
    uint8_t back = 0;
    ProjectHeaderByte(kSystemTextColour, text);
    ProjectHeaderByte(kSystemBackColour, back);
    g_graphic->SetFillColor(back);
    g_graphic->FillRectR(inner);
    g_graphic->SetColor(text);
    g_graphic->SelectFont(0);
    const bool twoColumns = g_graphic->IsVgaOrLarger() != 0;
    const int columns = twoColumns ? 2 : 1;
    // For the inner area 14, 84, 626, 396 a row is 312 / 17 = 18 high and each of two columns is
    // 306 wide. The second column's text then runs from x 325 to x 621.
    const int rowHeight = (inner.y2 - inner.y1) / kInfoRows;
    const int width = (inner.x2 - inner.x1) / columns;
    for (int column = 0; column < columns; ++column) {
        const uint16_t* codes = twoColumns ? kTwoColumnCodes[column] : kOneColumnCodes;
        int row = 0;
        for (int i = 0; i < kInfoRows && codes[i] != 0; ++i) {
            std::string label;
            std::string value;
            // The row counter stays where it is for a skipped code, so the page shows no gaps.
            if (!GetSystemValue(codes[i], label, value))
                continue;
            const int y = inner.y1 + row * rowHeight + 3;
            const int left = inner.x1 + column * width + 5;
            const int right = inner.x1 + (column + 1) * width - 5;
            g_graphic->SetTextAlign(TextAlign::Left, TextAlign::Top);
            g_graphic->DrawText(left, y, label);
            const int room = right - (left + g_graphic->GetTextWidth(label));
            // The value loses characters at its end until it fits beside its label. If the label
            // leaves no room at all, the loop stops at the empty string.
            while (!value.empty() && g_graphic->GetTextWidth(value) > room)
                value.pop_back();
            g_graphic->SetTextAlign(TextAlign::Right, TextAlign::Top);
            g_graphic->DrawText(right, y, value);
            ++row;
        }
    }
    // Text alignment is a lasting setting of the graphic interface, so it is put back to left and
    // top after the right-aligned values.
    g_graphic->SetTextAlign(TextAlign::Left, TextAlign::Top);
}

void ConnectTagImageToSystemFunctions(CTagImage& tagImage)
{
    // Starts from a copy of the present hooks, so those set by others are kept and only the two
    // state bit hooks are replaced.
    CTagImage::SHooks hooks = tagImage.Hooks();
    // The global pointer is read at each call and not captured, so the hooks may be connected
    // before the system functions exist. Until then each bit reads as off and a change is dropped.
    hooks.getStateBit = [](uint16_t code) { return g_systemFunctions != nullptr && g_systemFunctions->IsStateBitSet(code); };
    hooks.setStateBit = [](uint16_t code, bool on) {
        if (g_systemFunctions == nullptr)
            return;
        if (on)
            g_systemFunctions->SetStateBit(code);
        else
            g_systemFunctions->ClearStateBit(code);
    };
    tagImage.SetHooks(std::move(hooks));
}
