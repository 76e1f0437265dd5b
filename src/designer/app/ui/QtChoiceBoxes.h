#pragma once

#include <string>
#include <vector>

#include "designer/app/TagChoice.h"

class CProjectData;
class QComboBox;
class QListWidget;

// A combo box as the tag choice code sees it; entries show the model's 8-bit names
// converted for display, and are read back in the model's form.
class QtComboChoiceBox : public ChoiceBox {
public:
    explicit QtComboChoiceBox(QComboBox& combo) : m_combo(combo) {}

    bool IsCombo() const override { return true; }
    int GetCount() const override;
    std::string GetEntryText(int index) const override;
    int FindExact(const std::string& text) const override;
    int Select(int index) override;
    void ClearSelection() override;
    int AddEntry(const std::string& text) override;
    void Reserve(int count) override;

private:
    QComboBox& m_combo;
};

// A list box (single selection) as the tag choice code sees it.
class QtListChoiceBox : public ChoiceBox {
public:
    explicit QtListChoiceBox(QListWidget& list) : m_list(list) {}

    bool IsCombo() const override { return false; }
    int GetCount() const override;
    std::string GetEntryText(int index) const override;
    int FindExact(const std::string& text) const override;
    int Select(int index) override;
    void ClearSelection() override;
    int AddEntry(const std::string& text) override;
    void Reserve(int count) override;

private:
    QListWidget& m_list;
};

// Empties the list and shows the PLC addresses of the tag or data block
// (BuildValueTextList), one line each. A line wider than the list scrolls: the list
// widget sizes its horizontal range from its widest line by itself.
void FillValueTextList(const CProjectData& project, QListWidget& list, const std::string& name, bool isDataBlock,
                       bool isListEntry);
// The same over the application's open project.
void FillValueTextList(QListWidget& list, const std::string& name, bool isDataBlock, bool isListEntry);

// Replaces the combo's entries by the 8-bit items (Western code page) and selects one,
// without telling the combo's listeners.
void FillItemCombo(QComboBox& combo, const std::vector<std::string>& items, int selected);
