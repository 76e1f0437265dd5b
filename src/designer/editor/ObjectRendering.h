#pragma once

// The drawing of mask objects at design time, for the Draw operations of the drawing
// objects. Each takes a MaskDC (the painter in panel coordinates, printer flag, project
// colours, catalogue, texts and project folder) and the object's rectangle in mask
// coordinates; the object's own rectangle is first shifted by PrintShifted when
// printing. `option` is the view's drawing option (1 when printing): it leaves out the
// dotted outline of frameless objects. Per kind:
//   2 text        DrawObjectFace(dc, r, obj, option, FaceOfState(state0, 2, 0))
//                 with face.backColor -1 for a transparent state
//   8 bitmap      DrawObjectFace(dc, r, obj, option, FaceOfState(state0, 2, 2))
//   9-12, 18, 22  DrawObjectFace(dc, r, obj, option, FaceOfState(state0, frameStyle, displayMode));
//                 a function key with a text: TextFaceOfState(state0, frameStyle, text)
//   13, 14        TextFaceOfState(state1, frameStyle, tag preview text)
//   20, 21, 23    TextFaceOfState(state0, frameStyle, block name / date-time text / state name)
//   15            DrawBargraphPreview(dc, r, option, record)
//   16            DrawCurveDiagramPreview(dc, r, option, record, block, minSpacing)
//   17            table mode: DrawRecipeTablePreview, else a text face of the recipe name
//   19            DrawErrorWindowPreview(dc, r, option, record)
// then DrawTypeLabel and DrawNameLabel as the editor options (RenderOptions) ask.
// A face's FaceObject carries the object's edit state and text cache; pictures that
// cannot be shown reach dc.onPictureProblem and are settled by ResolvePictureProblem
// after the paint.

#include "designer/editor/BargraphPreview.h"
#include "designer/editor/CurvePreview.h"
#include "designer/editor/FrameDrawing.h"
#include "designer/editor/MaskDC.h"
#include "designer/editor/ObjectFace.h"
#include "designer/editor/ObjectLabels.h"
#include "designer/editor/PanelCoordinates.h"
#include "designer/editor/PictureProblems.h"
#include "designer/editor/TablePreviews.h"
