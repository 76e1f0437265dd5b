#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "designer/model/StateVfObject.h"

namespace platform {
class Archive;
}
class CPalette;
class CVfDisableObj;

// The stored frame that the property records of mask objects share. Inside a mask
// archive the mask document sets the archive's document, its version code (0 current,
// else major x 65535 + minor of the older file) and its version record.

// Masks up to 1.14 (version code below 65550) carry no format words in their records.
inline constexpr int kFirstCodeWithFormatWord = 65550;
// Masks up to 1.56 stored no picture time stamps in their bitmap states.
inline constexpr uint16_t kLastMinorWithoutBitmapTimes = 56;
// The reserved block closing every dynamic record.
inline constexpr size_t kReservedByteCount = 64;
using ReservedBytes = std::array<uint8_t, kReservedByteCount>;
// What most records of the old layout (format word 0) keep of it after the old condition.
inline constexpr size_t kOldLayoutReservedByteCount = 60;

// Whether the record's format word is in the stream: always when storing; when loading
// unless the archive belongs to a document of a mask up to 1.14.
bool HasFormatWord(const platform::Archive& archive);
// The format word by that rule; a load without it sets 0.
void ExchangeFormatWord(platform::Archive& archive, int32_t& format);
// Whether the embedded condition follows: always when storing, else from format 1 on.
bool HasEmbeddedCondition(const platform::Archive& archive, int32_t format);

// The state list as an object array of state references. A null state in the stream is
// refused as malformed, so every list element is a state.
void ExchangeStates(platform::Archive& archive, StateList& states);
// Replaces the target's states by copies of the source's, in order; the new count.
int CopyStates(StateList& target, const StateList& source);
// A list of that many new states, each with its value.
StateList MakeStates(int count, int32_t value = 0);
// Removes the states after the first `count`.
void TruncateStates(StateList& states, size_t count);
// Moves the colours of every state (display mode 2: the transparent colour only).
void RemapStateColors(StateList& states, const CPalette* oldPalette, const CPalette* newPalette, int displayMode);

// After loading a record of a mask up to 1.56 in bitmap mode: stores the time stamps of
// all its pictures. Does nothing without a document or in another display mode.
void RefreshStateBitmapTimes(const platform::Archive& archive, int displayMode, const StateList& states);

// Storing writes the 64 zero bytes; loading reads `loadCount` bytes (64 in the current
// layout, fewer in older ones) into the front of the array and clears the rest.
void ExchangeReservedBytes(platform::Archive& archive, ReservedBytes& reserved,
                           size_t loadCount = kReservedByteCount);

// The single condition of the old record layout (format word 0): a switches word, a tag
// name and a value word, which some records stored apart from each other.
struct OldDisableCondition {
    int32_t switches = 0;
    std::string tagName;
    int32_t value = 0;

    void ReadSwitchesAndTag(platform::Archive& archive);
    void ReadValue(platform::Archive& archive);
    // All three in a row.
    void Read(platform::Archive& archive);
    // ConvertOldDisableCondition into the record's embedded condition.
    void ApplyTo(CVfDisableObj& condition) const;
};
