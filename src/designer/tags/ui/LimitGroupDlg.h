#pragma once

#include <QDialog>
#include <array>

#include "designer/tags/TagSheetRules.h"

class CFilterEdit;
class CProjectData;
class QTreeWidget;

// The project's 20 limit groups, edited in place: moving to another row writes the shown
// row's fields into its group; OK writes them too and hands the five values to the caller.
class CLimitGroupDlg : public QDialog {
    Q_OBJECT

public:
    CLimitGroupDlg(CProjectData& project, QWidget* parent = nullptr);

    // After OK: the five values, read as signed decimals.
    LimitValues ChosenValues() const { return m_chosen; }
    QTreeWidget* GroupList() const { return m_list; }
    // Minimum, lower limit, preset, upper limit, maximum.
    CFilterEdit* Field(int index) const { return m_fields[static_cast<size_t>(index)]; }

    void accept() override;

private:
    void LoadRow(int row);
    void StoreShownRow();
    void OnRowChanged();

    CProjectData& m_project;
    QTreeWidget* m_list;
    std::array<CFilterEdit*, 5> m_fields{};
    int m_nShownRow = -1;
    LimitValues m_chosen;
};
