#pragma once

#include "designer/settings/ui/MaskListPage.h"

// The first page of the settings for all masks: the screen masks with their two screen
// saver times and target mask; the selected masks are edited at once in the screen saver
// dialog.
class CScrSaverAllPage : public CMaskListPage {
    Q_OBJECT
public:
    CScrSaverAllPage(const MaskSetEnvironment& environment, QWidget* parent = nullptr);

    void OnSetActive() override;

    // Brings the rows in line with the records: with adding, screen masks without a row
    // are added at the end and rows of other kinds go; the rows of edited records are
    // rewritten.
    void SyncList(bool addAndRemove);

protected:
    bool IsListed(const CMaskSettingsEntry& record) const override;
    std::string Cell(const CMaskSettingsEntry& record, int column) const override;
    int& SelectedMark(CMaskSettingsEntry& record) const override { return record.m_saverSelected; }
    bool RunDialog(const std::vector<CMaskSettingsEntry*>& records) override;
    void ShowEdits(const QList<QTreeWidgetItem*>& selected) override;

private:
    QTreeWidgetItem* RowOf(const CMaskSettingsEntry& record) const;

    int m_activations = 0;
};
