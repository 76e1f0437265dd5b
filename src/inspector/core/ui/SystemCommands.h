#pragma once

#include <string>

// The commands of the window's menu: 101 opens the communication dialog over the devices
// of the driver slots that were opened, 103 opens the help topics of the program folder's
// help page, 102 shows the program's version with the project's title and its online
// state. Other commands do nothing.
void RunSystemCommand(int command, const std::string& projectTitle, bool online);

// The About text: the version line and "TITLE - (online)".
std::string AboutText(const std::string& projectTitle, bool online);
