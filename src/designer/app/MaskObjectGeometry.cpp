/*
 * Replaces an old font size code in the caller's variable; a null pointer is ignored.
 */
#include "designer/app/MaskObjectGeometry.h"

void MapOldFontSize(int* fontSize)
{
    if (!fontSize)
        return;
    // Run this once per value: 20 becomes 16, and a second run would make it 12.
    switch (*fontSize) {
    case 11: *fontSize = 8; break;
    case 13: *fontSize = 10; break;
    case 14:
    case 15:
    case 16: *fontSize = 12; break;
    case 17:
    case 18:
    case 20: *fontSize = 16; break;
    case 22: *fontSize = 20; break;
    case 25:
    case 29: *fontSize = 24; break;
    case 32:
    case 34:
    case 38:
    case 40: *fontSize = 32; break;
    default: break;
    }
}
