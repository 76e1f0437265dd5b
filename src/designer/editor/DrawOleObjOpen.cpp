/*
 * Opens an embedded item with the desktop's application by way of a file copy that the document
 * writes. A missing item, a copy that could not be written and a failed start each show their own
 * warning.
 */
#include "designer/base/TextResources.h"
#include "designer/editor/DrawOleObj.h"
#include "designer/editor/EmbeddedItemWatch.h"
#include "designer/editor/VantrelDoc.h"
#include "designer/editor/VantrelView.h"
#include "platform/MessageSink.h"

namespace {

constexpr unsigned kWarning = platform::MessageStyle::Ok | platform::MessageStyle::IconWarning;

}  // namespace

void CDrawOleObj::OnOpen(CVantrelView& view)
{
    if (!m_pItem) {
        MessageBoxById(43654, std::string(), kWarning);
        return;
    }
    // An empty path means that no copy was written.
    const std::string path = view.GetDocument().EmbeddedItems().WriteCopy(*this);
    if (path.empty()) {
        MessageBoxById(43652, m_pItem->m_fileName, kWarning);
        return;
    }
    if (!view.Host().OpenWithDesktop(path))
        MessageBoxById(43653, path, kWarning);
}
