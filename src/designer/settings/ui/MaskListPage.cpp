/*
 * Shows mask records as list rows and lets a subclass's dialog edit the selected ones. SetMaskList
 * keeps a pointer to the caller's records and builds the rows; each row carries the address of its
 * record, so RecordOf leads from a selection back to the data. EditSelected marks the selected
 * records, runs the dialog and has ShowEdits rewrite their rows if the edits were taken. The
 * records are not copied, so they must stay alive as long as the rows that point to them.
 */
#include "designer/settings/ui/MaskListPage.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "designer/app/ui/ListColumnFit.h"
#include "designer/app/ui/ResText.h"
#include "designer/settings/MaskSetRules.h"

// Builds the widgets but no rows: filling needs the virtual IsListed and Cell, which cannot reach
// the subclass while this constructor runs.
CMaskListPage::CMaskListPage(const MaskSetEnvironment& environment, const Names& names, std::vector<unsigned> headers,
                             std::vector<int> widths, QWidget* parent)
    : QWidget(parent), m_environment(environment), m_headers(std::move(headers)), m_widths(std::move(widths))
{
    setObjectName(QString::fromLatin1(names.page));
    m_list = new QTreeWidget(this);
    m_list->setObjectName(QString::fromLatin1(names.list));
    m_list->setRootIsDecorated(false);
    m_list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    // text numbers: 46706
    m_edit = new QPushButton(ResText(46706), this);
    m_edit->setObjectName(QString::fromLatin1(names.edit));
    // Inside a dialog Qt makes push buttons auto-default, and Enter could then press this one.
    m_edit->setAutoDefault(false);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_edit);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_list);
    layout->addLayout(buttons);
    connect(m_list, &QTreeWidget::itemSelectionChanged, this, &CMaskListPage::EnableEdit);
    connect(m_list, &QTreeWidget::itemDoubleClicked, this, [this] { EditSelected(); });
    connect(m_edit, &QPushButton::clicked, this, &CMaskListPage::EditSelected);
    EnableEdit();
}

// Null records leave the headings without rows, and EditSelected then returns at once.
void CMaskListPage::SetMaskList(AllMaskSettingsCommand::Records* records, const std::string& currentMask)
{
    m_records = records;
    m_currentMask = currentMask;
    FillList();
    if (!m_currentMask.empty()) {
        // Compares the whole text of column 0 without regard to case, so the mask is found only if
        // Cell puts its name in that column.
        const auto found = m_list->findItems(QString::fromStdString(m_currentMask), Qt::MatchFixedString, 0);
        if (!found.isEmpty()) {
            m_list->setCurrentItem(found.front());
            m_list->scrollToItem(found.front());
        }
    }
    EnableEdit();
}

CMaskSettingsEntry* CMaskListPage::RecordOf(const QTreeWidgetItem* row)
{
    return static_cast<CMaskSettingsEntry*>(row->data(0, Qt::UserRole).value<void*>());
}

void CMaskListPage::FillList()
{
    m_list->clear();
    const int columns = static_cast<int>(m_headers.size());
    m_list->setColumnCount(columns);
    QStringList headers;
    for (unsigned id : m_headers)
        headers << QString::fromStdString(MaskSetRules::ListHeader(id));
    m_list->setHeaderLabels(headers);
    // Stops at the shorter of the two lists: with 7 headings and 5 widths, columns 5 and 6 keep
    // the header's own width.
    for (int column = 0; column < columns && column < static_cast<int>(m_widths.size()); ++column)
        m_list->header()->resizeSection(column, m_widths[static_cast<std::size_t>(column)]);
    if (!m_records)
        return;
    for (const auto& record : *m_records)
        if (IsListed(*record))
            AddRow(*record);
    FitColumns();
}

// Columns as wide as their headings and entries, and the list as wide as its columns, so
// no language's text is cut and the sheet opens wide enough for all of them.
void CMaskListPage::FitColumns()
{
    WidenColumnsToContents(*m_list);
    AskWidthOfColumns(*m_list);
}

QTreeWidgetItem* CMaskListPage::AddRow(CMaskSettingsEntry& record)
{
    auto* row = new QTreeWidgetItem(m_list);
    // The address is stored as void* because RecordOf reads it back as exactly that type.
    row->setData(0, Qt::UserRole, QVariant::fromValue(static_cast<void*>(&record)));
    UpdateRow(row, record);
    return row;
}

void CMaskListPage::UpdateRow(QTreeWidgetItem* row, const CMaskSettingsEntry& record)
{
    for (int column = 0; column < static_cast<int>(m_headers.size()); ++column)
        row->setText(column, QString::fromStdString(Cell(record, column)));
}

void CMaskListPage::ShowEdits(const QList<QTreeWidgetItem*>& selected)
{
    for (QTreeWidgetItem* row : selected)
        UpdateRow(row, *RecordOf(row));
    WidenColumnsToContents(*m_list);
}

void CMaskListPage::EditSelected()
{
    if (!m_records)
        return;
    // Clears the records that are not listed too, so no mark from an earlier edit survives.
    for (const auto& record : *m_records)
        SelectedMark(*record) = 0;
    const auto selected = m_list->selectedItems();
    if (selected.isEmpty())
        return;
    // The dialog gets all records in their stored order, not just the selected ones; the marks
    // tell them apart.
    std::vector<CMaskSettingsEntry*> records;
    for (const auto& record : *m_records)
        records.push_back(record.get());
    for (QTreeWidgetItem* row : selected)
        SelectedMark(*RecordOf(row)) = 1;
    if (RunDialog(records))
        ShowEdits(selected);
    m_list->setFocus();
    EnableEdit();
}

void CMaskListPage::EnableEdit() { m_edit->setEnabled(!m_list->selectedItems().isEmpty()); }
