#pragma once

#include <QDialog>

#include "designer/model/OneText.h"

class CKRTApp;
class CKRTView;
class QComboBox;
class QLineEdit;
class QPushButton;

// Gives one character set to a range of text numbers of a list of the current text kind.
// It stays open after each Set, so that several ranges can be set in a row.
class CSetCharsetDlg : public QDialog {
    Q_OBJECT
public:
    CSetCharsetDlg(CKRTApp& app, int kind, TextList& list, CKRTView& view, QWidget* parent = nullptr);

    QComboBox* CharsetCombo() const { return m_charsets; }
    QLineEdit* FromEdit() const { return m_from; }
    QLineEdit* ToEdit() const { return m_to; }
    QPushButton* SetButton() const { return m_set; }

    void OnSet();

private:
    CKRTView& m_view;
    TextList& m_list;
    QComboBox* m_charsets = nullptr;
    QLineEdit* m_from = nullptr;
    QLineEdit* m_to = nullptr;
    QPushButton* m_set = nullptr;
};
