#pragma once

#include <array>
#include <string>

class CProjInfo;

// The editor settings page's values: the grid display mode and the five integers it
// exchanges one to one with the mask-editor settings of the project information.
struct EditorGridSettings {
    // 0 no grid, 1 grid drawn before the objects, 2 grid drawn over the objects.
    int gridDisplay = 0;
    int gridSpacing = 20;
    int gridColor = 0;
    // 0 dotted lines, 1 solid lines, 2 points.
    int gridStyle = 2;
    int snapToGrid = 1;
    int snapGridSize = 10;

    bool operator==(const EditorGridSettings&) const = default;
};

namespace EditorSettings {

// What the data check of the spacing and snap fields accepts (the spins go down to 1).
inline constexpr int kMinGridValue = 2;
inline constexpr int kMaxGridValue = 1000;
inline constexpr int kMinSpinValue = 1;

// The zoom list, in its order.
inline constexpr std::array<const char*, 16> kZoomEntries = {"20%",  "40%",  "60%",  "80%",  "100%", "120%",
                                                             "140%", "160%", "180%", "200%", "250%", "300%",
                                                             "350%", "400%", "450%", "500%"};

// The settings as the project information holds them: the display mode from bits 0 and 1
// of the editor flag word.
EditorGridSettings Read(const CProjInfo& info);
// Writes them back; the display mode sets bits 0 and 1 and keeps the word's other bits.
void Write(const EditorGridSettings& settings, CProjInfo& info);

// The entry "%d%%" of the factor times 100 rounded to a whole number; -1 when none reads so.
int ZoomEntryIndex(double zoom);
// The number at the start of an entry followed by one more character, divided by 100;
// false (and *zoom unchanged) for an entry that is not so.
bool ZoomOfEntry(const std::string& entry, double* zoom);

// A typed spacing or snap size: true with the number when it is one of 2 to 1000.
bool ParseGridValue(const std::string& text, int* value);

}  // namespace EditorSettings
