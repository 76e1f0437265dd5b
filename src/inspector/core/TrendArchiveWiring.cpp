/*
 * Wires the trend archive manager to the running project by filling its hook table with small
 * functions over the global tag image, retentive store, project and clock. The hooks look at these
 * globals when they are called, so a tag image or store that is absent at that moment gives zero,
 * false or plain number text instead of a crash. The project's name, compile count and slot count
 * are handed over once, while ConnectTrendArchives runs, so the project has to be loaded before
 * that call.
 */
#include "inspector/core/TrendArchiveWiring.h"

#include <array>

#include "inspector/core/DateTimeFormat.h"
#include "inspector/core/Project.h"
#include "inspector/core/ProjectHeaderFields.h"
#include "inspector/core/RetentiveStoreBase.h"
#include "inspector/core/RuntimeObjects.h"
#include "inspector/core/RuntimeParts.h"
#include "inspector/core/TagImage.h"
#include "inspector/core/TrendArchiveManager.h"

namespace {

// The conversion also yields a format and a size, which are dropped here because the archive wants
// just the 64-bit number. ValueText makes the same call with the last argument true and keeps
// both.
bool Widen(int type, uint16_t index, uint32_t raw, int64_t& value)
{
    int format = 0;
    int size = 0;
    return g_tagImage != nullptr && g_tagImage->ConvertRawValue(type, index, raw, value, format, size, false);
}

// The value and its limits widened alike; limit tags replace the stored limits where
// they exist.
bool TagLimits(int type, uint16_t index, int64_t& value, int64_t& lower, int64_t& upper)
{
    // Without a definition for the tag the outputs stay untouched, so a caller may use them only
    // after a true result.
    if (g_tagImage == nullptr || g_tagImage->GetTagDef(type, index) == nullptr)
        return false;
    const STagLimits limits = g_tagImage->GetLimits(type);
    uint32_t low = limits.minimum;
    uint32_t high = limits.maximum;
    std::array<uint16_t, 4> tags{};
    if (g_tagImage->GetLimitTags(type, tags)) {
        // Of the four limit tags, entry 0 overrides the minimum and entry 3 the maximum. Each side
        // falls back to its stored limit on its own when its tag is kNoTag or has no definition.
        if (tags[0] != CTagImage::kNoTag && g_tagImage->GetTagDef(type, tags[0]) != nullptr)
            low = g_tagImage->GetValue(type, tags[0]);
        if (tags[3] != CTagImage::kNoTag && g_tagImage->GetTagDef(type, tags[3]) != nullptr)
            high = g_tagImage->GetValue(type, tags[3]);
    }
    // The limits are converted under the index of the value tag, not of the limit tags, so the
    // three numbers share one scale and can be compared.
    return Widen(type, index, g_tagImage->GetValue(type, index), value) && Widen(type, index, low, lower) &&
           Widen(type, index, high, upper);
}

std::string ValueText(int type, uint16_t index, uint32_t raw)
{
    // These starting values are what gets formatted when there is no tag image: the raw number,
    // format 0, size 4.
    int64_t value = raw;
    int format = 0;
    int size = 4;
    if (g_tagImage != nullptr)
        g_tagImage->ConvertRawValue(type, index, raw, value, format, size, true);
    std::string text;
    CProject::FormatNumber(static_cast<int32_t>(value), format, false, size, 0, 0, text);
    return text;
}

}  // namespace

RuntimeObjectMaker TrendArchiveHolderMaker()
{
    return MakerFor<CTrendArchiveHolder, CTrendArchiveHolder>(g_trendArchiveHolder);
}

CTrendArchiveManager* TrendArchives()
{
    return g_trendArchiveHolder != nullptr ? g_trendArchiveHolder->Manager() : nullptr;
}

void ConnectTrendArchives(CTrendArchiveManager& manager)
{
    CTrendArchiveManager::SHooks hooks;
    hooks.getValue = [](int type, uint16_t index) {
        return g_tagImage != nullptr ? g_tagImage->GetValue(type, index) : 0u;
    };
    hooks.setStateTag = [](uint16_t code, bool on) {
        if (g_tagImage != nullptr)
            g_tagImage->SetValue(CTagImage::kStateBit, code, on ? 1 : 0);
    };
    hooks.setStateBit = [](uint16_t code, bool on) { RuntimeParts().SetSystemStateBit(code, on); };
    hooks.isInChangeList = [](int type, uint16_t index) {
        return g_tagImage != nullptr && g_tagImage->IsInChangeList(type, index);
    };
    hooks.convertRaw = Widen;
    hooks.limits = TagLimits;
    hooks.formatValue = ValueText;
    hooks.parseValue = [](int type, uint16_t index, const std::string& text) {
        return g_tagImage != nullptr ? static_cast<uint32_t>(g_tagImage->ParseValue(type, index, text)) : 0u;
    };
    // Parameters travel one byte per call; false tells the manager that the byte was not
    // transferred, also when there is no store.
    hooks.readParam = [](uint32_t offset, uint8_t& byte) {
        return g_retentiveStore != nullptr && g_retentiveStore->Read(offset, 1, &byte);
    };
    hooks.writeParam = [](uint32_t offset, uint8_t byte) {
        return g_retentiveStore != nullptr && g_retentiveStore->Write(offset, 1, &byte);
    };
    hooks.now = [] { return DateTimeToSeconds(g_runtimeClock); };
    hooks.dateTimeFormat = [](uint16_t index) {
        return g_project != nullptr ? g_project->DateTimeFormat(index) : std::string();
    };
    manager.SetHooks(std::move(hooks));
    if (g_project != nullptr) {
        manager.SetProjectIdentity(g_projectName, g_project->HeaderDword(header::kCompileCount));
        manager.SetObjectSlotCount(g_project->HeaderWord(header::kCurveObjectCount));
    }
    manager.SetBaseFolder(g_baseDirectory);
}
