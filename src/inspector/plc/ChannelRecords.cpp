/*
 * Defines the process-wide records through which the channel layer and the drivers exchange
 * requests, data and states, and sets them back to their start values.
 */
#include "inspector/plc/ChannelRecords.h"

CChannelState g_channelStates[kChannelCount];
CRequestRecord g_requestRecords[kChannelCount];
CBoardArea g_boardAreas[kChannelCount];
CSystemBlock g_controlBlocks[kChannelCount];
CSystemBlock g_stateBlocks[kChannelCount];
CSystemBlock g_bridgeBlocks[kChannelCount];
CClockRecord g_clockRecord;

void ResetChannelRecords()
{
    // The records are assigned in place, so pointers into these arrays stay valid across a reset.
    for (int channel = 0; channel < kChannelCount; ++channel) {
        g_channelStates[channel] = CChannelState();
        g_requestRecords[channel] = CRequestRecord();
        g_boardAreas[channel] = CBoardArea();
        g_controlBlocks[channel] = CSystemBlock();
        g_stateBlocks[channel] = CSystemBlock();
        g_bridgeBlocks[channel] = CSystemBlock();
    }
    g_clockRecord = CClockRecord();
}
