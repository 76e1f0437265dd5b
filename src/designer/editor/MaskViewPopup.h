#pragma once

#include <vector>

// The commands of the mask view's popup menu in their order; 0 stands for a separator.
// The window builds the menu from them with the texts and enabling of the mask commands.
std::vector<int> MaskViewPopupCommands();
