/*
 * Runs a page's one-time setup ahead of its first activation, and finds its sheet by climbing the
 * parent chain, since the sheet need not be the direct parent.
 */
#include "designer/objects/ui/CurveSheetPage.h"

#include "designer/app/ui/ResText.h"

CCurveSheetPage::CCurveSheetPage(unsigned titleId, QWidget* parent) : QWidget(parent)
{
    // text numbers: passed in
    setWindowTitle(ResText(titleId));
}

void CCurveSheetPage::OnSetActive()
{
    if (!m_bInitialised) {
        m_bInitialised = true;
        OnInitDialog();
    }
    OnActivated();
}

CMyPropSheet* CCurveSheetPage::Sheet() const
{
    for (QWidget* up = parentWidget(); up; up = up->parentWidget())
        if (auto* sheet = qobject_cast<CMyPropSheet*>(up))
            return sheet;
    return nullptr;
}
