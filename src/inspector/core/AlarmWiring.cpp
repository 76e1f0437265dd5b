/*
 * Joins the alarm manager to the rest of the runtime through callbacks. The maker creates the
 * manager, gives it hooks that reach the tag image, project and clock, and registers it as the
 * recorder of system messages; its teardown undoes this in reverse. In the other direction, error
 * bit changes flow from the tag image into the manager. The callbacks work on the global object
 * pointers and test them on each call, because a partner may be absent.
 */
#include "inspector/core/AlarmWiring.h"

#include <cstdio>
#include <new>
#include <string>

#include "inspector/core/AlarmManager.h"
#include "inspector/core/DateTimeFormat.h"
#include "inspector/core/Project.h"
#include "inspector/core/ProjectHeaderFields.h"
#include "inspector/core/RuntimeObjects.h"
#include "inspector/core/SystemMessages.h"
#include "inspector/core/TagImage.h"

namespace {

// Offset of the message type byte within an error bit's definition.
constexpr size_t kDefinitionMessageType = 1;

void RecordSystemMessage(int number, bool error)
{
    // The manager may not exist, and the message is then simply not recorded. A record holds a
    // 16-bit message number, hence the cast.
    if (g_alarmManager != nullptr)
        g_alarmManager->AppendHistory(error ? SAlarmRecord::kSystemError : SAlarmRecord::kSystemInfo,
                                      static_cast<uint16_t>(number), 0, 1);
}

// The panel's date and time of the record in the list object's date/time format of the
// project; a format the project lacks shows the date and time in full.
std::string RecordTime(const SAlarmRecord& record, uint16_t format)
{
    // The 12-hour flag is not part of a record, so it comes from the running clock: old entries
    // follow the current setting, not the one in force when they were recorded.
    CRuntimeClock clock;
    clock.system = g_runtimeClock.system;
    clock.year = record.year;
    clock.month = record.month;
    clock.day = record.day;
    clock.hour = record.hour;
    clock.minute = record.minute;
    clock.second = record.second;
    // The formats lie one after another in fixed-size entries, so the division gives their count
    // and an incomplete last entry is not counted.
    if (g_project != nullptr && format < g_project->DateTimeFormats().size() / header::kDateTimeFormatSize)
        return FormatDateTime(clock, g_project->DateTimeFormat(format));
    // The longest possible result is 25 characters, with a five-digit year and three-digit byte
    // fields, so 32 bytes always hold it. This fallback ignores the 12-hour flag.
    char text[32];
    std::snprintf(text, sizeof text, "%02u.%02u.%04u %02u:%02u:%02u", record.day, record.month, record.year,
                  record.hour, record.minute, record.second);
    return text;
}

CAlarmManager::SHooks RuntimeHooks()
{
    // Nothing is captured: each hook looks up its global when called, so an object created or
    // replaced later is picked up without installing the hooks again.
    CAlarmManager::SHooks hooks;
    hooks.bitDefinition = [](uint16_t index) -> const uint8_t* {
        return g_tagImage != nullptr ? g_tagImage->GetTagDef(CTagImage::kErrorBit, index) : nullptr;
    };
    hooks.errorBitCount = [] {
        return g_tagImage != nullptr ? g_tagImage->GetErrorBitCount() : uint16_t{0};
    };
    hooks.now = [] { return g_runtimeClock; };
    hooks.setErrorBit = [](uint16_t index, uint8_t state) {
        if (g_tagImage != nullptr)
            g_tagImage->SetValue(CTagImage::kErrorBit, index, state);
    };
    hooks.restoreErrorBit = [](uint16_t index, uint8_t state) {
        if (g_tagImage != nullptr)
            g_tagImage->SetErrorBitRaw(index, state);
    };
    hooks.stateBit = [](uint16_t code) {
        return g_tagImage != nullptr && g_tagImage->GetValue(CTagImage::kStateBit, code) != 0;
    };
    hooks.colour = [](int index) {
        // The mask keeps the offset within eight colour bytes of the header; index 9, for example,
        // reads entry 1. Without a project the index itself serves as the colour.
        return g_project != nullptr ? g_project->Header()[header::kErrorColours + static_cast<size_t>(index & 7)]
                                    : static_cast<uint8_t>(index);
    };
    hooks.errorText = [](uint16_t number) {
        const char* text = nullptr;
        return g_project != nullptr && g_project->GetErrorText(number, text) && text != nullptr ? std::string(text)
                                                                                                  : std::string();
    };
    hooks.timeText = RecordTime;
    return hooks;
}

}  // namespace

RuntimeObjectMaker AlarmManagerMaker()
{
    return {[] {
                // Missing stores count as success, not failure: g_alarmManager stays null, which
                // its users in this code check for.
                if (g_sramHistory == nullptr || g_retentiveStore == nullptr)
                    return true;
                g_alarmManager = new (std::nothrow) CAlarmManager(*g_sramHistory, *g_retentiveStore);
                if (g_alarmManager == nullptr)
                    return false;
                g_alarmManager->SetHooks(RuntimeHooks());
                // The hooks are installed as a whole set, so the current set is fetched and only
                // one member changed; starting from an empty set would drop the others.
                SystemMessageHooks messages = SystemMessageHooksInUse();
                messages.recordHistory = RecordSystemMessage;
                InstallSystemMessageHooks(std::move(messages));
                return true;
            },
            [] {
                // The recorder is unhooked before the manager is deleted, so no system message can
                // reach it during its destruction.
                SystemMessageHooks messages = SystemMessageHooksInUse();
                messages.recordHistory = {};
                InstallSystemMessageHooks(std::move(messages));
                delete g_alarmManager;
                g_alarmManager = nullptr;
            },
            {}};
}

void ConnectTagImageToAlarms(CTagImage& tagImage)
{
    CTagImage::SHooks hooks = tagImage.Hooks();
    hooks.errorBitChanged = [](uint16_t index, uint8_t state) {
        if (g_alarmManager == nullptr)
            return;
        // The manager takes in the change first, so that the redraw request and the PLC flag
        // refresh below come after it.
        g_alarmManager->OnErrorBitChange(index, state);
        g_alarmManager->SetRedrawFlag(true);
        // The PLC learns of a new or changed error at once, not only at the start and
        // when errors are acknowledged.
        const uint8_t* definition = g_tagImage != nullptr ? g_tagImage->GetTagDef(CTagImage::kErrorBit, index) : nullptr;
        // Only bits defined as errors refresh the flag; warnings and messages do not.
        if (definition != nullptr && definition[kDefinitionMessageType] == SAlarmRecord::kError)
            g_alarmManager->RefreshPlcErrorFlag(false);
    };
    tagImage.SetHooks(std::move(hooks));
}

void TakeAlarmSettings(CAlarmManager& alarms, const CProject& project)
{
    // Only the lowest bit of the option decides: 3 enables acknowledging, 2 does not.
    alarms.SetAcknowledgeActive((project.Header()[header::kErrorDisplayOption] & 1) != 0);
}
