#pragma once

#include "designer/objects/ui/ObjectSheet.h"

class CBargraphGeneral;
class CBarOptionsPage;
class CVfBargraph;

// The property sheet of a bargraph (kind 15): the general page, the options page with the
// limit marks and colours, and the condition page, which allows disabling only while the
// bargraph has a function.
class CBarDlg : public CObjectSheet {
    Q_OBJECT

public:
    explicit CBarDlg(QWidget* parent = nullptr);
    ~CBarDlg() override;

    // Fills the pages from the record and runs the sheet: QDialog::Accepted or Rejected.
    int EditObject(CVfBargraph& record);

    CBargraphGeneral& GeneralPage() { return *m_general; }
    CBarOptionsPage& OptionsPage() { return *m_options; }

private:
    std::unique_ptr<CBargraphGeneral> m_general;
    std::unique_ptr<CBarOptionsPage> m_options;
};
