#include "inspector/plc/PlcChannels.h"

#include <algorithm>

#include "inspector/core/PanelBoard.h"
#include "inspector/core/RuntimeObjects.h"
#include "inspector/core/SystemMessages.h"
#include "inspector/plc/ChannelTable.h"
#include "inspector/plc/ChannelTransfer.h"
#include "inspector/plc/DriverManager.h"
#include "inspector/plc/PlcChannelSupport.h"
#include "inspector/plc/PlcMessage.h"
#include "inspector/plc/PlcDriver.h"
#include "inspector/plc/PlcMessageManager.h"
#include "inspector/plc/SerialPort.h"
#include "platform/Format.h"
#include "platform/RegistryKey.h"

using namespace plcchannel;

namespace {

constexpr char kConnectionValue[] = "Connection";
// The flags a generation-2 entry with the PC interface opens its driver with: the slot
// follows the protocol code.
constexpr uint8_t kInterfaceDriverFlags = 0x20;
// Polls enough to pass a driver's back-off once before the driver completes the transfer.
constexpr int kFinishPolls = 2 * (kDriverRetryDelay + 1);
constexpr uint8_t kStartedBit = 0x01;
constexpr uint8_t kUnsynchronisedLimit = 60;
constexpr uint8_t kReportRepeatSeconds = 30;

uint8_t AddSaturated(uint8_t value, int add)
{
    return static_cast<uint8_t>(std::clamp(value + add, 0, 255));
}

bool OpenDriver(int channel, const CChannelEntry& entry, uint8_t flags)
{
    return g_driverManager != nullptr &&
           g_driverManager->OpenChannel(channel, flags, entry.Protocol(), entry.Station(), entry.Baud(),
                                        entry.Byte(CChannelEntry::kParameter7), entry.Byte(CChannelEntry::kParameter8),
                                        entry.Byte(CChannelEntry::kParameter6), entry.Byte(CChannelEntry::kParameter10));
}

// Opens the channel's driver, or its board (which the PC does not have: the board
// channel stays out of service). Gives the channel's kind afterwards.
uint8_t OpenChannelDriver(int channel, const CChannelEntry& entry)
{
    CChannelState& state = State(channel);
    const bool pcFlag = entry.HasPcDriverFlag();
    if (!pcFlag && (entry.Generation() != 2 || entry.Interface() != CChannelEntry::kPcSerialInterface))
        return state.kind;
    if (!OpenDriver(channel, entry, pcFlag ? entry.Flags() : kInterfaceDriverFlags)) {
        if (g_driverManager != nullptr)
            g_driverManager->DeleteDrivers();
        state.kind = kChannelStartFailed;
        return state.kind;
    }
    state.kind = kChannelPcDriver;
    if (pcFlag)
        state.activeFlags |= kChannelPcDriverChosen;
    else if (entry.AppendsChangeFlags())
        state.activeFlags |= kChannelAppendsChangeFlags;
    return state.kind;
}

// The driver's (or the board's) name, version and status text, as the start reports them.
std::string DescribeChannel(int channel, uint8_t kind)
{
    unsigned version = 0;
    if (kind == kChannelPcDriver) {
        // The name comes first: a driver that asks its controller learns the version with it.
        g_driverManager->WriteDriverName(channel);
        version = g_driverManager->GetDriverVersion(channel);
    } else {
        // The board's mode call has nothing to set on the PC.
        version = ComBoardGetVersion(channel);
    }
    const std::string name = TextPart(channel);
    if (kind == kChannelPcDriver)
        g_driverManager->WriteStatusText(channel);
    else
        ComBoardStart(g_boardAreas[channel].bytes);
    return platform::FormatText("%s %u.%u / %s", {name, (version >> 4) & 0x0F, version & 0x0F, TextPart(channel)});
}

// One progress step of the running transfer; true when a step was made. write tells
// whether the step belonged to a write.
bool PollTransfer(int channel, bool& write)
{
    write = false;
    if (State(channel).kind != kChannelPcDriver || g_driverManager == nullptr)
        return false;
    if (!g_driverManager->Poll(channel))
        return false;
    write = (g_requestRecords[channel].bytes[kRequestFlags] & kRequestWriteBit) != 0;
    return true;
}

// The read slot's message when it was not written meanwhile goes into the tag image.
void TakeFinishedRead(int channel, uint8_t type, uint16_t number)
{
    CPlcMessage message;
    if (g_plcMessageManager->IsWriteQueued(type, number, channel) ||
        !g_plcMessageManager->GetMessage(type, number, message))
        return;
    CopyRequestToTags(channel, message);
}

void ReportBoardResult(int channel, uint8_t result)
{
    const int number = result == 0      ? msg::BoardResultOk
                       : result == 0x20 ? msg::BoardResult20
                       : result == 0x30 ? msg::BoardResult30
                                        : msg::BoardDisturbed;
    ReportSystemMessage(number, GetChannelName(channel));
}

void ReportResultChange(int channel, uint8_t type, uint16_t number)
{
    CChannelState& state = State(channel);
    if (state.kind == kChannelBoardArea) {
        ReportBoardResult(channel, state.result);
        return;
    }
    if (state.kind == kChannelPcDriver)
        g_driverManager->WriteStatusText(channel);
    else
        ComBoardStart(g_boardAreas[channel].bytes);
    const std::string status = TextPart(channel);
    if (state.result == 0)
        ReportSystemMessage(msg::CommunicationOk, status, 0, GetChannelName(channel));
    else
        ReportSystemMessage(msg::CommunicationDisturbed, platform::FormatText("%s, %s", {GetChannelName(channel), status}),
                            0, MessageText(type, number));
}

// A transfer that finished in this cycle's poll: its data, reports and retries.
// False when the step ends here for this cycle.
bool HandleFinishedTransfer(int channelCount, int channel, bool write)
{
    CChannelState& state = State(channel);
    const uint8_t type = write ? LastWritten().type : g_plcMessageManager->GetReadSlotType(channel);
    const uint16_t number = write ? LastWritten().number : g_plcMessageManager->GetReadSlotNumber(channel);
    bool changed = false;
    if (state.result == 0) {
        if (!write) {
            if (state.discard != 0) {
                state.discard = 0;
                return false;
            }
            TakeFinishedRead(channel, type, number);
            if (g_plcMessageManager->UpdateChannelState(channel))
                return false;
        }
        if (state.unsynchronisedSeconds > kUnsynchronisedLimit) {
            ReadAllPlcData(channelCount, false);
            state.unsynchronisedSeconds = 0;
        }
        changed = state.result != state.lastReportedResult;
        if (changed)
            state.secondsSinceReport = 0;
        state.lastReportedResult = state.result;
    }
    state.discard = 0;
    const bool error = state.result != 0;
    if (error) {
        if (write)
            g_plcMessageManager->QueueWrite(channelCount, LastWritten().type, LastWritten().number);
        changed = state.result != state.lastReportedResult || state.secondsSinceReport > kReportRepeatSeconds;
        if (changed)
            state.secondsSinceReport = 0;
        state.lastReportedResult = state.result;
    }
    if (changed)
        ReportResultChange(channel, type, number);
    if (error)
        SignalSystemMessageToPlc(kRepeatLastSignal);
    return true;
}

// After a finished write a due read goes first, otherwise a queued write; false when
// neither is there.
bool ChooseNextTransfer(CPlcMessageManager& manager, int channel, bool afterWrite, bool& write)
{
    if (afterWrite) {
        write = !manager.SelectNextRead(channel);
        return !write || manager.SelectNextWrite(channel);
    }
    write = manager.SelectNextWrite(channel);
    return write || manager.SelectNextRead(channel);
}

// The next transfer is chosen and started.
void StartNextTransfer(int channel, bool afterWrite)
{
    CPlcMessageManager& manager = *g_plcMessageManager;
    bool write = false;
    if (!ChooseNextTransfer(manager, channel, afterWrite, write))
        return;
    const uint8_t type = write ? manager.GetWriteSlotType(channel) : manager.GetReadSlotType(channel);
    const uint16_t number = write ? manager.GetWriteSlotNumber(channel) : manager.GetReadSlotNumber(channel);
    CPlcMessage message;
    if (!manager.GetMessage(type, number, message))
        return;
    if (write) {
        LastWritten() = {type, number};
        manager.FinishWrite(channel);
    }
    bool noAddress = false;
    StartTransfer(channel, write, message, noAddress);
}

}  // namespace

