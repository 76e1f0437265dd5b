#include <gtest/gtest.h>

#include "designer/app/AnchorRules.h"

namespace {

struct AxisCase {
    unsigned flags;
    int delta;
    AnchorSpan expected;
};

// A control spanning 10 to 50 along the axis.
constexpr AnchorSpan kSpan{10, 50};

TEST(AnchorRules, HorizontalBitsInTheirOrder)
{
    const AxisCase cases[] = {
        {0x00, 30, {10, 50}},
        {0x04, 30, {10, 80}},
        {0x24, 30, {10, 80}},   // stretching wins over the half stretch
        {0x20, 30, {10, 65}},
        {0x21, 30, {25, 80}},   // half stretch and half move together
        {0x40, 30, {25, 65}},
        {0x41, 30, {25, 65}},   // the half move wins over the full move
        {0x01, 30, {40, 80}},
        {0x61, 30, {25, 80}},   // 0x20 comes before 0x40
        {0x05, 30, {10, 80}},   // 0x01 only combines with 0x20
        {0x20, 7, {10, 53}},    // halves are integer divisions
        {0x40, -7, {7, 47}},    // truncated towards zero when shrinking
        {0x01, -20, {-10, 30}},
        {0x0A, 30, {10, 50}},   // vertical bits leave the horizontal edges alone
    };
    for (const AxisCase& c : cases)
        EXPECT_EQ(FollowHorizontally(kSpan, c.flags, c.delta), c.expected) << std::hex << c.flags << " " << c.delta;
}

TEST(AnchorRules, VerticalBitsInTheirOrder)
{
    const AxisCase cases[] = {
        {0x08, 30, {10, 80}},
        {0x18, 30, {10, 80}},
        {0x10, 30, {10, 65}},
        {0x12, 30, {25, 80}},
        {0x80, 30, {25, 65}},
        {0x82, 30, {25, 65}},
        {0x02, 30, {40, 80}},
        {0x92, 30, {25, 80}},
        {0x80, 5, {12, 52}},
        {0x10, -5, {10, 48}},
        {0x05, 30, {10, 50}},
    };
    for (const AxisCase& c : cases)
        EXPECT_EQ(FollowVertically(kSpan, c.flags, c.delta), c.expected) << std::hex << c.flags << " " << c.delta;
}

TEST(AnchorRules, BothAxesOfARectangle)
{
    const AnchorRect list{7, 20, 200, 150};
    EXPECT_EQ(FollowDialogSize(list, 0x04 | 0x08, 40, 30), (AnchorRect{7, 20, 240, 180}));
    const AnchorRect okButton{120, 160, 195, 183};
    EXPECT_EQ(FollowDialogSize(okButton, 0x01 | 0x02, 40, 30), (AnchorRect{160, 190, 235, 213}));
    EXPECT_EQ(FollowDialogSize(okButton, 0x40 | 0x02, 41, -3), (AnchorRect{140, 157, 215, 180}));
    EXPECT_EQ(FollowDialogSize(okButton, 0, 40, 30), okButton);
}

}  // namespace
