#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

// The message groups an alarm list object shows: three lists of PLC message numbers, for
// errors, warnings and messages.
struct SAlarmGroups {
    std::vector<uint16_t> errors;
    std::vector<uint16_t> warnings;
    std::vector<uint16_t> messages;

    // Whether a record of the kind and message number belongs to the groups; system
    // messages always do.
    bool Contains(uint8_t kind, uint16_t messageNumber) const;
    // The lists of a compiled alarm list object record (lengths in bytes 34..36, numbers
    // from byte 40); none when the record is too short for the lists it announces.
    static std::optional<SAlarmGroups> FromObjectRecord(const uint8_t* record, size_t size);
};
