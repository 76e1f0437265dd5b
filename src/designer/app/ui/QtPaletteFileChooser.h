#pragma once

#include <string>

#include "designer/app/PaletteFile.h"

class QWidget;

// The palette file choice of SelectPaletteFile as a file dialog of the desktop: an open
// dialog for an existing file, its buttons labelled from the language library.
class QtPaletteFileChooser : public PaletteFileChooser {
public:
    explicit QtPaletteFileChooser(QWidget* parent = nullptr) : m_parent(parent) {}

    std::string ChoosePaletteFile(const std::string& title, const std::string& filter, const std::string& initialName,
                                  const std::string& startFolder) override;

private:
    QWidget* m_parent;
};
