#pragma once

#include <functional>
#include <string>
#include <vector>

#include <QWidget>

#include "designer/app/ui/MyPropSheet.h"

class CVantrelApp;
namespace platform {
class Progress;
}
class QListWidget;
class QPushButton;

// A page of the project tools sheet: a list of what the last run did, with Start and Help
// below it. Neither button is a default button, so Return in the sheet starts nothing.
class CProjectToolPage : public QWidget, public CMyPropSheet::Page {
    Q_OBJECT

public:
    QListWidget* Results() const { return m_results; }
    QPushButton* StartButton() const { return m_start; }

    virtual void OnStart() = 0;
    void OnHelp();

protected:
    CProjectToolPage(CVantrelApp& app, const char* objectName, unsigned helpContext, QWidget* parent);

    using Run = std::function<void(platform::Progress& progress, std::vector<std::string>& lines)>;
    // Clears the list, runs under a progress window titled by the text, with Start disabled,
    // and lists the lines the run gave.
    void RunWithProgress(int progressText, const Run& run);

    CVantrelApp& m_app;

private:
    unsigned m_helpContext;
    QListWidget* m_results;
    QPushButton* m_start;
};
