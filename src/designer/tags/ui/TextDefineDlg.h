#pragma once

#include <QPointer>
#include <string>

#include "designer/app/ui/ResizableDlg.h"
#include "designer/model/OneText.h"
#include "designer/app/ui/TextRangeDlg.h"
#include "designer/tags/ui/KeyBarFrame.h"
#include "designer/tags/ui/TextEditContext.h"

class CKeyBarFrame;
class CTextListCtrl;
class CTextRangeDlg;
class CTextRichEdit;
class QCheckBox;
class QComboBox;
class QPushButton;
class QSpinBox;

// The text definition dialog: lists the texts of one text list of the edited language,
// edits one of them in its character set, adds texts under the next free number, clears,
// prints, imports and exports the list, and offers the character keyboard. Every change
// goes into the project's list at once; OK hands the current text's number back.
class CTextDefineDlg : public CResizableDlg {
    Q_OBJECT
public:
    explicit CTextDefineDlg(QWidget* parent = nullptr, TextEditContext context = TextEditContext::Application());
    ~CTextDefineDlg() override;

    // Runs the dialog modally on the kind (0 standard, 1 help, 2 error texts), the text of
    // *number preselected; OK writes the current text's number (0 for none) into *number.
    // includeEmpty: the caller's show-empty flag, else the dialog's own.
    int EditTexts(int kind, int* number, int* includeEmpty);
    // Builds and fills the dialog for the kind without running it (EditTexts does it).
    void Open(int kind, int* number, int* includeEmpty);

    // Fills the list from the text list in the shared column order.
    void RefillTextList(bool rebuildColumns);
    // The import range dialog closed: its pending texts are dropped.
    void OnImportDlgClosed();

    // Buttons 1101, 1194, 1103, 1289, 1276, 1099, 1100, 1812 and combo box 158.
    void OnApply();
    void OnAdd();
    void OnClear();
    void OnShowEmpty();
    void OnPrint();
    void OnImport();
    // Reads the file into the pending list and shows it in the import range dialog.
    void ImportFile(const std::string& path);
    void OnExport();
    void OnKeyboard();
    void OnCharsetChosen(int index);

    CTextListCtrl* List() const { return m_list; }
    CTextRichEdit* Edit() const { return m_edit; }
    QComboBox* CharsetCombo() const { return m_charsetCombo; }
    QCheckBox* ShowEmptyBox() const { return m_showEmpty; }
    QSpinBox* NumberField() const { return m_numberField; }
    QPushButton* ApplyButton() const { return m_apply; }
    QPushButton* AddButton() const { return m_add; }
    QPushButton* ClearButton() const { return m_clear; }
    QCheckBox* KeyboardBox() const { return m_keyboard; }
    CKeyBarFrame* KeyBar() const { return m_keyBar; }
    CTextRangeDlg* ImportDialog() const { return m_importDlg; }
    const COneText* CurrentRecord() const { return m_record; }
    int CurrentCharset() const { return m_charset; }
    const TextList& PendingImport() const { return m_pendingImport; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void BuildControls();
    void FillCharsetCombo();
    void ShowPreselected(const COneText* record);
    void OnRowChanged();
    void SelectCharsetInCombo(int charset);
    // Apply and Clear act only on a current row that is still selected.
    bool IsCurrentRowSelected() const;
    void GiveKeyBarFont();
    void CloseKeyBar();
    void CloseImportDialog();
    void WarnReplaced(bool replaced);

    TextEditContext m_context;
    int m_kind = 0;
    TextList* m_texts = nullptr;
    QString m_caption;
    int m_row = -1;
    int m_charset = 0;
    std::string m_text;
    const COneText* m_record = nullptr;
    int* m_number = nullptr;
    int m_ownIncludeEmpty = 0;
    int* m_includeEmpty = &m_ownIncludeEmpty;
    TextList m_pendingImport;
    QPointer<CTextRangeDlg> m_importDlg;
    QPointer<CKeyBarFrame> m_keyBar;

    CTextListCtrl* m_list = nullptr;
    CTextRichEdit* m_edit = nullptr;
    QComboBox* m_charsetCombo = nullptr;
    QCheckBox* m_showEmpty = nullptr;
    QSpinBox* m_numberField = nullptr;
    QPushButton* m_apply = nullptr;
    QPushButton* m_add = nullptr;
    QPushButton* m_clear = nullptr;
    QPushButton* m_print = nullptr;
    QPushButton* m_import = nullptr;
    QPushButton* m_export = nullptr;
    QCheckBox* m_keyboard = nullptr;
    QPushButton* m_ok = nullptr;
};
