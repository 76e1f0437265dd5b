/*
 * Registers the factory from which the main frame makes its compile window; the lambda holds the
 * application by reference and its own copy of the run steps.
 */
#include "designer/compiler/ui/CompileCommands.h"

#include "designer/app/VantrelApp.h"
#include "designer/app/ui/MainFrame.h"
#include "designer/compiler/ui/ProjectCompileDlg.h"

void InstallCompileWindow(CMainFrame& frame, CVantrelApp& app, CompileRunSteps steps)
{
    frame.SetCompileWindowFactory([&app, steps](QWidget* parent) -> QWidget* {
        auto* dialog = new CProjectCompileDlg(app.GetProjectData(), parent);
        dialog->SetRunSteps(steps);
        dialog->Create();
        return dialog;
    });
    frame.UpdateCommands();
}
