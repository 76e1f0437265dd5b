#pragma once

#include <QString>

class CDrawObj;
class CVfObject;
class QFontMetrics;

// 1 for the static kinds 2 to 8.
int IsStaticObjectType(const CDrawObj& object);
// The frame style of a dynamic object's record; -1 for records without one.
int RecordFrameStyle(const CVfObject& record);
// How thick the object's border is: the line width of rectangles, rounded rectangles and
// ellipses; for dynamic objects 4 for a raised frame, 1 for a single or sunken one, 0
// without; doubled with `doubled`. Every other kind has none.
int GetObjectBorderWidth(const CDrawObj& object, bool doubled);
// Cuts a text to the width of `count` characters of `charWidth` (-1: the font's average
// width): the last characters go until it fits, and a text that lost any loses two more
// and ends with "...".
QString CutTextToWidth(const QFontMetrics& metrics, int charWidth, int count, QString text);
