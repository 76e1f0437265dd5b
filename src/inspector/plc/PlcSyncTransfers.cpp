/*
 * Transfers PLC messages synchronously: single reads and writes, the bridge between two channels,
 * and the whole synchronisation at start-up. ReadPlcMessage and WritePlcMessage filter out what
 * cannot be transferred and pass the rest to RunSynchronous, which ends the channel's running
 * transfer, tries twice and copies read data to the tags. True therefore also means that there was
 * nothing to do, and ReadAllPlcData relies on this, because the first false ends the
 * synchronisation. The bridge path fills the request records of its two channels itself and makes
 * one attempt per side.
 */
#include <array>

#include "inspector/core/RuntimeObjects.h"
#include "inspector/core/SystemMessages.h"
#include "inspector/core/TagImage.h"
#include "inspector/plc/ChannelTable.h"
#include "inspector/plc/ChannelTransfer.h"
#include "inspector/plc/DriverManager.h"
#include "inspector/plc/PlcChannelSupport.h"
#include "inspector/plc/PlcChannels.h"
#include "inspector/plc/PlcMessage.h"
#include "inspector/plc/PlcMessageManager.h"

using namespace plcchannel;

namespace {

constexpr int kAttempts = 2;
constexpr uint8_t kSynchronisedBit = 0x02;
constexpr uint8_t kDirectionBit = 0x80;
constexpr uint8_t kOtherChannelBit = 0x80;
constexpr uint8_t kOtherChannelMask = 0x07;
constexpr uint8_t kLengthMask = 0x3F;
constexpr size_t kBridgeHalf = 8;

using Bridge = std::array<uint8_t, 2 * kBridgeHalf>;

bool IsWithoutSynchronousTransfers(int channel)
{
    return ChannelEntry(channel).TakesNoSynchronousTransfers();
}

// CONTROL and STATE messages carry system blocks; their missing address is no fault.
bool ReportsMissingAddress(uint8_t type)
{
    return type != CPlcMessageManager::kControl && type != CPlcMessageManager::kState;
}

// Up to two attempts of one synchronous transfer. noAddress: the message has no address
// on the channel, and nothing was sent.
bool TransferWithRetry(int channel, bool write, const CPlcMessage& message, bool& noAddress)
{
    // A missing address ends the loop at once, since a second attempt would meet the same message
    // and channel. CompleteTransfer is called even for a transfer that did not start; it receives
    // the start result and decides whether the attempt counts.
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        const bool started = StartTransfer(channel, write, message, noAddress);
        if (noAddress)
            return false;
        if (CompleteTransfer(channel, started))
            return true;
    }
    return false;
}

// Without withChannel the given number is not used: read and write failures are both reported as
// SyncFailed, without a channel name.
void ReportFailure(int number, bool withChannel, int channel, uint8_t type, uint16_t messageNumber)
{
    const std::string text = MessageText(type, messageNumber);
    if (withChannel)
        ReportSystemMessage(number, text, 0, GetChannelName(channel));
    else
        ReportSystemMessage(msg::SyncFailed, text);
}

// The channel that carries the message, or -1 when nothing is to be read.
int ReadChannelOf(uint8_t type, uint16_t& number)
{
    // The manager is used unchecked, so the caller must have tested it for null, as ReadPlcMessage
    // does.
    CPlcMessageManager& manager = *g_plcMessageManager;
    // For these two types the caller's number is the channel, and the message itself is number 0.
    // A bridge read with number 2 therefore becomes message 0 on channel 2, and the changed number
    // goes back to the caller through the reference.
    if (type == CPlcMessageManager::kTimeDate || type == CPlcMessageManager::kBridge) {
        const int channel = number;
        number = 0;
        CPlcMessage message;
        if (!IsChannelIndex(channel) || !manager.GetMessage(type, 0, message) ||
            !manager.IsMessageOnChannel(channel, message))
            return -1;
        return channel;
    }
    const uint8_t channel = manager.FindMessageChannel(type, number);
    // A result outside the channel range becomes -1, which TakesSynchronousTransfer then rejects.
    return IsChannelIndex(channel) ? channel : -1;
}

