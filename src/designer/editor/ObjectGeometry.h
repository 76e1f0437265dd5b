#pragma once

#include <string>

#include <QString>

#include "designer/model/StateVfObject.h"

class CDrawObj;
class CFuncs;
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
// Whether the object may stand on a mask of that mode (0, 1 or 2): 1, else 0 with the
// message why (messages 751, 752, 782 and 854). A function key whose function the
// catalogue does not hold is refused without a message.
int CheckObjectReference(int maskMode, const CDrawObj& object, const CFuncs* funcs, std::string* message);
// Makes an edited object's rectangle valid: a width or height of 0 becomes 10 where the
// mask leaves room (not for lines and polygons), and an object showing pictures must be
// large enough for them (FitObjectToPictures). 1 when the pictures fit or there are none.
int NormalizeObjectRect(CDrawObj& object, bool grow, int maskWidth, int maskHeight);
// Whether the object is large enough for the pictures of the first `count` states (-1
// all) with the frame's margin (frame kind 0: 8, 2: 0, others 2): 1 when they fit, else
// 0, and with `grow` the rectangle takes the needed size. A state whose picture file is
// missing from the project's image folder loses its picture name. A rectangle that did
// not fit is moved back into its document's mask.
int FitObjectToPictures(StateList& states, CDrawObj& object, int frameKind, bool grow, int count);
