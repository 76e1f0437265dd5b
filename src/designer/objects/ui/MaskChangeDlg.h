#pragma once

#include <memory>

#include "designer/objects/ui/ObjectSheet.h"

class CMaskChangeGeneral;
class CVfMaskChange;

// The property sheet of a mask change object: its general page and the condition page;
// the text or bitmap page joins them by the display mode.
class CMaskChangeDlg : public CObjectSheet {
    Q_OBJECT

public:
    explicit CMaskChangeDlg(QWidget* parent = nullptr);
    ~CMaskChangeDlg() override;

    // Fills the pages from the record and runs the sheet: QDialog::Accepted or Rejected.
    int EditObject(CVfMaskChange& record);

    CMaskChangeGeneral& General() const { return *m_general; }

private:
    std::unique_ptr<CMaskChangeGeneral> m_general;
};
