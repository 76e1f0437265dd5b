/*
 * Loads the project's message section into one block, indexes its records by type and number, and
 * decides which message each channel exchanges next. Cyclic reads and pending writes wait in two
 * fixed tables that the channels share; an exchange step selects a slot for its channel, asks for
 * the slot's type and number, and frees a write once it is done. Separately, ProcessPlcMessages
 * looks for request bits in each channel's control block, carries them out through the hooks and
 * reports progress in the state block. Messages must be loaded first, since without them lookups
 * fail and the channel count is 0.
 */
#include "inspector/plc/PlcMessageManager.h"

#include <algorithm>

#include <QDate>
#include <QDateTime>
#include <QTime>

#include "inspector/core/PanelBoard.h"
#include "inspector/core/Project.h"
#include "inspector/core/ProjectHeaderFields.h"
#include "inspector/core/RuntimeFile.h"
#include "inspector/core/RuntimeObjects.h"
#include "inspector/core/StoredBytes.h"
#include "inspector/core/SystemMessages.h"
#include "inspector/plc/ChannelRecords.h"
#include "inspector/plc/ChannelTable.h"
#include "inspector/plc/PlcChannels.h"

namespace {

constexpr int kReadTableFull = 20;
constexpr int kWriteQueueFull = 21;
constexpr int kReadFailed = 8;
// A record that keeps its number but is never handed out.
constexpr uint32_t kDamaged = UINT32_MAX;

// Requests of the control block's words 0 and 2, mirrored in the state block while they
// are handled.
constexpr uint16_t kReadMessages = 1u << 5;
constexpr uint16_t kReadWarnings = 1u << 6;
constexpr uint16_t kReadErrors = 1u << 7;
constexpr uint16_t kSetClock = 1u << 10;
constexpr uint16_t kSendClock = 1u << 11;
constexpr uint16_t kShowMask = 1u << 12;
constexpr uint16_t kWriteAll = 1u << 14;
constexpr uint16_t kSyncAll = 1u << 15;
// From here on the bits belong to word 2, up to kRunFunction. The two words reuse the same
// positions: bit 6 is kReadWarnings in word 0 but kRecipeLoad in word 2, so a constant must be
// tested against its own word.
constexpr uint16_t kRecipeLoad = 1u << 6;
constexpr uint16_t kRecipeSave = 1u << 7;
constexpr uint16_t kBridgeRequest = 1u << 8;
constexpr uint16_t kBridgeRunning = 1u << 9;
constexpr uint16_t kReadPlcTexts = 1u << 11;
constexpr uint16_t kFunctionArgument = 1u << 14;
constexpr uint16_t kRunFunction = 1u << 15;
// The bits that make a channel need service. Word 0 gives bits 5, 6, 7, 10, 11, 12 and 15;
// kWriteAll is left out because it only qualifies kSyncAll and asks for nothing alone. In word 2
// kFunctionArgument is left out for the same reason. A new request bit must be added here and to
// the mirrored mask below.
constexpr uint16_t kPendingW0 = 0x9CE0;
constexpr uint16_t kPendingW2 = 0x89C0;
// The pending bits plus the qualifiers, such as bit 14 in both words. These masks share no bit
// with the panel's own bits below, so merging the two in ServiceChannelState cannot let a PLC
// request overwrite a panel bit.
constexpr uint16_t kMirroredW0 = 0xDCE0;
constexpr uint16_t kMirroredW2 = 0xC9C2;
// The bits the panel keeps for itself: started, synchronised, alarms; printer, history,
// bridge running.
constexpr uint16_t kPanelBitsW0 = 0x0013;
constexpr uint16_t kPanelBitsW2 = 0x022C;

bool IsLeapYear(int year)
{
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int DaysInMonth(int year, int month)
{
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

// The panel calendar begins in 1997.
bool IsValidClock(const CClockRecord& clock)
{
    if (clock.seconds > 59 || clock.minutes > 59 || clock.hours > 23)
        return false;
    if (clock.year < 1997 || clock.year > 2099 || clock.month < 1 || clock.month > 12)
        return false;
    // The month range must be checked before this line, because DaysInMonth uses month - 1 as a
    // table index. 29 February passes for 2000 (divisible by 400) and fails for 2001.
    return clock.day >= 1 && clock.day <= DaysInMonth(clock.year, clock.month);
}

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

// The slots after the one last served for the channel, then from the first up to and
// including that one, so that one busy message never starves the others.
template <typename Slots, typename Wanted>
bool SelectRoundRobin(Slots& table, uint8_t& last, Wanted wanted)
{
    // Step runs up to the table size, so the slot last served comes up again as the final
    // candidate. With 32 slots and last at 30 the order is 31, 0, 1 and so on to 30. When nothing
    // matches, last keeps its old value.
    for (size_t step = 1; step <= table.size(); ++step) {
        const size_t at = (last + step) % table.size();
        if (table[at].type != 0 && wanted(table[at])) {
            last = static_cast<uint8_t>(at);
            return true;
        }
    }
    return false;
}

}  // namespace

CPlcMessageManager::CPlcMessageManager() = default;

CPlcMessageManager::~CPlcMessageManager() = default;

bool CPlcMessageManager::LoadMessages(CRuntimeFile& file, const uint8_t* projectHeader)
{
    // The old messages go first, so a load that fails below leaves the manager empty and not with
    // a mix of two projects.
    FreeMessages();
    const uint32_t start = Word32At(projectHeader, header::kMessageSectionOffset);
    const uint32_t end = Word32At(projectHeader, header::kLevelTagsOffset);
    if (end < start || end > file.Length())
        return false;
    if (!file.ReadAllocAt(m_block, end - start, start))
        return false;
    m_channelCount = static_cast<uint8_t>(ChannelCountOf(projectHeader, header::kSize));
    for (const SListPlace& place : kListPlaces) {
        const uint32_t offset = Word32At(projectHeader, place.header + 2);
        // Offsets in the header count from the start of the file, those in the index from the
        // start of the block. A list that lies before the section would wrap around in the
        // subtraction, so its type is left without messages; one beyond the end is stopped by
        // IndexType.
        if (offset >= start)
            IndexType(place.type, offset - start, Word16At(projectHeader, place.header));
    }
    return true;
}

// Walks the type's records by their length words; the walk ends at a length of 0 or one
// that runs past the block. A record whose element list does not fit its length stays in
// the numbering but is never handed out.
void CPlcMessageManager::IndexType(uint8_t type, uint32_t offset, uint16_t count)
{
    std::vector<uint32_t>& records = m_types[type];
    // 64 bits wide so that adding a length to a large offset cannot wrap and pass the bounds
    // checks.
    uint64_t at = offset;
    for (uint16_t n = 0; n < count; ++n) {
        if (at + 2 > m_block.size())
            return;
        const uint64_t length = Word16At(m_block.data(), at) * 2ull;
        if (length == 0 || at + length > m_block.size())
            return;
        const uint16_t elements = length >= CPlcMessage::kFixedSize ? Word16At(m_block.data(), at + 68) : 0;
        // A length word of 40 means 80 bytes. After the 72 fixed bytes there is room for 4 tags of
        // 2 bytes, so 4 elements fit, while 5 would need 82 bytes and the record is marked
        // damaged. This check is what lets CPlcMessage read its fields and tags without knowing
        // the block size.
        const bool sound = length >= CPlcMessage::kFixedSize && CPlcMessage::kFixedSize + 2ull * elements <= length;
        records.push_back(sound ? static_cast<uint32_t>(at) : kDamaged);
        at += length;
    }
}

void CPlcMessageManager::FreeMessages()
{
    // Every CPlcMessage handed out points into this block, so none may be used after this call or
    // after LoadMessages, which starts with it.
    m_block.clear();
    m_block.shrink_to_fit();
    for (std::vector<uint32_t>& records : m_types)
        records.clear();
    m_channelCount = 0;
}

bool CPlcMessageManager::GetMessage(uint8_t type, uint16_t n, CPlcMessage& message) const
{
    // The type is checked first because it indexes m_types. Number n counts from 0 within the
    // type.
    if (!IsUsedType(type) || n >= m_types[type].size())
        return false;
    const uint32_t at = m_types[type][n];
    if (at == kDamaged)
        return false;
    message = CPlcMessage(m_block.data() + at, type, n);
    return true;
}

uint16_t CPlcMessageManager::GetMessageCount(uint8_t type) const
{
    // Damaged records are counted too, so GetMessage can still fail for a number below this count.
    return IsUsedType(type) ? static_cast<uint16_t>(m_types[type].size()) : 0;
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
    // The lowest channel with a usable address wins. The result is the position of the address
    // record, not the channel byte stored in it, and whether that channel is offline plays no
    // part.
    for (int channel = 0; channel < kChannelCount; ++channel) {
        if (IsMessageOnChannel(channel, message))
            return static_cast<uint8_t>(channel);
    }
    return kNoChannel;
}

bool CPlcMessageManager::IsCyclicReadMessage(uint8_t type, uint16_t n) const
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
        // A PLC text counts as cyclic only with a cycle of 0 or more. The types above are cyclic
        // by kind, but AddCyclicRead still turns away any record whose cycle is negative.
        return GetMessage(type, n, message) && message.CycleWord() >= 0;
    }
    default:
        return false;
    }
}

