#pragma once

#include <QDialog>
#include <QString>
#include <string>
#include <vector>

class QLabel;
class CFilterEdit;

// Asks for a new name of a data block, curve archive block, printer definition or user:
// the caption mode picks the title, the kind the characters and the names it must
// differ from (NameEntryRules.h), the maximum length cuts the initial name and limits
// the entry. A refused name is explained and the dialog stays open. The caller sets
// the members, runs the dialog and reads m_strName on Accepted.
class CNameEntryDlg : public QDialog {
    Q_OBJECT

public:
    explicit CNameEntryDlg(QWidget* parent = nullptr);

    // Title, input class, the initial name cut to the maximum; exec() and show() call it.
    void OnInitDialog();
    void setVisible(bool visible) override;

    QString m_strPrompt;
    QString m_strName;
    int m_nCaptionMode = 802;
    int m_nMaxLength = 16;
    int m_nKind = 0;

    // The name as the model keeps it (Windows-1252).
    std::string GetNameBytes() const;
    CFilterEdit* GetEdit() const { return m_edit; }

public slots:
    // Takes the name, checks it by its kind and ends the dialog when it is taken.
    void accept() override;

protected:
    // The names the entry must differ from; the open project's by default.
    virtual std::vector<std::string> ExistingBlockNames() const;
    virtual std::vector<std::string> ExistingUserNames() const;
    // F1 opens the help topic of the caption mode.
    void keyPressEvent(QKeyEvent* event) override;

private:
    void OnNameChanged(const QString& text);

    QLabel* m_prompt;
    CFilterEdit* m_edit;
    QString m_lastAccepted;
    bool m_bInitialised = false;
    bool m_bRestoring = false;
};
