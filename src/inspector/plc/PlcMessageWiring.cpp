/*
 * Installs callbacks that let the tag image and the alarm manager reach the PLC without calling it
 * themselves. Each connect function copies the receiver's present hooks, replaces those it needs
 * and sets the whole record again. Tag hooks lead to the message manager or to ReadPlcMessage and
 * WritePlcMessage; alarm hooks only change bits in g_stateBlocks.
 */
#include "inspector/plc/PlcMessageWiring.h"

#include <algorithm>

#include "inspector/core/AlarmManager.h"
#include "inspector/core/RuntimeObjects.h"
#include "inspector/core/TagImage.h"
#include "inspector/plc/ChannelRecords.h"
#include "inspector/plc/PlcChannels.h"
#include "inspector/plc/PlcMessageManager.h"

namespace {

constexpr uint16_t kUnacknowledgedBitW0 = 0x0010;
constexpr uint16_t kNewRecordBitW2 = 0x0020;

// Both results hold one bit per channel: a message on channels 0 and 2 gives carried 0x05. A known
// message that no channel carries still returns true, with both masks 0.
bool FindMessageChannels(uint8_t type, uint16_t n, int channelCount, uint8_t& carried, uint8_t& readAtStart)
{
    carried = 0;
    readAtStart = 0;
    CPlcMessage message;
    if (!g_plcMessageManager || !g_plcMessageManager->GetMessage(type, n, message))
        return false;
    const int channels = std::min(channelCount, CPlcMessage::kChannelCount);
    for (int channel = 0; channel < channels; ++channel) {
        if (!g_plcMessageManager->IsMessageOnChannel(channel, message))
            continue;
        carried |= static_cast<uint8_t>(1u << channel);
        if (message.Flags(channel) & 1)
            readAtStart |= static_cast<uint8_t>(1u << channel);
    }
    return true;
}

}  // namespace

void ConnectTagImageToPlcMessages(CTagImage& tagImage)
{
    CTagImage::SHooks hooks = tagImage.Hooks();
    hooks.queueWrite = [](uint8_t type, uint16_t n) {
        // The global is read at each call, so the hook can be installed before the manager exists.
        if (g_plcMessageManager)
            g_plcMessageManager->QueueWrite(g_plcMessageManager->ChannelCount(), type, n);
    };
    tagImage.SetHooks(std::move(hooks));
    CTagImage::SPlcHooks plc;
    plc.messageChannels = FindMessageChannels;
    plc.readMessage = [](uint8_t type, uint16_t n) { return ReadPlcMessage(type, n, false, false); };
    plc.writeMessage = [](int channel, uint8_t type, uint16_t n) {
        return WritePlcMessage(channel, type, n, false, false);
    };
    tagImage.SetPlcHooks(std::move(plc));
}

void ConnectAlarmsToPlcState(CAlarmManager& alarms)
{
    CAlarmManager::SHooks hooks = alarms.Hooks();
    // The hook only sets the bit; nothing here clears it again.
    hooks.recordWritten = [] {
        for (CSystemBlock& block : g_stateBlocks)
            block.words[2] |= kNewRecordBitW2;
    };
    hooks.unacknowledgedErrors = [](bool unacknowledged) {
        for (CSystemBlock& block : g_stateBlocks) {
            if (unacknowledged)
                block.words[0] |= kUnacknowledgedBitW0;
            else
                block.words[0] = static_cast<uint16_t>(block.words[0] & ~kUnacknowledgedBitW0);
        }
    };
    alarms.SetHooks(std::move(hooks));
}
