#pragma once

#include <cstdint>
#include <string>

#include "inspector/plc/ChannelRecords.h"

class CPlcMessage;

// What the channel functions share: the last written message, the records of a channel,
// and the starts of one transfer on a PC driver channel.
namespace plcchannel {

// The system messages the channels report.
namespace msg {
constexpr int WriteFailed = 7;
constexpr int ReadFailed = 8;
constexpr int NoAddress = 22;
constexpr int BoardResult30 = 23;
constexpr int BoardDisturbed = 24;
constexpr int BoardResultOk = 25;
constexpr int BoardResult20 = 26;
constexpr int BoardNotFound = 27;
constexpr int BoardSelected = 29;
constexpr int Synchronising = 30;
constexpr int SyncFailed = 31;
constexpr int CommunicationOk = 47;
constexpr int CommunicationDisturbed = 48;
}  // namespace msg

// The message a write was last started for, on any channel; a failed write is queued
// again from it.
struct SLastWritten {
    uint8_t type = 0;
    uint16_t number = 0;
};
SLastWritten& LastWritten();
// Set while the operator types a driver command.
bool& DriverCommandEntry();

CChannelState& State(int channel);
bool IsServedKind(uint8_t kind);
// The zero-terminated text in the channel's text part.
std::string TextPart(int channel);
// The text of a message for reports, "???" without one.
std::string MessageText(uint8_t type, uint16_t number);
// The channel's transfers carry the card selection.
bool SendsCardSelection(int channel);

// Fills the request record for the message and starts the transfer without waiting; a
// false start (no address, or the driver refused) starts nothing. noAddress tells why.
bool StartTransfer(int channel, bool write, const CPlcMessage& message, bool& noAddress);
// Runs the started transfer to its end; true when it ended with result 0. A start that
// failed counts as a failed attempt: a state left from an earlier transfer never counts.
bool CompleteTransfer(int channel, bool started);

}  // namespace plcchannel
