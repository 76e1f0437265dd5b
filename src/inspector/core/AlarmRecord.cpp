/*
 * Converts alarm records to and from their fixed 14-byte stored form, low byte first, so Encode
 * and Decode must keep the same offset for each field.
 */
#include "inspector/core/AlarmRecord.h"

#include "inspector/core/StoredBytes.h"

std::array<uint8_t, SAlarmRecord::kSize> SAlarmRecord::Encode() const
{
    // Byte 11 is a zero filler that Decode skips; the year follows at offset 12, so 2024 (0x07E8)
    // is stored as E8 07.
    return {static_cast<uint8_t>(tagIndex & 0xFF),
            static_cast<uint8_t>(tagIndex >> 8),
            static_cast<uint8_t>(messageNumber & 0xFF),
            static_cast<uint8_t>(messageNumber >> 8),
            kind,
            state,
            second,
            minute,
            hour,
            day,
            month,
            0,
            static_cast<uint8_t>(year & 0xFF),
            static_cast<uint8_t>(year >> 8)};
}

SAlarmRecord SAlarmRecord::Decode(const uint8_t* bytes)
{
    SAlarmRecord record;
    record.tagIndex = Word16At(bytes, 0);
    record.messageNumber = Word16At(bytes, 2);
    record.kind = bytes[4];
    record.state = bytes[5];
    record.second = bytes[6];
    record.minute = bytes[7];
    record.hour = bytes[8];
    record.day = bytes[9];
    record.month = bytes[10];
    record.year = Word16At(bytes, 12);
    return record;
}
