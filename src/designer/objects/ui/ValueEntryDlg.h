#pragma once

#include "designer/objects/ui/ObjectSheet.h"
#include "designer/objects/ui/ValueGeneralPage.h"

class CColorSelPage;
class CVfValueEntry;

// The property sheet of a value entry (kind 14): the general page, the condition page (disabling is
// offered while the entry has an input function) and the colour page of its three states.
class CValueEntryDlg : public CObjectSheet {
    Q_OBJECT

public:
    explicit CValueEntryDlg(QWidget* parent = nullptr);
    ~CValueEntryDlg() override;

    // Fills the pages from the record and runs the sheet: QDialog::Accepted or Rejected.
    int EditObject(CVfValueEntry& record);

    CValueEntryGeneral& GeneralPage() { return *m_general; }
    CColorSelPage& ColorPage() { return *m_colors; }

private:
    std::unique_ptr<CColorSelPage> m_colors;
    std::unique_ptr<CValueEntryGeneral> m_general;
};
