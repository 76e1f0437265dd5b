#pragma once

#include <string>
#include <vector>

#include <QDialog>

class CBackColorListBox;
class QDialogButtonBox;

// Shows a text of several lines as a list, one row per line, for the user to confirm
// (OK) or refuse (Cancel).
class CTransferDetailsDlg : public QDialog {
    Q_OBJECT

public:
    explicit CTransferDetailsDlg(QWidget* parent = nullptr);

    // The lines, separated by line feeds; set before the dialog runs.
    std::string m_strText = "???";

    // Fills the list from the text (exec() calls it).
    void OnInitDialog();
    int exec() override;
    // The help topic of the dialog (F1).
    static constexpr unsigned kHelpContext = 131378;

    CBackColorListBox* List() const { return m_list; }
    QDialogButtonBox* Buttons() const { return m_buttons; }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    CBackColorListBox* m_list = nullptr;
    QDialogButtonBox* m_buttons = nullptr;
};

// The rows the text shows: split at every line feed, the piece after the last one too,
// one carriage return at a row's end dropped.
std::vector<std::string> TransferDetailsRows(const std::string& text);
