#pragma once

#include "designer/app/ui/ResizableDlg.h"
#include "designer/model/OneFormEntry.h"
#include "designer/tags/ui/TextEditContext.h"

class CProjectData;
class CTextListCtrl;
class CTextRichEdit;
class QComboBox;
class QLabel;

// Edits one line of a print form on a working copy: its standard text and its tag (value
// and bit tags of classes 0 and 1). OK writes the copy into the line; Cancel leaves it.
class CFormEntryDlg : public CResizableDlg {
    Q_OBJECT

public:
    CFormEntryDlg(COneFormEntry& line, const QString& lineNumber, CProjectData& project,
                  TextEditContext context = TextEditContext::Application(), QWidget* parent = nullptr);

    void accept() override;

    // Combo box 1526, buttons 1529 (no tag), 1530 (no text), 1012 (define texts).
    void OnTagChosen();
    void OnNoTag();
    void OnNoText();
    void OnDefineTexts();

    const COneFormEntry& WorkingCopy() const { return m_copy; }
    QComboBox* Tags() const { return m_tags; }
    CTextListCtrl* Texts() const { return m_texts; }

private:
    void ShowTag();
    void SelectTextRow();
    void OnTextRowChanged();

    COneFormEntry& m_line;
    COneFormEntry m_copy;
    CProjectData& m_project;
    TextEditContext m_context;
    CTextListCtrl* m_texts;
    CTextRichEdit* m_edit;
    QComboBox* m_tags;
    int m_row = -1;
    bool m_ignoreRows = false;
};
