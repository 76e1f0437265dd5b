#pragma once

#include <string>

#include <QDialog>

class QLabel;

// The inspector's About box: the program's version, the firm line of the project's
// edition, the project with its online state and the legal notice.
class CInspectorAboutDlg : public QDialog {
    Q_OBJECT

public:
    // The edition code is that of the project header; the project text is
    // "TITLE - (online)".
    CInspectorAboutDlg(int editionCode, const std::string& projectText, QWidget* parent = nullptr);

    // The firm the edition stands for.
    static std::string FirmLine(int editionCode);

    QLabel* VersionField() const { return m_version; }
    QLabel* FirmField() const { return m_firm; }
    QLabel* ProjectField() const { return m_project; }
    QLabel* LegalField() const { return m_legal; }

private:
    QLabel* m_version = nullptr;
    QLabel* m_firm = nullptr;
    QLabel* m_project = nullptr;
    QLabel* m_legal = nullptr;
};
