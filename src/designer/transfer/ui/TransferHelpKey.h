#pragma once

class QKeyEvent;

// F1 in a transfer dialog opens the help topic of the dialog; true when the key was F1
// (and taken).
bool OpenHelpOnF1(QKeyEvent* event, unsigned helpContext);
