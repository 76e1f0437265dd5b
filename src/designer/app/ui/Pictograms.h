#pragma once

#include <functional>

#include <QColor>
#include <QPainter>
#include <QRectF>

// The small pictures the command icons are put together from. Each draws into a square of
// 16 units from (0, 0); the painter is scaled to the pixmap's size, so one drawing serves
// every icon size. Within draws a picture into a part of the square (a corner overlay),
// keeping its lines as wide as those of the whole icon.
namespace pictogram {

using Drawing = std::function<void(QPainter&)>;

// The colours of the pictures.
namespace colour {
inline const QColor Ink(0x2e, 0x34, 0x36);
inline const QColor Grey(0x88, 0x8a, 0x85);
inline const QColor LightGrey(0xd3, 0xd7, 0xcf);
inline const QColor Paper(0xff, 0xff, 0xff);
inline const QColor Blue(0x34, 0x65, 0xa4);
inline const QColor LightBlue(0xa8, 0xc8, 0xef);
inline const QColor Green(0x4e, 0x9a, 0x06);
inline const QColor Red(0xcc, 0x00, 0x00);
inline const QColor Orange(0xf5, 0x79, 0x00);
inline const QColor Yellow(0xed, 0xd4, 0x00);
inline const QColor Brown(0xc1, 0x7d, 0x11);
inline const QColor Purple(0x75, 0x50, 0x7b);
}  // namespace colour

// A pen of that width in units of the whole icon, whatever part of it is being drawn.
QPen Outline(const QPainter& painter, const QColor& colour, double width = 1.0);
// Outlines without fill, and outlines with a fill, in units of the whole icon.
void Pen(QPainter& painter, const QColor& line, double width = 1.0);
void Filled(QPainter& painter, const QColor& line, const QColor& fill, double width = 1.0);
// Draws the picture into the rectangle (in units of the current square).
void Within(QPainter& painter, const QRectF& rect, const Drawing& drawing);
// Draws the overlay into the lower right corner, the usual place of a mark on an icon.
void InCorner(QPainter& painter, const Drawing& overlay);

// Things.
void Sheet(QPainter& painter);
void TextSheet(QPainter& painter);
void NoteSheet(QPainter& painter);
void FormSheet(QPainter& painter);
void BulletSheet(QPainter& painter);
void StackedSheets(QPainter& painter);
void Folder(QPainter& painter);
void Disk(QPainter& painter);
void Printer(QPainter& painter);
void Mask(QPainter& painter);
void StackedMasks(QPainter& painter);
void MaskTree(QPainter& painter);
void Panel(QPainter& painter);
void PlcModule(QPainter& painter);
void Chip(QPainter& painter);
void Box(QPainter& painter);
void Cylinder(QPainter& painter);
void Table(QPainter& painter);
void Chart(QPainter& painter);
void Gear(QPainter& painter);
void Key(QPainter& painter);
void Globe(QPainter& painter);
void Tag(QPainter& painter);
void Magnifier(QPainter& painter);
void Palette(QPainter& painter);
void Wrench(QPainter& painter);
void Hammer(QPainter& painter);
void Sliders(QPainter& painter);
void Pencil(QPainter& painter);
void Balloon(QPainter& painter);
void Door(QPainter& painter);
void Clock(QPainter& painter);
void Chain(QPainter& painter);
void Shapes(QPainter& painter);
void DotGrid(QPainter& painter);
void Play(QPainter& painter);
void Cursor(QPainter& painter);

// Marks, drawn large on their own or small in a corner.
void Star(QPainter& painter);
void Cross(QPainter& painter);
void Information(QPainter& painter);
void Question(QPainter& painter);
void Exclamation(QPainter& painter);
// A thick arrow pointing down; turned by the angle in degrees (90: left, 180: up, 270: right).
void Arrow(QPainter& painter, const QColor& colour, double angle);

// The main window with one part of it marked: the three bars of the top row, the status
// bar at the bottom or the overview at the left.
enum class WindowPart { FirstBar, SecondBar, ThirdBar, StatusBar, Overview };
void WindowWithPart(QPainter& painter, WindowPart part);
// Mask windows arranged overlapping, side by side, or minimised along the bottom.
enum class Arrangement { Cascade, Tile, Icons };
void ArrangedWindows(QPainter& painter, Arrangement arrangement);

// Objects of a mask and how the alignment commands place them.
enum class Edge { Left, Right, Top, Bottom };
void AlignedTo(QPainter& painter, Edge edge);
enum class Extent { Width, Height };
void SameExtent(QPainter& painter, Extent extent);
void Stacked(QPainter& painter, bool markedInFront);
void OutsideObjectRemoved(QPainter& painter);

}  // namespace pictogram
