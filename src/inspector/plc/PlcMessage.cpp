/*
 * Decodes one stored message record by fixed byte offsets, without copying it. Each read first
 * checks the record pointer and the index and falls back to a neutral value, so an empty view can
 * be queried like a filled one. HasAddress builds on AddressWord, which makes an empty view count
 * as having no address.
 */
#include "inspector/plc/PlcMessage.h"

#include "inspector/core/StoredBytes.h"

const uint8_t* CPlcMessage::Address(int channel) const
{
    // The four address records follow the 2-byte length word, so channel 2 starts at byte 2 + 16 *
    // 2 = 34. Callers check record and channel first.
    return m_record + 2 + kAddressSize * static_cast<size_t>(channel);
}

uint16_t CPlcMessage::LengthWords() const
{
    return m_record ? Word16At(m_record, 0) : 0;
}

uint8_t CPlcMessage::ChannelByte(int channel) const
{
    return m_record && channel >= 0 && channel < kChannelCount ? Address(channel)[0] : 0xFF;
}

uint8_t CPlcMessage::Station(int channel) const
{
    return m_record && channel >= 0 && channel < kChannelCount ? Address(channel)[1] : 0;
}

uint16_t CPlcMessage::AddressWord(int channel, int word) const
{
    if (!m_record || channel < 0 || channel >= kChannelCount || word < 1 || word > 5)
        return kUnsetWord;
    return Word16At(Address(channel), 2 * static_cast<size_t>(word));
}

bool CPlcMessage::HasAddress(int channel) const
{
    for (int word = 1; word <= 5; ++word) {
        if (IsWordSet(channel, word))
            return true;
    }
    return false;
}

uint16_t CPlcMessage::ByteCount(int channel) const
{
    return m_record && channel >= 0 && channel < kChannelCount ? Word16At(Address(channel), 12) : 0;
}

uint8_t CPlcMessage::DataKind(int channel) const
{
    return m_record && channel >= 0 && channel < kChannelCount ? Address(channel)[14] : 0;
}

uint8_t CPlcMessage::Flags(int channel) const
{
    return m_record && channel >= 0 && channel < kChannelCount ? Address(channel)[15] : 0;
}

int16_t CPlcMessage::CycleWord() const
{
    // Read as signed, so a stored 0xFFFF gives -1, the same as no record.
    return m_record ? static_cast<int16_t>(Word16At(m_record, 66)) : -1;
}

uint16_t CPlcMessage::ElementCount() const
{
    return m_record ? Word16At(m_record, 68) : 0;
}

uint8_t CPlcMessage::ElementType() const
{
    return m_record ? m_record[70] : 0;
}

uint16_t CPlcMessage::Tag(int r) const
{
    if (!m_record || r < 0 || r >= ElementCount())
        return kUnsetWord;
    return Word16At(m_record, kFixedSize + 2 * static_cast<size_t>(r));
}
