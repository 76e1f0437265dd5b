/*
 * Carries out the start-up and cycle steps that need only the core's own objects, reached through
 * the process-wide pointers. Each step tests its pointer first: without the object a loading step
 * reports success and the others do nothing or return a default, so the runtime can start with
 * parts absent. The project is loaded in two stages, the header for panel size and title, then the
 * whole, from which the signal record and the alarm settings are taken.
 */
#include "inspector/core/RuntimeParts.h"

#include <algorithm>

#include "inspector/core/AlarmManager.h"
#include "inspector/core/AlarmWiring.h"
#include "inspector/core/Project.h"
#include "inspector/core/ProjectHeaderFields.h"
#include "inspector/core/RetentiveStoreBase.h"
#include "inspector/core/RuntimeObjects.h"
#include "inspector/core/SramLayout.h"
#include "inspector/core/SystemMessages.h"
#include "inspector/core/TagImage.h"
#include "inspector/core/TrendArchiveManager.h"
#include "inspector/core/TrendArchiveWiring.h"
#include "inspector/core/UserManager.h"

namespace {

constexpr uint16_t kProjectLanguageBits = 512;
constexpr size_t kSignalRecordSize = 20;

// The channel table of the project header: entry n at 191 + 22n, its interface byte 1 and
// its flag byte 9.
constexpr size_t kChannelTable = 191;
constexpr size_t kChannelEntrySize = 22;
constexpr size_t kMaxChannels = 4;
constexpr uint8_t kPcSerialInterface = 7;
constexpr uint8_t kPcDriverFlag = 0x04;

// The project's record of the messages signalled to the PLC: tag index, tag type, a
// reserved byte and the set of message numbers.
void InstallSystemMessageSignal()
{
    // A record shorter than 20 bytes switches signalling off, which also clears the signal of a
    // project loaded before.
    const std::vector<uint8_t>& record = g_project->SignalRecord();
    if (record.size() < kSignalRecordSize) {
        SetSystemMessageSignal(std::nullopt);
        return;
    }
    SystemMessageSignal signal;
    // Low byte first: 0x34, 0x12 gives tag index 0x1234.
    signal.tagIndex = static_cast<uint16_t>(record[0] | record[1] << 8);
    signal.tagType = record[2];
    // Bytes 4 to 19, sixteen in all; byte 3 is the reserved one and is skipped.
    std::copy(record.begin() + 4, record.begin() + kSignalRecordSize, signal.numbers.begin());
    SetSystemMessageSignal(signal);
    // The alarm history's recording stays.
    SystemMessageHooks hooks = SystemMessageHooksInUse();
    // Only this hook is replaced in the copy of the hooks in use. The tag image is tested when a
    // message is signalled, not now, because the pointer can change in between.
    hooks.signalTag = [](uint8_t type, uint16_t index) {
        if (g_tagImage != nullptr)
            g_tagImage->SetValue(type, index, 1);
    };
    InstallSystemMessageHooks(std::move(hooks));
}

}  // namespace

bool CRuntimeParts::LoadProjectHeader()
{
    return g_project == nullptr || g_project->Load(g_projectName, true);
}

uint16_t CRuntimeParts::PanelWidth() const
{
    // A header value of 0 counts as not set and gives the default, as does a missing project.
    const uint16_t width = g_project != nullptr ? g_project->HeaderWord(header::kPanelWidth) : 0;
    return width != 0 ? width : kDefaultPanelWidth;
}

uint16_t CRuntimeParts::PanelHeight() const
{
    const uint16_t height = g_project != nullptr ? g_project->HeaderWord(header::kPanelHeight) : 0;
    return height != 0 ? height : kDefaultPanelHeight;
}

std::string CRuntimeParts::ProjectTitle() const
{
    return g_project != nullptr ? g_project->GetProjectTitle() : g_projectName;
}

bool CRuntimeParts::LoadProject()
{
    if (g_project == nullptr)
        return true;
    if (!g_project->Load(g_projectName, false))
        return false;
    // Has to follow the full load, since both the signal record and the alarm settings are read
    // from the loaded project.
    InstallSystemMessageSignal();
    if (g_alarmManager != nullptr)
        TakeAlarmSettings(*g_alarmManager, *g_project);
    return true;
}

