#pragma once

// Where the inspector's window opens: the stored position, or the corner of the screen
// when the stored one is negative or beyond the screen.
struct WindowPosition {
    int x = 0;
    int y = 0;
    bool operator==(const WindowPosition&) const = default;
};

WindowPosition PlaceStoredWindow(int storedX, int storedY, int screenWidth, int screenHeight);
