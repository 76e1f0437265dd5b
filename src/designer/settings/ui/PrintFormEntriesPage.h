#pragma once

#include <functional>

#include <QWidget>

#include "designer/app/ui/MyPropSheet.h"
#include "designer/settings/PrintFormRules.h"

class CProjectData;
class CReportListCtrl;
class QCheckBox;
class QComboBox;
class QPushButton;

// The second page of the print-form sheet: the lines of the current form with its kind,
// unit and leading-zero flags; append, insert, edit and delete lines.
class CPrintFormEntriesPage : public QWidget, public CMyPropSheet::Page {
    Q_OBJECT

public:
    // Edits a line given with its number as text: true when it was confirmed.
    using LineEditor = std::function<bool(COneFormEntry& line, const QString& lineNumber)>;

    CPrintFormEntriesPage(PrintFormRules::WorkingCopy& copy, CProjectData& project, QWidget* parent = nullptr);

    void SetLineEditor(LineEditor editor) { m_editLine = std::move(editor); }

    void OnSetActive() override;

    // Buttons 1531 (append), 1109 (insert), 1542 (edit), 1108 (delete), 1529 (no tag),
    // 1530 (no text); combo box 1038, check boxes 1032 and 1280.
    void OnAppend();
    void OnInsert();
    void OnEdit();
    void OnDelete();
    void OnNoTag();
    void OnNoText();
    void OnType();
    void OnFlags();

    void ShowForm(int number);
    CReportListCtrl* List() const { return m_list; }
    int SelectedRow() const { return m_row; }
    void SelectRow(int row);

private:
    CFormList* CurrentForm() const;
    COneFormEntry* CurrentLine() const;
    void EnableControls();

    PrintFormRules::WorkingCopy& m_copy;
    CProjectData& m_project;
    LineEditor m_editLine;
    CReportListCtrl* m_list;
    QComboBox* m_type;
    QCheckBox* m_leadingZeros;
    QCheckBox* m_units;
    QPushButton* m_append;
    QPushButton* m_insert;
    QPushButton* m_edit;
    QPushButton* m_delete;
    QPushButton* m_noTag;
    QPushButton* m_noText;
    int m_row = -1;
    bool m_filling = false;
};
