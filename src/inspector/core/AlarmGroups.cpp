/*
 * Reads the message numbers of an alarm list object out of its compiled record and tests messages
 * against them. FromObjectRecord checks the announced lengths before it reads a number; Contains
 * then searches the list that belongs to the kind.
 */
#include "inspector/core/AlarmGroups.h"

#include <algorithm>

#include "inspector/core/AlarmRecord.h"
#include "inspector/core/StoredBytes.h"

namespace {
constexpr size_t kLengths = 34;
constexpr size_t kLists = 40;

bool Listed(const std::vector<uint16_t>& list, uint16_t number)
{
    return std::find(list.begin(), list.end(), number) != list.end();
}
}  // namespace

bool SAlarmGroups::Contains(uint8_t kind, uint16_t messageNumber) const
{
    switch (kind) {
    case SAlarmRecord::kError:
        return Listed(errors, messageNumber);
    case SAlarmRecord::kWarning:
        return Listed(warnings, messageNumber);
    case SAlarmRecord::kMessage:
        return Listed(messages, messageNumber);
    case SAlarmRecord::kSystemError:
    case SAlarmRecord::kSystemInfo:
        return true;
    default:
        return false;
    }
}

std::optional<SAlarmGroups> SAlarmGroups::FromObjectRecord(const uint8_t* record, size_t size)
{
    if (record == nullptr || size < kLists)
        return std::nullopt;
    const size_t counts[3] = {record[kLengths], record[kLengths + 1], record[kLengths + 2]};
    // Counts of 2, 1 and 0 need 40 + 3 * 2 = 46 bytes, so 45 are refused; surplus bytes are
    // accepted.
    if (kLists + (counts[0] + counts[1] + counts[2]) * 2 > size)
        return std::nullopt;
    SAlarmGroups groups;
    std::vector<uint16_t>* lists[3] = {&groups.errors, &groups.warnings, &groups.messages};
    // The offset runs on through all three lists, which therefore lie back to back in this order.
    size_t at = kLists;
    for (int i = 0; i < 3; ++i) {
        for (size_t n = 0; n < counts[i]; ++n, at += 2)
            lists[i]->push_back(Word16At(record, at));
    }
    return groups;
}