bool CRuntimeParts::InitTrendArchives()
{
    CTrendArchiveManager* archives = TrendArchives();
    if (archives == nullptr)
        return true;
    // The archives are connected before InitRuntime, whose result decides whether this step
    // succeeds.
    ConnectTrendArchives(*archives);
    return archives->InitRuntime();
}

void CRuntimeParts::StartRecordedBlocks()
{
    if (CTrendArchiveManager* archives = TrendArchives())
        archives->StartRecordedBlocks();
}

void CRuntimeParts::SecondsWork(int seconds)
{
    // Zero or negative seconds are dropped before the cast, which would turn -1 into 4294967295
    // seconds.
    if (CTrendArchiveManager* archives = TrendArchives(); archives != nullptr && seconds > 0)
        archives->SampleSeconds(static_cast<uint32_t>(seconds));
}

void CRuntimeParts::CheckTrendConditions()
{
    CTrendArchiveManager* archives = TrendArchives();
    // Without a changed tag the conditions are not evaluated in this cycle.
    if (archives != nullptr && g_tagImage != nullptr && g_tagImage->ChangeCount() > 0)
        archives->CheckConditions();
}

void CRuntimeParts::InitTagValues()
{
    if (g_tagImage != nullptr)
        g_tagImage->InitValues();
}

void CRuntimeParts::DefineProjectFonts()
{
    if (g_project != nullptr)
        g_project->DefineProjectFonts();
}

void CRuntimeParts::LoadLanguageTexts()
{
    if (g_project == nullptr)
        return;
    // Error texts decide whether the language exists. If they are missing, the state bits, the
    // variable and the retentive store are all moved to language 0, so that they agree, before the
    // texts are loaded.
    if (!g_project->LoadErrorTexts(g_projectName, g_projectLanguage)) {
        // The old bit must be cleared while g_projectLanguage still holds the old number. With
        // language 3, bit 515 goes off and bit 512 on; with language 0 the same bit goes off and
        // on again.
        SetSystemStateBit(static_cast<uint16_t>(kProjectLanguageBits + g_projectLanguage), false);
        g_projectLanguage = 0;
        SetSystemStateBit(kProjectLanguageBits, true);
        const uint8_t language = 0;
        if (g_retentiveStore != nullptr)
            g_retentiveStore->Write(sram::kProjectLanguage, 1, &language);
        g_project->LoadErrorTexts(g_projectName, 0);
    }
    // Uses the language as it stands after the fallback, so project and help texts match the error
    // texts.
    g_project->LoadProjectTexts(g_projectName, g_projectLanguage);
    g_project->LoadHelpTexts(g_projectName, g_projectLanguage);
}

void CRuntimeParts::SetSystemStateBit(uint16_t code, bool on)
{
    if (g_tagImage != nullptr)
        g_tagImage->SetValue(CTagImage::kStateBit, code, on ? 1 : 0);
}

bool CRuntimeParts::IsOnline() const
{
    if (g_project == nullptr)
        return false;
    const auto& head = g_project->Header();
    // The count comes from the project file, so it is limited to the four entries of the table.
    const size_t channels = std::min<size_t>(head[header::kChannelCount], kMaxChannels);
    for (size_t n = 0; n < channels; ++n) {
        // Channel 2 starts at 191 + 22 * 2 = 235, so its interface byte is at 236 and its flag
        // byte at 244.
        const size_t entry = kChannelTable + kChannelEntrySize * n;
        // Either mark is enough, and one such channel makes the whole project online.
        if (head[entry + 1] == kPcSerialInterface || (head[entry + 9] & kPcDriverFlag) != 0)
            return true;
    }
    return false;
}

void CRuntimeParts::SetDefaultUser()
{
    if (g_userManager != nullptr)
        g_userManager->SetDefaultUser(g_projectLanguage);
}

void CRuntimeParts::CheckAutoLogout(uint32_t inactivitySeconds)
{
    if (g_userManager != nullptr)
        g_userManager->CheckAutoLogout(inactivitySeconds);
}

void CRuntimeParts::RefreshPlcErrorFlag()
{
    if (g_alarmManager != nullptr)
        g_alarmManager->RefreshPlcErrorFlag(false);
}
