#pragma once

#include <string>
#include <vector>

class QComboBox;

// The entries of a combo box are kept as 8-bit items beside it (FillItemCombo).

// The index of the first entry equal to the text; -1 when none.
int FindItem(const std::vector<std::string>& items, const std::string& text);

// The text of the selected entry; nullptr when nothing is selected.
const std::string* SelectedItem(const QComboBox* combo, const std::vector<std::string>& items);
