/*
 * Translates between a message's tags or system records and the two byte layouts the PLC side
 * uses. The Build functions fill the head of a request record or board area, and the Copy
 * functions move the data behind it. WriteImage and ReadImage work in one common order, words low
 * byte first; the request record holds that order as it is, while the board copies pass through a
 * local image and BoardOffset. All of it works on the global records of the given channel.
 */
#include "inspector/plc/ChannelTransfer.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "inspector/core/RuntimeObjects.h"
#include "inspector/core/TagImage.h"
#include "inspector/plc/ChannelRecords.h"
#include "inspector/plc/ChannelTable.h"
#include "inspector/plc/PlcMessageManager.h"

namespace {

constexpr size_t kSystemBlockBytes = 2 * kSystemBlockWords;
constexpr size_t kTextBytes = CTagImage::kTextVariableSize;
// The data kinds give the size of one element in bits: 1, 8, 16 or 32. They decide how many tags a
// byte count covers.
constexpr uint8_t kBitKind = 1;
constexpr uint8_t kByteKind = 8;
constexpr uint8_t kWordKind = 16;
constexpr uint8_t kDoubleWordKind = 32;

uint8_t Low(uint16_t word)
{
    return static_cast<uint8_t>(word & 0xFF);
}

bool IsOnChannel(int channel, const CPlcMessage& message)
{
    return IsChannelIndex(channel) && g_plcMessageManager &&
           g_plcMessageManager->IsMessageOnChannel(channel, message);
}

// The start address: word 4, or word 5 when word 4 is not set.
uint16_t StartAddress(int channel, const CPlcMessage& message)
{
    return message.IsWordSet(channel, 4) ? message.AddressWord(channel, 4) : message.AddressWord(channel, 5);
}

// The byte count the compiled file gives, of which only the low byte travels.
size_t ByteCount(int channel, const CPlcMessage& message)
{
    // A count of 300 travels as 44, so the copies have to limit themselves by this value and not
    // by the message's own count.
    return Low(message.ByteCount(channel));
}

// A null result also serves callers as the test that a message carries no such block. The channel
// must have been checked before, as it indexes the arrays here.
CSystemBlock* SystemBlock(int channel, uint8_t type)
{
    switch (type) {
    case CPlcMessage::kControlBlock:
        return &g_controlBlocks[channel];
    case CPlcMessage::kStateBlock:
        return &g_stateBlocks[channel];
    case CPlcMessage::kBridgeBlock:
        return &g_bridgeBlocks[channel];
    default:
        return nullptr;
    }
}

// Where the board area keeps byte k of the request order: the bytes of every word are
// swapped, and a 32-bit value goes most significant byte first on PLCs whose table entry
// asks for it.
size_t BoardOffset(int channel, const CPlcMessage& message, size_t k)
{
    const CChannelEntry entry = ChannelEntry(channel);
    const bool wholeBigEndian = entry.Byte(1) == 1 && entry.Byte(2) == 3 && entry.Byte(3) == 6;
    // Blocks, text and clock keep the plain word swap even on a channel that wants whole 32-bit
    // values reversed.
    const bool tags = SystemBlock(channel, message.ElementType()) == nullptr &&
                      message.ElementType() != CPlcMessage::kTextVariable &&
                      message.ElementType() != CPlcMessage::kClockRecord;
    // The value 0x11223344 lies in the image as 44 33 22 11. With k ^ 3 the board gets 11 22 33
    // 44, with k ^ 1 it gets 33 44 11 22. Either mapping is its own inverse, so writing and
    // reading share this function.
    if (tags && message.DataKind(channel) == kDoubleWordKind && wholeBigEndian)
        return k ^ 3;
    return k ^ 1;
}

uint8_t* TextVariable(const CPlcMessage& message)
{
    // CurrentText is asked without a tag number, so GetTagDef has to be called for the wanted tag
    // first.
    if (!g_tagImage || message.ElementCount() == 0 || !g_tagImage->GetTagDef(CTagImage::kTextVariable, message.Tag(0)))
        return nullptr;
    return g_tagImage->CurrentText();
}

void PutWord(uint8_t* data, size_t at, uint16_t value)
{
    data[at] = Low(value);
    data[at + 1] = static_cast<uint8_t>(value >> 8);
}

uint16_t GetWord(const uint8_t* data, size_t at)
{
    return static_cast<uint16_t>(data[at] | data[at + 1] << 8);
}

void PutTagBits(int channel, const CPlcMessage& message, uint8_t* data, size_t size, bool& appended)
{
    const uint8_t type = message.ElementType();
    const size_t count = message.ElementCount();
    // Tag 10 goes to bit 2 of byte 1. The bits are only ORed in, which relies on the area having
    // been zeroed.
    for (size_t r = 0; r < count && r / 8 < size; ++r)
        data[r / 8] |= static_cast<uint8_t>((g_tagImage->GetValue(type, message.Tag(static_cast<int>(r))) & 1) << (r % 8));
    // A channel of -1 means that no change flags are wanted; it is tested before it could be used
    // as an index.
    if (channel < 0 || !(g_channelStates[channel].activeFlags & kChannelAppendsChangeFlags))
        return;
    // The change flags follow the last value byte; a flag that finds no room is kept.
    const size_t first = (count + 7) / 8;
    // With 10 tags the values fill bytes 0 and 1, first is 2, and the flags go to bytes 2 and 3.
    for (size_t r = 0; r < count && first + r / 8 < size; ++r)
        data[first + r / 8] |= static_cast<uint8_t>(
            (g_tagImage->TakeChangeFlag(type, message.Tag(static_cast<int>(r))) & 1) << (r % 8));
    appended = true;
}

void PutTagValues(int channel, const CPlcMessage& message, uint8_t* data, size_t n)
{
    // Both limits hold at once: n ends the loop when the byte count is short, count when the
    // message has fewer tags than bytes to fill.
    const uint8_t type = message.ElementType();
    const size_t count = message.ElementCount();
    auto value = [&](size_t r) { return g_tagImage->GetValue(type, message.Tag(static_cast<int>(r))); };
    switch (message.DataKind(channel)) {
    case kByteKind:
        for (size_t r = 0; r < n && r < count; ++r)
            data[r] = static_cast<uint8_t>(value(r));
        break;
    case kWordKind:
        // An n of 3 still writes the whole second word, bytes 2 and 3. This stays inside the area
        // because both areas passed in, 256 and 128 bytes, are multiples of 4; a new caller has to
        // keep that.
        for (size_t r = 0; r < n && r / 2 < count; r += 2)
            PutWord(data, r, static_cast<uint16_t>(value(r / 2)));
        break;
    case kDoubleWordKind:
        for (size_t r = 0; r < n && r / 4 < count; r += 4) {
            // The value is fetched once, so both halves come from the same number.
            const uint32_t v = value(r / 4);
            PutWord(data, r, static_cast<uint16_t>(v));
            PutWord(data, r + 2, static_cast<uint16_t>(v >> 16));
        }
        break;
    default:
        break;
    }
}

void PutClock(uint8_t* data, size_t n)
{
    // The first four bytes are written whatever n is, which the minimum area size allows. Below 8
    // bytes the date is left out.
    data[0] = g_clockRecord.seconds;
    data[1] = g_clockRecord.minutes;
    data[2] = g_clockRecord.hours;
    data[3] = 0;
    if (n < kClockImageSize)
        return;
    data[4] = g_clockRecord.day;
    data[5] = g_clockRecord.month;
    PutWord(data, 6, g_clockRecord.year);
}

// The message's data in the request record's order, into a zeroed area of size bytes
// (at least 16); change flags of bit tags only when asked for.
bool WriteImage(int channel, const CPlcMessage& message, uint8_t* data, size_t size, bool withFlags, bool& appended)
{
    // Needed for the ORed bits, and it leaves zeros instead of an earlier transfer's data behind
    // short content.
    std::memset(data, 0, size);
    appended = false;
    const size_t n = std::min(ByteCount(channel, message), size);
    const uint8_t type = message.ElementType();
    if (const CSystemBlock* block = SystemBlock(channel, type)) {
        for (size_t r = 0; r < std::min(n, kSystemBlockBytes); r += 2)
            PutWord(data, r, block->words[r / 2]);
        return true;
    }
    if (type == CPlcMessage::kTextVariable) {
        const uint8_t* text = TextVariable(message);
        if (!text)
            return false;
        std::memcpy(data, text, std::min(n, kTextBytes));
        return true;
    }
    if (type == CPlcMessage::kClockRecord) {
        PutClock(data, n);
        return true;
    }
    if (!g_tagImage)
        return false;
    // Without flags the channel is passed as -1, so the tags' change flags are not taken.
    if (message.DataKind(channel) == kBitKind)
        PutTagBits(withFlags ? channel : -1, message, data, size, appended);
    else
        PutTagValues(channel, message, data, n);
    return true;
}

void TakeTagValues(int channel, const CPlcMessage& message, const uint8_t* data, size_t n)
{
    const uint8_t type = message.ElementType();
    const size_t count = message.ElementCount();
    auto store = [&](size_t r, uint32_t v) { g_tagImage->SetValue(type, message.Tag(static_cast<int>(r)), v); };
    switch (message.DataKind(channel)) {
    case kBitKind:
        // One delivered byte reaches at most the first 8 tags; the others keep their values.
        for (size_t r = 0; r < count && r / 8 < n; ++r)
            store(r, (data[r / 8] >> (r % 8)) & 1);
        break;
    case kByteKind:
        for (size_t r = 0; r < n && r < count; ++r)
            store(r, data[r]);
        break;
    case kWordKind:
        // Unlike the writing side, only whole elements count: 3 delivered bytes store one word,
        // and the second tag keeps its value.
        for (size_t r = 0; r + 2 <= n && r / 2 < count; r += 2)
            store(r / 2, GetWord(data, r));
        break;
    case kDoubleWordKind:
        for (size_t r = 0; r + 4 <= n && r / 4 < count; r += 4)
            store(r / 4, GetWord(data, r) | static_cast<uint32_t>(GetWord(data, r + 2)) << 16);
        break;
    default:
        break;
    }
}

void TakeClock(const uint8_t* data, size_t n)
{
    uint8_t* time[] = {&g_clockRecord.seconds, &g_clockRecord.minutes, &g_clockRecord.hours};
    // A short delivery sets only what it holds: 2 bytes change seconds and minutes and leave the
    // hours. Byte 3 is never read.
    for (size_t i = 0; i < 3 && i < n; ++i)
        *time[i] = data[i];
    if (n < kClockImageSize)
        return;
    g_clockRecord.day = data[4];
    g_clockRecord.month = data[5];
    g_clockRecord.year = GetWord(data, 6);
}

bool TakeText(const CPlcMessage& message, const uint8_t* data, size_t n)
{
    uint8_t* text = TextVariable(message);
    if (!text)
        return false;
    n = std::min(n, kTextBytes);
    // The text is copied straight into the tag's memory and not through SetValue, so the change
    // has to be noted here. Equal text notes nothing, and bytes past n keep their old content.
    if (std::memcmp(text, data, n) != 0) {
        std::memcpy(text, data, n);
        g_tagImage->NoteChange(CTagImage::kTextVariable, message.Tag(0), false);
    }
    return true;
}

// The n delivered bytes of a read, in the request record's order, into the message's
// tags or system record; nothing beyond them.
bool ReadImage(int channel, const CPlcMessage& message, const uint8_t* data, size_t n)
{
    const uint8_t type = message.ElementType();
    if (CSystemBlock* block = SystemBlock(channel, type)) {
        // A trailing odd byte is dropped, so no word is put together from a missing half.
        for (size_t r = 0; r + 2 <= std::min(n, kSystemBlockBytes); r += 2)
            block->words[r / 2] = GetWord(data, r);
        return true;
    }
    if (type == CPlcMessage::kTextVariable)
        return TakeText(message, data, n);
    if (type == CPlcMessage::kClockRecord) {
        TakeClock(data, n);
        return true;
    }
    if (!g_tagImage)
        return false;
    TakeTagValues(channel, message, data, n);
    return true;
}

}  // namespace

