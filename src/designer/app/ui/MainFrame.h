#pragma once

#include <QMainWindow>

#include "platform/InstanceServer.h"

class CVantrelApp;

// The designer's main window.
class CMainFrame : public QMainWindow {
    Q_OBJECT
public:
    explicit CMainFrame(CVantrelApp& app, QWidget* parent = nullptr);

    // The release notes in the program folder's help pages.
    void ShowReleaseNotes();
    // The title: the application title, and " - " and the project file when one is open.
    QString FrameTitle() const;
    void UpdateTitle();

private:
    void ListenForLookups();

    CVantrelApp& m_app;
    // Lets the workshop find this window by its class and caption, and the designer's
    // own lookups ask it to close.
    platform::InstanceServer m_instance;
};
