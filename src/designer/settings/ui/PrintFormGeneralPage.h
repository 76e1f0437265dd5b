#pragma once

#include <functional>

#include <QWidget>

#include "designer/app/ui/MyPropSheet.h"
#include "designer/settings/PrintFormRules.h"

class CFuncs;
class CProjectData;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace platform {
class ReportPrinter;
}

// The first page of the print-form sheet: the form of the current number with its title
// text and date/time settings; new and delete forms, step through them. It prints the list
// of the working copy. Everything it changes is the working copy's.
class CPrintFormGeneralPage : public QWidget, public CMyPropSheet::Page {
    Q_OBJECT

public:
    // Chooses a title text starting from the given number: true with the chosen one.
    using TitleChooser = std::function<bool(int* number)>;

    CPrintFormGeneralPage(PrintFormRules::WorkingCopy& copy, const CProjectData& project, const CFuncs* funcs,
                          platform::ReportPrinter* printer, QWidget* parent = nullptr);

    void SetTitleChooser(TitleChooser chooser) { m_chooseTitle = std::move(chooser); }

    void OnSetActive() override;
    bool OnKillActive() override;
    PrintScope GetPrintScope() const override { return PrintScope::WholeSheet; }
    void Print() override;

    // Buttons 1530, 1531, 1561, the up-down control 1560, check box 1033, combo box 1540.
    void OnNewForm();
    void OnDeleteForm();
    void OnStep(int step);
    void OnTitleText();
    void OnDateTimeFlag();
    void OnDateTimeFormat();

    void ShowForm(int number);
    CFormList* CurrentForm() const;

private:
    void EnableControls(const CFormList* form);

    PrintFormRules::WorkingCopy& m_copy;
    const CProjectData& m_project;
    const CFuncs* m_funcs;
    platform::ReportPrinter* m_printer;
    TitleChooser m_chooseTitle;
    QLineEdit* m_number;
    QLabel* m_title;
    QCheckBox* m_dateTime;
    QComboBox* m_formats;
    QToolButton* m_up;
    QToolButton* m_down;
    QPushButton* m_new;
    QPushButton* m_delete;
    QPushButton* m_titleButton;
    bool m_filling = false;
};
