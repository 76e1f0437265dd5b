#pragma once

#include <cstdint>

// Decisions shared by the general pages of the objects whose frame style is stored
// untranslated (mask change, button, switch, help button, help window).
namespace StateSheetRules {

// The two touch options exclude each other: the one just set clears the other; clearing
// one leaves the other as it is.
void ExcludeOtherTouch(int32_t& delayedTouch, int32_t& doubleTouch, bool delayedClicked);

// The frame radio of a stored frame style that is kept untranslated (0 raised, 1 single
// line, 2 no frame); a value no radio stands for shows the first radio, so that the group
// never reads as unchecked.
int FrameRadioOfStored(int32_t frameStyle);
inline constexpr int kFrameRadioCount = 3;

}  // namespace StateSheetRules
