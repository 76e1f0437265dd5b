#pragma once

#include <cstddef>
#include <cstdint>

#include "inspector/core/BoardAreaLayout.h"

// The per-channel records between the tag image and the PLC drivers: one of each per
// channel, process-wide, zero at start.

inline constexpr int kChannelCount = 4;

// Byte 0 of the channel state record.
inline constexpr uint8_t kChannelNotStarted = 0;
inline constexpr uint8_t kChannelBoardArea = 16;
inline constexpr uint8_t kChannelBoardRequest = 32;
inline constexpr uint8_t kChannelPcDriver = 33;
inline constexpr uint8_t kChannelStartFailed = 254;

// Transfer states.
inline constexpr uint8_t kTransferIdle = 0;
inline constexpr uint8_t kTransferFinished = 1;
inline constexpr uint8_t kTransferRunning = 128;

// Bits of the active flags.
inline constexpr uint8_t kChannelActive = 0x01;
inline constexpr uint8_t kChannelAppendsChangeFlags = 0x02;
inline constexpr uint8_t kChannelPcDriverChosen = 0x04;

// Shared by the channel layer and the drivers; all fields 8-bit, in this order.
struct CChannelState {
    uint8_t kind = 0;
    uint8_t transferState = 0;
    // The local-time second last seen and the changes of it counted since the start.
    uint8_t secondStamp = 0;
    uint8_t secondsCounter = 0;
    // The low byte of the device status code of the finished transfer; 0 success.
    uint8_t result = 0;
    uint8_t lastReportedResult = 0;
    uint8_t synchronised = 0;
    uint8_t activeFlags = 0;
    uint8_t secondsSinceReport = 0;
    uint8_t unsynchronisedSeconds = 0;
    uint8_t spare = 0;
    // Set on every channel when the mask changes: the next finished read is dropped.
    uint8_t discard = 0;
};

// The request record the drivers work on: a 10-byte head and 256 data bytes.
inline constexpr std::size_t kRequestHeaderSize = 10;
inline constexpr std::size_t kRequestDataSize = 256;
inline constexpr std::size_t kRequestRecordSize = kRequestHeaderSize + kRequestDataSize;
// The most a driver moves in one transfer.
inline constexpr uint8_t kRequestMaxCount = 128;

// Head bytes of the request record.
inline constexpr std::size_t kRequestFlags = 0;
inline constexpr std::size_t kRequestCount = 1;
inline constexpr std::size_t kRequestWidth = 2;
inline constexpr std::size_t kRequestStation = 3;
inline constexpr std::size_t kRequestWord2Low = 4;
inline constexpr std::size_t kRequestWord1Low = 5;
inline constexpr std::size_t kRequestWord3 = 6;
inline constexpr std::size_t kRequestStart = 8;

// Request flags of a started transfer; bit 6 marks a write.
inline constexpr uint8_t kRequestWriteBit = 0x40;
inline constexpr uint8_t kRequestStartedWrite = 192;
inline constexpr uint8_t kRequestStartedRead = 128;

// Width code of byte 2 and the marks of the address bytes that are set.
inline constexpr uint8_t kWidthBytes = 1;
inline constexpr uint8_t kWidthWords = 2;
inline constexpr uint8_t kWidthDoubleWords = 3;
inline constexpr uint8_t kWidthHasWord2 = 0x08;
inline constexpr uint8_t kWidthHasWord3 = 0x10;
inline constexpr uint8_t kWidthHasWord1 = 0x20;

struct CRequestRecord {
    uint8_t bytes[kRequestRecordSize] = {};

    uint8_t* Data() { return bytes + kRequestHeaderSize; }
    const uint8_t* Data() const { return bytes + kRequestHeaderSize; }
};

// The board area: an 8-byte head and 128 data bytes, which are also the channel's text
// part, where the drivers write their name and status text.
inline constexpr std::size_t kBoardHeaderSize = kBoardTextOffset;
inline constexpr std::size_t kBoardDataSize = kBoardTextSize;
inline constexpr std::size_t kBoardAreaBytes = kBoardAreaSize;
static_assert(kBoardAreaBytes == kBoardHeaderSize + kBoardDataSize);

// Request codes of byte 0 of the board area.
inline constexpr uint8_t kBoardWrite = 8;
inline constexpr uint8_t kBoardRead = 128;

struct CBoardArea {
    uint8_t bytes[kBoardAreaBytes] = {};

    uint8_t* TextPart() { return bytes + kBoardHeaderSize; }
    const uint8_t* TextPart() const { return bytes + kBoardHeaderSize; }
};

// Control, state and bridge blocks: eight 16-bit words per channel.
inline constexpr std::size_t kSystemBlockWords = 8;

struct CSystemBlock {
    uint16_t words[kSystemBlockWords] = {};
};

// Type bytes of messages that carry a system record instead of tags.
inline constexpr uint8_t kSystemControlBlock = 100;
inline constexpr uint8_t kSystemStateBlock = 101;
inline constexpr uint8_t kSystemTextVariable = 102;
inline constexpr uint8_t kSystemClock = 103;
inline constexpr uint8_t kSystemPlain = 104;
inline constexpr uint8_t kSystemBridgeBlock = 105;

// One clock record for all channels; its image in a transfer is 8 bytes: seconds,
// minutes, hours, 0, day, month, year (low byte first).
struct CClockRecord {
    uint8_t seconds = 0;
    uint8_t minutes = 0;
    uint8_t hours = 0;
    uint8_t day = 0;
    uint8_t month = 0;
    uint16_t year = 0;
};
inline constexpr std::size_t kClockImageSize = 8;

extern CChannelState g_channelStates[kChannelCount];
extern CRequestRecord g_requestRecords[kChannelCount];
extern CBoardArea g_boardAreas[kChannelCount];
extern CSystemBlock g_controlBlocks[kChannelCount];
extern CSystemBlock g_stateBlocks[kChannelCount];
extern CSystemBlock g_bridgeBlocks[kChannelCount];
extern CClockRecord g_clockRecord;

// Every record back to zero, as at the start of the run (for tests).
void ResetChannelRecords();

// A channel number that names one of the records.
inline bool IsChannelIndex(int channel)
{
    return channel >= 0 && channel < kChannelCount;
}
