/*
 * Plugs the tag pages, the find pages and the data-block sheet into the application. The factories
 * run later, when there is a sheet to fill, and fetch the project and functions from the
 * application at that moment. They hold it by reference, so RemoveTagEditors belongs before the
 * application's end.
 */
#include "designer/tags/ui/TagEditors.h"

#include <memory>

#include "designer/app/VantrelApp.h"
#include "designer/app/ui/FindSheet.h"
#include "designer/app/ui/MyPropSheet.h"
#include "designer/app/ui/ResText.h"
#include "designer/app/ui/TagProperties.h"
#include "designer/model/Funcs.h"
#include "designer/tags/ui/ErrorText.h"
#include "designer/tags/ui/SearchObjPage.h"
#include "designer/tags/ui/SearchTagDlg.h"
#include "designer/tags/ui/TagEditorSheets.h"
#include "designer/tags/ui/TagFormat.h"
#include "designer/tags/ui/TagPresets.h"
#include "designer/tags/ui/TagUnits.h"

namespace {

// When the application has no functions, the pages get one shared default CFuncs, so the reference
// is valid in either case.
const CFuncs& FuncsOf(const CVantrelApp& app)
{
    static const CFuncs s_none;
    const CFuncs* funcs = app.GetFuncs();
    return funcs ? *funcs : s_none;
}

// Owns the sheets object, since the application is given only a raw pointer to it.
std::unique_ptr<CTagEditorSheets>& InstalledSheets()
{
    static std::unique_ptr<CTagEditorSheets> s_sheets;
    return s_sheets;
}

TagSheetContext ContextOf(CVantrelApp& app)
{
    return {app.GetProjectData(), [&app] { return app.GetReferenceScope(); }, TextEditContext::Application()};
}

}  // namespace

void AddTagSheetPages(CMyPropSheet& sheet, const TagSheetContext& context, const CFuncs& funcs)
{
    sheet.AddPage(new CTagFormat(sheet, context), ResText(44403));
    sheet.AddPage(new CTagPresets(sheet, context), ResText(44404));
    sheet.AddPage(new CTagUnits(sheet, context), ResText(44405));
    sheet.AddPage(new CErrorText(sheet, context, funcs), ResText(44406));
}

void InstallTagEditors(CVantrelApp& app)
{
    InstallTagPagesFactory([&app](CMyPropSheet& sheet) { AddTagSheetPages(sheet, ContextOf(app), FuncsOf(app)); });
    InstallFindPagesFactory([&app](CMyPropSheet& sheet) { AddFindSheetPages(sheet, ContextOf(app)); });
    InstalledSheets() = std::make_unique<CTagEditorSheets>(app);
    app.InstallSheets(InstalledSheets().get());
}

void RemoveTagEditors(CVantrelApp& app)
{
    // The application lets go of the pointer before reset deletes the object behind it.
    app.InstallSheets(nullptr);
    InstalledSheets().reset();
    InstallTagPagesFactory({});
    InstallFindPagesFactory({});
}
