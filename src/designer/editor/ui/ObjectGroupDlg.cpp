/*
 * Lists the selected objects in four columns and lets the user open one. The list is filled once,
 * on the first show, and line n stands for element n of the selection; OnPick relies on this to
 * get from a line back to its object, so the lines must not be sorted. If m_bKeepDisplayed is 1,
 * the dialog opens the object itself and stays; otherwise it hands the pick out through the
 * caller's pointer and closes. The selection is borrowed and must outlive the dialog.
 */
#include "designer/editor/ui/ObjectGroupDlg.h"

#include <algorithm>

#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>
#include <QTreeWidget>

#include "designer/app/PictureImport.h"
#include "designer/app/VantrelApp.h"
#include "designer/app/ui/ListViewerDlg.h"
#include "designer/app/ui/ResText.h"
#include "designer/base/MaskObjectGeometry.h"
#include "designer/editor/DrawObj.h"
#include "designer/editor/VantrelView.h"

namespace {

constexpr unsigned kHelpCommandContext = 1;
// Where the columns start, in dialog units.
constexpr int kTabStops[] = {83, 132, 164};
// The list's width for the longest lines, in pixels.
constexpr int kListExtent = 800;

constexpr int kMargin = 7;
constexpr int kButtonWidth = 80;
constexpr int kButtonHeight = 26;
constexpr int kDialogWidth = 420;
constexpr int kDialogHeight = 260;

QString Text(const std::string& utf8)
{
    return QString::fromStdString(utf8);
}

}  // namespace

CObjectGroupDlg::CObjectGroupDlg(CVantrelView& view, int keepDisplayed, const std::vector<CDrawObj*>* selection,
                                 CDrawObj** picked, QWidget* parent)
    : CResizableDlg(kTemplateId, parent),
      m_view(view),
      m_bKeepDisplayed(keepDisplayed),
      m_pSelection(selection),
      m_ppPicked(picked)
{
    setWindowTitle(ResText(43404));
    resize(kDialogWidth, kDialogHeight);
    m_list = new QTreeWidget(this);
    m_list->setColumnCount(4);
    m_list->setHeaderLabels({ResText(43405), ResText(43406), ResText(43407), ResText(43408)});
    m_list->setRootIsDecorated(false);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    // Otherwise the header would fit the last column to the list and override the width set for it
    // below.
    m_list->header()->setStretchLastSection(false);
    const int baseUnit = DialogBaseUnitX(m_list->fontMetrics());
    int previous = 0;
    for (int column = 0; column < 3; ++column) {
        // The stops are start positions, so a width is the distance from the previous stop, and a
        // dialog unit is a quarter of the base unit. With a base unit of 8 the columns get 166, 98
        // and 64 pixels.
        m_list->setColumnWidth(column, (kTabStops[column] - previous) * baseUnit / 4);
        previous = kTabStops[column];
    }
    // What the first three columns leave of the extent: with a base unit of 8, 800 - 328 = 472
    // pixels.
    m_list->setColumnWidth(3, kListExtent - kTabStops[2] * baseUnit / 4);
    // The positions are worked out for the starting size: the buttons' top is 260 - 7 - 26 = 227,
    // the list is 213 high, and the buttons start at 246 and 333, 7 pixels apart.
    const int buttonTop = kDialogHeight - kMargin - kButtonHeight;
    m_list->setGeometry(kMargin, kMargin, kDialogWidth - 2 * kMargin, buttonTop - 2 * kMargin);
    m_pick = new QPushButton(ResText(43409), this);
    m_pick->setGeometry(kDialogWidth - 2 * (kMargin + kButtonWidth), buttonTop, kButtonWidth, kButtonHeight);
    m_pick->setDefault(true);
    m_cancel = new QPushButton(ResText(1594), this);
    m_cancel->setGeometry(kDialogWidth - kMargin - kButtonWidth, buttonTop, kButtonWidth, kButtonHeight);
    AddAnchor(m_list, AnchorFlag::StretchRight | AnchorFlag::StretchDown);
    AddAnchor(m_pick, AnchorFlag::MoveRight | AnchorFlag::MoveDown);
    AddAnchor(m_cancel, AnchorFlag::MoveRight | AnchorFlag::MoveDown);
    connect(m_pick, &QPushButton::clicked, this, &CObjectGroupDlg::OnPick);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_list, &QTreeWidget::itemDoubleClicked, this, [this] { OnPick(); });
}

