#include "designer/settings/ui/InfoListPage.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "designer/app/ui/ListColumnFit.h"
#include "designer/app/ui/ResText.h"
#include "designer/settings/InfoReports.h"

namespace {

constexpr int kDefaultWidth = 80;
constexpr int kBoxColumns = 4;

}  // namespace

CInfoListPage::CInfoListPage(const CProjectData& project, const CPlcSetup* plcSetup,
                             platform::ReportPrinter* printer, QWidget* parent)
    : QWidget(parent), m_project(project), m_plcSetup(plcSetup), m_printer(printer), m_boxes(new QGridLayout)
{
    m_list = new QTreeWidget(this);
    m_list->setObjectName(QStringLiteral("control1405"));
    m_list->setRootIsDecorated(false);
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    // The last column takes the rest of the row, so the columns span the list.
    m_list->header()->setStretchLastSection(true);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(m_boxes);
    layout->addWidget(m_list, 1);
}

void CInfoListPage::AddBox(int box, unsigned labelId, bool chosen)
{
    auto* check = new QCheckBox(ResText(labelId), this);  // text numbers: passed in
    check->setObjectName(QStringLiteral("control%1").arg(box));
    check->setChecked(chosen);
    const int index = static_cast<int>(m_boxByNumber.size());
    m_boxes->addWidget(check, index / kBoxColumns, index % kBoxColumns);
    m_boxByNumber[box] = check;
    connect(check, &QCheckBox::clicked, this, [this] { BuildList(); });
}

QCheckBox* CInfoListPage::Box(int box) const
{
    const auto found = m_boxByNumber.find(box);
    return found == m_boxByNumber.end() ? nullptr : found->second;
}

InfoChoice CInfoListPage::Choice() const
{
    InfoChoice choice;
    for (const auto& [box, check] : m_boxByNumber)
        if (check->isChecked())
            choice.insert(box);
    return choice;
}

void CInfoListPage::BuildList()
{
    // The last column is stretched over the rest of the row; without the stretch it shows the
    // width it was given or dragged to, which is the one to remember.
    m_list->header()->setStretchLastSection(false);
    if (!m_firstFill)
        for (size_t i = 0; i < m_shownKinds.size(); ++i) {
            const int kind = m_shownKinds[i];
            m_widths[kind] = m_list->columnWidth(static_cast<int>(i));
            const auto given = m_givenWidths.find(kind);
            if (given != m_givenWidths.end() && given->second != m_widths[kind])
                m_dragged.insert(kind);
        }
    m_firstFill = false;
    m_list->clear();
    const InfoTable table = BuildTable(Choice());
    m_shownKinds.clear();
    QStringList headings;
    for (const InfoColumn& column : table.columns) {
        headings << ResText(column.headingId);  // text numbers: passed in
        m_shownKinds.push_back(column.box);
    }
    m_list->setColumnCount(static_cast<int>(headings.size()));
    m_list->setHeaderLabels(headings);
    for (size_t i = 0; i < m_shownKinds.size(); ++i) {
        const auto width = m_widths.find(m_shownKinds[i]);
        m_list->setColumnWidth(static_cast<int>(i), width == m_widths.end() ? kDefaultWidth : width->second);
    }
    for (const auto& row : table.rows) {
        QStringList cells;
        for (const std::string& cell : row)
            cells << QString::fromStdString(cell);
        m_list->addTopLevelItem(new QTreeWidgetItem(cells));
    }
    // A column the user has not sized is as wide as its heading and its entries need; the
    // last one gets the rest of the row.
    for (size_t i = 0; i < m_shownKinds.size(); ++i) {
        const int column = static_cast<int>(i);
        if (i + 1 < m_shownKinds.size() && m_dragged.count(m_shownKinds[i]) == 0)
            WidenColumnToContents(*m_list, column);
        m_givenWidths[m_shownKinds[i]] = m_list->columnWidth(column);
    }
    m_list->header()->setStretchLastSection(true);
}

void CInfoListPage::PageSetup()
{
    if (m_printer)
        InfoReportPageSetup(*m_printer);
}