// A channel that a synchronous transfer reaches: it exists, takes them and is online.
bool TakesSynchronousTransfer(int channel)
{
    // The index test must come first, because -1 can arrive here and the next test looks up the
    // channel's table entry. The manager must not be null.
    return IsChannelIndex(channel) && !IsWithoutSynchronousTransfers(channel) &&
           !g_plcMessageManager->IsChannelOffline(channel);
}

// A synchronous transfer of one message on a channel a driver serves.
bool RunSynchronous(int channel, bool write, uint8_t type, uint16_t number, bool withChannel, bool reportMissing)
{
    FinishActiveTransfer(channel);
    CPlcMessage message;
    // An unknown message, or a channel that is not served by a PC driver, is skipped as a success,
    // so it does not stop a synchronisation.
    if (!g_plcMessageManager->GetMessage(type, number, message) || State(channel).kind != kChannelPcDriver)
        return true;
    bool noAddress = false;
    if (TransferWithRetry(channel, write, message, noAddress)) {
        if (!write)
            CopyRequestToTags(channel, message);
        return true;
    }
    // A message without an address has not failed: the result stays true, and a report appears
    // only if the caller asked for it and the type is neither CONTROL nor STATE.
    if (noAddress) {
        if (reportMissing && ReportsMissingAddress(type))
            ReportSystemMessage(msg::NoAddress, MessageText(type, number));
        return true;
    }
    ReportFailure(write ? msg::WriteFailed : msg::ReadFailed, withChannel, channel, type, number);
    return false;
}

// Header bytes 1..9 of a bridge transfer from one half of the bridge block.
void FillBridgeRequest(int channel, const uint8_t* half, uint8_t length)
{
    // Byte 1 of the half is not copied: in the first half it holds direction and length, in the
    // second the selector of the other channel.
    uint8_t* head = g_requestRecords[channel].bytes;
    head[kRequestCount] = length;
    head[kRequestWidth] = kWidthWords;
    head[kRequestStation] = half[0];
    head[kRequestWord2Low] = half[3];
    head[kRequestWord1Low] = half[2];
    head[kRequestWord3] = half[4];
    head[kRequestWord3 + 1] = half[5];
    head[kRequestStart] = half[6];
    head[kRequestStart + 1] = half[7];
}

// One side of a bridge transfer on a driver channel, run to its end.
bool RunBridgeSide(int channel, bool write, const uint8_t* half, uint8_t length)
{
    if (g_driverManager == nullptr || State(channel).kind != kChannelPcDriver)
        return false;
    FillBridgeRequest(channel, half, length);
    // The flags are assigned whole, so a write bit left from an earlier request cannot turn a read
    // into a write.
    g_requestRecords[channel].bytes[kRequestFlags] = write ? kRequestWriteBit : 0;
    const bool card = SendsCardSelection(channel);
    const bool started = write ? g_driverManager->StartWrite(channel, card) : g_driverManager->StartRead(channel, card);
    return CompleteTransfer(channel, started);
}

// The bridge's other channel: named by the second half, or the neighbour of channel 0 and
// 1; -1 when that channel is this one or not in the project.
int OtherBridgeChannel(int channel, const Bridge& bridge)
{
    const uint8_t selector = bridge[kBridgeHalf + 1];
    // With bit 7 set the low three bits name the channel: selector 0x83 means channel 3. Otherwise
    // channel 0 pairs with 1, and every other channel pairs with 0.
    const int other = (selector & kOtherChannelBit) != 0 ? selector & kOtherChannelMask : (channel == 0 ? 1 : 0);
    return other != channel && other < ChannelCount() && IsChannelIndex(other) ? other : -1;
}

bool ForEachMessage(uint8_t type, bool (*transfer)(uint8_t type, uint16_t number, int channelCount),
                    int channelCount)
{
    // The manager must exist. The first message that fails ends the loop, so the later numbers are
    // not tried.
    const uint16_t count = g_plcMessageManager->GetMessageCount(type);
    for (uint16_t number = 0; number < count; ++number)
        if (!transfer(type, number, channelCount))
            return false;
    return true;
}

bool ReadOne(uint8_t type, uint16_t number, int)
{
    // The channel count is unused because ReadPlcMessage finds the channel itself; the parameter
    // is there to match the function pointer of ForEachMessage.
    return ReadPlcMessage(type, number, false, false);
}

