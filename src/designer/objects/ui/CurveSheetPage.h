#pragma once

#include <QWidget>

#include "designer/app/ui/MyPropSheet.h"

class CMyPropSheet;

// The base of the pages of the curve diagram and curve archive sheets: a page builds its
// controls at once but fills them the first time it is shown (OnInitDialog), as the
// sheets expect of a page that was never shown; the sheet it sits in is its parent
// sheet once added.
class CCurveSheetPage : public QWidget, public CMyPropSheet::Page {
    Q_OBJECT

public:
    CCurveSheetPage(unsigned titleId, QWidget* parent = nullptr);

    void OnSetActive() override;
    bool IsInitialised() const { return m_bInitialised; }
    // The sheet the page sits in, nullptr while it sits in none.
    CMyPropSheet* Sheet() const;

protected:
    // Runs once, before the first OnSetActive of the page.
    virtual void OnInitDialog() {}
    // Every later activation (and the first, after OnInitDialog).
    virtual void OnActivated() {}

private:
    bool m_bInitialised = false;
};
