/*
 * Looks up, numbers, adds, deletes and aligns the texts of an unsorted list that owns them. Adding
 * relies on the lookup to decide between overwriting and appending, and on the search for a free
 * number when the caller leaves the number open. GetTextNumber adds through AddTextToList, so the
 * modified mark of the project is set there. Pointers handed out belong to the list and end with
 * the deletion of their text.
 */
#include "designer/model/TextListOperations.h"

#include <algorithm>
#include <unordered_set>
#include <vector>

#include "designer/base/TextResources.h"
#include "designer/model/ModelContext.h"
#include "platform/MessageSink.h"

namespace {

// Numbers start at 0, so a table indexed by number needs one slot more than the highest number.
constexpr int kNumberRange = COneText::kHighestNumber + 1;

bool IsTextNumber(int number)
{
    return number >= 0 && number <= COneText::kHighestNumber;
}

std::unordered_set<int> NumbersOf(const TextList& list)
{
    std::unordered_set<int> numbers;
    numbers.reserve(list.size());
    for (const auto& text : list)
        numbers.insert(text->m_number);
    return numbers;
}

int ReportNoFreeNumber()
{
    MessageBoxById(400, std::string(), platform::MessageStyle::Ok | platform::MessageStyle::IconWarning);
    return COneText::kNoNumber;
}

}  // namespace

int NextFreeTextNumber(const TextList& list, int start)
{
    // Tested before the table is built, since such a start would index beyond its end.
    if (start >= COneText::kNoNumber)
        return ReportNoFreeNumber();
    std::vector<bool> used(kNumberRange, false);
    // Numbers outside the range are skipped here, as they would write outside the table.
    for (const auto& text : list)
        if (IsTextNumber(text->m_number))
            used[static_cast<size_t>(text->m_number)] = true;
    int number = std::max(start, 0);
    // The count of tries ends the search after one full round. With 0xFFFE as start and in use,
    // the next number tried is 0.
    for (int tried = 0; tried < kNumberRange; ++tried) {
        if (!used[static_cast<size_t>(number)])
            return number;
        number = number == COneText::kHighestNumber ? 0 : number + 1;
    }
    return ReportNoFreeNumber();
}

COneText* FindTextByNumber(int number, const TextList& list, int* index, std::string* text)
{
    for (size_t i = 0; i < list.size(); ++i) {
        if (list[i]->m_number == number) {
            if (index)
                *index = static_cast<int>(i);
            if (text)
                *text = list[i]->m_text;
            return list[i].get();
        }
    }
    // The outputs are reset on a miss too, so index 0 alone does not prove a hit; the returned
    // pointer does.
    if (index)
        *index = 0;
    if (text)
        text->clear();
    return nullptr;
}

int AddTextToList(int number, const std::string& text, int charset, TextList& list, int start, int* index,
                  COneText** added)
{
    if (added)
        *added = nullptr;
    COneText* existing = nullptr;
    int existingIndex = 0;
    // A new number is free by construction, so this branch needs no lookup and leaves existing
    // null, which leads to the append below.
    if (number == -1) {
        number = NextFreeTextNumber(list, start);
        // No text is ever numbered 0xFFFF, the number of no text.
        if (number == COneText::kNoNumber)
            return 0;
    } else if (!IsTextNumber(number)) {
        return 0;
    } else {
        existing = FindTextByNumber(number, list, &existingIndex);
    }

    int result = 0;
    if (existing) {
        existing->m_text = text;
        existing->m_charset = charset;
    } else {
        list.push_back(std::make_unique<COneText>(text, number, charset));
        existing = list.back().get();
        existingIndex = static_cast<int>(list.size()) - 1;
        result = 1;
    }
    // Reached by overwriting and appending alike; the early returns above changed nothing and
    // leave the mark alone.
    GetModelContext().SetProjectModified(true);
    if (index)
        *index = existingIndex;
    if (added)
        *added = existing;
    return result;
}

int GetTextNumber(const std::string& text, TextList& list, bool addIfMissing, bool* added)
{
    if (added)
        *added = false;
    for (const auto& entry : list)
        if (entry->m_text == text)
            return entry->m_number;
    if (!addIfMissing)
        return -1;
    COneText* created = nullptr;
    AddTextToList(-1, text, 0, list, 0, nullptr, &created);
    // The pointer tells whether a text was added. It is null when no number was free.
    if (!created)
        return -1;
    if (added)
        *added = true;
    return created->m_number;
}

int DeleteTextByNumber(int number, TextList& list)
{
    int index = 0;
    if (!FindTextByNumber(number, list, &index))
        return 0;
    list.erase(list.begin() + index);
    GetModelContext().SetProjectModified(true);
    return 1;
}

bool AlignTextNumbers(const TextList& reference, TextList& list)
{
    const size_t before = list.size();
    std::unordered_set<int> present = NumbersOf(list);
    // A number repeated in the reference is appended once, because its first insert already puts
    // it into the set.
    for (const auto& text : reference) {
        if (present.insert(text->m_number).second)
            list.push_back(std::make_unique<COneText>(std::string(), text->m_number, 0));
    }
    // The size between the two steps is kept because additions and deletions can cancel out. A
    // list with number 1 against a reference with number 2 goes from 1 to 2 and back to 1 texts,
    // and still counts as changed.
    const size_t grown = list.size();
    const std::unordered_set<int> wanted = NumbersOf(reference);
    std::erase_if(list, [&wanted](const std::unique_ptr<COneText>& text) { return wanted.count(text->m_number) == 0; });
    return grown != before || list.size() != grown;
}
