/*
 * Lists the objects of one mask document in columns chosen by check boxes, and prints the object
 * table. A click on a box runs FillList, which saves the widths on screen, then rebuilds the
 * header and rows from the document. The kind of each column is kept in the user data of the
 * header item and ties its position to m_widths, so a column keeps its width when its position
 * changes. Printing does not take the chosen columns into account.
 */
#include "designer/settings/ui/MaskInfoPage.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "designer/app/ui/ResText.h"
#include "designer/base/TextResources.h"
#include "designer/editor/VantrelDoc.h"
#include "designer/model/ProjectData.h"
#include "designer/model/ReportPrinting.h"
#include "designer/settings/MaskPrintout.h"

namespace {

constexpr int kDefaultWidth = 80;
// A longer heading is cut: of 20 characters the first 14 are shown.
constexpr int kHeaderCharacters = 14;

}  // namespace

// Returns the result of RunPrintJob. The callback holds its variables by reference, so it relies
// on running before this function returns.
bool PrintMaskObjectTable(platform::ReportPrinter& printer, const CVantrelDoc& document,
                          const MaskInfoSources& sources)
{
    const std::string name = document.GetMaskFileName();
    // text numbers: 214
    return printer.RunPrintJob(LoadResString(214), platform::PaperOrientation::Landscape,
                               platform::PrintColorMode::Monochrome, [&](QPainter& dc) {
                                   MaskPrint::MaskPrintout printout(printer, sources);
                                   printout.PrintMask(dc, document, name, MaskPrint::MaskTitleOf(document, sources));
                               });
}

CMaskInfoPage::CMaskInfoPage(const CVantrelDoc& document, MaskInfoSources sources, platform::ReportPrinter* printer,
                             QWidget* parent)
    : QWidget(parent), m_document(document), m_sources(sources), m_printer(printer),
      m_maskFileName(document.GetMaskFileName())
{
    setObjectName(QStringLiteral("maskInfoPage"));
    m_widths.fill(kDefaultWidth);
    auto* boxes = new QGridLayout;
    // The boxes in the order of their column kinds.
    for (int kind = 0; kind < MaskInfoColumn::Count; ++kind) {
        // text numbers: 1328, 439, 1577, 440, 441, 46722, 443
        auto* box = new QCheckBox(ResText(MaskInfoHeaderId(kind)), this);
        box->setObjectName(QStringLiteral("column%1").arg(kind));
        // The index in m_boxes is the column kind, which FillList relies on. No box is set here,
        // so the page opens with an empty list and a hidden header.
        m_boxes[static_cast<size_t>(kind)] = box;
        // Four boxes to a row: kind 5 goes into row 1, column 1.
        boxes->addWidget(box, kind / 4, kind % 4);
        connect(box, &QCheckBox::clicked, this, &CMaskInfoPage::FillList);
    }
    // text numbers: 46721
    auto* numberLabel = new QLabel(ResText(46721), this);
    m_number = new QLabel(this);
    m_number->setObjectName(QStringLiteral("maskNumber"));
    auto* numberRow = new QHBoxLayout;
    numberRow->addWidget(numberLabel);
    numberRow->addWidget(m_number);
    numberRow->addStretch();
    m_list = new QTreeWidget(this);
    m_list->setObjectName(QStringLiteral("objectList"));
    m_list->setRootIsDecorated(false);
    // A stretched last column would hand its stretched width to its kind on the next refill.
    m_list->header()->setStretchLastSection(false);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(numberRow);
    layout->addLayout(boxes);
    layout->addWidget(m_list);

    int id = 0, number = 0;
    // Without a project or a matching mask the label stays empty. Only the low 16 bits of the
    // number are shown, so 65541 would appear as 5.
    if (m_sources.project &&
        const_cast<CProjectData*>(m_sources.project)->FindMaskNumberByName(m_maskFileName, &id, &number, false))
        m_number->setText(QString::number(number & 0xFFFF));
    FillList();
    m_firstFill = false;
}

void CMaskInfoPage::FillList()
{
    // Skipped on the first fill: a new QTreeWidget already has one column with no kind in its
    // data, and its width would be saved under kind 0.
    if (!m_firstFill)
        for (int column = 0; column < m_list->columnCount(); ++column) {
            // Widths are filed by kind, not by position: with kinds 0 and 3 shown, the second
            // column is saved in m_widths[3].
            const int kind = m_list->headerItem()->data(column, Qt::UserRole).toInt();
            m_widths[static_cast<size_t>(kind)] = m_list->header()->sectionSize(column);
        }
    m_list->clear();
    std::vector<int> kinds;
    for (int kind = 0; kind < MaskInfoColumn::Count; ++kind)
        if (m_boxes[static_cast<size_t>(kind)]->isChecked())
            kinds.push_back(kind);
    m_list->setColumnCount(static_cast<int>(kinds.size()));
    auto* header = new QTreeWidgetItem;
    for (size_t column = 0; column < kinds.size(); ++column) {
        // text numbers: 1328, 439, 1577, 440, 441, 46722, 443
        header->setText(static_cast<int>(column), ResText(MaskInfoHeaderId(kinds[column])).left(kHeaderCharacters));
        header->setData(static_cast<int>(column), Qt::UserRole, kinds[column]);
    }
    // The list takes ownership of the new header item and drops the old one with its kinds, so the
    // widths have to be read before this point.
    m_list->setHeaderItem(header);
    m_list->setColumnCount(static_cast<int>(kinds.size()));
    m_list->setHeaderHidden(kinds.empty());
    // Sizes can be set only now that the sections exist.
    for (size_t column = 0; column < kinds.size(); ++column)
        m_list->header()->resizeSection(static_cast<int>(column), m_widths[static_cast<size_t>(kinds[column])]);
    // Without this return each object would still add an empty row.
    if (kinds.empty())
        return;
    for (const auto& object : m_document.Objects()) {
        // Fetched once for each object and shared by all cells of its row.
        const MaskObjectInfo info = GetMaskObjectInfo(*object, m_sources);
        auto* row = new QTreeWidgetItem(m_list);
        for (size_t column = 0; column < kinds.size(); ++column)
            row->setText(static_cast<int>(column),
                         QString::fromStdString(MaskInfoCell(*object, info, kinds[column], m_sources)));
    }
}

void CMaskInfoPage::PageSetup()
{
    // Landscape and monochrome match the job in PrintMaskObjectTable; change both together, or the
    // setup will not fit the printout.
    if (m_printer)
        PageSetupDialog(*m_printer, platform::PaperOrientation::Landscape, platform::PrintColorMode::Monochrome,
                        m_printer->Margins(), m_printer->Paper(), true);
}

void CMaskInfoPage::Print()
{
    // Prints from the document, not from the rows of the list, so the table is printed even when
    // no box is set.
    if (m_printer)
        PrintMaskObjectTable(*m_printer, m_document, m_sources);
}
