/*
 * Embeds a file the user picks as a new object of the mask, and leaves opening an object to the
 * object itself. The file is read into an item, the item goes into a drawing object, and the
 * document accepts or refuses that; selection, repaint and change mark follow only after
 * acceptance.
 */
#include <memory>
#include <string>
#include <vector>

#include "designer/base/TextResources.h"
#include "designer/editor/DrawItem.h"
#include "designer/editor/DrawOleObj.h"
#include "designer/editor/DrawTool.h"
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
    // Taken before ownership moves on, since the extent, the selection and the repaint still need
    // the derived object afterwards.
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
    object.OnOpen(*this);
}