void CPlcMessageManager::AddCyclicRead(uint8_t type, uint16_t n, bool counted)
{
    int first = 0;
    int last = m_channelCount;
    // The control block is polled on each channel that carries it, because every PLC has its own
    // requests. Other messages are read from one channel only, the first that has an address.
    if (type != kControl) {
        first = FindMessageChannel(type, n);
        if (first == kNoChannel)
            return;
        last = first + 1;
    }
    CPlcMessage message;
    if (!GetMessage(type, n, message) || message.CycleWord() < 0)
        return;
    // The reload counts 100 ms events in 16 bits; a longer cycle is read at the longest.
    const auto reload = static_cast<uint16_t>(std::min(10 * static_cast<int>(message.CycleWord()), 0xFFFF));
    for (int channel = first; channel < last; ++channel) {
        if (IsMessageOnChannel(channel, message) && !IsChannelOffline(channel))
            RegisterRead(type, n, message.ChannelByte(channel), reload, counted);
    }
}

void CPlcMessageManager::RegisterRead(uint8_t type, uint16_t n, uint8_t channel, uint16_t reload, bool counted)
{
    for (SReadSlot& slot : m_readSlots) {
        // A message already in the table keeps its slot, countdown and reload. A counted caller
        // only raises the use count, so several users share one read.
        if (slot.type == type && slot.number == n && slot.channel == channel) {
            if (counted)
                ++slot.useCount;
            return;
        }
    }
    for (SReadSlot& slot : m_readSlots) {
        if (slot.type == 0) {
            // The countdown starts at 0, so a new entry is due at the next selection and does not
            // wait a whole cycle. An uncounted entry has use count 0 and lasts until
            // CompactReadSlots clears it.
            slot = {n, type, channel, 0, reload, static_cast<uint16_t>(counted ? 1 : 0)};
            return;
        }
    }
    ReportSystemMessage(kReadTableFull, "", kSlotCount);
}