bool WriteOnAll(uint8_t type, uint16_t number, int channelCount)
{
    // Channels that do not carry the message need no test here: WritePlcMessage returns true for
    // them without sending.
    for (int channel = 0; channel < channelCount; ++channel)
        if (!WritePlcMessage(channel, type, number, false, false))
            return false;
    return true;
}

// The messages of the panel's tags, by what each channel does with them at start-up.
bool SyncTagMessages(int channelCount, bool writeMode)
{
    // The types are handled in this order, and the first failure skips the rest. Without a tag
    // image there is nothing to do, and the result is true.
    for (int tagType : {1, 4, 6, 8})
        if (g_tagImage != nullptr && !g_tagImage->SyncMessagesOfType(channelCount, writeMode, tagType))
            return false;
    return true;
}

void MarkSynchronised()
{
    // Runs over all kChannelCount channels, not only those of the project, and sets both the
    // channel's own mark and the bit in word 0 of its state block.
    for (int channel = 0; channel < kChannelCount; ++channel) {
        State(channel).synchronised = 1;
        g_stateBlocks[channel].words[0] |= kSynchronisedBit;
    }
}

}  // namespace

bool ReadPlcMessage(int type, int number, bool reportWithChannel, bool reportMissingAddress)
{
    // The ranges are tested before the casts, which would otherwise pick a different message: type
    // 261 (0x105) would become type 5.
    if (g_plcMessageManager == nullptr || type < 0 || type > 0xFF || number < 0 || number > 0xFFFF)
        return true;
    const auto messageType = static_cast<uint8_t>(type);
    // Not const, because ReadChannelOf sets it to 0 for the types whose number is a channel.
    auto messageNumber = static_cast<uint16_t>(number);
    const int channel = ReadChannelOf(messageType, messageNumber);
    if (!TakesSynchronousTransfer(channel))
        return true;
    return RunSynchronous(channel, false, messageType, messageNumber, reportWithChannel, reportMissingAddress);
}

bool WritePlcMessage(int channel, int type, int number, bool reportWithChannel, bool reportMissingAddress)
{
    if (g_plcMessageManager == nullptr || !TakesSynchronousTransfer(channel) || type < 0 || type > 0xFF || number < 0 ||
        number > 0xFFFF)
        return true;
    CPlcMessage message;
    // Here the caller names the channel, so the message must be configured on it; the number is
    // used as given for every type.
    if (!g_plcMessageManager->GetMessage(static_cast<uint8_t>(type), static_cast<uint16_t>(number), message) ||
        !g_plcMessageManager->IsMessageOnChannel(channel, message))
        return true;
    return RunSynchronous(channel, true, static_cast<uint8_t>(type), static_cast<uint16_t>(number), reportWithChannel,
                          reportMissingAddress);
}

// Starts one write and returns without waiting for its end or trying again. The result is true in
// every case, so it does not tell whether something was sent.
bool WritePlcMessageOnce(int channel, int type, int number)
{
    if (g_plcMessageManager == nullptr || !TakesSynchronousTransfer(channel) || type < 0 || type > 0xFF || number < 0 ||
        number > 0xFFFF)
        return true;
    const auto messageType = static_cast<uint8_t>(type);
    const auto messageNumber = static_cast<uint16_t>(number);
    CPlcMessage message;
    if (!g_plcMessageManager->GetMessage(messageType, messageNumber, message) ||
        !g_plcMessageManager->IsMessageOnChannel(channel, message))
        return true;
    FinishActiveTransfer(channel);
    bool noAddress = false;
    if (!StartTransfer(channel, true, message, noAddress)) {
        // A write that did not start stays queued for the cycle to send.
        if (noAddress)
            ReportSystemMessage(msg::NoAddress, MessageText(messageType, messageNumber));
        return true;
    }
    // Recorded only once the write has started, so LastWritten does not name a message that was
    // merely requested.
    LastWritten() = {messageType, messageNumber};
    // Only this message's queued write is done now; another one queued meanwhile stays.
    g_plcMessageManager->RemoveQueuedWrite(messageType, messageNumber, channel);
    return true;
}

