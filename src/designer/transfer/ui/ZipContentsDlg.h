#pragma once

#include <functional>
#include <string>
#include <vector>

#include <QDialog>

class CBackColorListBox;
class QDialogButtonBox;
class QLabel;

// Shows an archive's listing before it is unpacked into the target folder: every line
// whose file is already there is marked (the list takes no clicks, so the marks only
// show), and a note says those files will be overwritten.
class CZipContentsDlg : public QDialog {
    Q_OBJECT

public:
    explicit CZipContentsDlg(QWidget* parent = nullptr);

    // The listing lines and the target folder, read when the dialog opens.
    std::vector<std::string> m_listing;
    std::string m_strTargetFolder;
    // Sounds when some files would be overwritten; none, nothing sounds.
    std::function<void()> m_warningBeep;

    // Fills the list and the note (exec() calls it).
    void OnInitDialog();
    int exec() override;

    CBackColorListBox* List() const { return m_list; }
    QLabel* Note() const { return m_note; }
    QDialogButtonBox* Buttons() const { return m_buttons; }

private:
    CBackColorListBox* m_list = nullptr;
    QLabel* m_note = nullptr;
    QDialogButtonBox* m_buttons = nullptr;
};