void CPlcMessageManager::RemoveCyclicRead(uint8_t type, uint16_t n, bool counted)
{
    if (type == 0)
        return;
    for (SReadSlot& slot : m_readSlots) {
        if (slot.type != type || slot.number != n)
            continue;
        // An uncounted removal frees the slot whatever its use count. A counted one only lowers
        // the count, and at 0 the message is still read until CompactReadSlots frees the slot; a
        // user who registers it again before then finds the entry with its timing intact.
        if (!counted)
            slot = {};
        else if (slot.useCount > 0)
            --slot.useCount;
        return;
    }
}

void CPlcMessageManager::CompactReadSlots()
{
    for (SReadSlot& slot : m_readSlots) {
        if (slot.useCount == 0)
            slot = {};
    }
    // Control entries are uncounted, so the loop above has just removed them. They must be added
    // back here or the PLCs' requests would no longer be polled.
    AddCyclicRead(kControl, 0, false);
    QueueWrite(m_channelCount, kState, 0);
    // Moves the counted entries down into the free slots, keeping their order. Uncounted ones,
    // such as the control entries just added, stay where they are. The last-served positions are
    // not adjusted, so a channel must select again before it asks for its slot's type or number.
    for (size_t from = 0; from < m_readSlots.size(); ++from) {
        if (m_readSlots[from].type == 0 || m_readSlots[from].useCount == 0)
            continue;
        for (size_t to = 0; to < from; ++to) {
            if (m_readSlots[to].type == 0) {
                m_readSlots[to] = m_readSlots[from];
                m_readSlots[from] = {};
                break;
            }
        }
    }
}

