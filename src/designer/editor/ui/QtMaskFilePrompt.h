#pragma once

#include "designer/editor/MaskFilePrompt.h"

class QWidget;

// The mask file prompts as file dialogs over the main window.
class QtMaskFilePrompt : public MaskFilePrompt {
public:
    explicit QtMaskFilePrompt(QWidget* parent = nullptr) : m_parent(parent) {}
    void SetParent(QWidget* parent) { m_parent = parent; }
    std::string ChooseNewMask(const std::string& startDir, const std::string& title) override;
    std::string ChooseSaveName(const std::string& suggestion, const std::string& title) override;

private:
    QWidget* m_parent;
};
