#pragma once

#include "designer/compiler/CompileRun.h"

class CMainFrame;
class CVantrelApp;

// Gives the main frame its compile window: the frame's compile command and Compile button
// make it once over the application's project and start each run in it.
void InstallCompileWindow(CMainFrame& frame, CVantrelApp& app, CompileRunSteps steps = DefaultCompileRunSteps());
