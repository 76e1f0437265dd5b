#pragma once

class CVantrelApp;

// The windows the start-up shows, in the order the start-up asks for them. The ui
// library provides the real ones; tests script them.
class StartupWindows {
public:
    virtual ~StartupWindows() = default;
    // The first-start language choice; it may set the application's library name.
    virtual void RunWelcomeDialog(CVantrelApp& app) = 0;
    // Creates the main frame, hidden; false ends the start without a message.
    virtual bool CreateMainFrame(CVantrelApp& app) = 0;
    // Shows the splash window for its time before the main window appears.
    virtual void ShowSplash(CVantrelApp& app) = 0;
    virtual void ShowMainWindow() = 0;
    virtual void ShowReleaseNotes() = 0;
};
