#pragma once

#include <array>
#include <cstdint>

// One 14-byte entry of the alarm history, of the actual list and of the history view list:
// the change of an error bit, or a system message, with the panel time of the change.
struct SAlarmRecord {
    static constexpr uint32_t kSize = 14;
    static constexpr uint8_t kError = 1;
    static constexpr uint8_t kWarning = 2;
    static constexpr uint8_t kMessage = 3;
    static constexpr uint8_t kSystemError = 100;
    static constexpr uint8_t kSystemInfo = 101;

    uint16_t tagIndex = 0;
    uint16_t messageNumber = 0;
    uint8_t kind = 0;
    uint8_t state = 0;
    uint8_t second = 0;
    uint8_t minute = 0;
    uint8_t hour = 0;
    uint8_t day = 0;
    uint8_t month = 0;
    uint16_t year = 0;

    bool IsSystemMessage() const { return kind == kSystemError || kind == kSystemInfo; }
    bool IsBitKind() const { return kind == kError || kind == kWarning || kind == kMessage; }

    std::array<uint8_t, kSize> Encode() const;
    // The caller keeps kSize bytes readable.
    static SAlarmRecord Decode(const uint8_t* bytes);
};
