#pragma once

#include <cstdint>
#include <memory>

#include "designer/editor/DrawPoly.h"
#include "designer/editor/DrawRect.h"

// One undo step: a copy of an object's attributes as they were, and the ids of the object
// and of the object that followed it, so a deleted object goes back in its place and an
// entry whose object is gone finds nothing.
class CUndoEntry {
public:
    static constexpr int kDeleted = 0;
    static constexpr int kMoved = 1;
    static constexpr int kAdded = 3;
    static constexpr uint64_t kNoObject = 0;

    // Without restore: keeps a copy of the object's attributes (a polygon copy for
    // polygons, a whole copy of a deleted embedded item); with restore: gives the object the attributes of the copy. Both record
    // the action, the kind and the object.
    void Set(CDrawObj& object, int action, bool restore);
    // A new object with the kept attributes, for the undo of a deletion.
    std::unique_ptr<CDrawObj> Rebuild() const;

    int m_nKind = 0;
    int m_nAction = kDeleted;
    // The object that followed the recorded one; kNoObject when it was the last.
    uint64_t m_nextId = kNoObject;
    std::unique_ptr<CDrawRect> m_pRectCopy;
    std::unique_ptr<CDrawPoly> m_pPolyCopy;
    // An embedded item is kept whole: a rectangle in its place would lose the file and
    // take a kind no rectangle may have.
    std::unique_ptr<CDrawObj> m_pEmbeddedCopy;
    uint64_t m_objectId = kNoObject;
};
