/*
 * Runs the modal find sheet with pages supplied by an installed factory. InstallFindPagesFactory
 * must come first: without a factory, RunFindSheet returns false.
 */
#include "designer/app/ui/FindSheet.h"

#include <utility>

#include "designer/app/VantrelApp.h"
#include "designer/app/ui/MyPropSheet.h"
#include "designer/base/TextResources.h"

namespace {

FindPagesFactory& InstalledFactory()
{
    // Built on first use, so installing works even during static initialisation.
    static FindPagesFactory s_factory;
    return s_factory;
}

}  // namespace

void InstallFindPagesFactory(FindPagesFactory factory)
{
    InstalledFactory() = std::move(factory);
}

bool HasFindPages()
{
    return static_cast<bool>(InstalledFactory());
}

bool RunFindSheet(CVantrelApp& app, QWidget* parent)
{
    const FindPagesFactory& addPages = InstalledFactory();
    // The save comes last, so nobody is asked to save for a sheet that cannot open.
    if (!addPages || !app.IsProjectOpen() || !app.SaveBeforeProjectRun())
        return false;
    CMyPropSheet sheet(TextId(870), parent);
    sheet.m_nOkCaptionId = -1;
    sheet.m_nCancelCaptionId = TextId(33045);
    addPages(sheet);
    sheet.exec();
    return true;
}
