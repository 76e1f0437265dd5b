#pragma once

#include <functional>

class QWidget;

// The main frame's three text commands open the text definition dialog of the text
// editors on the standard (0), help (1) or error (2) texts; the text editors install it.
using TextDefinitionRunner = std::function<void(QWidget* parent, int kind)>;

// Installs the runner; an empty one removes it.
void InstallTextDefinition(TextDefinitionRunner run);
// Whether the dialog is there: the frame enables the text commands on it.
bool HasTextDefinition();
// Runs the dialog on the kind; nothing without one installed.
void RunTextDefinition(QWidget* parent, int kind);
