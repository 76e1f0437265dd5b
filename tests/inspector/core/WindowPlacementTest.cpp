/*
 * Runs PlaceStoredWindow on a 1024 by 768 screen for a table of stored positions and compares the
 * result with the position in the same row.
 */
#include <gtest/gtest.h>

#include <string>

#include "inspector/core/WindowPlacement.h"
#include "support/CaseNames.h"

namespace {

struct PlacementCase {
    const char* name;
    int x;
    int y;
    WindowPosition expected;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// PlacementCase; without it a failing case would be printed as raw bytes.
void PrintTo(const PlacementCase& c, std::ostream* os)
{
    *os << c.name;
}

class StoredWindowPosition : public testing::TestWithParam<PlacementCase> {};

TEST_P(StoredWindowPosition, OutsideTheScreenStartsAtTheCorner)
{
    const PlacementCase& c = GetParam();
    EXPECT_EQ(PlaceStoredWindow(c.x, c.y, 1024, 768), c.expected);
}

// The limits themselves are still accepted: 1024, 768 comes back unchanged. One pixel more on one
// axis, or a negative value on one, resets both coordinates, so 10, 769 gives 0, 0 and not 10, 0.
INSTANTIATE_TEST_SUITE_P(Table, StoredWindowPosition,
                         testing::Values(PlacementCase{"Inside", 100, 50, {100, 50}},
                                         PlacementCase{"NegativeX", -5, 10, {0, 0}},
                                         PlacementCase{"NegativeY", 10, -1, {0, 0}},
                                         PlacementCase{"AtTheScreenEdge", 1024, 768, {1024, 768}},
                                         PlacementCase{"BeyondTheWidth", 1025, 10, {0, 0}},
                                         PlacementCase{"BeyondTheHeight", 10, 769, {0, 0}}),
                         test::CaseName);

}  // namespace
