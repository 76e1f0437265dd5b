/*
 * Checks the range and offset entered for a text import and then copies the chosen texts into a
 * project list. CheckTextRange turns the entry into a TextImportRange, which ImportTextRange walks
 * twice: once to collect the texts that would be replaced, once to write. Nothing in the target
 * changes before the conflicts are confirmed. Both passes look numbers up through tables, so gaps
 * in the numbering are skipped cheaply.
 */
#include "designer/app/TextRangeImport.h"

#include <algorithm>
#include <cstdint>
#include <new>

#include "designer/base/TextResources.h"
#include "designer/model/ProjectUtilities.h"
#include "designer/model/TextListOperations.h"
#include "platform/Progress.h"

namespace {

constexpr int kHighestTargetNumber = 0xFFFE;
constexpr int kNoPosition = -1;
constexpr int kDoubleWord = 2;
constexpr int kSignedDecimal = 0;
constexpr int kStatusLine = 0;

// The first text of each number of a list, by number.
class TextTable {
public:
    // One slot for each number from 0 to kNoNumber, so a lookup is a single index instead of a
    // search through the list.
    explicit TextTable(const TextList& list) : m_positions(COneText::kNoNumber + 1, kNoPosition)
    {
        for (size_t i = 0; i < list.size(); ++i) {
            const int number = list[i]->m_number;
            // A slot is written only while it is free, so the first of several texts with one
            // number wins. The range test also keeps the index inside the table.
            if (number >= 0 && number <= COneText::kNoNumber && m_positions[number] == kNoPosition)
                m_positions[number] = static_cast<int>(i);
        }
    }

    // The parameter has 64 bits so that a number plus offset can be passed without overflow; a sum
    // outside the table counts as absent.
    int PositionOf(int64_t number) const
    {
        return number >= 0 && number <= COneText::kNoNumber ? m_positions[number] : kNoPosition;
    }

private:
    std::vector<int> m_positions;
};

std::unique_ptr<platform::Progress> StartPass(const TextImportProgressFactory& makeProgress, unsigned statusText,
                                              const TextImportRange& range)
{
    std::unique_ptr<platform::Progress> progress = makeProgress ? makeProgress(statusText) : nullptr;
    if (progress) {
        // text numbers: passed in
        progress->SetStatusText(LoadResString(statusText), kStatusLine);
        // The window counts numbers, not texts: 5 to 9 makes 5 steps even when only two texts
        // exist, because both loops step before they look a number up.
        progress->SetRange(0, range.to - range.from + 1);
        progress->SetPosition(0);
    }
    return progress;
}

bool ReadOffset(const std::string& text, int* offset)
{
    std::string value = text;
    int64_t parsed = 0;
    // The output is written only after a successful parse; an empty text is turned away before it.
    if (value.empty() || ParseTagValue(kDoubleWord, kSignedDecimal, value, parsed, false, true, false) != 1)
        return false;
    *offset = static_cast<int>(parsed);
    return true;
}

}  // namespace

bool SourceNumberBounds(const TextList& source, int* minimum, int* maximum)
{
    if (source.empty())
        return false;
    int lowest = source.front()->m_number;
    int highest = lowest;
    for (const auto& text : source) {
        lowest = std::min(lowest, text->m_number);
        highest = std::max(highest, text->m_number);
    }
    *minimum = lowest;
    *maximum = highest;
    return true;
}

RangeCheck CheckTextRange(TextRangeEntry& entry, TextImportRange* range)
{
    if (entry.rangeMode) {
        // A "from" below the minimum is accepted, since the passes skip numbers that have no
        // source text.
        if (entry.to > entry.maximum || entry.to < entry.from || entry.from <= 0)
            return RangeCheck::Refused;
    } else {
        entry.from = entry.minimum;
        entry.to = entry.maximum;
    }
    int offset = 0;
    if (entry.offsetMode) {
        if (!ReadOffset(entry.offsetText, &offset))
            return RangeCheck::UnreadableOffset;
        // The sums are made in 64 bits because an offset near the int limits would overflow. For
        // texts 10 to 20, offset -9 moves 10 to 1 and passes, while -10 gives 0 and is refused.
        if (int64_t{entry.to} + offset > kHighestTargetNumber || int64_t{entry.from} + offset < 1)
            return RangeCheck::Refused;
    }
    *range = {entry.from, entry.to, offset};
    return RangeCheck::Valid;
}

unsigned OutcomeMessage(TextImportOutcome outcome)
{
    switch (outcome) {
    case TextImportOutcome::Done:
        return TextId(418);
    case TextImportOutcome::Cancelled:
        return TextId(885);
    case TextImportOutcome::NotDone:
        return TextId(438);
    case TextImportOutcome::NoMemory:
        break;
    }
    return TextId(739);
}

std::vector<const COneText*> FindTextImportConflicts(const TextList& source, const TextList& target,
                                                     const TextImportRange& range, platform::Progress* progress,
                                                     bool* cancelled)
{
    const TextTable sourceTable(source);
    const TextTable targetTable(target);
    std::vector<const COneText*> conflicts;
    *cancelled = false;
    for (int number = range.from; number <= range.to; ++number) {
        if (platform::CancelledAfterStep(progress)) {
            *cancelled = true;
            break;
        }
        if (sourceTable.PositionOf(number) == kNoPosition)
            continue;
        // The collected pointers refer to texts the target list owns, so they must be used before
        // the import starts to change that list.
        const int position = targetTable.PositionOf(int64_t{number} + range.offset);
        if (position != kNoPosition)
            conflicts.push_back(target[position].get());
    }
    return conflicts;
}

TextImportOutcome ImportTextRange(const TextList& source, TextList& target, const TextImportRange& range,
                                  const TextImportProgressFactory& makeProgress,
                                  const TextConflictConfirmer& confirm)
{
    try {
        const TextTable sourceTable(source);
        bool cancelled = false;
        {
            // The progress object lives until this block ends: it still exists during the
            // confirmation and is gone before the second pass makes its own.
            const auto progress = StartPass(makeProgress, TextId(883), range);
            const std::vector<const COneText*> conflicts =
                FindTextImportConflicts(source, target, range, progress.get(), &cancelled);
            if (cancelled)
                return TextImportOutcome::Cancelled;
            // Without a confirmer, conflicts count as not confirmed.
            if (!conflicts.empty() && !(confirm && confirm(conflicts)))
                return TextImportOutcome::NotDone;
        }
        const auto progress = StartPass(makeProgress, TextId(882), range);
        for (int number = range.from; number <= range.to; ++number) {
            if (platform::CancelledAfterStep(progress.get()))
                return TextImportOutcome::Cancelled;
            const int position = sourceTable.PositionOf(number);
            if (position == kNoPosition)
                continue;
            const COneText& text = *source[position];
            // The plain int sum relies on a range that CheckTextRange has accepted.
            AddTextToList(number + range.offset, text.m_text, text.m_charset, target, 0);
        }
        return TextImportOutcome::Done;
    } catch (const std::bad_alloc&) {
        // Texts added before the memory ran out stay in the target, as nothing is rolled back.
        MessageBoxById(739, std::string(), platform::MessageStyle::IconError);
        return TextImportOutcome::NoMemory;
    }
}