bool BuildRequest(int channel, const CPlcMessage& message)
{
    if (!IsOnChannel(channel, message))
        return false;
    // Fills every head byte except the flags in byte 0, which is left as it was, as is the data
    // part.
    uint8_t* request = g_requestRecords[channel].bytes;
    const uint8_t kind = message.DataKind(channel);
    // Bits travel packed in bytes and so share the byte width.
    uint8_t width = kind == kWordKind ? kWidthWords : kind == kDoubleWordKind ? kWidthDoubleWords : kWidthBytes;
    request[kRequestStation] = message.Station(channel);
    const bool word1 = message.IsWordSet(channel, 1);
    const bool word2 = message.IsWordSet(channel, 2);
    const bool word3 = message.IsWordSet(channel, 3);
    request[kRequestWord2Low] = word2 ? Low(message.AddressWord(channel, 2)) : 0;
    request[kRequestWord1Low] = word1 ? Low(message.AddressWord(channel, 1)) : 0;
    PutWord(request, kRequestWord3, word3 ? message.AddressWord(channel, 3) : 0);
    PutWord(request, kRequestStart, StartAddress(channel, message));
    // An unset word is sent as 0, and these marks tell it from a word really set to 0. Word tags
    // with only word 1 set give 2 | 0x20 = 0x22.
    width |= (word2 ? kWidthHasWord2 : 0) | (word1 ? kWidthHasWord1 : 0) | (word3 ? kWidthHasWord3 : 0);
    request[kRequestWidth] = width;
    request[kRequestCount] = static_cast<uint8_t>(ByteCount(channel, message));
    return true;
}

