/*
 * Checks the copies of a state list that are edited apart from the record. CopyOf makes a deep
 * copy and pads it to a minimum count, MoveInto hands the edited objects to the record, and
 * DropUntouchedPadding removes padding nobody changed, judged against a second copy taken before
 * editing.
 */
#include <gtest/gtest.h>

#include <memory>

#include "designer/objects/WorkingStates.h"

namespace {

StateList TwoStates()
{
    StateList states;
    for (int value : {4, 9}) {
        auto state = std::make_unique<CStateVfObject>(value);
        // The colours become 5 and 10, so a copied state can be told from a default one.
        state->m_foreColor = value + 1;
        states.push_back(std::move(state));
    }
    return states;
}

TEST(WorkingStates, CopiesAreDeepAndPaddedToTheCount)
{
    const StateList record = TwoStates();
    StateList working = WorkingStates::CopyOf(record, 3);
    ASSERT_EQ(working.size(), 3u);
    EXPECT_NE(working[0].get(), record[0].get());
    EXPECT_EQ(working[1]->m_value, 9);
    EXPECT_EQ(working[1]->m_foreColor, 10);
    working[0]->m_foreColor = 77;
    EXPECT_EQ(record[0]->m_foreColor, 5);
}

TEST(WorkingStates, ARecordWithMoreStatesKeepsThemAll)
{
    // The count is only a minimum: asking for 1 does not cut the list.
    EXPECT_EQ(WorkingStates::CopyOf(TwoStates(), 1).size(), 2u);
}

TEST(WorkingStates, MovingKeepsTheObjectsAndEmptiesTheWorkingList)
{
    StateList record = TwoStates();
    StateList working = WorkingStates::CopyOf(record, 1);
    // The pointer stays valid because moving passes on ownership without copying the object.
    const CStateVfObject* first = working[0].get();
    WorkingStates::MoveInto(working, record);
    EXPECT_TRUE(working.empty());
    ASSERT_EQ(record.size(), 2u);
    EXPECT_EQ(record[0].get(), first);
}

TEST(WorkingStates, UntouchedPaddingIsCutBackToTheStoredCount)
{
    StateList working = WorkingStates::CopyOf(TwoStates(), 5);
    // A count of 0 adds nothing, which makes this a plain snapshot. It has to be taken before the
    // edits, or they would go unnoticed.
    const StateList padded = WorkingStates::CopyOf(working, 0);
    // A change of a stored state does not keep the padding.
    working[1]->m_value = 12;
    WorkingStates::DropUntouchedPadding(working, padded, 2);
    ASSERT_EQ(working.size(), 2u);
    EXPECT_EQ(working[1]->m_value, 12);
}

TEST(WorkingStates, PaddingWithOneChangedStateIsKeptWhole)
{
    StateList working = WorkingStates::CopyOf(TwoStates(), 5);
    const StateList padded = WorkingStates::CopyOf(working, 0);
    // States 2 to 4 are padding, and changing only state 3 keeps all three, since cutting around
    // it would shift its position.
    working[3]->m_blinkBack = 1;
    WorkingStates::DropUntouchedPadding(working, padded, 2);
    ASSERT_EQ(working.size(), 5u);
    EXPECT_EQ(working[3]->m_blinkBack, 1);
    // Never below the count asked to keep.
    StateList kept = WorkingStates::CopyOf(TwoStates(), 5);
    WorkingStates::DropUntouchedPadding(kept, WorkingStates::CopyOf(kept, 0), 4);
    EXPECT_EQ(kept.size(), 4u);
}

}  // namespace
