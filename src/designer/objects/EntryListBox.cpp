/*
 * Keeps choice entries in a vector and the selection as an index into it. That index is not
 * adjusted when entries change through the mutable list, so callers select again afterwards.
 */
#include "designer/objects/EntryListBox.h"

std::string EntryListBox::GetEntryText(int index) const
{
    if (index < 0 || index >= GetCount())
        return {};
    return m_entries[static_cast<size_t>(index)];
}

int EntryListBox::FindExact(const std::string& text) const
{
    // Case counts, and the first of equal entries wins.
    for (size_t i = 0; i < m_entries.size(); ++i)
        if (m_entries[i] == text)
            return static_cast<int>(i);
    return -1;
}

int EntryListBox::Select(int index)
{
    m_selected = index >= 0 && index < GetCount() ? index : -1;
    return m_selected;
}

int EntryListBox::AddEntry(const std::string& text)
{
    m_entries.push_back(text);
    return GetCount() - 1;
}

void EntryListBox::Reserve(int count)
{
    if (count > 0)
        m_entries.reserve(static_cast<size_t>(count));
}
