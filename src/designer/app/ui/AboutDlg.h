#pragma once

#include <string>
#include <vector>

#include <QDialog>

class QLabel;
class QTreeWidget;

// The About box: the versions of the program and of the files it reads and writes, one
// line each, with the columns of a line separated by tabs.
class CAboutDlg : public QDialog {
    Q_OBJECT

public:
    explicit CAboutDlg(const std::vector<std::string>& lines, QWidget* parent = nullptr);

    // The lines as shown, the columns joined by tabs again.
    std::vector<std::string> ShownLines() const;

private:
    QTreeWidget* m_list = nullptr;
    QLabel* m_static = nullptr;
};
