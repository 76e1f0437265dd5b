#pragma once

#include <QWidget>

#include "designer/app/ui/MyPropSheet.h"

class CVantrelApp;
class QListWidget;
class QPushButton;

// The project optimisation page of the project tools sheet: Start deletes tags whose name
// the next tag of their list also has, rebuilds the usage lists of every tag and block from
// all masks and lists what it did.
class COptimizePrjPage : public QWidget, public CMyPropSheet::Page {
    Q_OBJECT

public:
    static constexpr unsigned kHelpContext = 132368;

    explicit COptimizePrjPage(CVantrelApp& app, QWidget* parent = nullptr);

    // Asks to save what is modified first; a refusal starts nothing.
    void OnStart();
    void OnHelp();

    QListWidget* Results() const { return m_results; }
    QPushButton* StartButton() const { return m_start; }

private:
    CVantrelApp& m_app;
    QListWidget* m_results;
    QPushButton* m_start;
};
