#pragma once

#include <QPainter>

// The pictures of the mask editor's commands: the drawing tools, each showing the object it
// draws, and the commands on the selection, the pages and the grid. Like the other
// pictograms each draws into a square of 16 units.
namespace pictogram {

// The tools.
void SelectArea(QPainter& painter);
void TextLines(QPainter& painter);
void LineShape(QPainter& painter);
void RectangleShape(QPainter& painter);
void RoundRectShape(QPainter& painter);
void EllipseShape(QPainter& painter);
void PolygonShape(QPainter& painter);
void Picture(QPainter& painter);
void MaskChange(QPainter& painter);
void PushButton(QPainter& painter);
void ToggleSwitch(QPainter& painter);
void Lamp(QPainter& painter);
void DigitDisplay(QPainter& painter);
void DigitEntry(QPainter& painter);
void BarGauge(QPainter& painter);
void CurveAxes(QPainter& painter);
void RecipeCard(QPainter& painter);
void FunctionKeyCap(QPainter& painter);
void ErrorWindow(QPainter& painter);
void TextDisplay(QPainter& painter);
void HelpButton(QPainter& painter);
void HelpWindow(QPainter& painter);

// The commands on the selection.
// One object moved one place toward the front or the back of a stack of three.
void StepInStack(QPainter& painter, bool forward);
void GroupedObjects(QPainter& painter);
void UngroupedObjects(QPainter& painter);
void SelectedObjects(QPainter& painter);
void SelectionEmptied(QPainter& painter);
void Scissors(QPainter& painter);
void CopiedSheets(QPainter& painter);
void Clipboard(QPainter& painter);
void Eraser(QPainter& painter);
void UndoArrow(QPainter& painter);
void EmbeddedFile(QPainter& painter);
void ObjectProperties(QPainter& painter);
void StopDrawing(QPainter& painter);
void PanelLook(QPainter& painter);
void Magnet(QPainter& painter);
// A page of a long mask with the arrow of the way to the other page.
void TurnPage(QPainter& painter, bool previous);
// A printed mask, printed at once, or looked at before printing.
void PrintedMask(QPainter& painter);
void PrintAtOnce(QPainter& painter);
void PrintLookedAt(QPainter& painter);

}  // namespace pictogram
