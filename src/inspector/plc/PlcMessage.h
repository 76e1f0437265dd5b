#pragma once

#include <cstddef>
#include <cstdint>

// One PLC data message as the compiled project stores it: its address on each of the four
// channels, its cycle, its element count and type, and the tag index of every element. The
// view does not own the record; the message manager hands out only records whose fixed part
// and element list lie inside the loaded block.
class CPlcMessage {
public:
    static constexpr int kChannelCount = 4;
    static constexpr size_t kFixedSize = 72;
    static constexpr size_t kAddressSize = 16;
    static constexpr uint16_t kUnsetWord = 0xFFFF;

    // System kinds of the element type byte, carried instead of tags.
    static constexpr uint8_t kControlBlock = 100;
    static constexpr uint8_t kStateBlock = 101;
    static constexpr uint8_t kTextVariable = 102;
    static constexpr uint8_t kClockRecord = 103;
    static constexpr uint8_t kBridgeBlock = 105;

    CPlcMessage() = default;
    CPlcMessage(const uint8_t* record, uint8_t type, uint16_t number) : m_record(record), m_type(type), m_number(number)
    {
    }

    bool IsValid() const { return m_record != nullptr; }
    uint8_t Type() const { return m_type; }
    uint16_t Number() const { return m_number; }
    const uint8_t* Record() const { return m_record; }

    uint16_t LengthWords() const;
    // The address record of a channel (0..3).
    uint8_t ChannelByte(int channel) const;
    uint8_t Station(int channel) const;
    // Address words 1 to 5; kUnsetWord when not used.
    uint16_t AddressWord(int channel, int word) const;
    bool IsWordSet(int channel, int word) const { return AddressWord(channel, word) != kUnsetWord; }
    // Any of the five address words is used.
    bool HasAddress(int channel) const;
    uint16_t ByteCount(int channel) const;
    uint8_t DataKind(int channel) const;
    // Bit 0: the channel reads the message at start-up, otherwise it is written then.
    uint8_t Flags(int channel) const;

    int16_t CycleWord() const;
    uint16_t ElementCount() const;
    uint8_t ElementType() const;
    // The tag index of element r (r below the element count).
    uint16_t Tag(int r) const;

private:
    const uint8_t* Address(int channel) const;

    const uint8_t* m_record = nullptr;
    uint8_t m_type = 0;
    uint16_t m_number = 0;
};
