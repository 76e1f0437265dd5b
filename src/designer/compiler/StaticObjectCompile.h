#pragma once

namespace platform {
class Archive;
}
class CCompileContext;
class CDrawObj;
class CVantrelDoc;

// Writes one static record per text, line, shape and picture of the mask, in the order
// of its object list; each compiled object's rectangle joins the document's used area.
// Other kinds are passed over.
void CompileStaticObjects(CVantrelDoc& document, platform::Archive& archive, CCompileContext& context);

// Takes out of the mask, with warnings 889 and 890, the static objects that would be
// written although they cover nothing: texts, shapes and pictures of zero width or
// height, and lines whose ends meet. Polygons stay. Run before the static section, so
// its count is the number of records written.
void RemoveEmptyStaticObjects(CVantrelDoc& document, CCompileContext& context);

// An object of no width or height (any kind but lines and polygons) or a line whose ends
// meet: warning 889 or 890, and the object leaves the mask without undo. True when it was
// removed.
bool RemoveObjectWithoutSize(CVantrelDoc& document, CDrawObj& object, CCompileContext& context);
