/*
 * Creates the document's watch over embedded items on first request and keeps it, and numbers new
 * items one above the largest in use: 1 when there are none, the largest itself once 32 bits are
 * exhausted.
 */
#include <algorithm>
#include <limits>

#include "designer/editor/DrawOleObj.h"
#include "designer/editor/EmbeddedItemWatch.h"
#include "designer/editor/VantrelDoc.h"

EmbeddedItemWatch& CVantrelDoc::EmbeddedItems()
{
    if (!m_embeddedItems)
        m_embeddedItems = std::make_unique<EmbeddedItemWatch>(*this);
    return *m_embeddedItems;
}

int32_t CVantrelDoc::NextItemNumber() const
{
    int32_t largest = 0;
    for (const auto& object : m_objectList)
        if (const auto* ole = dynamic_cast<const CDrawOleObj*>(object.get()); ole && ole->Item())
            largest = std::max(largest, ole->Item()->m_itemNumber);
    return largest < std::numeric_limits<int32_t>::max() ? largest + 1 : largest;
}
