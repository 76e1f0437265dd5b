/*
 * Reads and writes the pieces that mask object records share: format word, state list, reserved
 * bytes and old condition, with helpers that build, copy, cut and recolour state lists. Storing
 * uses the current layout, while loading follows the version code and format word. Records must
 * call these in stream order, because each read starts where the last one ended. The copying,
 * recolouring and stamping helpers use each state pointer without a check and rely on non-null
 * entries.
 */
#include "designer/model/VfRecordFrame.h"

#include <algorithm>

#include "designer/model/ObjectKinds.h"
#include "designer/model/VersionGates.h"
#include "designer/model/VfDisableObj.h"
#include "platform/Archive.h"

bool HasFormatWord(const platform::Archive& archive)
{
    if (archive.IsStoring() || archive.Document() == nullptr)
        return true;
    const int code = archive.VersionCode();
    // Version 1.14 has code 65535 + 14 = 65549 and no format word; 1.15 has 65550 and carries one.
    return code == 0 || code >= kFirstCodeWithFormatWord;
}

void ExchangeFormatWord(platform::Archive& archive, int32_t& format)
{
    if (HasFormatWord(archive))
        archive.Exchange(format);
    else
        format = 0;
}

bool HasEmbeddedCondition(const platform::Archive& archive, int32_t format)
{
    return archive.IsStoring() || format >= 1;
}

void ExchangeStates(platform::Archive& archive, StateList& states)
{
    if (archive.IsStoring()) {
        archive.WriteObjectArray(states);
        return;
    }
    const size_t start = archive.Position();
    StateList loaded = archive.ReadObjectArray<CStateVfObject>();
    // Checked before the list is assigned, so a refused stream leaves the caller's states as they
    // were.
    if (std::any_of(loaded.begin(), loaded.end(), [](const auto& state) { return state == nullptr; }))
        throw platform::ArchiveError("state list at offset " + std::to_string(start) + " holds a null state");
    states = std::move(loaded);
}

int CopyStates(StateList& target, const StateList& source)
{
    // Copies are built apart and then moved in, so target and source may be the same list.
    StateList copies;
    copies.reserve(source.size());
    for (const auto& state : source) {
        auto copy = std::make_unique<CStateVfObject>();
        copy->Assign(*state);
        copies.push_back(std::move(copy));
    }
    target = std::move(copies);
    return static_cast<int>(target.size());
}

StateList MakeStates(int count, int32_t value)
{
    StateList states;
    for (int i = 0; i < count; ++i)
        states.push_back(std::make_unique<CStateVfObject>(value));
    return states;
}

void TruncateStates(StateList& states, size_t count)
{
    // The guard keeps resize from growing the list, which would append null pointers.
    if (states.size() > count)
        states.resize(count);
}

void RemapStateColors(StateList& states, const CPalette* oldPalette, const CPalette* newPalette, int displayMode)
{
    for (auto& state : states)
        state->RemapColors(oldPalette, newPalette, displayMode);
}

void RefreshStateBitmapTimes(const platform::Archive& archive, int displayMode, const StateList& states)
{
    if (displayMode != DisplayMode::Bitmaps || archive.Document() == nullptr)
        return;
    if (!gates::UpTo(archive, kLastMinorWithoutBitmapTimes))
        return;
    for (const auto& state : states)
        state->StoreBitmapTime();
}

void ExchangeReservedBytes(platform::Archive& archive, ReservedBytes& reserved, size_t loadCount)
{
    if (archive.IsStoring()) {
        const ReservedBytes zeros{};
        archive.WriteBytes(zeros);
        return;
    }
    // Clearing first covers short reads: with 60 bytes loaded, the last 4 stay zero.
    reserved.fill(0);
    archive.ReadBytes(std::span<uint8_t>(reserved.data(), std::min(loadCount, reserved.size())));
}

// Split from ReadValue so that a record can read its own fields between the two, as the recipe
// does.
void OldDisableCondition::ReadSwitchesAndTag(platform::Archive& archive)
{
    switches = archive.ReadI32();
    tagName = archive.ReadString();
}

void OldDisableCondition::ReadValue(platform::Archive& archive)
{
    value = archive.ReadI32();
}

void OldDisableCondition::Read(platform::Archive& archive)
{
    ReadSwitchesAndTag(archive);
    ReadValue(archive);
}

void OldDisableCondition::ApplyTo(CVfDisableObj& condition) const
{
    ConvertOldDisableCondition(condition, switches, tagName, value);
}
