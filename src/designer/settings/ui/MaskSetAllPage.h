#pragma once

#include <string>

#include <QWidget>

#include "designer/app/AllMaskSettingsCommand.h"
#include "designer/app/ui/MyPropSheet.h"
#include "designer/settings/MaskSetEnvironment.h"

class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

// The second page of the settings for all masks: every mask with background colour,
// kind, size and, for print masks, print format, print factor and form feed; the mask
// settings dialog edits the first selected mask.
class CMaskSetAllPage : public QWidget, public CMyPropSheet::Page {
    Q_OBJECT
public:
    CMaskSetAllPage(const MaskSetEnvironment& environment, QWidget* parent = nullptr);

    void SetMaskList(AllMaskSettingsCommand::Records* records, const std::string& currentMask);
    void EditSelected();

    QTreeWidget* List() const { return m_list; }
    QPushButton* EditButton() const { return m_edit; }

private:
    void FillList();
    void UpdateRow(QTreeWidgetItem* row, const CMaskSettingsEntry& record);
    static CMaskSettingsEntry* RecordOf(const QTreeWidgetItem* row);
    void EnableEdit();

    const MaskSetEnvironment m_environment;
    AllMaskSettingsCommand::Records* m_records = nullptr;
    std::string m_currentMask;
    QTreeWidget* m_list = nullptr;
    QPushButton* m_edit = nullptr;
};
