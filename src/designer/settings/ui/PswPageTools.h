#pragma once

#include <string>

class CPswNumberField;
class QComboBox;
class QHBoxLayout;

// Small pieces the three password pages share.

// The edit and its spin side by side.
QHBoxLayout* NumberRow(CPswNumberField& field);

// Selects the entry whose name part (before the type, with withType) is the 8-bit name;
// without one nothing is selected, and a tag name (withType) that is not empty is
// reported with message 33018. The name itself is never replaced.
void SelectEntryByName(QComboBox& combo, const std::string& name, bool withType);
// The 8-bit name part of the selected tag entry; empty without a selection.
std::string SelectedEntryName(const QComboBox& combo);

// One entry per level: text 194 with its index.
void FillLevelCombo(QComboBox& combo, int levels);
