/*
 * Converts editor settings between the project record, the dialog's values and typed or listed
 * text. Read and Write fold two grid flags into one display value of 0, 1 or 2 and back. The text
 * functions report failure by their return value and leave the output untouched.
 */
#include "designer/settings/EditorSettings.h"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "designer/model/ProjInfo.h"

namespace EditorSettings {

namespace {

constexpr int32_t kDisplayBits = CProjInfo::kGridVisible | CProjInfo::kGridOverObjects;

}  // namespace

EditorGridSettings Read(const CProjInfo& info)
{
    // The visible flag decides first: the over-objects flag without it still reads as 0.
    EditorGridSettings settings;
    if (!(info.m_gridFlags & CProjInfo::kGridVisible))
        settings.gridDisplay = 0;
    else
        settings.gridDisplay = (info.m_gridFlags & CProjInfo::kGridOverObjects) ? 2 : 1;
    settings.gridSpacing = info.m_gridSpacing;
    settings.gridColor = info.m_gridColor;
    settings.gridStyle = info.m_gridStyle;
    settings.snapToGrid = info.m_snapToGrid;
    settings.snapGridSize = info.m_snapGridSize;
    return settings;
}

void Write(const EditorGridSettings& settings, CProjInfo& info)
{
    // Other bits in m_gridFlags are kept. Both display bits are cleared first, so going from 2 to
    // 1 removes the over-objects bit.
    int32_t flags = info.m_gridFlags & ~kDisplayBits;
    if (settings.gridDisplay >= 1)
        flags |= CProjInfo::kGridVisible;
    if (settings.gridDisplay >= 2)
        flags |= CProjInfo::kGridOverObjects;
    info.m_gridFlags = flags;
    info.m_gridSpacing = settings.gridSpacing;
    info.m_gridColor = settings.gridColor;
    info.m_gridStyle = settings.gridStyle;
    info.m_snapToGrid = settings.snapToGrid;
    info.m_snapGridSize = settings.snapGridSize;
}

int ZoomEntryIndex(double zoom)
{
    // Rounded, not cut: 1.4 x 100 is 139.99... in binary.
    const double percent = std::round(zoom * 100.0);
    // Tested before the cast, because converting NaN or a double beyond int's range is undefined.
    // The upper limit also keeps the text short enough for the buffer.
    if (!std::isfinite(percent) || percent < 0 || percent > 100000)
        return -1;
    char text[16];
    std::snprintf(text, sizeof text, "%d%%", static_cast<int>(percent));
    for (size_t i = 0; i < kZoomEntries.size(); ++i)
        if (std::string(kZoomEntries[i]) == text)
            return static_cast<int>(i);
    return -1;
}

bool ZoomOfEntry(const std::string& entry, double* zoom)
{
    int number = 0;
    const char* first = entry.data();
    const char* last = first + entry.size();
    const auto [end, error] = std::from_chars(first, last, number);
    // A number must come first and something must follow it: "150%" gives 1.5, while "150" and "%"
    // fail. Leading spaces fail too, as from_chars does not skip them.
    if (error != std::errc() || end == first || end == last)
        return false;
    *zoom = number / 100.0;
    return true;
}

bool ParseGridValue(const std::string& text, int* value)
{
    size_t begin = text.find_first_not_of(' ');
    size_t end = text.find_last_not_of(' ');
    if (begin == std::string::npos)
        return false;
    int number = 0;
    const char* first = text.data() + begin;
    // find_last_not_of gives the last character's index, so one is added for the end: " 12 " has
    // begin 1 and end 2, and the range covers "12".
    const char* last = text.data() + end + 1;
    const auto [stop, error] = std::from_chars(first, last, number);
    // Requiring stop to reach last rejects trailing characters such as "12a". Numbers too large
    // for int arrive as an error, and both limits are themselves allowed.
    if (error != std::errc() || stop != last || number < kMinGridValue || number > kMaxGridValue)
        return false;
    *value = number;
    return true;
}

}  // namespace EditorSettings