bool BuildBoardRequest(int channel, const CPlcMessage& message)
{
    if (!IsOnChannel(channel, message))
        return false;
    // The request code in byte 0 is not touched here.
    uint8_t* area = g_boardAreas[channel].bytes;
    const uint16_t start = StartAddress(channel, message);
    const bool word2 = message.IsWordSet(channel, 2);
    area[1] = message.Station(channel);
    // When the message sets no word 2, byte 6 of the channel's table entry takes its place.
    area[2] = word2 ? Low(message.AddressWord(channel, 2)) : ChannelEntry(channel).Byte(CChannelEntry::kParameter6);
    area[3] = 0;
    area[4] = static_cast<uint8_t>(ByteCount(channel, message));
    if (message.IsWordSet(channel, 3)) {
        area[5] = Low(message.AddressWord(channel, 3));
    } else {
        // Word 2 = 5 and start 0x0234 combine to 0x5234, so byte 5 becomes 0x52 and byte 6 below
        // 0x34. Only the low four bits of word 2 reach byte 5.
        const uint32_t high = word2 ? static_cast<uint32_t>(message.AddressWord(channel, 2)) << 12 : 0;
        area[5] = static_cast<uint8_t>(((high | start) >> 8) & 0xFF);
    }
    area[6] = Low(start);
    area[7] = Low(start);
    return true;
}

