#pragma once

#include <initializer_list>
#include <memory>
#include <vector>

#include "designer/model/OneText.h"

namespace texttest {

// A text list holding copies of the texts given, in their order.
inline TextList Texts(std::initializer_list<COneText> texts)
{
    TextList list;
    for (const COneText& text : texts)
        list.push_back(std::make_unique<COneText>(text.m_text, text.m_number, text.m_charset));
    return list;
}

// The numbers of the list's texts, in their order.
inline std::vector<int> Numbers(const TextList& list)
{
    std::vector<int> numbers;
    for (const auto& text : list)
        numbers.push_back(text->m_number);
    return numbers;
}

// Copies of the list's texts, to compare with a list of values.
inline std::vector<COneText> Values(const TextList& list)
{
    std::vector<COneText> values;
    for (const auto& text : list)
        values.emplace_back(text->m_text, text->m_number, text->m_charset);
    return values;
}

}  // namespace texttest
