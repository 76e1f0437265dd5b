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
// corner and size; the polygon leaves both texts as they are. Without a size string only
// the position is formatted.
void FormatObjectPosition(std::string* position, std::string* size, int left, int top, int right, int bottom,
                          int kind);

// Keeps a rectangle inside a mask of that size (x 0 to width, y 0 to -height): it is
// shifted back in x and then in y as a whole, and an edge still outside is pulled in. 1
// when an edge lay outside; without `move` the rectangle stays as it is.
int ClipRectToMask(int maskWidth, int maskHeight, int* left, int* top, int* right, int* bottom, bool move);
// The centre of the normalised rectangle, as absolute values.
void GetRectCenter(int left, int top, int right, int bottom, int* x, int* y);
// A line's end point (right, absolute bottom) and start point (left, absolute top).
void GetLineEnds(int left, int top, int right, int bottom, int* endX, int* endY, int* startX, int* startY);
// How far a point lies from the grid (of size `grid`), and with `nearest` from the nearer
// grid line; a move (either may be nullptr) is corrected so that it lands on the grid. In
// y the grid runs downward from 0; `yFlag` adds the offset to the move as it is.
void GetGridOffsets(int grid, int x, int y, int* dx, int* dy, bool nearest, int* moveX, int* moveY, bool yFlag);
// Rounds a size to the grid: a remainder of half the grid (rounded down) or more rounds
// away from 0.
void SnapSizeToGrid(int grid, int* cx, int* cy);
