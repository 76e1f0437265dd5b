#pragma once

#include <QWidget>
#include <string>

#include "platform/HelpViewer.h"

class QTextBrowser;

namespace platform {

// The program's own help window: a browser over the HTML help pages, with their links,
// for a desktop that has no browser to show them. One window per program, raised again
// for every page; its caption is the page's title.
//
// A page opens at the topic asked for, in front of the window that asked (a dialog that
// runs modally keeps the help window usable beside it) and wholly on that window's screen.
class HelpWindow : public QWidget, public HelpViewer {
    Q_OBJECT
public:
    explicit HelpWindow(QWidget* parent = nullptr);

    bool Show(const std::string& path, const std::string& anchor = {}) override;
    // The page shown, as a local file path, and the anchor it was opened at.
    std::string CurrentPage() const;
    std::string CurrentAnchor() const;
    QTextBrowser* Browser() const { return m_browser; }

private:
    void ShowTitle();
    // The window the help is asked for from: the running modal dialog, else the active window.
    QWidget* AskingWindow() const;
    void StandInFrontOf(QWidget* asking);
    void PlaceOnScreen(QWidget* asking);

    QTextBrowser* m_browser;
};

}  // namespace platform
