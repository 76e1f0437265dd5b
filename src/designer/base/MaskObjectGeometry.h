#pragma once

#include <string>

// Font sizes of files from before 1.21 were stored as size codes 11 to 40; each code
// becomes its size in the current numbering, in place (11 -> 8, 13 -> 10, 14 to 16 -> 12,
// 17, 18, 20 -> 16, 22 -> 20, 25, 29 -> 24, 32, 34, 38, 40 -> 32). Every other value
// stays as it is.
void MapOldFontSize(int* fontSize);

// The two status-bar texts of an object of that kind on its rectangle (y runs upward,
// so the upper edge is the larger y): a line (3) shows its start and end points, an
// ellipse (6) its centre and size, any other kind but the polygon (7) its upper-left
// corner and size; the polygon leaves both texts as they are.
void FormatObjectPosition(std::string* position, std::string* size, int left, int top, int right, int bottom,
                          int kind);
