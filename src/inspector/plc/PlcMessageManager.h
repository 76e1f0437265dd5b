#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "inspector/plc/PlcMessage.h"

class CRuntimeFile;

// What the message manager asks of the channel layer and of the runtime objects above it.
// A missing hook counts as a transfer that failed, or as work that is not there.
struct SPlcMessageHooks {
    // The channel layer's synchronous transfers of one message, the bridge transfer of a
    // channel's bridge block, and the full synchronisation.
    std::function<bool(uint8_t type, uint16_t number, bool reportWithChannel, bool reportMissingAddress)> readMessage;
    std::function<bool(int channel, uint8_t type, uint16_t number, bool reportWithChannel, bool reportMissingAddress)>
        writeMessage;
    std::function<bool(int channel)> transferBridge;
    std::function<bool(int channelCount, bool writeMode)> readAllPlcData;
    // The mask manager shows a mask the PLC asked for.
    std::function<void(uint16_t mask)> showMask;
    // The clock display after the PLC set the panel time.
    std::function<void()> refreshClock;
    // The alarm indicator, recomputed from the history after the error messages were read.
    std::function<void()> refreshAlarmIndicator;
    // The PLC's function request: code, value, argument bit and second value.
    std::function<void(uint16_t code, uint16_t value, bool argument, uint16_t secondValue)> runFunction;
    // The recipe request of a channel: load bit and save bit.
    std::function<void(int channel, bool load, bool save)> recipeRequest;
    std::function<bool()> isPopupOpen;
    std::function<bool()> hasRecipes;
};

// The PLC data messages of the project: the loaded records, the table of cyclic reads with
// their 100 ms countdowns, the queue of pending writes, and the CONTROL/STATE handshake with
// each PLC. The channel layer asks it what to transfer next on each exchange step.
class CPlcMessageManager {
public:
    static constexpr int kSlotCount = 32;
    static constexpr int kChannelCount = CPlcMessage::kChannelCount;
    static constexpr uint8_t kNoChannel = 255;
    static constexpr int kTypeCount = 18;

    // Message types.
    static constexpr uint8_t kError = 1;
    static constexpr uint8_t kWarning = 2;
    static constexpr uint8_t kMessage = 3;
    static constexpr uint8_t kPlcText = 14;
    static constexpr uint8_t kControl = 15;
    static constexpr uint8_t kState = 16;
    static constexpr uint8_t kTimeDate = 17;
    static constexpr uint8_t kBridge = 18;

    struct SWriteSlot {
        uint16_t number = 0;
        uint8_t type = 0;  // 0 free
        uint8_t channel = 0;
    };
    struct SReadSlot {
        uint16_t number = 0;
        uint8_t type = 0;  // 0 free
        uint8_t channel = 0;
        uint16_t countdown = 0;
        uint16_t reload = 0;  // in 100 ms events
        uint16_t useCount = 0;
    };

    CPlcMessageManager();
    ~CPlcMessageManager();
    CPlcMessageManager(const CPlcMessageManager&) = delete;
    CPlcMessageManager& operator=(const CPlcMessageManager&) = delete;

    void SetHooks(SPlcMessageHooks hooks) { m_hooks = std::move(hooks); }

    // The message section of the open project file, located by the project header (its
    // 528 bytes): from the first message list up to the level tag list. False when the
    // section does not lie inside the file or cannot be read; the caller reports it.
    bool LoadMessages(CRuntimeFile& file, const uint8_t* projectHeader);
    void FreeMessages();
    uint8_t ChannelCount() const { return m_channelCount; }

    bool GetMessage(uint8_t type, uint16_t n, CPlcMessage& message) const;
    uint16_t GetMessageCount(uint8_t type) const;
    static std::string GetMessageTypeName(uint8_t type);
    // The channel byte of the message's address record names a channel that exists and
    // one of its address words is used.
    bool IsMessageOnChannel(int channel, const CPlcMessage& message) const;
    uint8_t FindMessageChannel(uint8_t type, uint16_t n) const;
    bool IsCyclicReadMessage(uint8_t type, uint16_t n) const;

    void AddCyclicRead(uint8_t type, uint16_t n, bool counted);
    void RemoveCyclicRead(uint8_t type, uint16_t n, bool counted);
    void CompactReadSlots();
    void TickReadTimers();
    bool SelectNextRead(int channel);
    uint8_t GetReadSlotType(int channel) const;
    uint16_t GetReadSlotNumber(int channel) const;

    void QueueWrite(int channelCount, uint8_t type, uint16_t n);
    bool IsWriteQueued(uint8_t type, uint16_t n, int channel) const;
    bool SelectNextWrite(int channel);
    uint8_t GetWriteSlotType(int channel) const;
    uint16_t GetWriteSlotNumber(int channel) const;
    // Frees the write slot last served for the channel (the exchange step's own write).
    void FinishWrite(int channel);
    // Frees only the queued write of this message on this channel, if there is one (the
    // write started at once after an operator's input, whatever slot the exchange served).
    void RemoveQueuedWrite(uint8_t type, uint16_t n, int channel);

    bool IsChannelOffline(int channel) const;
    void SetChannelOnline(int channel, bool online);

    // Copies the clock-send request into the state block; true when the PLC asks for
    // service.
    bool UpdateChannelState(int channel);
    void ServiceChannelState(int channel);
    // Once per runtime cycle.
    void ProcessPlcMessages();

    // For tests and the system page.
    const std::array<SReadSlot, kSlotCount>& ReadSlots() const { return m_readSlots; }
    const std::array<SWriteSlot, kSlotCount>& WriteSlots() const { return m_writeSlots; }

private:
    void IndexType(uint8_t type, uint32_t offset, uint16_t count);
    void RegisterRead(uint8_t type, uint16_t n, uint8_t channel, uint16_t reload, bool counted);
    bool IsChannelReady(int channel) const;
    bool IsUsableChannelByte(uint8_t channel) const;
    bool HasMessages(uint8_t type) const { return GetMessageCount(type) != 0; }
    bool ReadMessage(uint8_t type, uint16_t n);
    bool WriteMessage(int channel, uint8_t type, uint16_t n);
    void ReadAllOfType(uint8_t type);
    bool SetClockFromPlc(int channel);
    void RunPendingRequests(int channel);
    void RunReadRequests(uint16_t& w0);
    void RunBridge(int channel);
    bool IsClockSendMirrored() const;

    std::array<uint32_t, kChannelCount> m_offline{};
    std::array<SWriteSlot, kSlotCount> m_writeSlots{};
    std::array<SReadSlot, kSlotCount> m_readSlots{};
    std::array<uint8_t, kChannelCount> m_lastRead{};
    std::array<uint8_t, kChannelCount> m_lastWrite{};
    std::vector<uint8_t> m_block;
    // Per type, the block offset of each record in number order.
    std::array<std::vector<uint32_t>, kTypeCount + 1> m_types;
    uint8_t m_channelCount = 0;
    SPlcMessageHooks m_hooks;
};
