#pragma once

#include <memory>

#include "designer/objects/ui/ObjectSheet.h"

class CSwitchGeneral;
class CVfSwitch;

// The property sheet of a switch: its general page and the condition page; the text or
// bitmap page joins them by the display mode.
class CSwitchDlg : public CObjectSheet {
    Q_OBJECT

public:
    explicit CSwitchDlg(QWidget* parent = nullptr);
    ~CSwitchDlg() override;

    // Fills the pages from the record and runs the sheet: QDialog::Accepted or Rejected.
    int EditObject(CVfSwitch& record);

    CSwitchGeneral& General() const { return *m_general; }

private:
    std::unique_ptr<CSwitchGeneral> m_general;
};
