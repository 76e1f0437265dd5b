#pragma once

#include <functional>

class CMainFrame;
class CVantrelView;

// The main frame's mask view commands (menus, toolbars, shortcuts) reach the active mask
// view: it answers whether each is enabled and marked, and runs it. The print commands,
// which the view leaves to its window, go to the window's function.
using ActiveMaskView = std::function<CVantrelView*()>;
using MaskWindowCommand = std::function<bool(int)>;

void InstallMaskCommandRouting(CMainFrame& frame, ActiveMaskView activeView, MaskWindowCommand windowCommand);

// The frame's MaskCommandState bits of the command for that view (none: 0).
int MaskCommandStateOf(const CVantrelView* view, int id);
// Runs the command in that view or its window; false when neither ran it.
bool RunMaskCommand(CVantrelView* view, int id, const MaskWindowCommand& windowCommand);
