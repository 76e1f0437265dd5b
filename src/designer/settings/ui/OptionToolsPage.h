#pragma once

#include <functional>
#include <string>

#include <QWidget>

#include "designer/app/ui/MyPropSheet.h"

class CVantrelApp;
class QLineEdit;
class QPushButton;

// The options sheet's external bitmap tool: the program the picture page starts on a
// picture file. Stored as typed.
class COptionToolsPage : public QWidget, public CMyPropSheet::Page {
    Q_OBJECT

public:
    // The program chooser gets the start folder and gives the chosen file, "" for Cancel.
    using ProgramChooser = std::function<std::string(QWidget*, const std::string&)>;

    explicit COptionToolsPage(CVantrelApp& app, QWidget* parent = nullptr);

    void OnSetActive() override;
    void OnOK() override;

    void SetProgramChooser(ProgramChooser chooser) { m_chooser = std::move(chooser); }
    QLineEdit* ProgramField() const { return m_program; }
    QPushButton* BrowseButton() const { return m_browse; }

private:
    void OnBrowse();

    CVantrelApp& m_app;
    bool m_bInitialised = false;
    ProgramChooser m_chooser;
    QLineEdit* m_program;
    QPushButton* m_browse;
};
