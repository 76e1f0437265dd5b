#include <memory>
#include <string>
#include <vector>

#include "designer/base/TextResources.h"
#include "designer/editor/DrawItem.h"
#include "designer/editor/DrawOleObj.h"
#include "designer/editor/DrawTool.h"
#include "designer/editor/EmbeddedItemWatch.h"
#include "designer/editor/VantrelDoc.h"
#include "designer/editor/VantrelView.h"

namespace {

constexpr unsigned kWarning = platform::MessageStyle::Ok | platform::MessageStyle::IconWarning;

}  // namespace

void CVantrelView::OnInsertObject()
{
    const std::string path = m_host.ChooseFileToEmbed();
    if (path.empty())
        return;
    auto item = std::make_unique<CDrawItem>();
    if (item->ReadFile(path) != CDrawItem::FileResult::Ok) {
        MessageBoxById(102, std::string(), kWarning);
        return;
    }
    item->m_itemNumber = m_document.NextItemNumber();
    auto embedded = std::make_unique<CDrawOleObj>(GetInsertRect(), CDrawTool::CurrentKind(), std::move(item));
    CDrawOleObj* added = embedded.get();
    std::unique_ptr<CDrawObj> object = std::move(embedded);
    // A refused object has said why; it goes with its item, so no item stays without one.
    if (!m_document.AddObject(object))
        return;
    added->Item()->UpdateExtent();
    Select(added);
    const std::vector<CDrawObj*> shown{added};
    UpdateThisMasksViews(1, &shown);
    m_document.MarkModified(true);
}

void CVantrelView::OpenObject(CDrawObj& object)
{
    if (dynamic_cast<CDrawOleObj*>(&object))
        OpenEmbeddedItem(object);
    else
        m_host.OpenObject(object);
}

void CVantrelView::OpenEmbeddedItem(CDrawObj& object)
{
    auto& embedded = static_cast<CDrawOleObj&>(object);
    if (!embedded.Item()) {
        MessageBoxById(43654, std::string(), kWarning);
        return;
    }
    const std::string path = m_document.EmbeddedItems().WriteCopy(embedded);
    if (path.empty()) {
        MessageBoxById(43652, embedded.Item()->m_fileName, kWarning);
        return;
    }
    if (!m_host.OpenWithDesktop(path))
        MessageBoxById(43653, path, kWarning);
}
