#pragma once

#include "designer/objects/ui/ObjectSheet.h"

class CErrWindowGeneral;
class CVfErrWindow;

// The property sheet of an error window (kind 19): the general page and the condition
// page, on which only the visibility condition can be set.
class CErrWindowDlg : public CObjectSheet {
    Q_OBJECT

public:
    explicit CErrWindowDlg(QWidget* parent = nullptr);
    ~CErrWindowDlg() override;

    // Fills the pages from the record and runs the sheet: QDialog::Accepted or Rejected.
    int EditObject(CVfErrWindow& record);

    CErrWindowGeneral& GeneralPage() { return *m_general; }

private:
    std::unique_ptr<CErrWindowGeneral> m_general;
};
