#pragma once

#include <QWidget>
#include <string>

#include "platform/HelpViewer.h"

class QTextBrowser;

namespace platform {

// The program's own help window: a browser over the HTML help pages, with their links,
// for a desktop that has no browser to show them. One window per program, raised again
// for every page; its caption is the page's title.
class HelpWindow : public QWidget, public HelpViewer {
    Q_OBJECT
public:
    explicit HelpWindow(QWidget* parent = nullptr);

    bool Show(const std::string& path) override;
    // The page shown, as a local file path.
    std::string CurrentPage() const;
    QTextBrowser* Browser() const { return m_browser; }

private:
    void ShowTitle();

    QTextBrowser* m_browser;
};

}  // namespace platform