int CObjectGroupDlg::exec()
{
    // A dialog ended before it runs would still run: decide before.
    if (!m_pSelection)
        return QDialog::Rejected;
    return CResizableDlg::exec();
}

QStringList CObjectGroupDlg::ObjectColumns(const CDrawObj& object)
{
    std::string position;
    std::string size;
    const MaskRect& r = object.m_rect;
    FormatObjectPosition(&position, &size, r.left, r.top, r.right, r.bottom, object.m_nKind);
    // The order must match the header labels, and the name must stay last because FitColumns
    // leaves the last column out.
    return {Text(GetObjectTypeText(object.m_nKind)), Text(position), Text(size), Text(object.GetObjectName())};
}

void CObjectGroupDlg::SetLine(QTreeWidgetItem& item, const CDrawObj& object) const
{
    const QStringList columns = ObjectColumns(object);
    for (int column = 0; column < columns.size(); ++column)
        item.setText(column, columns[column]);
}

void CObjectGroupDlg::showEvent(QShowEvent* event)
{
    CResizableDlg::showEvent(event);
    // Show events can repeat, for example after the window was hidden; the flag keeps the lines
    // and the user's current line.
    if (!m_bFilled)
        FillList();
}

void CObjectGroupDlg::FillList()
{
    m_bFilled = true;
    m_list->clear();
    if (!m_pSelection)
        return;
    for (const CDrawObj* object : *m_pSelection) {
        // Given the list as parent, the item is appended at its end and owned by it, which keeps
        // lines and selection in the same order.
        auto* item = new QTreeWidgetItem(m_list);
        SetLine(*item, *object);
    }
    FitColumns();
    // With a first line current, the default button has something to open at once.
    if (m_list->topLevelItemCount() > 0)
        m_list->setCurrentItem(m_list->topLevelItem(0));
}

// The tab stops suit short figures in short words; a column whose header or lines need more
// is widened to show them whole. The name column keeps its long extent.
void CObjectGroupDlg::FitColumns()
{
    for (int column = 0; column < m_list->columnCount() - 1; ++column) {
        // The cast is needed because QTreeView makes sizeHintForColumn protected, while it is
        // public in QAbstractItemView. A column of 64 pixels that needs 90 grows to 90; one that
        // needs 50 stays at 64.
        const int need = std::max(static_cast<const QAbstractItemView*>(m_list)->sizeHintForColumn(column), m_list->header()->sectionSizeHint(column));
        if (need > m_list->columnWidth(column))
            m_list->setColumnWidth(column, need);
    }
}

void CObjectGroupDlg::OnPick()
{
    QTreeWidgetItem* item = m_list->currentItem();
    // An item can be current without being selected; it then counts as no line, and the pick
    // becomes null.
    const int index = item && item->isSelected() ? m_list->indexOfTopLevelItem(item) : -1;
    m_pPicked = nullptr;
    if (m_pSelection && index >= 0 && static_cast<size_t>(index) < m_pSelection->size())
        m_pPicked = (*m_pSelection)[static_cast<size_t>(index)];
    if (m_ppPicked)
        *m_ppPicked = m_pPicked;
    // Closes as accepted even when no line was picked, so a caller must test the picked pointer as
    // well as the result.
    if (m_bKeepDisplayed != 1) {
        accept();
        return;
    }
    if (!m_pPicked)
        return;
    m_view.OpenObject(*m_pPicked);
    // The sheet may have renamed the object.
    SetLine(*item, *m_pPicked);
    m_list->setCurrentItem(item);
}

void CObjectGroupDlg::keyPressEvent(QKeyEvent* event)
{
    // F1 is consumed even when there is no application object to show the help.
    if (event->key() == Qt::Key_F1) {
        if (CVantrelApp* app = CVantrelApp::Get())
            app->WinHelp(kHelpContext, kHelpCommandContext);
        event->accept();
        return;
    }
    CResizableDlg::keyPressEvent(event);
}

int RunObjectGroupDialog(QWidget* parent, CVantrelView& view, int keepDisplayed, CDrawObj** picked)
{
    // The dialog gets the view's own selection, not a copy. Cancelling without a pick leaves the
    // caller's pointer unwritten, so it needs a value beforehand.
    CObjectGroupDlg dialog(view, keepDisplayed, &view.Selection(), picked, parent);
    return dialog.exec();
}
