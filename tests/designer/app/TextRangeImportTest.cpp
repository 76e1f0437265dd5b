/*
 * Checks the import of a number range from one text list into another. SourceNumberBounds finds
 * the limits, CheckTextRange turns a dialog entry into a range with offset, and ImportTextRange
 * runs two passes, one that gathers conflicts for confirmation and one that writes. The fixture
 * stands in for the user: it hands out progress windows that can cancel at a chosen check and a
 * confirmer with a fixed answer, and it records what both were given.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "designer/app/TextRangeImport.h"
#include "designer/model/ModelContext.h"
#include "designer/model/TextListSupport.h"
#include "platform/Progress.h"

using texttest::Texts;
using texttest::Values;

namespace {

// Reports a cancel at exactly one check. Checks are counted from 1, so a cancelAtCheck of -1 lets
// the pass run to its end. The steps are counted outside the object, so they can be read after the
// pass has ended.
class CountingProgress : public platform::Progress {
public:
    CountingProgress(int cancelAtCheck, int* steps) : m_cancelAt(cancelAtCheck), m_steps(steps) {}
    void SetRange(int lower, int upper) override { range = upper - lower; }
    void SetPosition(int) override {}
    void Step() override { ++*m_steps; }
    void SetStatusText(const std::string&, int) override {}
    bool CheckCancel() override { return ++m_checks == m_cancelAt; }
    int range = 0;

private:
    int m_cancelAt;
    int* m_steps;
    int m_checks = 0;
};

class TextRangeImportTest : public ::testing::Test {
protected:
    void SetUp() override { SetModelContext(&m_context); }
    void TearDown() override { SetModelContext(nullptr); }

    // The passes' progress windows: cancel at that check of the given pass (1 or 2).
    TextImportProgressFactory Progress(int cancelPass = 0, int cancelAtCheck = -1)
    {
        return [this, cancelPass, cancelAtCheck](unsigned statusText) {
            statusTexts.push_back(statusText);
            // The factory is called once per pass, so the number of status texts gathered so far
            // is the number of the pass.
            const int pass = static_cast<int>(statusTexts.size());
            steps.push_back(0);
            // The window counts into the newest element of steps. A later push_back may move the
            // elements, so a window has to finish stepping before the next one is made.
            return std::make_unique<CountingProgress>(pass == cancelPass ? cancelAtCheck : -1, &steps.back());
        };
    }
    TextConflictConfirmer Confirm(bool answer)
    {
        // Keeps the numbers in the order shown, so a test can check which conflicts the user would
        // see.
        return [this, answer](const std::vector<const COneText*>& conflicts) {
            for (const COneText* text : conflicts)
                shownConflicts.push_back(text->m_number);
            return answer;
        };
    }

    ModelContext m_context;
    std::vector<unsigned> statusTexts;
    std::vector<int> steps;
    std::vector<int> shownConflicts;
};

}  // namespace

TEST_F(TextRangeImportTest, BoundsAreTheLowestAndHighestNumberOfAnUnsortedList)
{
    int minimum = 1;
    int maximum = 65535;
    // An empty source has no bounds: the result is false and both values stay as they were.
    EXPECT_FALSE(SourceNumberBounds(TextList{}, &minimum, &maximum));
    EXPECT_EQ(minimum, 1);
    EXPECT_EQ(maximum, 65535);
    EXPECT_TRUE(SourceNumberBounds(Texts({{"a", 7, 0}, {"b", 3, 0}, {"c", 12, 0}, {"d", 5, 0}}), &minimum, &maximum));
    EXPECT_EQ(minimum, 3);
    EXPECT_EQ(maximum, 12);
}

TEST_F(TextRangeImportTest, EntriesAreCheckedAsTheDialogDemands)
{
    // An entry holds the range switch with from and to, the offset switch with its text, and the
    // lowest and highest source number. With the range switch off, from and to are ignored and the
    // bounds are used, even from 0; a range that is typed in may not start at 0. Moved numbers
    // must stay within limits at both ends: 9 + 65525 = 65534 passes, 9 + 65526 = 65535 is
    // refused, and 3 - 4 = -1 is refused while 3 - 2 = 1 passes. The offset 2147483647 is readable
    // and refused, one more is unreadable.
    const struct {
        const char* name;
        TextRangeEntry entry;
        RangeCheck check;
        TextImportRange range;
    } cases[] = {
        {"all texts take the bounds", {false, 0, 0, false, "", 5, 9}, RangeCheck::Valid, {5, 9, 0}},
        {"all texts from 0", {false, 77, 1, false, "", 0, 9}, RangeCheck::Valid, {0, 9, 0}},
        {"a range", {true, 6, 8, false, "", 5, 9}, RangeCheck::Valid, {6, 8, 0}},
        {"one number", {true, 7, 7, false, "", 5, 9}, RangeCheck::Valid, {7, 7, 0}},
        {"from 0", {true, 0, 8, false, "", 0, 9}, RangeCheck::Refused, {}},
        {"to above the maximum", {true, 5, 10, false, "", 5, 9}, RangeCheck::Refused, {}},
        {"to below from", {true, 8, 7, false, "", 5, 9}, RangeCheck::Refused, {}},
        {"offset -4 with from 3", {true, 3, 9, true, "-4", 3, 9}, RangeCheck::Refused, {}},
        {"offset -2 with from 3", {true, 3, 9, true, "-2", 3, 9}, RangeCheck::Valid, {3, 9, -2}},
        {"offset moving to above 65534", {false, 0, 0, true, "65526", 5, 9}, RangeCheck::Refused, {}},
        {"offset moving to onto 65534", {false, 0, 0, true, "65525", 5, 9}, RangeCheck::Valid, {5, 9, 65525}},
        {"offset of the whole range", {false, 0, 0, true, "2147483647", 5, 9}, RangeCheck::Refused, {}},
        {"offset beyond 32 bits", {false, 0, 0, true, "2147483648", 5, 9}, RangeCheck::UnreadableOffset, {}},
        {"empty offset", {false, 0, 0, true, "", 5, 9}, RangeCheck::UnreadableOffset, {}},
        {"minus signs only", {false, 0, 0, true, "--", 5, 9}, RangeCheck::UnreadableOffset, {}},
        {"a minus inside", {false, 0, 0, true, "1-2", 5, 9}, RangeCheck::UnreadableOffset, {}},
        {"offset text without offset mode", {false, 0, 0, false, "x", 5, 9}, RangeCheck::Valid, {5, 9, 0}},
    };
    for (const auto& c : cases) {
        TextRangeEntry entry = c.entry;
        TextImportRange range{-1, -1, -1};
        EXPECT_EQ(CheckTextRange(entry, &range), c.check) << c.name;
        // The range is compared for valid entries alone; a refused or unreadable entry makes no
        // promise about it.
        if (c.check != RangeCheck::Valid)
            continue;
        EXPECT_EQ(range.from, c.range.from) << c.name;
        EXPECT_EQ(range.to, c.range.to) << c.name;
        EXPECT_EQ(range.offset, c.range.offset) << c.name;
        // The entry is corrected as well: "all texts" overwrites the 77 and 1 typed in with the
        // bounds 0 and 9.
        EXPECT_EQ(entry.from, c.range.from) << c.name;
        EXPECT_EQ(entry.to, c.range.to) << c.name;
    }
}

TEST_F(TextRangeImportTest, ConflictsAreConfirmedThenReplacedAndTheRestAppended)
{
    const TextList source = Texts({{"five", 5, 0}, {"six", 6, 3}, {"seven", 7, 0}, {"eight", 8, 2}, {"nine", 9, 0}});
    TextList target = Texts({{"old eight", 8, 0}, {"other", 1, 0}, {"old seven", 7, 1}});
    EXPECT_EQ(ImportTextRange(source, target, {5, 9, 0}, Progress(), Confirm(true)), TextImportOutcome::Done);
    // The conflicts come in the order of the numbers, 7 before 8, although the target holds them
    // the other way round.
    EXPECT_EQ(shownConflicts, (std::vector<int>{7, 8}));
    // Replaced texts keep their place in the target, and the new numbers 5, 6 and 9 follow at the
    // end. The charset is taken over with the text, so 7 changes from 1 to 0.
    EXPECT_EQ(Values(target), (std::vector<COneText>{{"eight", 8, 2},
                                                     {"other", 1, 0},
                                                     {"seven", 7, 0},
                                                     {"five", 5, 0},
                                                     {"six", 6, 3},
                                                     {"nine", 9, 0}}));
    // The conflict pass with text 883 comes before the writing pass with 882. Both step once per
    // number from 5 to 9, which makes five steps.
    EXPECT_EQ(statusTexts, (std::vector<unsigned>{883, 882}));
    EXPECT_EQ(steps, (std::vector<int>{5, 5}));
    EXPECT_TRUE(m_context.IsProjectModified());
    EXPECT_EQ(OutcomeMessage(TextImportOutcome::Done), 418u);
}

TEST_F(TextRangeImportTest, RefusedConflictsWriteNothing)
{
    const TextList source = Texts({{"seven", 7, 0}});
    TextList target = Texts({{"old seven", 7, 1}});
    EXPECT_EQ(ImportTextRange(source, target, {7, 7, 0}, Progress(), Confirm(false)), TextImportOutcome::NotDone);
    // The question is asked before anything is written, so a refusal needs no undoing.
    EXPECT_EQ(Values(target), (std::vector<COneText>{{"old seven", 7, 1}}));
    EXPECT_FALSE(m_context.IsProjectModified());
    EXPECT_EQ(OutcomeMessage(TextImportOutcome::NotDone), 438u);
}

TEST_F(TextRangeImportTest, GapsAreSkippedAndOffsetsShiftTheNumbers)
{
    const TextList source = Texts({{"three", 3, 4}, {"nine", 9, 0}});
    TextList target = Texts({{"thirteen", 13, 0}, {"six", 6, 0}});
    // The offset 10 turns 3 into 13 and 9 into 19. Conflicts are looked for under the moved
    // number, so 13 is replaced and the target's own 6 stays. Numbers 4 to 8 have no source text
    // and add nothing.
    EXPECT_EQ(ImportTextRange(source, target, {3, 9, 10}, Progress(), Confirm(true)), TextImportOutcome::Done);
    EXPECT_EQ(shownConflicts, (std::vector<int>{13}));
    EXPECT_EQ(Values(target), (std::vector<COneText>{{"three", 13, 4}, {"six", 6, 0}, {"nine", 19, 0}}));
}

TEST_F(TextRangeImportTest, ACancelledConflictPassWritesNothing)
{
    const TextList source = Texts({{"a", 1, 0}, {"b", 2, 0}});
    TextList target;
    // The cancel comes at the second check of the first pass, before the writing pass has begun.
    EXPECT_EQ(ImportTextRange(source, target, {1, 2, 0}, Progress(1, 2), Confirm(true)), TextImportOutcome::Cancelled);
    EXPECT_TRUE(target.empty());
    EXPECT_EQ(OutcomeMessage(TextImportOutcome::Cancelled), 885u);
}

TEST_F(TextRangeImportTest, ACancelledImportPassKeepsWhatItWrote)
{
    const TextList source = Texts({{"a", 1, 0}, {"b", 2, 0}, {"c", 3, 0}});
    TextList target;
    // The third check of the writing pass comes before number 3 is written. Numbers 1 and 2 are
    // not taken back, so Cancelled does not mean that the target is unchanged.
    EXPECT_EQ(ImportTextRange(source, target, {1, 3, 0}, Progress(2, 3), Confirm(true)), TextImportOutcome::Cancelled);
    EXPECT_EQ(Values(target), (std::vector<COneText>{{"a", 1, 0}, {"b", 2, 0}}));
}
