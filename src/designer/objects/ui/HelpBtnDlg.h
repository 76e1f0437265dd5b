#pragma once

#include <memory>

#include "designer/objects/ui/ObjectSheet.h"

class CHelpButtonPage;
class CHelpTextPage;
class CVfHelpBtn;

// The property sheet of a help button: its general page, the page of its help text and
// the condition page; the text or bitmap page of the display mode comes fourth.
class CHelpBtnDlg : public CObjectSheet {
    Q_OBJECT

public:
    explicit CHelpBtnDlg(QWidget* parent = nullptr);
    ~CHelpBtnDlg() override;

    // Fills the pages from the record and runs the sheet: QDialog::Accepted or Rejected.
    int EditObject(CVfHelpBtn& record);

    CHelpButtonPage& General() const { return *m_general; }
    CHelpTextPage& HelpText() const { return *m_helpText; }

private:
    std::unique_ptr<CHelpButtonPage> m_general;
    std::unique_ptr<CHelpTextPage> m_helpText;
};
