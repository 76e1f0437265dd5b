#pragma once

#include "designer/objects/ui/ObjectSheet.h"

class CColorSelPage;
class CTextDisplayGeneral;
class CVfTextDisplay;

// The property sheet of a text display (kind 20): the general page, the condition page
// (disabling is offered while the text display has an input function) and the colour page
// of its text.
class CTextDisplayDlg : public CObjectSheet {
    Q_OBJECT

public:
    explicit CTextDisplayDlg(QWidget* parent = nullptr);
    ~CTextDisplayDlg() override;

    // Fills the pages from the record and runs the sheet: QDialog::Accepted or Rejected.
    int EditObject(CVfTextDisplay& record);

    CTextDisplayGeneral& GeneralPage() { return *m_general; }
    CColorSelPage& ColorPage() { return *m_colors; }

private:
    std::unique_ptr<CColorSelPage> m_colors;
    std::unique_ptr<CTextDisplayGeneral> m_general;
};
