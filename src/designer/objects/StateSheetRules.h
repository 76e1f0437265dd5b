#pragma once

#include <cstdint>

// Decisions shared by the general pages of the objects whose frame style is stored
// untranslated (mask change, button, switch, help button, help window).
namespace StateSheetRules {

// The two touch options exclude each other: the one just set clears the other; clearing
// one leaves the other as it is.
void ExcludeOtherTouch(int32_t& delayedTouch, int32_t& doubleTouch, bool delayedClicked);

}  // namespace StateSheetRules
