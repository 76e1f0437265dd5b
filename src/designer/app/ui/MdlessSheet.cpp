/*
 * Builds a modeless property sheet from page makers kept in a list for the whole program. The list
 * is read only in the constructor, so pages must be registered before a sheet is created.
 */
#include "designer/app/ui/MdlessSheet.h"

#include <QCloseEvent>

#include "designer/app/ui/ResText.h"

CMdlessSheet::CMdlessSheet(QWidget* owner, std::function<void()> onDetach)
    : CMyPropSheet(TextId(33137), owner), m_onDetach(std::move(onDetach))
{
    // Qt deletes the sheet once it closes, so it has to live on the heap.
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(false);
    m_nOkCaptionId = -1;
    m_nCancelCaptionId = -1;
    for (const PageMaker& maker : Registered())
        if (QWidget* page = maker.make(*this))
            AddPage(page, ResText(maker.titleId), maker.helpContext);  // text numbers: passed in
    // Few pages with long titles: each title stays in sight, none behind scroll arrows.
    ShowWholeTabTitles();
}

std::vector<CMdlessSheet::PageMaker>& CMdlessSheet::Registered()
{
    static std::vector<PageMaker> makers;
    return makers;
}

void CMdlessSheet::RegisterPage(PageMaker maker)
{
    Registered().push_back(std::move(maker));
}

bool CMdlessSheet::HasPages()
{
    return !Registered().empty();
}

void CMdlessSheet::ClearRegisteredPages()
{
    Registered().clear();
}

void CMdlessSheet::DetachFromFrame()
{
    // The callback is taken out before it runs, so a repeated or nested call finds nothing to do.
    if (auto detach = std::move(m_onDetach)) {
        m_onDetach = nullptr;
        detach();
    }
}

void CMdlessSheet::reject()
{
    for (int index = 0; index < GetPageCount(); ++index)
        if (Page* page = PageAt(index))
            page->OnCancel();
    // Closing leads to closeEvent, which detaches the frame after the pages have cancelled.
    close();
}

void CMdlessSheet::closeEvent(QCloseEvent* event)
{
    DetachFromFrame();
    event->accept();
}