bool CopyTagsToRequest(int channel, bool& appended, const CPlcMessage& message)
{
    appended = false;
    if (!IsChannelIndex(channel))
        return false;
    return WriteImage(channel, message, g_requestRecords[channel].Data(), kRequestDataSize, true, appended);
}

bool CopyRequestToTags(int channel, const CPlcMessage& message)
{
    if (!IsChannelIndex(channel))
        return false;
    const CRequestRecord& request = g_requestRecords[channel];
    // The count byte in the head can lower the amount but not raise it: with 20 bytes in the
    // message and 12 in the head, 12 are taken over and the tags behind them stay unchanged.
    const size_t delivered = std::min(ByteCount(channel, message), static_cast<size_t>(request.bytes[kRequestCount]));
    return ReadImage(channel, message, request.Data(), delivered);
}

bool CopyTagsToChannel(int channel, const CPlcMessage& message)
{
    if (!IsChannelIndex(channel))
        return false;
    // The data is first built aside, so a failure leaves the board area as it was.
    std::array<uint8_t, kBoardDataSize> image{};
    bool appended = false;
    if (!WriteImage(channel, message, image.data(), image.size(), false, appended))
        return false;
    uint8_t* data = g_boardAreas[channel].TextPart();
    // All 128 bytes are copied, not just the message's count, because a swapped byte can land past
    // it: the third of 3 bytes goes to offset 3. This overwrites the whole text part of the
    // channel.
    for (size_t k = 0; k < image.size(); ++k)
        data[BoardOffset(channel, message, k)] = image[k];
    return true;
}

bool CopyChannelToTags(int channel, const CPlcMessage& message)
{
    if (!IsChannelIndex(channel))
        return false;
    const CBoardArea& area = g_boardAreas[channel];
    std::array<uint8_t, kBoardDataSize> image{};
    // The order is undone over the whole area before the length is applied, since byte 0 of the
    // image lies at offset 1 or 3 on the board.
    for (size_t k = 0; k < image.size(); ++k)
        image[k] = area.TextPart()[BoardOffset(channel, message, k)];
    // Byte 4 of the head limits the data, as do the message's count and the 128 bytes of the area.
    const size_t delivered = std::min({ByteCount(channel, message), static_cast<size_t>(area.bytes[4]), image.size()});
    return ReadImage(channel, message, image.data(), delivered);
}
