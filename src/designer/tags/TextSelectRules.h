#pragma once

#include <cstdint>

// The decisions of the text page of the object sheets that need no window.
namespace TextSelectRules {

// The state shown for a current index: -1 (none yet) is state 0.
int ShownStateIndex(int current);

// The background of the preview (0x00RRGGBB): the state's background, or with the
// background off light grey, and black when the foreground itself is light grey.
uint32_t PreviewBackground(uint32_t foreground, uint32_t background, bool backgroundOff);
inline constexpr uint32_t kLightGrey = 0xC0C0C0;

// The categories (StateAttribute bits) the category dialog offers: font slot, size,
// alignment, foreground, background and text, and for other than the text object the two
// further flags.
unsigned OfferedCategories(bool textObject);

}  // namespace TextSelectRules
