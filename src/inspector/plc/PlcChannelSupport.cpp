/*
 * Holds what the channel functions share and splits one PC driver transfer into two halves.
 * StartTransfer fills the channel's request record and hands it to the driver manager;
 * CompleteTransfer takes the start's outcome and drives the transfer until the channel's state
 * record shows an end. The halves meet only in those global records, so nothing else may use the
 * channel in between.
 */
#include "inspector/plc/PlcChannelSupport.h"

#include <cstring>

#include "inspector/core/Project.h"
#include "inspector/core/RuntimeObjects.h"
#include "inspector/plc/ChannelTable.h"
#include "inspector/plc/ChannelTransfer.h"
#include "inspector/plc/DriverManager.h"
#include "inspector/plc/PlcMessage.h"

namespace plcchannel {

namespace {

constexpr uint8_t kCardSelectionProtocol = 101;
constexpr char kNoMessageText[] = "???";
// Complete runs a transfer to its end; a driver that leaves it running is asked again a
// few times before the attempt counts as failed.
constexpr int kCompleteCalls = 4;

}  // namespace

SLastWritten& LastWritten()
{
    static SLastWritten written;
    return written;
}

bool& DriverCommandEntry()
{
    static bool entry = false;
    return entry;
}

CChannelState& State(int channel)
{
    // The index is not checked here: callers test IsChannelIndex first, as ServiceChannel does.
    return g_channelStates[channel];
}

bool IsServedKind(uint8_t kind)
{
    return kind == kChannelBoardArea || kind == kChannelBoardRequest || kind == kChannelPcDriver;
}

std::string TextPart(int channel)
{
    const auto* text = reinterpret_cast<const char*>(g_boardAreas[channel].TextPart());
    // The length is bounded by the part's size, so a text that fills it without a zero byte still
    // ends there.
    return std::string(text, strnlen(text, kBoardDataSize));
}

std::string MessageText(uint8_t type, uint16_t number)
{
    std::string text;
    if (type == 0 || g_project == nullptr)
        return kNoMessageText;
    g_project->GetPlcMessageText(type, number, text);
    return text.empty() ? kNoMessageText : text;
}

bool SendsCardSelection(int channel)
{
    return ChannelEntry(channel).Protocol() == kCardSelectionProtocol;
}

bool StartTransfer(int channel, bool write, const CPlcMessage& message, bool& noAddress)
{
    noAddress = false;
    if (g_driverManager == nullptr || State(channel).kind != kChannelPcDriver)
        return false;
    CRequestRecord& request = g_requestRecords[channel];
    // The whole flag byte is replaced, so a read never inherits the write bit of the transfer
    // before it; that bit later tells the cycle which kind of transfer finished.
    request.bytes[kRequestFlags] = write ? kRequestWriteBit : 0;
    if (!BuildRequest(channel, message)) {
        noAddress = true;
        return false;
    }
    const bool card = SendsCardSelection(channel);
    if (!write)
        return g_driverManager->StartRead(channel, card);
    bool appended = false;
    // A write needs the tag values in the record before the driver starts. A read skips this,
    // since its data arrives with the answer.
    CopyTagsToRequest(channel, appended, message);
    return g_driverManager->StartWrite(channel, card);
}

bool CompleteTransfer(int channel, bool started)
{
    if (!started || g_driverManager == nullptr)
        return false;
    CChannelState& state = State(channel);
    // A transfer that has already ended makes no call at all; one still running after the fourth
    // call fails the test below, whatever its result byte holds.
    for (int call = 0; call < kCompleteCalls && state.transferState == kTransferRunning; ++call)
        g_driverManager->Complete(channel);
    return state.transferState == kTransferFinished && state.result == 0;
}

}  // namespace plcchannel
