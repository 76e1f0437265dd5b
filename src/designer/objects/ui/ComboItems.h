#pragma once

#include <string>
#include <vector>

class QComboBox;

// Shows the entries (8-bit texts of the Western code page, as the catalogue and the
// project keep them) in the combo box without signals, and selects the entry (-1 none).
void SetComboItems(QComboBox* combo, const std::vector<std::string>& items, int selected);

// The index of the first entry equal to the text; -1 when none.
int FindItem(const std::vector<std::string>& items, const std::string& text);

// The text of the selected entry; nullptr when nothing is selected.
const std::string* SelectedItem(const QComboBox* combo, const std::vector<std::string>& items);
