/*
 * Checks when grid snapping applies for a given switch, grid size and set of held keys, and what
 * the query writes to its output. Each table row becomes one test.
 */
#include <gtest/gtest.h>

#include <string>

#include "designer/editor/MaskViewSettings.h"
#include "support/CaseNames.h"

namespace test {
namespace {

struct SnapCase {
    const char* name;
    bool snapToGrid;
    int gridSize;
    Qt::KeyboardModifiers keys;
    bool active;
};
using test::PrintTo;

class GridSnapTest : public ::testing::TestWithParam<SnapCase> {};

TEST_P(GridSnapTest, SnappingIsOnWithTheSwitchUnlessAltAndCtrlAreBothHeld)
{
    const SnapCase& c = GetParam();
    MaskViewSettings settings;
    settings.snapToGrid = c.snapToGrid;
    settings.snapGridSize = c.gridSize;
    // The start value -1 is no grid size of the table, so finding it afterwards proves that the
    // output is left alone while snapping is inactive.
    int grid = -1;
    EXPECT_EQ(IsGridSnapActive(settings, c.keys, &grid), c.active);
    EXPECT_EQ(grid, c.active ? c.gridSize : -1);
}

// Ctrl or Alt alone leaves snapping on; only both together suspend it. A grid size of zero counts
// as inactive even with the switch on.
INSTANTIATE_TEST_SUITE_P(
    Cases, GridSnapTest,
    ::testing::Values(SnapCase{"On", true, 10, {}, true}, SnapCase{"Off", false, 10, {}, false},
                      SnapCase{"OnWithCtrl", true, 10, Qt::ControlModifier, true},
                      SnapCase{"OnWithAlt", true, 10, Qt::AltModifier, true},
                      SnapCase{"OnWithAltAndCtrl", true, 10, Qt::AltModifier | Qt::ControlModifier, false},
                      SnapCase{"OnWithAGridOfZero", true, 0, {}, false}),
    test::CaseName);

}  // namespace
}  // namespace test
