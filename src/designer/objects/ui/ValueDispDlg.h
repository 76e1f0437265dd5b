#pragma once

#include "designer/objects/ui/ObjectSheet.h"
#include "designer/objects/ui/ValueGeneralPage.h"

class CColorSelPage;
class CVfValueDisplay;

// The property sheet of a value display (kind 13): the general page, the condition page (a value display can
// never be disabled) and the colour page of its three states.
class CValueDispDlg : public CObjectSheet {
    Q_OBJECT

public:
    explicit CValueDispDlg(QWidget* parent = nullptr);
    ~CValueDispDlg() override;

    // Fills the pages from the record and runs the sheet: QDialog::Accepted or Rejected.
    int EditObject(CVfValueDisplay& record);

    CValueDispGeneral& GeneralPage() { return *m_general; }
    CColorSelPage& ColorPage() { return *m_colors; }

private:
    std::unique_ptr<CColorSelPage> m_colors;
    std::unique_ptr<CValueDispGeneral> m_general;
};
