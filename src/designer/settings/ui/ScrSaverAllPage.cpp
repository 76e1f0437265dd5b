/*
 * Lists the screen masks with their screen saver values and edits the selected ones in
 * CScrSaverDlg. SyncList does the row work for two callers: ShowEdits only rewrites the rows of
 * edited records, while a repeated activation also adds and removes rows.
 */
#include "designer/settings/ui/ScrSaverAllPage.h"

#include <QTreeWidget>

#include "designer/settings/MaskSetRules.h"
#include "designer/settings/ui/ScrSaverDlg.h"

// The library's 871 is the found value of the object search; the masks have a title of their own.
// text numbers: 46723, 922, 924, 925
CScrSaverAllPage::CScrSaverAllPage(const MaskSetEnvironment& environment, QWidget* parent)
    : CMaskListPage(environment, {"screenSaverPage", "screenSaverList", "editScreenSaver"}, {46723, 922, 924, 925},
                    {150, 110, 150, 110}, parent)
{
}

bool CScrSaverAllPage::IsListed(const CMaskSettingsEntry& record) const
{
    // Compared as a whole: a record with further flag bits set is not listed.
    return record.m_maskFlags == MaskSetRules::kScreenMask;
}

std::string CScrSaverAllPage::Cell(const CMaskSettingsEntry& record, int column) const
{
    return MaskSetRules::ScreenSaverCell(record, column);
}

bool CScrSaverAllPage::RunDialog(const std::vector<CMaskSettingsEntry*>& records)
{
    CScrSaverDlg dialog(records, m_environment, this);
    return dialog.exec() == QDialog::Accepted;
}

void CScrSaverAllPage::ShowEdits(const QList<QTreeWidgetItem*>& selected)
{
    (void)selected;
    SyncList(false);
}

QTreeWidgetItem* CScrSaverAllPage::RowOf(const CMaskSettingsEntry& record) const
{
    for (int i = 0; i < m_list->topLevelItemCount(); ++i)
        if (RecordOf(m_list->topLevelItem(i)) == &record)
            return m_list->topLevelItem(i);
    return nullptr;
}

void CScrSaverAllPage::OnSetActive()
{
    // The other page may have changed mask kinds since this one was last shown.
    if (m_activations != 0)
        SyncList(true);
    // At the first activation the count is still 0 and the sync is skipped.
    ++m_activations;
    EnableEdit();
}

void CScrSaverAllPage::SyncList(bool addAndRemove)
{
    if (!m_records)
        return;
    for (const auto& record : *m_records) {
        QTreeWidgetItem* row = RowOf(*record);
        if (addAndRemove) {
            if (!IsListed(*record)) {
                // The row may be null, which delete accepts; deleting an item also takes it out of
                // the tree.
                delete row;
                continue;
            }
            if (!row)
                row = AddRow(*record);
        }
        // Rows of records without the selection mark keep their text, apart from those just added.
        if (row && record->m_saverSelected)
            UpdateRow(row, *record);
    }
    FitColumns();
}