void CPlcMessageManager::TickReadTimers()
{
    for (SReadSlot& slot : m_readSlots) {
        // Stops at 0, which marks the read as due. It then waits there until SelectNextRead picks
        // it and starts the next cycle.
        if (slot.type != 0 && slot.countdown > 0)
            --slot.countdown;
    }
}

bool CPlcMessageManager::SelectNextRead(int channel)
{
    if (channel < 0 || channel >= kChannelCount)
        return false;
    uint8_t& last = m_lastRead[static_cast<size_t>(channel)];
    if (!SelectRoundRobin(m_readSlots, last,
                          [channel](const SReadSlot& slot) { return slot.channel == channel && slot.countdown == 0; }))
        return false;
    // The countdown restarts when the read is picked, not when it completes, so a failed transfer
    // is tried again after a full cycle. With a reload of 0 the slot is due again at once and
    // alternates with the channel's other due reads.
    m_readSlots[last].countdown = m_readSlots[last].reload;
    return true;
}

uint8_t CPlcMessageManager::GetReadSlotType(int channel) const
{
    return channel >= 0 && channel < kChannelCount ? m_readSlots[m_lastRead[static_cast<size_t>(channel)]].type : 0;
}

uint16_t CPlcMessageManager::GetReadSlotNumber(int channel) const
{
    return channel >= 0 && channel < kChannelCount ? m_readSlots[m_lastRead[static_cast<size_t>(channel)]].number : 0;
}

void CPlcMessageManager::QueueWrite(int channelCount, uint8_t type, uint16_t n)
{
    CPlcMessage message;
    if (type == 0 || n == 0xFFFF || !GetMessage(type, n, message))
        return;
    const int channels = std::min(channelCount, kChannelCount);
    for (int c = 0; c < channels; ++c) {
        const uint8_t channel = message.ChannelByte(c);
        // Two numbers are in play: c is the position of the address record and decides the offline
        // test, while the channel byte stored there names the channel that carries the write and
        // must be ready. The usable test comes first and rejects bytes such as 0xFF.
        if (IsChannelOffline(c) || !IsUsableChannelByte(channel) || !IsChannelReady(channel))
            continue;
        // A slot holds only type, number and channel, no data, so one waiting entry is enough
        // however often the message is queued. This also keeps the state block, queued again and
        // again by ProcessPlcMessages, from filling the table.
        if (IsWriteQueued(type, n, channel))
            continue;
        auto slot = std::find_if(m_writeSlots.begin(), m_writeSlots.end(), [](const SWriteSlot& s) { return s.type == 0; });
        if (slot == m_writeSlots.end())
            ReportSystemMessage(kWriteQueueFull, "", kSlotCount);
        else
            *slot = {n, type, channel};
    }
}

