#pragma once

#include <cstdint>
#include <string>

struct SPlcMessageHooks;

// The PLC channels of the project: their start, one exchange step per channel in every
// runtime cycle, and the synchronous transfers of single messages. A channel is a number
// 0..3 of the project's channel table; types and numbers are those of the PLC data
// messages. Every function that fails reports its system message and gives false.

// Starts the channels of the table in order; false at the first that cannot start.
bool StartAllChannels();
bool StartChannel(int channel);

// One exchange step of every active channel (once per cycle).
void ServiceChannels();
void ServiceChannel(int channelCount, int channel);

// Before a synchronous transfer: the transfer still running on the channel is run to its end.
void FinishChannelTransfer(int channel);
// The same for a channel that a driver or board serves.
void FinishActiveTransfer(int channel);

// For the types TIME/DATE (17) and PLC-BRIDGE (18) the number is the channel, and message 0
// is read from it.
bool ReadPlcMessage(int type, int number, bool reportWithChannel, bool reportMissingAddress);
bool WritePlcMessage(int channel, int type, int number, bool reportWithChannel, bool reportMissingAddress);
// Starts the write after an operator's input without waiting; the cycle completes it.
bool WritePlcMessageOnce(int channel, int type, int number);
// The bridge block is the channel's eight 16-bit words as the PLC-BRIDGE message read them.
bool TransferPlcBridge(int channel, const uint16_t* bridgeBlock);
// Reads (or, in write mode, writes) every PLC data message: the full synchronisation.
bool ReadAllPlcData(int channelCount, bool writeMode);

// The channel's name in system messages: the connection text of its driver's settings, or
// "Slot n" of a board channel.
std::string GetChannelName(int channel);

// The mask changed: the read in flight on every channel of the project is dropped once.
void SetMaskChangedFlags();
// Word 1 of every channel's state block: the number of the mask on screen.
void SetCurrentMaskWord(uint16_t mask);
// While the operator types a driver command, the cycle starts no transfer on a driver channel.
void SetDriverCommandEntry(bool active);

// The message manager's hooks to the channel layer: its synchronous transfers, the bridge
// transfer of a channel's bridge block and the full synchronisation.
void ConnectChannelLayer(SPlcMessageHooks& hooks);

// The channel layer's own state as at program start (tests start from here).
void ResetPlcChannels();
