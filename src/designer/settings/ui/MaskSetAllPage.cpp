/*
 * Lists every mask record in seven columns and opens the mask settings dialog on the selection.
 * FillList ties each row to its record by address, and UpdateRow writes the row's texts from that
 * record, both at filling and after an edit. EditSelected passes the selection to CMaskSetDlg
 * through the m_settingsSelected flags, so these must be set before the dialog is constructed. The
 * records belong to the caller of SetMaskList and have to outlive the rows.
 */
#include "designer/settings/ui/MaskSetAllPage.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "designer/app/ui/ListColumnFit.h"
#include "designer/app/ui/ResText.h"
#include "designer/settings/MaskSetRules.h"
#include "designer/settings/ui/MaskSetDlg.h"

namespace {

// The widths, the headings and the column numbers given to MaskSetCell share one index, so a
// column can only be moved or added in all of them together.
constexpr int kColumns = 7;
constexpr int kWidths[kColumns] = {150, 60, 105, 90, 125, 50, 50};
// text numbers: 46723, 33110, 1576, 961, 965, 966, 441
constexpr unsigned kHeaders[kColumns] = {46723, 33110, 1576, 961, 965, 966, 441};

}  // namespace

CMaskSetAllPage::CMaskSetAllPage(const MaskSetEnvironment& environment, QWidget* parent)
    : QWidget(parent), m_environment(environment)
{
    setObjectName(QStringLiteral("maskSettingsPage"));
    m_list = new QTreeWidget(this);
    m_list->setObjectName(QStringLiteral("maskSettingsList"));
    m_list->setRootIsDecorated(false);
    m_list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    // text numbers: 46706
    m_edit = new QPushButton(ResText(46706), this);
    m_edit->setObjectName(QStringLiteral("editMaskSettings"));
    m_edit->setAutoDefault(false);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_edit);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_list);
    layout->addLayout(buttons);
    connect(m_list, &QTreeWidget::itemSelectionChanged, this, &CMaskSetAllPage::EnableEdit);
    connect(m_list, &QTreeWidget::itemDoubleClicked, this, [this] { EditSelected(); });
    connect(m_edit, &QPushButton::clicked, this, &CMaskSetAllPage::EditSelected);
    EnableEdit();
}

void CMaskSetAllPage::SetMaskList(AllMaskSettingsCommand::Records* records, const std::string& currentMask)
{
    m_records = records;
    m_currentMask = currentMask;
    FillList();
    if (!m_currentMask.empty()) {
        // A mask name that matches no row simply leaves the list without a preselected row.
        const auto found = m_list->findItems(QString::fromStdString(m_currentMask), Qt::MatchFixedString, 0);
        if (!found.isEmpty()) {
            m_list->setCurrentItem(found.front());
            m_list->scrollToItem(found.front());
        }
    }
    EnableEdit();
}

CMaskSettingsEntry* CMaskSetAllPage::RecordOf(const QTreeWidgetItem* row)
{
    return static_cast<CMaskSettingsEntry*>(row->data(0, Qt::UserRole).value<void*>());
}

void CMaskSetAllPage::FillList()
{
    // Deletes the old row items, so row pointers taken before a refill must not be used after it.
    m_list->clear();
    m_list->setColumnCount(kColumns);
    QStringList headers;
    for (unsigned id : kHeaders)
        headers << QString::fromStdString(MaskSetRules::ListHeader(id));
    m_list->setHeaderLabels(headers);
    for (int column = 0; column < kColumns; ++column)
        m_list->header()->resizeSection(column, kWidths[column]);
    // The headings are already in place here, so a page without records still shows its columns.
    if (!m_records)
        return;
    for (const auto& record : *m_records) {
        auto* row = new QTreeWidgetItem(m_list);
        row->setData(0, Qt::UserRole, QVariant::fromValue(static_cast<void*>(record.get())));
        UpdateRow(row, *record);
    }
    WidenColumnsToContents(*m_list);
    AskWidthOfColumns(*m_list);
}

void CMaskSetAllPage::UpdateRow(QTreeWidgetItem* row, const CMaskSettingsEntry& record)
{
    for (int column = 0; column < kColumns; ++column)
        row->setText(column,
                     QString::fromStdString(MaskSetRules::MaskSetCell(record, column, m_environment.printFormats)));
}

void CMaskSetAllPage::EditSelected()
{
    if (!m_records)
        return;
    // The dialog loads the first flagged record, so a flag left over from an earlier edit could
    // make it open the wrong mask.
    for (const auto& record : *m_records)
        record->m_settingsSelected = 0;
    const auto selected = m_list->selectedItems();
    if (selected.isEmpty())
        return;
    // With records A, B, C and rows B and C selected, the dialog receives all three and loads B,
    // the first flagged one in stored order, whichever row was clicked first.
    std::vector<CMaskSettingsEntry*> records;
    for (const auto& record : *m_records)
        records.push_back(record.get());
    for (QTreeWidgetItem* row : selected)
        RecordOf(row)->m_settingsSelected = 1;
    CMaskSetDlg dialog(records, m_environment, this);
    if (dialog.exec() == QDialog::Accepted) {
        for (QTreeWidgetItem* row : selected)
            UpdateRow(row, *RecordOf(row));
        // New texts may be longer than the ones the columns were fitted to.
        WidenColumnsToContents(*m_list);
    }
    // The list gets the keyboard focus back after OK and Cancel alike.
    m_list->setFocus();
    EnableEdit();
}

void CMaskSetAllPage::EnableEdit() { m_edit->setEnabled(!m_list->selectedItems().isEmpty()); }
