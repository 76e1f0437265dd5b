/*
 * Connects the main frame's two mask command callbacks, run and state, to whichever mask view is
 * active when they are called. A command goes to the view first and, if the view does not run it,
 * to the window command, which for the mask windows handles printing. Both callbacks ask for the
 * active view on each call, so a change of window needs no new installation.
 */
#include "designer/editor/ui/MaskCommandRouting.h"

#include <utility>

#include "designer/app/FrameCommands.h"
#include "designer/app/ui/MainFrame.h"
#include "designer/editor/VantrelView.h"
#include "designer/editor/ui/MaskViewWidget.h"
#include "designer/editor/ui/MaskWindows.h"

int MaskCommandStateOf(const CVantrelView* view, int id)
{
    if (!view || !view->IsViewCommand(id))
        return 0;
    int state = 0;
    if (view->IsCommandEnabled(id))
        state |= MaskCommandState::Enabled;
    if (view->IsCommandChecked(id))
        state |= MaskCommandState::Checked;
    return state;
}

bool RunMaskCommand(CVantrelView* view, int id, const MaskWindowCommand& windowCommand)
{
    // A disabled command reaches neither the view nor its window, so the print commands too must
    // be enabled in the view.
    if (!view || !view->IsCommandEnabled(id))
        return false;
    if (view->OnCommand(id))
        return true;
    return windowCommand && windowCommand(id);
}

void InstallMaskCommandRouting(CMainFrame& frame, ActiveMaskView activeView, MaskWindowCommand windowCommand)
{
    // Calling an empty std::function throws, so no callback is built around one.
    if (!activeView) {
        frame.InstallMaskCommandHandler({}, {});
        return;
    }
    frame.InstallMaskCommandHandler(
        [activeView, windowCommand = std::move(windowCommand)](int id) {
            return RunMaskCommand(activeView(), id, windowCommand);
        },
        [activeView](int id) { return MaskCommandStateOf(activeView(), id); });
}

bool RunPrintCommand(MaskViewWidget& window, int id)
{
    switch (id) {
    case FrameCommand::Print:
        return window.Print(false);
    case FrameCommand::PrintDirect:
        return window.Print(true);
    case FrameCommand::PrintPreview:
        window.Preview();
        return true;
    default:
        return false;
    }
}

void InstallMaskCommandRouting(CMainFrame& frame, const CMaskWindows& windows)
{
    // The lambdas hold windows by reference, so it must outlive the installed handlers.
    InstallMaskCommandRouting(
        frame,
        [&windows]() -> CVantrelView* {
            MaskViewWidget* window = windows.ActiveView();
            return window ? &window->View() : nullptr;
        },
        [&windows](int id) {
            MaskViewWidget* window = windows.ActiveView();
            return window && RunPrintCommand(*window, id);
        });
}
