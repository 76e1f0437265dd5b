#pragma once

#include <functional>

#include "designer/editor/MaskFilePrompt.h"

class QFileDialog;
class QWidget;

// The mask file prompts as file dialogs over the main window.
class QtMaskFilePrompt : public MaskFilePrompt {
public:
    explicit QtMaskFilePrompt(QWidget* parent = nullptr) : m_parent(parent) {}
    void SetParent(QWidget* parent) { m_parent = parent; }
    std::string ChooseNewMask(const std::string& startDir, const std::string& title) override;
    std::string ChooseSaveName(const std::string& suggestion, const std::string& title) override;
    // Called with each dialog before it runs (tests answer it from there).
    void SetBeforeShow(std::function<void(QFileDialog&)> hook) { m_beforeShow = std::move(hook); }

private:
    std::string Run(QFileDialog& dialog) const;

    QWidget* m_parent;
    std::function<void(QFileDialog&)> m_beforeShow;
};
