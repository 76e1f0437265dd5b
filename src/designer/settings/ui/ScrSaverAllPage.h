#pragma once

#include <string>

#include <QWidget>

#include "designer/app/AllMaskSettingsCommand.h"
#include "designer/app/ui/MyPropSheet.h"
#include "designer/settings/MaskSetEnvironment.h"

class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

// The first page of the settings for all masks: the screen masks with their two screen
// saver times and target mask; the selected masks are edited at once in the screen saver
// dialog.
class CScrSaverAllPage : public QWidget, public CMyPropSheet::Page {
    Q_OBJECT
public:
    CScrSaverAllPage(const MaskSetEnvironment& environment, QWidget* parent = nullptr);

    void SetMaskList(AllMaskSettingsCommand::Records* records, const std::string& currentMask);
    void OnSetActive() override;

    // Button 1818 and a double click: the dialog on the selected rows.
    void EditSelected();
    // Brings the rows in line with the records: with adding, screen masks without a row
    // are added at the end and rows of other kinds go; the rows of edited records are
    // rewritten.
    void SyncList(bool addAndRemove);

    QTreeWidget* List() const { return m_list; }
    QPushButton* EditButton() const { return m_edit; }

private:
    void FillList();
    void UpdateRow(QTreeWidgetItem* row, const CMaskSettingsEntry& record);
    QTreeWidgetItem* RowOf(const CMaskSettingsEntry& record) const;
    static CMaskSettingsEntry* RecordOf(const QTreeWidgetItem* row);
    void EnableEdit();

    const MaskSetEnvironment m_environment;
    AllMaskSettingsCommand::Records* m_records = nullptr;
    std::string m_currentMask;
    int m_activations = 0;
    QTreeWidget* m_list = nullptr;
    QPushButton* m_edit = nullptr;
};
