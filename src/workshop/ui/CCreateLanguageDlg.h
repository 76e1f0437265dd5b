#pragma once

#include <QDialog>

class CKRTApp;
class QComboBox;
class QLabel;
class QRadioButton;

// Asks whether a language without a file is to be created, as a new language or as a
// copy of an existing one, and on Yes makes its file or files from a source language.
class CCreateLanguageDlg : public QDialog {
    Q_OBJECT
public:
    enum Kind { NewLanguage = 0, CopyOfLanguage = 1 };

    CCreateLanguageDlg(CKRTApp& app, int newLanguage, QWidget* parent = nullptr);

    int GetKind() const;
    QComboBox* SourceCombo() const { return m_source; }
    QRadioButton* CopyButton() const { return m_copy; }
    QRadioButton* NewButton() const { return m_new; }
    QLabel* Question() const { return m_question; }

    // Yes: the files are made from the source (language 00 for a new language); a copy
    // that fails leaves the dialog with its message and nothing made.
    void accept() override;

private:
    void OnKindClicked();
    int SourceLanguage() const;

    CKRTApp& m_app;
    int m_newLanguage;
    QLabel* m_question = nullptr;
    QRadioButton* m_new = nullptr;
    QRadioButton* m_copy = nullptr;
    QComboBox* m_source = nullptr;
};
