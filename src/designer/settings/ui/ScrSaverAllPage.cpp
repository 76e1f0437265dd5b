#include "designer/settings/ui/ScrSaverAllPage.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "designer/app/ui/ListColumnFit.h"
#include "designer/app/ui/ResText.h"
#include "designer/settings/MaskSetRules.h"
#include "designer/settings/ui/ScrSaverDlg.h"

namespace {

constexpr int kColumns = 4;
constexpr int kWidths[kColumns] = {150, 110, 150, 110};
// The library's 871 is the found value of the object search; the masks have a title of their own.
// text numbers: 46723, 922, 924, 925
constexpr unsigned kHeaders[kColumns] = {46723, 922, 924, 925};

}  // namespace

CScrSaverAllPage::CScrSaverAllPage(const MaskSetEnvironment& environment, QWidget* parent)
    : QWidget(parent), m_environment(environment)
{
    setObjectName(QStringLiteral("screenSaverPage"));
    m_list = new QTreeWidget(this);
    m_list->setObjectName(QStringLiteral("screenSaverList"));
    m_list->setRootIsDecorated(false);
    m_list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    // text numbers: 46706
    m_edit = new QPushButton(ResText(46706), this);
    m_edit->setObjectName(QStringLiteral("editScreenSaver"));
    m_edit->setAutoDefault(false);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_edit);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_list);
    layout->addLayout(buttons);
    connect(m_list, &QTreeWidget::itemSelectionChanged, this, &CScrSaverAllPage::EnableEdit);
    connect(m_list, &QTreeWidget::itemDoubleClicked, this, [this] { EditSelected(); });
    connect(m_edit, &QPushButton::clicked, this, &CScrSaverAllPage::EditSelected);
    EnableEdit();
}

void CScrSaverAllPage::SetMaskList(AllMaskSettingsCommand::Records* records, const std::string& currentMask)
{
    m_records = records;
    m_currentMask = currentMask;
    FillList();
    if (!m_currentMask.empty()) {
        const auto found =
            m_list->findItems(QString::fromStdString(m_currentMask), Qt::MatchFixedString, 0);
        if (!found.isEmpty()) {
            m_list->setCurrentItem(found.front());
            m_list->scrollToItem(found.front());
        }
    }
    EnableEdit();
}

CMaskSettingsEntry* CScrSaverAllPage::RecordOf(const QTreeWidgetItem* row)
{
    return static_cast<CMaskSettingsEntry*>(row->data(0, Qt::UserRole).value<void*>());
}

void CScrSaverAllPage::FillList()
{
    m_list->clear();
    m_list->setColumnCount(kColumns);
    QStringList headers;
    for (unsigned id : kHeaders)
        headers << QString::fromStdString(MaskSetRules::ListHeader(id));
    m_list->setHeaderLabels(headers);
    for (int column = 0; column < kColumns; ++column)
        m_list->header()->resizeSection(column, kWidths[column]);
    if (!m_records)
        return;
    for (const auto& record : *m_records) {
        if (record->m_maskFlags != MaskSetRules::kScreenMask)
            continue;
        auto* row = new QTreeWidgetItem(m_list);
        row->setData(0, Qt::UserRole, QVariant::fromValue(static_cast<void*>(record.get())));
        UpdateRow(row, *record);
    }
    WidenColumnsToContents(*m_list);
    AskWidthOfColumns(*m_list);
}

void CScrSaverAllPage::UpdateRow(QTreeWidgetItem* row, const CMaskSettingsEntry& record)
{
    for (int column = 0; column < kColumns; ++column)
        row->setText(column, QString::fromStdString(MaskSetRules::ScreenSaverCell(record, column)));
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
            if (record->m_maskFlags != MaskSetRules::kScreenMask) {
                delete row;
                continue;
            }
            if (!row) {
                row = new QTreeWidgetItem(m_list);
                row->setData(0, Qt::UserRole, QVariant::fromValue(static_cast<void*>(record.get())));
                UpdateRow(row, *record);
            }
        }
        if (row && record->m_saverSelected)
            UpdateRow(row, *record);
    }
    WidenColumnsToContents(*m_list);
    AskWidthOfColumns(*m_list);
}

void CScrSaverAllPage::EditSelected()
{
    if (!m_records)
        return;
    for (const auto& record : *m_records)
        record->m_saverSelected = 0;
    const auto selected = m_list->selectedItems();
    if (selected.isEmpty())
        return;
    std::vector<CMaskSettingsEntry*> records;
    for (const auto& record : *m_records)
        records.push_back(record.get());
    for (QTreeWidgetItem* row : selected)
        RecordOf(row)->m_saverSelected = 1;
    CScrSaverDlg dialog(records, m_environment, this);
    if (dialog.exec() == QDialog::Accepted)
        SyncList(false);
    m_list->setFocus();
    EnableEdit();
}

void CScrSaverAllPage::EnableEdit() { m_edit->setEnabled(!m_list->selectedItems().isEmpty()); }
