#pragma once

#include <functional>

class CMainFrame;
class CMaskWindows;
class CVantrelView;
class MaskViewWidget;

// The main frame's mask view commands (menus, toolbars, shortcuts) reach the active mask
// view: it answers whether each is enabled and marked, and runs it. The print commands,
// which the view leaves to its window, go to the window's function.
using ActiveMaskView = std::function<CVantrelView*()>;
using MaskWindowCommand = std::function<bool(int)>;

void InstallMaskCommandRouting(CMainFrame& frame, ActiveMaskView activeView, MaskWindowCommand windowCommand);
// The same for the view of the active mask window, which prints.
void InstallMaskCommandRouting(CMainFrame& frame, const CMaskWindows& windows);

// The print commands of a mask window: File Print, Print Direct and Print Preview; false
// for any other command and when nothing was printed.
bool RunPrintCommand(MaskViewWidget& window, int id);

// The frame's MaskCommandState bits of the command for that view (none: 0).
int MaskCommandStateOf(const CVantrelView* view, int id);
// Runs the command in that view or its window; false when neither ran it.
bool RunMaskCommand(CVantrelView* view, int id, const MaskWindowCommand& windowCommand);
