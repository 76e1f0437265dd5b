#include <benchmark/benchmark.h>

#include <array>
#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "BenchFolder.h"
#include "inspector/core/AlarmManager.h"
#include "inspector/core/AlarmRecord.h"
#include "inspector/core/ProjectFolders.h"
#include "inspector/core/RetentiveStore.h"
#include "inspector/core/RuntimeObjects.h"
#include "inspector/core/SramFile.h"
#include "inspector/core/SramHistoryStore.h"
#include "inspector/core/SramLayout.h"
#include "inspector/core/SystemMessages.h"
#include "inspector/screen/GdiGraphicInterface.h"
#include "inspector/screen/GraphicAlarmCanvas.h"
#include "inspector/screen/GraphicHost.h"

// The alarm manager's share of one runtime cycle with 500 active errors listed and a full
// visible history of 4096 records in SRAM.DAT near the end of its log: one error bit
// changes, the record goes to the file, the PLC's alarm indicator is recomputed from the
// history, and the error window draws its lines on the panel's page. "tick_fraction" is the
// share of the panel's 50 ms tick that this takes.

namespace {

using Clock = std::chrono::steady_clock;

constexpr double kTickSeconds = 0.050;
constexpr uint16_t kActiveErrors = 500;
constexpr uint16_t kErrorBits = 600;
constexpr uint16_t kMessageNumber = 1;
constexpr uint32_t kVisible = sram::kMaxUnreadRecords;
// The log holds this many records, the last 4096 of them visible.
constexpr uint32_t kWritten = 9000;

std::vector<std::array<uint8_t, 16>> Definitions()
{
    std::vector<std::array<uint8_t, 16>> definitions(kErrorBits);
    for (uint16_t i = 0; i < kErrorBits; ++i)
        definitions[i] = {0, 1, kMessageNumber, 0, 0, 0, 1, 0, 1, 0, static_cast<uint8_t>(i), static_cast<uint8_t>(i >> 8)};
    return definitions;
}

// An error window of the whole 640 x 480 page showing the error group of the bits.
std::vector<uint8_t> ErrorWindow()
{
    std::vector<uint8_t> record(42, 0);
    record[4] = 0xF1;  // 1009
    record[5] = 0x03;
    record[10] = 0x7F;  // 639
    record[11] = 0x02;
    record[12] = 0xDF;  // 479
    record[13] = 0x01;
    record[30] = 0x07;
    record[34] = 1;
    record[40] = kMessageNumber;
    return record;
}

// Bits 0..499 come in the newest records; the older ones are errors of other bits that came
// and went acknowledged.
bool WriteHistory(CSramHistoryStore& log, CRetentiveStoreBase& params)
{
    std::vector<uint8_t> bytes;
    bytes.reserve(kWritten * SAlarmRecord::kSize);
    for (uint32_t n = 0; n < kWritten; ++n) {
        SAlarmRecord record;
        const bool active = n >= kWritten - kActiveErrors;
        record.tagIndex = static_cast<uint16_t>(active ? n - (kWritten - kActiveErrors) : kActiveErrors + n % 100);
        record.messageNumber = kMessageNumber;
        record.kind = SAlarmRecord::kError;
        // Older errors came and were acknowledged when gone, the last of them gone.
        record.state = active ? 1 : static_cast<uint8_t>((n / 100) % 2 == 0 ? 2 : 1);
        record.day = 28;
        record.month = 12;
        record.year = 2026;
        const auto encoded = record.Encode();
        bytes.insert(bytes.end(), encoded.begin(), encoded.end());
    }
    const uint16_t write = kWritten;
    const uint16_t read = kWritten - kVisible;
    const uint8_t counters[4] = {static_cast<uint8_t>(write), static_cast<uint8_t>(write >> 8),
                                 static_cast<uint8_t>(read), static_cast<uint8_t>(read >> 8)};
    return log.Write(0, static_cast<uint32_t>(bytes.size()), bytes.data()) &&
           params.Write(sram::kHistoryWriteCounter, sizeof counters, counters);
}

void AlarmCycle(benchmark::State& state)
{
    BenchFolder folder("alarm-bench");
    ResetRuntimeState();
    InitSystemMessageTable();
    InstallSystemMessageLog([](const std::string&) {});
    g_baseDirectory = folder.Path().string() + "/";
    CGraphicHost host;
    CGdiGraphicInterface graphic(&host);
    std::array<PaletteEntry, 256> palette{};
    for (size_t i = 0; i < palette.size(); ++i)
        palette[i] = {static_cast<uint8_t>(i), static_cast<uint8_t>(255 - i), static_cast<uint8_t>(i * 7), 0};
    CSramHistoryStore log;
    CRetentiveStore params;
    if (!CreateProjectFolders() || !CreateSramFile() || !WriteHistory(log, params) ||
        graphic.Init(640, 480, palette.data(), 256, nullptr, 3, &host, "Arial", kPanelFontCount) != 1) {
        state.SkipWithError("the retentive memory or the graphics could not be made");
        return;
    }
    g_graphic = &graphic;
    const std::vector<std::array<uint8_t, 16>> definitions = Definitions();
    CAlarmManager alarms(log, params);
    CAlarmManager::SHooks hooks;
    hooks.bitDefinition = [&definitions](uint16_t index) -> const uint8_t* {
        return index < definitions.size() ? definitions[index].data() : nullptr;
    };
    hooks.errorBitCount = [] { return kErrorBits; };
    hooks.now = [] { return CRuntimeClock{0, 58, 59, 23, 28, 12, 2026}; };
    hooks.errorText = [](uint16_t) { return std::string("Hydraulic pressure too low"); };
    hooks.timeText = [](const SAlarmRecord&, uint16_t) { return std::string("28.12.2026 23:59:58"); };
    bool unacknowledged = false;
    hooks.unacknowledgedErrors = [&unacknowledged](bool on) { unacknowledged = on; };
    alarms.SetHooks(hooks);
    ConnectAlarmsToScreen(alarms);
    const std::vector<uint8_t> window = ErrorWindow();
    alarms.LoadCounters();
    alarms.AttachListObject(window.data(), window.size());
    alarms.BuildHistoryList(true);
    if (alarms.ActualList().size() != kActiveErrors) {
        state.SkipWithError("the history did not list the active errors");
        return;
    }
    alarms.DrawAlarmList(true);
    uint32_t round = 0;
    double cycleSeconds = 0;
    for (auto _ : state) {
        // A listed error goes, or comes again; the list keeps its length.
        const uint16_t bit = static_cast<uint16_t>(round % kActiveErrors);
        const uint8_t next = (round / kActiveErrors) % 2 == 0 ? 0 : 1;
        ++round;
        const Clock::time_point start = Clock::now();
        alarms.OnErrorBitChange(bit, next);
        alarms.RefreshPlcErrorFlag(false);
        alarms.SetRedrawFlag(true);
        alarms.DrawAlarmList(false);
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        cycleSeconds += seconds;
        state.SetIterationTime(seconds);
    }
    g_graphic = nullptr;
    InstallSystemMessageLog({});
    const double iterations = static_cast<double>(state.iterations());
    state.counters["active_errors"] = static_cast<double>(alarms.ActualList().size());
    state.counters["visible_history"] = alarms.WriteCounter() - alarms.ReadCounter();
    state.counters["tick_fraction"] = iterations > 0 ? cycleSeconds / iterations / kTickSeconds : 0;
    ResetRuntimeState();
}

}  // namespace

BENCHMARK(AlarmCycle)->UseManualTime()->Unit(benchmark::kMillisecond);
