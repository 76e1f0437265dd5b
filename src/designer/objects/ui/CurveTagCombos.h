#pragma once

#include <string>
#include <vector>

class QComboBox;
class QListWidget;

// The tag boxes of the curve pages: filled from lists of the open project with the tags
// of the given classes, each entry the tag's name and type.

// One list and its classes: list 0 data, 1 error, 2 bit tags.
struct CurveTagSource {
    int list = 0;
    bool class0 = true;
    bool class1 = true;
    bool class2 = false;
};

// Empties the box and fills it from the sources in order.
void FillCurveTagCombo(QComboBox& combo, const std::vector<CurveTagSource>& sources);
void FillCurveTagList(QListWidget& list, const std::vector<CurveTagSource>& sources);
// Selects the entry of the tag quietly; no selection when the name is empty or not
// listed. True when selected.
bool SelectCurveTag(QComboBox& combo, const std::string& name);
// The name column of the selected entry; empty without a selection.
std::string SelectedCurveTag(const QComboBox& combo);
// The entry of a tag as a list box shows it ("name<TAB>type"), or a lone TAB for a
// name that is no tag of the project.
std::string CurveTagListEntry(const std::string& name);
