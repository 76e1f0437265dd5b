/*
 * Rejects a stored position as a whole, so one bad coordinate resets both.
 */
#include "inspector/core/WindowPlacement.h"

WindowPosition PlaceStoredWindow(int storedX, int storedY, int screenWidth, int screenHeight)
{
    if (storedX < 0 || storedY < 0 || storedX > screenWidth || storedY > screenHeight)
        return {};
    return {storedX, storedY};
}
