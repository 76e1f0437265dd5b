// What an object does when it is opened or changed in place: its sheet and its repaint.
#include "designer/base/TextResources.h"
#include "designer/editor/DrawObj.h"
#include "designer/editor/VantrelDoc.h"
#include "designer/editor/VantrelView.h"
#include "platform/MessageSink.h"

void CDrawObj::Invalidate()
{
    if (m_pDoc)
        m_pDoc->InvalidateObjectInViews(this);
}

void CDrawObj::OnOpen(CVantrelView& view)
{
    // The sheets name the mask by its number: an unlisted mask has none.
    if (view.GetDocument().GetMaskNumber() == CVantrelDoc::kNoMask) {
        MessageBoxById(103, std::string(), platform::MessageStyle::Ok | platform::MessageStyle::IconWarning);
        return;
    }
    m_nEditState = 0;
    view.Host().OpenObject(*this);
}
