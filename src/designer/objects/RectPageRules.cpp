/*
 * Sets the least line width and checks a width against inclusive bounds.
 */
#include "designer/objects/RectPageRules.h"

namespace RectPageRules {

int MinimumWidth(bool noFill)
{
    return noFill ? 1 : 0;
}

bool WidthAllowed(int width, int minimum, int maximum)
{
    return width >= minimum && width <= maximum;
}

}  // namespace RectPageRules
