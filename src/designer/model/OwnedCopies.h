#pragma once

#include <memory>
#include <vector>

// Copies of every record of a list that owns its records, each made by the record's
// copy constructor, in the list's order. The lists hold no null entries (loads refuse
// them), so none is looked for.
template <class T>
std::vector<std::unique_ptr<T>> CopiesOf(const std::vector<std::unique_ptr<T>>& records)
{
    std::vector<std::unique_ptr<T>> copies;
    copies.reserve(records.size());
    for (const auto& record : records)
        copies.push_back(std::make_unique<T>(*record));
    return copies;
}
