#pragma once

class CDrawObj;
class CVfObject;

// 1 for the static kinds 2 to 8.
int IsStaticObjectType(const CDrawObj& object);
// The frame style of a dynamic object's record; -1 for records without one.
int RecordFrameStyle(const CVfObject& record);
// How thick the object's border is: the line width of rectangles, rounded rectangles and
// ellipses; for dynamic objects 4 for a raised frame, 1 for a single or sunken one, 0
// without; doubled with `doubled`. Every other kind has none.
int GetObjectBorderWidth(const CDrawObj& object, bool doubled);
