/*
 * Puts the tag-list and column check boxes on the base page and turns the set boxes into the table
 * of the list. Print passes the same Choice() to the tag report.
 */
#include "designer/settings/ui/InfoTagPage.h"

#include "designer/base/TextResources.h"
#include "designer/settings/InfoReports.h"

CInfoTagPage::CInfoTagPage(const CProjectData& project, const CPlcSetup* plcSetup, platform::ReportPrinter* printer,
                           QWidget* parent)
    : CInfoListPage(project, plcSetup, printer, parent)
{
    setObjectName(QStringLiteral("infoTagPage"));
    const InfoChoice defaults = DefaultTagChoice();
    AddBox(InfoBox::ValueTags, TextId(46601), true);
    AddBox(InfoBox::BitTags, TextId(1652), false);
    AddBox(InfoBox::ErrorTags, TextId(1653), false);
    // A column marked AnyTagList gets no check box of its own.
    for (const InfoColumn& column : TagInfoColumns())
        if (column.box != InfoBox::AnyTagList)
            AddBox(column.box, column.headingId, defaults.count(column.box) != 0);
    // Called here, not in the base constructor, where BuildTable is still pure virtual and no box
    // exists.
    BuildList();
}

InfoTable CInfoTagPage::BuildTable(const InfoChoice& choice) const
{
    return BuildTagInfoTable(m_project, m_plcSetup, choice);
}

void CInfoTagPage::Print()
{
    if (m_printer)
        PrintTagReport(*m_printer, {&m_project, m_plcSetup, Choice()});
}
