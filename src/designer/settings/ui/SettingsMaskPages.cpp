/*
 * Creates the mask pages on request and hands them to the sheet that is passed in, supplying each
 * with what it needs from the application object.
 */
#include "designer/settings/ui/SettingsMaskPages.h"

#include "designer/app/VantrelApp.h"
#include "designer/app/ui/InfoSheet.h"
#include "designer/app/ui/ResText.h"
#include "designer/editor/EditorMaskDocument.h"
#include "designer/settings/MaskSetEnvironment.h"
#include "designer/settings/ui/MaskInfoPage.h"
#include "designer/settings/ui/MaskSetAllPage.h"
#include "designer/settings/ui/ScrSaverAllPage.h"

void CSettingsMaskPages::AddAllMaskPages(CMyPropSheet& sheet, AllMaskSettingsCommand::Records& records,
                                         const std::string& preselected)
{
    // One environment serves both pages, and both get the address of the same records and the same
    // preselected mask, so they start from the same list.
    const MaskSetEnvironment environment = MakeMaskSetEnvironment(m_app);
    auto* saverPage = new CScrSaverAllPage(environment);
    saverPage->SetMaskList(&records, preselected);
    auto* settingsPage = new CMaskSetAllPage(environment);
    settingsPage->SetMaskList(&records, preselected);
    // text numbers: 46707, 46708
    sheet.AddPage(saverPage, ResText(46707));
    sheet.AddPage(settingsPage, ResText(46708));
}

void CSettingsMaskPages::AddMaskInfoPage(CInfoSheet& sheet, MaskDocument& document)
{
    // A document of another class gets no page, and the sheet is left as it was.
    auto* editorDocument = dynamic_cast<CEditorMaskDocument*>(&document);
    if (!editorDocument)
        return;
    MaskInfoSources sources;
    // The sources point at the application's own project, functions and languages, so these must
    // outlive the page's use of them.
    sources.project = &m_app.GetProjectData();
    sources.funcs = &m_app.Funcs();
    sources.languages = &m_app.m_languages;
    sources.language = m_app.GetEditLanguage();
    auto* page = new CMaskInfoPage(editorDocument->Document(), sources, &m_app.GetReportPrinter());
    // text numbers: 214
    sheet.AddPage(page, ResText(214));
}
