#pragma once

#include <string>

#include "designer/editor/MaskRect.h"

class CStateVfObject;
class QColor;
class QFont;
class QString;
struct MaskDC;

// What a face reads of its drawing object and keeps on it between passes.
struct FaceObject {
    int editState = 0;                // 0 idle, 1 being resized, 2 being moved
    int* cachedTextHeight = nullptr;  // height of the text block, -1 unknown
    int* cachedLeading = nullptr;     // internal leading of the text's font
};

// One visual state as a face shows it. In text and colour mode (display modes 0 and 1)
// the fields are a text number (`value`, -1: `name` is the text), colours, font slot,
// size and alignment; in bitmap mode (2) `name` is the picture in the project's image
// folder, `fontOrUseBack` 1 draws it at its own size on `backColor`, and the loaded
// picture's width and height are written into `fontSizeOrWidth` and `alignOrHeight`.
// An alignment other than 0, 1 or 2 is centred and written back as 1.
struct FaceState {
    int frameStyle = 2;
    int displayMode = 0;
    int value = -1;
    int foreColor = 0;
    int backColor = -1;  // -1: no background
    int font = 0;
    int* fontSizeOrWidth = nullptr;
    int fontOrUseBack = 0;
    std::string name;
    int* alignOrHeight = nullptr;
};

// The face of a state as the object kinds pass it: its value, colours, font, size, name
// and alignment, with the record's frame style and display mode. The size and alignment
// slots point into the state, so what the face writes back lands there.
FaceState FaceOfState(CStateVfObject& state, int frameStyle, int displayMode);
// A text face that shows the text given (value -1) in the state's colours and font;
// with `honourTransparency` a transparent state gets no background.
FaceState TextFaceOfState(CStateVfObject& state, int frameStyle, std::string text, bool honourTransparency = false);
// Whether drawing the state's face in that display mode leaves the state as it is: a
// picture face writes the picture's size into it, a text face an alignment it cannot
// show as centred.
bool FaceLeavesStateAsItIs(const CStateVfObject& state, int displayMode);

// Draws frame and content of one state: fill and text in modes 0 and 1, the picture in
// mode 2, only the frameless outline in modes 3 and 4. While the object is moved or
// resized only frames and fills are drawn. A picture that cannot be shown is told to
// dc.onPictureProblem and the face stays empty.
void DrawObjectFace(const MaskDC& dc, const MaskRect& rect, const FaceObject& object, int option, const FaceState& face);

// Draws a text of one or more lines (line feeds, a CR before one dropped) into the
// panel rectangle of the mask rectangle, each line a font height below the one before,
// aligned 0 left, 1 centred, 2 right, clipped to the rectangle.
void DrawTextLines(const MaskDC& dc, const MaskRect& rect, const QFont& font, const QString& text, int align,
                   const QColor& color);
