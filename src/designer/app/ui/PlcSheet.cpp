/*
 * Builds the sheet from its three fixed pages and runs it. The connection page is created first,
 * because the other two receive the address of its selected link and read it whenever they are
 * activated.
 */
#include "designer/app/ui/PlcSheet.h"

#include "designer/app/ui/PlcData.h"
#include "designer/app/ui/PlcFirm.h"
#include "designer/app/ui/PlcInfo.h"
#include "designer/app/ui/ResText.h"

CPlcSheet::CPlcSheet(CProjectData& project, const CPlcSetup& setup, const COnePanel* panel, std::string programDir,
                     QWidget* parent)
    : CMyPropSheet(TextId(33017), parent),
      m_firm(new CPlcFirm(*this, project, setup, panel)),
      m_info(new CPlcInfo(*this, setup, m_firm->SelectedLinkPointer())),
      m_data(new CPlcData(setup, m_firm->SelectedLinkPointer(), std::move(programDir)))
{
    setObjectName(QStringLiteral("plcSheet"));
    AddPage(m_firm, ResText(43804));
    AddPage(m_info, ResText(43805));
    AddPage(m_data, ResText(43806));
}

void RunPlcSheet(CProjectData& project, const CPlcSetup& setup, const COnePanel* panel, const std::string& programDir,
                 QWidget* parent)
{
    // exec returns only once the sheet is closed, so the project and setup it refers to must live
    // at least that long.
    CPlcSheet sheet(project, setup, panel, programDir, parent);
    sheet.exec();
}
