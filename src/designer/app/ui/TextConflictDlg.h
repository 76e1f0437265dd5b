#pragma once

#include <vector>

#include <QDialog>

class COneText;
class QLabel;
class QTreeWidget;

// Lists the project texts an import would replace, modally: OK goes on with the import,
// Cancel stops it.
class CTextConflictDlg : public QDialog {
    Q_OBJECT

public:
    // The title becomes the caption; the text column is headed by the kind name.
    CTextConflictDlg(std::vector<const COneText*> conflicts, const QString& title, const QString& kindName,
                     QWidget* parent = nullptr);

    QTreeWidget* TextList() const { return m_list; }

private:
    void OnInitDialog();

    std::vector<const COneText*> m_conflicts;
    QString m_kindName;
    QTreeWidget* m_list = nullptr;
    QLabel* m_label = nullptr;
};
