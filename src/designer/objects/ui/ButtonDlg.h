#pragma once

#include <memory>

#include "designer/objects/ui/ObjectSheet.h"

class CButtonGeneral;
class CVfBtn;

// The property sheet of a button: its general page and the condition page; the text or
// bitmap page joins them by the display mode.
class CButtonDlg : public CObjectSheet {
    Q_OBJECT

public:
    explicit CButtonDlg(QWidget* parent = nullptr);
    ~CButtonDlg() override;

    // Fills the pages from the record and runs the sheet: QDialog::Accepted or Rejected.
    int EditObject(CVfBtn& record);

    CButtonGeneral& General() const { return *m_general; }

private:
    std::unique_ptr<CButtonGeneral> m_general;
};
