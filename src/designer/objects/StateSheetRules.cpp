/*
 * Clears the rival touch option in place, reading both flags after the click has changed one.
 */
#include "designer/objects/StateSheetRules.h"

namespace StateSheetRules {

void ExcludeOtherTouch(int32_t& delayedTouch, int32_t& doubleTouch, bool delayedClicked)
{
    if (delayedClicked && delayedTouch != 0)
        doubleTouch = 0;
    else if (!delayedClicked && doubleTouch != 0)
        delayedTouch = 0;
}

}  // namespace StateSheetRules
