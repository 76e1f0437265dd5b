#include "designer/objects/ui/ObjectSheet.h"

#include "designer/app/ui/ResText.h"
#include "designer/objects/ui/BitmapSelPage.h"
#include "designer/objects/ui/DisableObject.h"
#include "designer/tags/ui/TextSelectPage.h"

CObjectSheet::CObjectSheet(int kind, QWidget* parent)
    // text numbers: 33076-33090
    : CMyPropSheet(33067 + kind, parent), m_nKind(kind), m_disablePage(std::make_unique<CDisableObject>()),
      m_textPage(std::make_unique<CTextSelectPage>()), m_bitmapPage(std::make_unique<CBitmapSelPage>())
{
    m_nApplyCaptionId = -1;
    m_textPage->setWindowTitle(ResText(33069));
    m_bitmapPage->setWindowTitle(ResText(33075));
}

// The pages go before the dialog, which would otherwise delete them as its children.
CObjectSheet::~CObjectSheet() = default;

void CObjectSheet::AddPages(QWidget* general, const std::vector<QWidget*>& further)
{
    AddPage(general, general->windowTitle());
    for (QWidget* page : further)
        AddPage(page, page->windowTitle());
    AddPage(m_disablePage.get(), m_disablePage->windowTitle());
    m_nFixedPages = GetPageCount();
}

bool CObjectSheet::RemoveStatePages()
{
    bool statePage = false;
    while (GetPageCount() > StatePageIndex()) {
        QWidget* page = GetPage(StatePageIndex());
        statePage = statePage || page == m_textPage.get() || page == m_bitmapPage.get();
        RemovePage(page);
        // The sheet keeps the page while it is the active one; nothing more can go.
        if (GetPage(StatePageIndex()) == page)
            break;
    }
    return statePage;
}

void CObjectSheet::AddStatePage(QWidget* page)
{
    AddPage(page, page->windowTitle());
}

int CObjectSheet::RunModal()
{
    return exec();
}