bool StartAllChannels()
{
    const int count = ChannelCount();
    for (int channel = 0; channel < count; ++channel)
        g_stateBlocks[channel].words[0] |= kStartedBit;
    for (int channel = 0; channel < count; ++channel) {
        const int generation = ChannelEntry(channel).Generation();
        if ((generation == 1 || generation == 2) && !StartChannel(channel))
            return false;
    }
    return true;
}

bool StartChannel(int channel)
{
    if (!IsChannelIndex(channel))
        return false;
    const CChannelEntry entry = ChannelEntry(channel);
    const uint8_t kind = OpenChannelDriver(channel, entry);
    if (kind == kChannelStartFailed) {
        // Reported, not fatal: the host offers its communication setup and the run goes on.
        const char* board = entry.Generation() == 2 ? "HLT 2.x" : "HLT 1.x";
        ReportSystemMessage(msg::BoardNotFound, board, 0, GetChannelName(channel));
        return false;
    }
    ReportSystemMessage(msg::BoardSelected, DescribeChannel(channel, kind), 0, GetChannelName(channel));
    return true;
}

std::string GetChannelName(int channel)
{
    const CChannelEntry entry = ChannelEntry(channel);
    int slot = 0;
    if (!CDriverManager::SelectSlot(entry.Protocol(), entry.Flags(), slot))
        return platform::FormatText("%s %d", {"Slot", entry.BoardSlot()});
    CRegistryKey key(platform::RegistryRoot::LocalMachine(), platform::KeyOpening::ExistingOnly);
    std::string text;
    if (key.Open(CSerialDevice::BuildSettingsKey(kInspectorProgramKey, kProtocolSlotNames[slot])) == 0)
        return {};
    key.ReadString(kConnectionValue, text, "");
    key.Close();
    return text;
}

