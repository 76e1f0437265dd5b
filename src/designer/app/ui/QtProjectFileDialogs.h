#pragma once

#include <functional>

#include <QString>

#include "designer/app/ProjectFileDialogs.h"

class QFileDialog;
class QWidget;

// The project file dialogs of the designer, Qt's own (not the desktop's), so they look
// and behave the same everywhere and can be driven in tests.
class QtProjectFileDialogs : public ProjectFileDialogs {
public:
    explicit QtProjectFileDialogs(QWidget* parent = nullptr) : m_parent(parent) {}

    std::string ChooseNewProject(const std::string& startDir) override;
    std::string ChooseProjectToOpen(const std::string& startDir) override;
    std::string ChooseProjectSaveAs(const std::string& startDir) override;
    std::vector<std::string> ChooseMasksToOpen(const std::string& startDir) override;

    // Runs before each dialog is shown (tests answer it from here).
    void SetBeforeShow(std::function<void(QFileDialog&)> hook) { m_beforeShow = std::move(hook); }

    // The file filter of the project files, both spellings of the extension.
    static QString ProjectFilter();
    // The file filter of the mask files, likewise.
    static QString MaskFilter();

private:
    std::string Run(QFileDialog& dialog);

    QWidget* m_parent;
    std::function<void(QFileDialog&)> m_beforeShow;
};
