#pragma once

#include <string>
#include <vector>

#include <QList>
#include <QWidget>

#include "designer/app/AllMaskSettingsCommand.h"
#include "designer/app/ui/MyPropSheet.h"
#include "designer/settings/MaskSetEnvironment.h"

class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

// What both pages of the settings for all masks share: a list of mask records, one row
// each and several selected at once, and the edit button (and double click) that marks
// the selected records and opens the page's dialog on them.
class CMaskListPage : public QWidget, public CMyPropSheet::Page {
    Q_OBJECT
public:
    struct Names {
        const char* page;
        const char* list;
        const char* edit;
    };

    void SetMaskList(AllMaskSettingsCommand::Records* records, const std::string& currentMask);
    void EditSelected();

    QTreeWidget* List() const { return m_list; }
    QPushButton* EditButton() const { return m_edit; }

protected:
    // headers are text numbers; widths in pixels, one per column.
    CMaskListPage(const MaskSetEnvironment& environment, const Names& names, std::vector<unsigned> headers,
                  std::vector<int> widths, QWidget* parent);

    virtual bool IsListed(const CMaskSettingsEntry& record) const
    {
        (void)record;
        return true;
    }
    virtual std::string Cell(const CMaskSettingsEntry& record, int column) const = 0;
    // The record's mark that the page's dialog edits it.
    virtual int& SelectedMark(CMaskSettingsEntry& record) const = 0;
    // True when the dialog took its edits.
    virtual bool RunDialog(const std::vector<CMaskSettingsEntry*>& records) = 0;
    // After an accepted dialog: the selected rows are rewritten.
    virtual void ShowEdits(const QList<QTreeWidgetItem*>& selected);

    void UpdateRow(QTreeWidgetItem* row, const CMaskSettingsEntry& record);
    QTreeWidgetItem* AddRow(CMaskSettingsEntry& record);
    static CMaskSettingsEntry* RecordOf(const QTreeWidgetItem* row);
    void EnableEdit();
    void FitColumns();

    const MaskSetEnvironment m_environment;
    AllMaskSettingsCommand::Records* m_records = nullptr;
    QTreeWidget* m_list = nullptr;

private:
    void FillList();

    const std::vector<unsigned> m_headers;
    const std::vector<int> m_widths;
    std::string m_currentMask;
    QPushButton* m_edit = nullptr;
};
