/*
 * Moves one object within the mask's object list by taking its owning pointer out and putting it
 * back in front of another, or at the end when before is null.
 */
#include <iterator>

#include "designer/editor/VantrelDoc.h"

bool CVantrelDoc::MoveObjectBefore(const CDrawObj* object, const CDrawObj* before)
{
    const size_t from = IndexOf(object);
    if (from == npos)
        return false;
    if (before == object)
        return true;
    const size_t to = before ? IndexOf(before) : m_objectList.size();
    if (to == npos)
        return true;
    // Moving A before D in A B C D gives from 0, to 3 and place 2, so B C A D.
    std::unique_ptr<CDrawObj> taken = std::move(m_objectList[from]);
    m_objectList.erase(m_objectList.begin() + static_cast<std::ptrdiff_t>(from));
    // Taking the object out moved everything behind it one place forward.
    const size_t place = to > from ? to - 1 : to;
    m_objectList.insert(m_objectList.begin() + static_cast<std::ptrdiff_t>(place), std::move(taken));
    return true;
}
