#pragma once

#include <QDialog>
#include <vector>

class CKRTApp;
class QListWidget;
class QPushButton;

// Lists every language of the project's table and returns the numbers picked, for Open
// Language or, in delete mode, for Delete Language.
class COpenLanguageDlg : public QDialog {
    Q_OBJECT
public:
    COpenLanguageDlg(CKRTApp& app, bool deleteMode, QWidget* parent = nullptr);

    // Filled on OK: the picked languages, the last row first.
    const std::vector<int>& ChosenLanguages() const { return m_chosen; }
    QListWidget* List() const { return m_list; }
    QPushButton* OkButton() const { return m_ok; }

    void accept() override;

private:
    QListWidget* m_list = nullptr;
    QPushButton* m_ok = nullptr;
    std::vector<int> m_chosen;
};