bool CPlcMessageManager::IsWriteQueued(uint8_t type, uint16_t n, int channel) const
{
    return std::any_of(m_writeSlots.begin(), m_writeSlots.end(), [&](const SWriteSlot& slot) {
        return slot.type != 0 && slot.type == type && slot.number == n && slot.channel == channel;
    });
}

bool CPlcMessageManager::SelectNextWrite(int channel)
{
    if (channel < 0 || channel >= kChannelCount)
        return false;
    // Selecting does not free the slot. It stays queued, and is offered again, until FinishWrite
    // or RemoveQueuedWrite clears it.
    return SelectRoundRobin(m_writeSlots, m_lastWrite[static_cast<size_t>(channel)],
                            [channel](const SWriteSlot& slot) { return slot.channel == channel; });
}

uint8_t CPlcMessageManager::GetWriteSlotType(int channel) const
{
    return channel >= 0 && channel < kChannelCount ? m_writeSlots[m_lastWrite[static_cast<size_t>(channel)]].type : 0;
}

uint16_t CPlcMessageManager::GetWriteSlotNumber(int channel) const
{
    return channel >= 0 && channel < kChannelCount ? m_writeSlots[m_lastWrite[static_cast<size_t>(channel)]].number
                                                   : 0;
}

void CPlcMessageManager::FinishWrite(int channel)
{
    // Clears whatever slot the channel's last-served position names, so it belongs after a
    // successful SelectNextWrite. After a failed one the position is still the older slot, which
    // may by now hold another message.
    if (channel >= 0 && channel < kChannelCount)
        m_writeSlots[m_lastWrite[static_cast<size_t>(channel)]] = {};
}

void CPlcMessageManager::RemoveQueuedWrite(uint8_t type, uint16_t n, int channel)
{
    for (SWriteSlot& slot : m_writeSlots) {
        if (slot.type != 0 && slot.type == type && slot.number == n && slot.channel == channel) {
            slot = {};
            return;
        }
    }
}

