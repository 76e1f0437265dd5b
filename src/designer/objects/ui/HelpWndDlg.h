#pragma once

#include <memory>

#include "designer/objects/ui/ObjectSheet.h"

class CHelpWndPage;
class CVfHelpWnd;

// The property sheet of a help window: its page of frame, font and colours, and the
// condition page.
class CHelpWndDlg : public CObjectSheet {
    Q_OBJECT

public:
    explicit CHelpWndDlg(QWidget* parent = nullptr);
    ~CHelpWndDlg() override;

    // Fills the pages from the record and runs the sheet: QDialog::Accepted or Rejected.
    int EditObject(CVfHelpWnd& record);

    CHelpWndPage& General() const { return *m_general; }

private:
    std::unique_ptr<CHelpWndPage> m_general;
};
