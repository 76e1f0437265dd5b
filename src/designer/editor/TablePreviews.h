#pragma once

#include "designer/editor/MaskRect.h"

class CVfErrWindow;
class CVfRecipe;
struct MaskDC;

// The schematic error window: on the error display's background, framed columns from
// the left with a sample each: the index "0", the number (text 168) and the date/time
// pattern when they are shown and fit, and the message text (text 33145) over the rest,
// its sample written only when narrower than the column.
void DrawErrorWindowPreview(const MaskDC& dc, const MaskRect& rect, int option, const CVfErrWindow& record);

// The record table of a recipe in table mode: up to three rows one line apart from the
// upper edge, the rows of the record groups in the groups' colours, and the framed
// marker, record-number and record-name columns the record enables.
void DrawRecipeTablePreview(const MaskDC& dc, const MaskRect& rect, int option, const CVfRecipe& record);