// A channel the channel layer serves.
bool CPlcMessageManager::IsChannelReady(int channel) const
{
    if (!IsChannelIndex(channel))
        return false;
    const CChannelState& state = g_channelStates[channel];
    return state.activeFlags != 0 && (state.kind == kChannelBoardArea || state.kind == kChannelBoardRequest ||
                                      state.kind == kChannelPcDriver);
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

bool CPlcMessageManager::UpdateChannelState(int channel)
{
    if (!IsChannelIndex(channel))
        return false;
    uint16_t* control = g_controlBlocks[channel].words;
    uint16_t* state = g_stateBlocks[channel].words;
    // Only this bit is carried over at every check, set or cleared. The other requests reach the
    // state block in ServiceChannelState.
    state[0] = static_cast<uint16_t>((state[0] & ~kSendClock) | (control[0] & kSendClock));
    return (control[0] & kPendingW0) != 0 || (control[2] & kPendingW2) != 0;
}

void CPlcMessageManager::ServiceChannelState(int channel)
{
    if (!IsChannelIndex(channel))
        return;
    const uint16_t* control = g_controlBlocks[channel].words;
    uint16_t* state = g_stateBlocks[channel].words;
    // Keeps the panel's own bits and takes the requests from the PLC. With state 0x0003 and
    // control 0x0020 the word becomes 0x0023; after the messages are read bit 5 is cleared,
    // leaving 0x0003, which is then copied to the control image, where no pending bit remains.
    state[0] = static_cast<uint16_t>((state[0] & kPanelBitsW0) | (control[0] & kMirroredW0));
    state[2] = static_cast<uint16_t>((state[2] & kPanelBitsW2) | (control[2] & kMirroredW2));
    for (int w = 3; w <= 5; ++w)
        state[w] = control[w];
    // Written before the work so that the PLC sees its requests taken up while they run, and again
    // afterwards so that it sees them cleared.
    WriteMessage(channel, kState, 0);
    RunPendingRequests(channel);
    WriteMessage(channel, kState, 0);
    // Handled requests must not be seen again at the next handshake.
    uint16_t* image = g_controlBlocks[channel].words;
    for (int w : {0, 2, 3, 4})
        image[w] = state[w];
}

void CPlcMessageManager::RunPendingRequests(int channel)
{
    uint16_t* state = g_stateBlocks[channel].words;
    if (state[0] & kSyncAll) {
        if (m_hooks.readAllPlcData)
            m_hooks.readAllPlcData(m_channelCount, (state[0] & kWriteAll) != 0);
        // The full synchronisation stands in for the single reads, so their bits are cleared with
        // it and the steps below do not repeat them. kWriteAll stays set, but without kSyncAll it
        // does not call for service.
        state[0] &= static_cast<uint16_t>(~(kSyncAll | kReadErrors | kReadWarnings | kReadMessages));
        state[2] &= static_cast<uint16_t>(~kReadPlcTexts);
    }
    if (state[0] & kShowMask) {
        if (m_hooks.showMask)
            m_hooks.showMask(g_controlBlocks[channel].words[1]);
        state[0] &= static_cast<uint16_t>(~kShowMask);
    }
    if (state[0] & kSetClock) {
        SetClockFromPlc(channel);
        state[0] &= static_cast<uint16_t>(~kSetClock);
    }
    if (state[0] & kSendClock) {
        WriteMessage(channel, kTimeDate, 0);
        state[0] &= static_cast<uint16_t>(~kSendClock);
    }
    RunReadRequests(state[0]);
    if (state[2] & kRunFunction) {
        if (m_hooks.runFunction)
            m_hooks.runFunction(state[3], state[4], (state[2] & kFunctionArgument) != 0, state[5]);
        state[2] &= static_cast<uint16_t>(~kRunFunction);
        // Words 3 and 4 are cleared with the request and reach the control image through
        // ServiceChannelState, so a later request does not find the old code and value.
        state[3] = 0;
        state[4] = 0;
    }
    // While a popup is open or there are no recipes, the bits stay set in the state block.
    // ServiceChannelState copies them back to the control image, so the request is still pending
    // and is tried again in the next cycle. A missing isPopupOpen hook counts as no popup, a
    // missing hasRecipes hook as no recipes.
    if ((state[2] & (kRecipeLoad | kRecipeSave)) && !(m_hooks.isPopupOpen && m_hooks.isPopupOpen()) &&
        m_hooks.hasRecipes && m_hooks.hasRecipes()) {
        if (m_hooks.recipeRequest)
            m_hooks.recipeRequest(channel, (state[2] & kRecipeLoad) != 0, (state[2] & kRecipeSave) != 0);
        state[2] &= static_cast<uint16_t>(~(kRecipeLoad | kRecipeSave));
    }
    if (state[2] & kReadPlcTexts) {
        ReadAllOfType(kPlcText);
        state[2] &= static_cast<uint16_t>(~kReadPlcTexts);
    }
    if (state[2] & kBridgeRequest)
        RunBridge(channel);
}

void CPlcMessageManager::RunReadRequests(uint16_t& w0)
{
    if (w0 & kReadErrors) {
        ReadAllOfType(kError);
        // Must follow the reads, since the indicator is worked out from what they brought in.
        if (m_hooks.refreshAlarmIndicator)
            m_hooks.refreshAlarmIndicator();
        w0 &= static_cast<uint16_t>(~kReadErrors);
    }
    if (w0 & kReadWarnings) {
        ReadAllOfType(kWarning);
        w0 &= static_cast<uint16_t>(~kReadWarnings);
    }
    if (w0 & kReadMessages) {
        ReadAllOfType(kMessage);
        w0 &= static_cast<uint16_t>(~kReadMessages);
    }
}

// The bridge stays marked running after a transfer that worked; only a failure clears it.
void CPlcMessageManager::RunBridge(int channel)
{
    uint16_t* state = g_stateBlocks[channel].words;
    state[2] |= kBridgeRunning;
    CPlcMessage bridge;
    if (GetMessage(kBridge, 0, bridge) && IsMessageOnChannel(channel, bridge)) {
        // The read is given the channel where other reads give a message number; the record itself
        // was looked up as number 0. The transfer runs only if the read worked, and a missing hook
        // counts as a failure.
        const bool moved = ReadMessage(kBridge, static_cast<uint16_t>(channel)) && m_hooks.transferBridge &&
                           m_hooks.transferBridge(channel);
        if (!moved)
            state[2] &= static_cast<uint16_t>(~kBridgeRunning);
    }
    state[2] &= static_cast<uint16_t>(~kBridgeRequest);
}

bool CPlcMessageManager::ReadMessage(uint8_t type, uint16_t n)
{
    return m_hooks.readMessage && m_hooks.readMessage(type, n, true, false);
}

bool CPlcMessageManager::WriteMessage(int channel, uint8_t type, uint16_t n)
{
    return m_hooks.writeMessage && m_hooks.writeMessage(channel, type, n, true, false);
}

void CPlcMessageManager::ReadAllOfType(uint8_t type)
{
    const uint16_t count = GetMessageCount(type);
    // A failed read does not stop the loop, so one bad message does not keep the rest from being
    // read.
    for (uint16_t n = 0; n < count; ++n)
        ReadMessage(type, n);
}

// The PLC's clock record sets the panel time only when it names a real moment; a record
// that does not is reported like a read that failed, and no clock changes.
bool CPlcMessageManager::SetClockFromPlc(int channel)
{
    if (!ReadMessage(kTimeDate, static_cast<uint16_t>(channel)))
        return false;
    const CClockRecord& clock = g_clockRecord;
    // The range check must come first: the date and time are built only from fields that passed
    // it. A time the system refuses to set ends in the same report as an invalid record.
    const bool valid = IsValidClock(clock) &&
                       RtSetLocalTime(QDateTime(QDate(clock.year, clock.month, clock.day),
                                                QTime(clock.hours, clock.minutes, clock.seconds)));
    if (!valid) {
        std::string text;
        if (g_project)
            g_project->GetPlcMessageText(kTimeDate, 0, text);
        ReportSystemMessage(kReadFailed, text, 0, GetChannelName(channel));
        return false;
    }
    if (m_hooks.refreshClock)
        m_hooks.refreshClock();
    return true;
}

void CPlcMessageManager::ProcessPlcMessages()
{
    bool serviced = false;
    for (int channel = 0; channel < m_channelCount; ++channel) {
        // Each channel is checked even after one was serviced, so requests from several PLCs are
        // handled in the same cycle.
        if (UpdateChannelState(channel)) {
            ServiceChannelState(channel);
            serviced = true;
        }
    }
    // A serviced channel has already had its state block written directly, so nothing is queued in
    // that cycle. Otherwise the state goes out only in cycles where at least one second has
    // elapsed, which gives the PLC a regular sign of the panel without a write in every cycle.
    if (serviced || g_secondsElapsed <= 0)
        return;
    if (HasMessages(kState))
        QueueWrite(m_channelCount, kState, 0);
    if (HasMessages(kTimeDate) && IsClockSendMirrored())
        QueueWrite(m_channelCount, kTimeDate, 0);
}

// The clock-send request mirrored in the state block of any channel in use.
bool CPlcMessageManager::IsClockSendMirrored() const
{
    for (int channel = 0; channel < m_channelCount; ++channel) {
        if (g_stateBlocks[channel].words[0] & kSendClock)
            return true;
    }
    return false;
}
