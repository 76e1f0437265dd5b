/*
 * Adds a connection combo box to the check boxes of the base page and supplies the table its list
 * shows. A click on a box or a change of connection runs BuildList of the base, which calls back
 * into BuildTable here with the boxes that are set. Printing passes on the chosen columns but not
 * the connection.
 */
#include "designer/settings/ui/InfoBlockPage.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>

#include "designer/app/ui/ResText.h"
#include "designer/model/ProjectData.h"
#include "designer/settings/InfoReports.h"

CInfoBlockPage::CInfoBlockPage(const CProjectData& project, const CPlcSetup* plcSetup,
                               platform::ReportPrinter* printer, QWidget* parent)
    : CInfoListPage(project, plcSetup, printer, parent), m_connections(new QComboBox(this))
{
    setObjectName(QStringLiteral("infoBlockPage"));
    m_connections->setObjectName(QStringLiteral("control1478"));
    const InfoChoice defaults = DefaultBlockChoice();
    for (const InfoColumn& column : BlockInfoColumns())
        AddBox(column.box, column.headingId, defaults.count(column.box) != 0);
    const int row = m_boxes->rowCount();
    m_boxes->addWidget(new QLabel(ResText(46602), this), row, 0);
    m_boxes->addWidget(m_connections, row, 1);
    const int count = static_cast<int>(project.m_projInfo.m_links.size());
    for (int i = 0; i < count; ++i)
        m_connections->addItem(QString::number(i));
    m_connections->setCurrentIndex(count > 0 ? 0 : -1);
    // Connected only after the fill: the first addItem into an empty combo box changes its index
    // and would build the list early. With no links the index is -1, and BuildTable hands that on.
    connect(m_connections, &QComboBox::currentIndexChanged, this, [this] { BuildList(); });
    BuildList();
}

InfoTable CInfoBlockPage::BuildTable(const InfoChoice& choice) const
{
    return BuildBlockInfoTable(m_project, m_plcSetup, choice, m_connections->currentIndex());
}

void CInfoBlockPage::Print()
{
    if (m_printer)
        PrintBlockReport(*m_printer, {&m_project, m_plcSetup, Choice()});
}
