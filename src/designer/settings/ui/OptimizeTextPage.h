#pragma once

#include <QWidget>

#include "designer/app/ui/MyPropSheet.h"

class CVantrelApp;
class QListWidget;
class QPushButton;

// The text optimisation page of the project tools sheet: Start deletes, after a question,
// every standard, help and error text of the current language that nothing in the project
// uses, and lists the masks it read.
class COptimizeTextPage : public QWidget, public CMyPropSheet::Page {
    Q_OBJECT

public:
    static constexpr unsigned kHelpContext = 132368;

    explicit COptimizeTextPage(CVantrelApp& app, QWidget* parent = nullptr);

    // Asks to save what is modified, then whether to go on; a refusal deletes nothing.
    void OnStart();
    void OnHelp();

    QListWidget* Results() const { return m_results; }
    QPushButton* StartButton() const { return m_start; }

private:
    CVantrelApp& m_app;
    QListWidget* m_results;
    QPushButton* m_start;
};
