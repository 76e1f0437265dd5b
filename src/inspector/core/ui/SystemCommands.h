#pragma once

#include <string>

class QWidget;

// The commands of the window's menu: 101 opens the communication dialog over the serial
// printer (when the project defines one) and the devices of the driver slots that were
// opened, 103 opens the help topics of the program folder's help page, 102 opens the About
// box with the project's title and its online state. Other commands do nothing. The
// dialogs open modally over the parent.
void RunSystemCommand(int command, const std::string& projectTitle, bool online, QWidget* parent = nullptr);

// The project line of the About box: "TITLE - (online)".
std::string AboutProjectText(const std::string& projectTitle, bool online);