void ServiceChannels()
{
    const int count = ChannelCount();
    for (int channel = 0; channel < count; ++channel) {
        const CChannelState& state = State(channel);
        if (state.activeFlags != 0 && IsServedKind(state.kind))
            ServiceChannel(count, channel);
    }
}

void ServiceChannel(int channelCount, int channel)
{
    if (!IsChannelIndex(channel) || g_plcMessageManager == nullptr || g_plcMessageManager->IsChannelOffline(channel))
        return;
    CChannelState& state = State(channel);
    if (g_secondsElapsed > 0) {
        state.secondsSinceReport = AddSaturated(state.secondsSinceReport, g_secondsElapsed);
        if (state.synchronised == 0 && state.lastReportedResult == 0)
            state.unsynchronisedSeconds = AddSaturated(state.unsynchronisedSeconds, 1);
    }
    bool write = false;
    const bool stepped = PollTransfer(channel, write);
    if (state.transferState == kTransferRunning)
        return;
    // Only a transfer that ended in this cycle's poll is judged; a finished state left from
    // a poll skipped by the driver's back-off was judged already.
    const bool finished = stepped && state.transferState == kTransferFinished;
    if (finished && !HandleFinishedTransfer(channelCount, channel, write))
        return;
    if (!finished)
        state.discard = 0;
    if (state.kind == kChannelPcDriver && DriverCommandEntry())
        return;
    StartNextTransfer(channel, finished && write);
}

void FinishChannelTransfer(int channel)
{
    if (!IsChannelIndex(channel))
        return;
    CChannelState& state = State(channel);
    if (state.transferState != kTransferRunning) {
        state.discard = 0;
        return;
    }
    bool write = false;
    for (int poll = 0; poll < kFinishPolls && state.transferState == kTransferRunning; ++poll)
        PollTransfer(channel, write);
    // A transfer that its polls do not end (a read waiting for its answer) is run to its
    // end by the driver, which waits on the line instead of spinning.
    if (state.transferState == kTransferRunning && state.kind == kChannelPcDriver && g_driverManager != nullptr)
        g_driverManager->Complete(channel);
    write = (g_requestRecords[channel].bytes[kRequestFlags] & kRequestWriteBit) != 0;
    if (state.transferState != kTransferFinished || g_plcMessageManager == nullptr)
        return;
    if (state.result == 0 && !write) {
        if (state.discard != 0)
            state.discard = 0;
        else
            TakeFinishedRead(channel, g_plcMessageManager->GetReadSlotType(channel),
                             g_plcMessageManager->GetReadSlotNumber(channel));
    } else if (state.result != 0 && write) {
        g_plcMessageManager->QueueWrite(ChannelCount(), LastWritten().type, LastWritten().number);
    }
}

void FinishActiveTransfer(int channel)
{
    if (IsChannelIndex(channel) && IsServedKind(State(channel).kind))
        FinishChannelTransfer(channel);
}

void SetMaskChangedFlags()
{
    const int count = ChannelCount();
    for (int channel = 0; channel < count; ++channel)
        State(channel).discard = 1;
}

void SetCurrentMaskWord(uint16_t mask)
{
    for (CSystemBlock& block : g_stateBlocks)
        block.words[1] = mask;
}

void SetDriverCommandEntry(bool active)
{
    DriverCommandEntry() = active;
}

void ResetPlcChannels()
{
    LastWritten() = {};
    DriverCommandEntry() = false;
}
