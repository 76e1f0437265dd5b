/*
 * Builds the two-page printer sheet afresh for each run and ties the files page to the project
 * through a callback that stores the chosen definition name.
 */
#include "designer/transfer/ui/PrinterSheet.h"

#include "designer/app/VantrelApp.h"
#include "designer/app/ui/MainFrame.h"
#include "designer/app/ui/MyPropSheet.h"
#include "designer/app/ui/ResText.h"
#include "designer/base/PrinterFolders.h"
#include "designer/model/ProjectData.h"
#include "designer/transfer/ui/PrtGeneral.h"
#include "designer/transfer/ui/PrtIniPage.h"

void RunPrinterSheet(CVantrelApp& app, QWidget* parent)
{
    if (!app.IsProjectOpen())
        return;
    // The pages go before the sheet, taking themselves out of it.
    CMyPropSheet sheet(474, parent);
    CPrtIniPage values;
    // The files page keeps a reference to the values page, so it is declared after it and
    // destroyed before it.
    CPrtGeneral general(values, platform::PrinterFolders::ForProgram(app.GetProgramDir()),
                        app.GetProjectData().m_projInfo.m_printerDefinition, [&app](const std::string& name) {
                            app.GetProjectData().m_projInfo.m_printerDefinition = name;
                            app.SetProjectModified(true);
                        });
    sheet.AddPage(&general, ResText(45450));
    sheet.AddPage(&values, ResText(45451));
    // Fills both pages, so it has to run before the modal loop shows them.
    general.Start();
    sheet.exec();
}

void InstallPrinterSheet(CMainFrame& frame, CVantrelApp& app)
{
    frame.SetPrinterSheet([&app, &frame] { RunPrinterSheet(app, &frame); });
}
