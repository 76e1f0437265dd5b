#include "inspector/plc/PlcMessageManager.h"

#include <algorithm>

#include "inspector/core/ProjectHeaderFields.h"
#include "inspector/core/RuntimeFile.h"
#include "inspector/core/StoredBytes.h"
#include "inspector/core/SystemMessages.h"

namespace {

constexpr int kReadTableFull = 20;
constexpr int kWriteQueueFull = 21;

// Where the project header keeps each type's list: a 16-bit count and the 32-bit offset
// after it. The lists lie in the file in list order, which is not the type order.
struct SListPlace {
    uint8_t type;
    size_t header;
};
constexpr SListPlace kListPlaces[] = {
    {4, 388},  {5, 394},  {1, 400},  {2, 406},  {3, 412},  {6, 418},  {7, 424},  {8, 430},
    {9, 436},  {18, 442}, {10, 454}, {11, 460}, {14, 466}, {15, 472}, {16, 478}, {17, 484},
};

bool IsUsedType(uint8_t type)
{
    return type >= 1 && type <= CPlcMessageManager::kTypeCount && type != 12 && type != 13;
}

}  // namespace

CPlcMessageManager::CPlcMessageManager() = default;

CPlcMessageManager::~CPlcMessageManager() = default;

bool CPlcMessageManager::LoadMessages(CRuntimeFile& file, const uint8_t* projectHeader)
{
    FreeMessages();
    const uint32_t start = Word32At(projectHeader, header::kMessageSectionOffset);
    const uint32_t end = Word32At(projectHeader, header::kLevelTagsOffset);
    if (end < start || end > file.Length())
        return false;
    if (!file.ReadAllocAt(m_block, end - start, start))
        return false;
    m_channelCount = std::min<uint8_t>(projectHeader[header::kChannelCount], kChannelCount);
    for (const SListPlace& place : kListPlaces) {
        const uint32_t offset = Word32At(projectHeader, place.header + 2);
        if (offset >= start)
            IndexType(place.type, offset - start, Word16At(projectHeader, place.header));
    }
    return true;
}

// Walks the type's records by their length words; the walk ends at a length of 0 or one
// that runs past the block. A record whose element list does not fit its length stays in
// the numbering but is never handed out.
bool CPlcMessageManager::IndexType(uint8_t type, uint32_t offset, uint16_t count)
{
    STypeList& list = m_types[type];
    list.offset = offset;
    uint64_t at = offset;
    for (uint16_t n = 0; n < count; ++n) {
        if (at + 2 > m_block.size())
            return false;
        const uint64_t length = Word16At(m_block.data(), at) * 2ull;
        if (length == 0 || at + length > m_block.size())
            return false;
        const uint16_t elements = length >= CPlcMessage::kFixedSize ? Word16At(m_block.data(), at + 68) : 0;
        const bool sound = length >= CPlcMessage::kFixedSize && CPlcMessage::kFixedSize + 2ull * elements <= length;
        list.records.push_back(sound ? static_cast<uint32_t>(at) : UINT32_MAX);
        at += length;
    }
    return true;
}

void CPlcMessageManager::FreeMessages()
{
    m_block.clear();
    m_block.shrink_to_fit();
    for (STypeList& list : m_types)
        list = {};
    m_channelCount = 0;
}

bool CPlcMessageManager::GetMessage(uint8_t type, uint16_t n, CPlcMessage& message) const
{
    if (!IsUsedType(type) || n >= m_types[type].records.size())
        return false;
    const uint32_t at = m_types[type].records[n];
    if (at == UINT32_MAX)
        return false;
    message = CPlcMessage(m_block.data() + at, type, n);
    return true;
}

uint16_t CPlcMessageManager::GetMessageCount(uint8_t type) const
{
    return IsUsedType(type) ? static_cast<uint16_t>(m_types[type].records.size()) : 0;
}

std::string CPlcMessageManager::GetMessageTypeName(uint8_t type)
{
    static const char* const kNames[] = {
        "",          "ERROR",       "WARNING",      "MESSAGE",     "BIT (W)", "BIT (RW)",   "BYTE (W)",
        "BYTE (RW)", "WORD (W)",    "WORD (RW)",    "DWORD (W)",   "DWORD (RW)", "",        "",
        "PLC-TEXT",  "CONTROL",     "STATE",        "TIME/DATE",   "PLC-BRIDGE"};
    return type <= kTypeCount ? kNames[type] : "";
}

bool CPlcMessageManager::IsUsableChannelByte(uint8_t channel) const
{
    return channel < kChannelCount && channel < m_channelCount;
}

bool CPlcMessageManager::IsMessageOnChannel(int channel, const CPlcMessage& message) const
{
    return channel >= 0 && channel < kChannelCount && IsUsableChannelByte(message.ChannelByte(channel)) &&
           message.HasAddress(channel);
}

uint8_t CPlcMessageManager::FindMessageChannel(uint8_t type, uint16_t n) const
{
    CPlcMessage message;
    if (type == 0 || !GetMessage(type, n, message))
        return kNoChannel;
    for (int channel = 0; channel < kChannelCount; ++channel) {
        if (IsMessageOnChannel(channel, message))
            return static_cast<uint8_t>(channel);
    }
    return kNoChannel;
}

bool CPlcMessageManager::IsCyclicReadMessage(uint8_t type, uint16_t n)
const
{
    switch (type) {
    case 5:
    case 7:
    case 9:
    case 11:
    case kControl:
    case kBridge:
        return true;
    case kPlcText: {
        CPlcMessage message;
        return GetMessage(type, n, message) && message.CycleWord() >= 0;
    }
    default:
        return false;
    }
}

void CPlcMessageManager::AddCyclicRead(uint8_t, uint16_t, bool)
{
}

void CPlcMessageManager::RemoveCyclicRead(uint8_t, uint16_t, bool)
{
}

void CPlcMessageManager::CompactReadSlots()
{
}

void CPlcMessageManager::TickReadTimers()
{
}

bool CPlcMessageManager::SelectNextRead(int)
{
    return false;
}

uint8_t CPlcMessageManager::GetReadSlotType(int) const
{
    return 0;
}

uint16_t CPlcMessageManager::GetReadSlotNumber(int) const
{
    return 0;
}

void CPlcMessageManager::QueueWrite(int, uint8_t, uint16_t)
{
}

bool CPlcMessageManager::IsWriteQueued(uint8_t, uint16_t, int) const
{
    return false;
}

bool CPlcMessageManager::SelectNextWrite(int)
{
    return false;
}

uint8_t CPlcMessageManager::GetWriteSlotType(int) const
{
    return 0;
}

uint16_t CPlcMessageManager::GetWriteSlotNumber(int) const
{
    return 0;
}

void CPlcMessageManager::FinishWrite(int)
{
}

void CPlcMessageManager::RemoveQueuedWrite(uint8_t, uint16_t, int)
{
}

bool CPlcMessageManager::IsChannelOffline(int channel) const
{
    return channel >= 0 && channel < kChannelCount && m_offline[static_cast<size_t>(channel)] != 0;
}

void CPlcMessageManager::SetChannelOnline(int channel, bool online)
{
    if (channel >= 0 && channel < kChannelCount)
        m_offline[static_cast<size_t>(channel)] = online ? 0 : 1;
}

bool CPlcMessageManager::UpdateChannelState(int)
{
    return false;
}

void CPlcMessageManager::ServiceChannelState(int)
{
}

void CPlcMessageManager::ProcessPlcMessages()
{
}