bool TransferPlcBridge(int channel, const uint16_t* bridgeBlock)
{
    if (!IsChannelIndex(channel) || IsWithoutSynchronousTransfers(channel))
        return true;
    const int count = ChannelCount();
    // Both sides overwrite the request record of their channel, and the second channel is known
    // only after the block is decoded, so the transfers of all channels are finished first.
    for (int other = 0; other < count; ++other)
        FinishActiveTransfer(other);
    Bridge bridge{};
    for (size_t word = 0; bridgeBlock != nullptr && word < kBridgeHalf; ++word) {
        // Words are split low byte first: 0x8301 gives the bytes 0x01 and 0x83. A null block
        // leaves all bytes 0.
        bridge[2 * word] = static_cast<uint8_t>(bridgeBlock[word] & 0xFF);
        bridge[2 * word + 1] = static_cast<uint8_t>(bridgeBlock[word] >> 8);
    }
    const std::string text = MessageText(CPlcMessageManager::kBridge, 0);
    const int other = OtherBridgeChannel(channel, bridge);
    if (other < 0) {
        ReportSystemMessage(msg::ReadFailed, text, 0, GetChannelName(channel));
        return false;
    }
    // Bit 7 set means that this channel is read and the other one written; clear means the
    // reverse. Either way the first half of the block addresses this channel and the second half
    // the other.
    const bool outward = (bridge[1] & kDirectionBit) != 0;
    const int source = outward ? channel : other;
    const int target = outward ? other : channel;
    const uint8_t* sourceHalf = outward ? bridge.data() : bridge.data() + kBridgeHalf;
    const uint8_t* targetHalf = outward ? bridge.data() + kBridgeHalf : bridge.data();
    // The low six bits hold the length in words less one: 0x83 gives (3 + 1) * 2 = 8 bytes. The
    // range is 2 to 128 bytes.
    const auto length = static_cast<uint8_t>(((bridge[1] & kLengthMask) + 1) * 2);
    if (!RunBridgeSide(source, false, sourceHalf, length)) {
        ReportSystemMessage(msg::ReadFailed, text, 0, GetChannelName(source));
        return false;
    }
    // Each channel works on its own request record, so the data read must be moved to the target's
    // record before the write starts.
    std::copy_n(g_requestRecords[source].Data(), length, g_requestRecords[target].Data());
    if (!RunBridgeSide(target, true, targetHalf, length)) {
        ReportSystemMessage(msg::WriteFailed, text, 0, GetChannelName(target));
        return false;
    }
    return true;
}

bool ReadAllPlcData(int channelCount, bool writeMode)
{
    // Channel 0 decides for the whole project: if it takes no synchronous transfers, all channels
    // are marked synchronised without any transfer.
    if (IsWithoutSynchronousTransfers(0)) {
        MarkSynchronised();
        return true;
    }
    if (g_plcMessageManager == nullptr)
        return true;
    ReportSystemMessage(msg::Synchronising);
    auto each = writeMode ? WriteOnAll : ReadOne;
    for (uint8_t type : {5, 7, 9, 11})
        if (!ForEachMessage(type, each, channelCount))
            return false;
    // These types are read even in write mode.
    for (uint8_t type : {CPlcMessageManager::kError, CPlcMessageManager::kWarning, CPlcMessageManager::kMessage})
        if (!ForEachMessage(type, ReadOne, channelCount))
            return false;
    if (!SyncTagMessages(channelCount, writeMode))
        return false;
    if (!ForEachMessage(CPlcMessageManager::kPlcText, each, channelCount))
        return false;
    // Reached only when every stage has succeeded; an early return leaves the marks as they were.
    MarkSynchronised();
    return true;
}

void ConnectChannelLayer(SPlcMessageHooks& hooks)
{
    hooks.readMessage = [](uint8_t type, uint16_t number, bool withChannel, bool missingAddress) {
        return ReadPlcMessage(type, number, withChannel, missingAddress);
    };
    hooks.writeMessage = [](int channel, uint8_t type, uint16_t number, bool withChannel, bool missingAddress) {
        return WritePlcMessage(channel, type, number, withChannel, missingAddress);
    };
    hooks.transferBridge = [](int channel) {
        // The index is tested before g_bridgeBlocks is accessed. A bad channel gives false here,
        // while TransferPlcBridge itself would return true for it.
        return IsChannelIndex(channel) && TransferPlcBridge(channel, g_bridgeBlocks[channel].words);
    };
    hooks.readAllPlcData = [](int channelCount, bool writeMode) { return ReadAllPlcData(channelCount, writeMode); };
}
