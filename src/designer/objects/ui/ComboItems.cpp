/*
 * Looks up entries in the 8-bit list kept beside a combo box, which gives right results only while
 * both hold the same entries in the same order.
 */
#include "designer/objects/ui/ComboItems.h"

#include <algorithm>

#include <QComboBox>

int FindItem(const std::vector<std::string>& items, const std::string& text)
{
    const auto found = std::find(items.begin(), items.end(), text);
    return found == items.end() ? -1 : static_cast<int>(found - items.begin());
}

const std::string* SelectedItem(const QComboBox* combo, const std::vector<std::string>& items)
{
    const int index = combo->currentIndex();
    return index >= 0 && static_cast<size_t>(index) < items.size() ? &items[static_cast<size_t>(index)] : nullptr;
}
