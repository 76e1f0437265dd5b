/*
 * Keeps the one installed runner for the whole program and calls it on request.
 */
#include "designer/app/ui/CurveArchiveCommand.h"

#include <utility>

namespace {

CurveArchiveSheetRunner& Runner()
{
    // Built on first use, so installing during static initialisation works too.
    static CurveArchiveSheetRunner runner;
    return runner;
}

}  // namespace

void InstallCurveArchiveSheet(CurveArchiveSheetRunner runner)
{
    Runner() = std::move(runner);
}

bool HasCurveArchiveSheet()
{
    return static_cast<bool>(Runner());
}

void RunInstalledCurveArchiveSheet(QWidget* parent)
{
    if (Runner())
        Runner()(parent);
}
