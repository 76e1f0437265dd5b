#pragma once

#include <string>
#include <vector>

#include "designer/editor/MaskRect.h"

struct MaskDC;

// Name-label modes: what the label of an object names.
inline constexpr int kLabelTag = 0;
inline constexpr int kLabelDataBlock = 1;
inline constexpr int kLabelTargetMask = 2;
inline constexpr int kLabelFunction = 3;
inline constexpr int kLabelRecipe = 4;

// The pale yellow box of a label just above the object's upper-left corner, framed in
// black, the text two units in from its left edge.
void DrawLabelBox(const MaskDC& dc, const MaskRect& objectRect, const std::string& utf8Text);

// The label naming the object's kind (0 to 23).
void DrawTypeLabel(const MaskDC& dc, const MaskRect& rect, int kind);

// The text of a name label from the PLC address lines of a tag or block: nothing
// without lines; with option value 2 the name itself; otherwise the first line, or the
// first two joined by a line feed.
std::string BuildNameLabel(const std::string& name, const std::vector<std::string>& addressLines, int optionValue);

// The name label of an object. Modes 0 (a tag) and 1 (a data block) draw nothing for an
// empty text and compute `label` once from the addresses of the tag or block when it is
// empty; modes 2 to 4 show `label` as it was set by the caller. An empty label draws
// nothing.
void DrawNameLabel(const MaskDC& dc, const MaskRect& rect, const std::string& text, std::string& label, int mode,
                   int optionValue);
