#pragma once

#include <map>
#include <set>
#include <vector>

#include <QWidget>

#include "designer/app/ui/MyPropSheet.h"
#include "designer/settings/InfoTables.h"

class CPlcSetup;
class CProjectData;
class QCheckBox;
class QGridLayout;
class QTreeWidget;

namespace platform {
class ReportPrinter;
}

// A page of the project information sheet: check boxes that choose what a list shows,
// and the list, rebuilt on every click. Column widths the user dragged survive a rebuild
// for the life of the sheet. The page only reads the project.
class CInfoListPage : public QWidget, public CMyPropSheet::Page {
    Q_OBJECT

public:
    CInfoListPage(const CProjectData& project, const CPlcSetup* plcSetup, platform::ReportPrinter* printer,
                  QWidget* parent = nullptr);

    PrintScope GetPrintScope() const override { return PrintScope::WhileActive; }
    void PageSetup() override;

    // The check boxes that are set.
    InfoChoice Choice() const;
    QCheckBox* Box(int box) const;
    QTreeWidget* List() const { return m_list; }
    // Rebuilds the list from the check boxes.
    void BuildList();

protected:
    // Adds a check box labelled with the text, set when chosen.
    void AddBox(int box, unsigned labelId, bool chosen);
    // The table the list shows for the choice.
    virtual InfoTable BuildTable(const InfoChoice& choice) const = 0;

    const CProjectData& m_project;
    const CPlcSetup* m_plcSetup;
    platform::ReportPrinter* m_printer;
    QGridLayout* m_boxes;

private:
    QTreeWidget* m_list;
    std::map<int, QCheckBox*> m_boxByNumber;
    // Per column kind (its check box), the width it was last shown with.
    std::map<int, int> m_widths;
    // The width each column kind was last given here, and the kinds the user has sized since.
    std::map<int, int> m_givenWidths;
    std::set<int> m_dragged;
    std::vector<int> m_shownKinds;
    bool m_firstFill = true;
};
