#pragma once

#include <memory>

#include "designer/objects/ui/ObjectSheet.h"

class CFlagDisplayGeneral;
class CVfFlagDisplay;

// The property sheet of a flag display: its general page and the condition page; the text or
// bitmap page joins them by the display mode.
class CFlagDisplayDlg : public CObjectSheet {
    Q_OBJECT

public:
    explicit CFlagDisplayDlg(QWidget* parent = nullptr);
    ~CFlagDisplayDlg() override;

    // Fills the pages from the record and runs the sheet: QDialog::Accepted or Rejected.
    int EditObject(CVfFlagDisplay& record);

    CFlagDisplayGeneral& General() const { return *m_general; }

private:
    std::unique_ptr<CFlagDisplayGeneral> m_general;
};
