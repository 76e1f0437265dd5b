#pragma once

#include <QWidget>
#include <string>

#include "designer/model/OneText.h"

class CKRTApp;
class CKRTDoc;
class CKRTFrame;
class CTextListCtrl;
class CTextRichEdit;
class QComboBox;
class QLabel;

// The window of one language: the texts of the current text kind in the text list (list
// mode) or the current text in the rich edit in the font of its character set, with the
// character sets beside it (edit mode). The frame keeps one current row for every view.
class CKRTView : public QWidget {
    Q_OBJECT
public:
    // Flags of RefreshRow and ShowTextInEditor.
    static constexpr int kStoreEdit = 1;
    static constexpr int kSelectRow = 2;
    static constexpr int kSelectCharset = 4;

    CKRTView(CKRTApp& app, CKRTDoc& document, CKRTFrame& frame, QWidget* parent = nullptr);

    CKRTDoc& Document() const { return m_document; }
    CTextListCtrl* ListCtrl() const { return m_list; }
    CTextRichEdit* RichEdit() const { return m_edit; }
    QComboBox* CharsetCombo() const { return m_combo; }

    // The list of the current text kind, filled anew.
    void FillTextList();
    int RowCount() const;
    // Stores the rich edit's text into the current record when the user changed it.
    void StoreEditedText();
    // The frame's step for every view: flag 1 (or an unstored edit) stores the edit;
    // flag 2 moves the selection from the previous to the current row and shows its text.
    void RefreshRow(int flags, int previousRow, int currentRow, int* count, bool active);
    // Edit mode only: shows the current record's text in its charset (flag 1) and
    // selects that charset (flag 4).
    void ShowTextInEditor(int flags, bool focus);
    // List or edit mode, after storing a pending edit.
    void ApplyViewMode(int viewMode);
    // The caption: the language's name, "*" while modified.
    void OnUpdate();
    // The view became the active one (true) or another did (false).
    void OnActivateView(bool active);
    // The font of the current charset.
    QFont GetCharsetFont() const;
    int CurrentNumber() const { return m_currentNumber; }
    int CurrentCharset() const { return m_currentCharset; }

    // The form's own size (410 x 128 dialog units), so a new window opens wide enough for
    // the editor beside the charset combo.
    QSize sizeHint() const override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void OnTextListNotify();
    void OnChangeRichEdit();
    void OnSelchangeCharset(int index);
    TextList& CurrentList() const;
    void TakeRow(int row);

    CKRTApp& m_app;
    CKRTDoc& m_document;
    CKRTFrame& m_frame;
    CTextListCtrl* m_list = nullptr;
    CTextRichEdit* m_edit = nullptr;
    QLabel* m_label = nullptr;
    QComboBox* m_combo = nullptr;
    bool m_editModified = false;
    int m_currentNumber = 0;
    bool m_live = false;
    bool m_loading = true;
    COneText* m_record = nullptr;
    int m_currentCharset = 0;
    std::string m_currentText;
};
