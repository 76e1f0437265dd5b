#pragma once

#include <string>
#include <vector>

#include "designer/app/TagChoice.h"

// A choice box over a list of entry texts, so that the tag choice code fills and searches
// lists the sheets' rules keep without a window.
class EntryListBox : public ChoiceBox {
public:
    explicit EntryListBox(bool combo) : m_combo(combo) {}

    bool IsCombo() const override { return m_combo; }
    int GetCount() const override { return static_cast<int>(m_entries.size()); }
    std::string GetEntryText(int index) const override;
    int FindExact(const std::string& text) const override;
    int Select(int index) override;
    void ClearSelection() override { m_selected = -1; }
    int AddEntry(const std::string& text) override;
    void Reserve(int count) override;

    int Selected() const { return m_selected; }
    const std::vector<std::string>& Entries() const { return m_entries; }
    std::vector<std::string>& Entries() { return m_entries; }

private:
    bool m_combo;
    std::vector<std::string> m_entries;
    int m_selected = -1;
};
