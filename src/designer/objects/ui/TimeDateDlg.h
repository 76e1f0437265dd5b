#pragma once

#include "designer/objects/ui/ObjectSheet.h"

class CColorSelPage;
class CTimeDatePage;
class CVfTimeDate;

// The property sheet of a time/date object (kind 21): the format page, the condition page
// (a time/date object can never be disabled) and the colour page of its text.
class CTimeDateDlg : public CObjectSheet {
    Q_OBJECT

public:
    explicit CTimeDateDlg(QWidget* parent = nullptr);
    ~CTimeDateDlg() override;

    // Fills the pages from the record and runs the sheet: QDialog::Accepted or Rejected.
    int EditObject(CVfTimeDate& record);

    CTimeDatePage& GeneralPage() { return *m_general; }
    CColorSelPage& ColorPage() { return *m_colors; }

private:
    std::unique_ptr<CColorSelPage> m_colors;
    std::unique_ptr<CTimeDatePage> m_general;
};
