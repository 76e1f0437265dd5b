#pragma once

#include "designer/editor/MaskRect.h"

struct MaskDC;

// Frame styles of the object records.
inline constexpr int kFrameRaised = 0;
inline constexpr int kFrameSingle = 1;
inline constexpr int kFrameNone = 2;
inline constexpr int kFrameSunken = 3;

// Draws the frame of a face in the rectangle and shrinks the rectangle to its inside;
// gives the frame's width. Style 0 an outline and three bevels (light upper and left
// edges, dark lower and right), 1 an outline, 3 an outline and one bevel with the colours
// swapped, 2 nothing unless `outline` asks for the dotted outline that frameless objects
// show in the editor (left out when `option` is set). The dots' gaps take `outlineBack`
// (a palette index, 192,192,192 when out of range; -1 none) when `opaque`.
int DrawObjectFrame(const MaskDC& dc, MaskRect& rect, int option, int frameStyle, bool opaque, bool outline = false,
                    int outlineBack = -1);
