#pragma once

#include <vector>

#include <QStringList>

#include "designer/app/ui/ResizableDlg.h"

class CDrawObj;
class CVantrelView;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

// The list of the objects of a selected group: type, position, size and name per line.
// Picking a line opens its object's property sheet, over the dialog while it stays
// displayed, or after it closed by the view.
class CObjectGroupDlg : public CResizableDlg {
    Q_OBJECT

public:
    static constexpr int kTemplateId = 308;
    // The help context of the dialog: its template id above 0x20000.
    static constexpr unsigned kHelpContext = 0x20000 + kTemplateId;

    // The selection is the view's (not owned); picked receives every pick, nullptr for
    // a pick without a line.
    CObjectGroupDlg(CVantrelView& view, int keepDisplayed, const std::vector<CDrawObj*>* selection,
                    CDrawObj** picked, QWidget* parent = nullptr);

    // Without a selection the dialog is not shown and ends as cancelled.
    int exec() override;

    QTreeWidget* List() const { return m_list; }
    QPushButton* PickButton() const { return m_pick; }
    // The type, position, size and name of an object, as a line shows them.
    static QStringList ObjectColumns(const CDrawObj& object);

    // Double click and the open button.
    void OnPick();

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void FillList();
    void FitColumns();
    void SetLine(QTreeWidgetItem& item, const CDrawObj& object) const;

    QTreeWidget* m_list = nullptr;
    CVantrelView& m_view;
    int m_bKeepDisplayed;
    const std::vector<CDrawObj*>* m_pSelection;
    CDrawObj* m_pPicked = nullptr;
    CDrawObj** m_ppPicked;
    QPushButton* m_pick = nullptr;
    QPushButton* m_cancel = nullptr;
    bool m_bFilled = false;
};

// Runs the dialog modally over the view's selection (what a window's ShowGroupList does);
// the dialog's result.
int RunObjectGroupDialog(QWidget* parent, CVantrelView& view, int keepDisplayed, CDrawObj** picked);
