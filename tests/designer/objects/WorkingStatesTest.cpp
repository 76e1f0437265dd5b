#include <gtest/gtest.h>

#include <memory>

#include "designer/objects/WorkingStates.h"

namespace {

StateList TwoStates()
{
    StateList states;
    for (int value : {4, 9}) {
        auto state = std::make_unique<CStateVfObject>(value);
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
    EXPECT_EQ(WorkingStates::CopyOf(TwoStates(), 1).size(), 2u);
}

TEST(WorkingStates, MovingKeepsTheObjectsAndEmptiesTheWorkingList)
{
    StateList record = TwoStates();
    StateList working = WorkingStates::CopyOf(record, 1);
    const CStateVfObject* first = working[0].get();
    WorkingStates::MoveInto(working, record);
    EXPECT_TRUE(working.empty());
    ASSERT_EQ(record.size(), 2u);
    EXPECT_EQ(record[0].get(), first);
}

}  // namespace
