#pragma once

#include "inspector/plc/PlcMessage.h"

// The rules that fill a channel's transfer record from a message's address and move the
// message's data between the tag image and the record, in both directions: the request
// record of PC driver channels, and the board area of board channels. Every count from the
// compiled file is bounded by the record it indexes, and a read takes only the bytes the
// transfer delivered. A channel outside 0..3 or a message without an address on the channel
// gives false and leaves the record as it was.

// Bytes 1..9 of the request record; byte 0 is the caller's.
bool BuildRequest(int channel, const CPlcMessage& message);
// Bytes 1..7 of the board area; byte 0 is the caller's.
bool BuildBoardRequest(int channel, const CPlcMessage& message);

// The data of a write; appended says whether the change flags of bit tags follow the values.
bool CopyTagsToRequest(int channel, bool& appended, const CPlcMessage& message);
// The data of a finished read into the tag image.
bool CopyRequestToTags(int channel, const CPlcMessage& message);

// The same over the board area's 128 data bytes, in the board's byte order.
bool CopyTagsToChannel(int channel, const CPlcMessage& message);
bool CopyChannelToTags(int channel, const CPlcMessage& message);
