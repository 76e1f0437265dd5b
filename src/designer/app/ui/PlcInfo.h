#pragma once

#include <QWidget>

#include "designer/app/ui/MyPropSheet.h"

class QPlainTextEdit;
class COneLink;
class CPlcSetup;

// The PLC sheet's information page: the catalogue's information text of the selected
// connection's PLC, read only.
class CPlcInfo : public QWidget, public CMyPropSheet::Page {
    Q_OBJECT

public:
    CPlcInfo(CMyPropSheet& sheet, const CPlcSetup& setup, COneLink* const* selectedLink);

    void OnSetActive() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    CMyPropSheet& m_sheet;
    const CPlcSetup& m_setup;
    COneLink* const* m_ppLink;
    QPlainTextEdit* m_text;
};
