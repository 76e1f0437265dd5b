/*
 * Checks how the mask change sheet builds its list of target masks, selects the stored target and
 * writes it back. The list follows the mode of the mask that holds the object and leaves that mask
 * out. A target missing from the list gives selection -1, which leads to a beep if the record did
 * name a mask.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "designer/objects/MaskChangeSheetRules.h"
#include "support/CaseNames.h"

namespace {

using namespace MaskChangeSheetRules;
using test::PrintTo;

// Number and id get the same value, so these tests do not depend on which of the two is compared.
void AddMask(MaskList& masks, const std::string& name, uint16_t number, int mode)
{
    auto mask = std::make_unique<CMaskData>();
    mask->m_fileName = name;
    mask->m_maskNumber = number;
    mask->m_maskId = number;
    mask->m_mode = mode;
    masks.push_back(std::move(mask));
}

class MaskChangeTargets : public testing::Test {
protected:
    MaskChangeTargets()
    {
        AddMask(masks, "start.msk", 0, 0);
        AddMask(masks, "alarm.msk", 1, 1);
        AddMask(masks, "plant.msk", 2, 0);
        AddMask(masks, "image/pumps.msk", 5, 0);
    }
    MaskList masks;
};

// Mask 2 has mode 0, which rules out alarm.msk with mode 1 and plant.msk as the mask itself. Names
// keep their directory part.
TEST_F(MaskChangeTargets, NeverOfferTheOwnMaskNorMasksOfAnotherMode)
{
    EXPECT_EQ(TargetMaskNames(masks, 2), (std::vector<std::string>{"start.msk", "image/pumps.msk"}));
}

// A number that no mask has is treated as mode 0: all three masks of that mode are offered, and
// alarm.msk is still left out.
TEST_F(MaskChangeTargets, AnUnlistedOwnMaskRemovesNothing)
{
    EXPECT_EQ(TargetMaskNames(masks, 65000),
              (std::vector<std::string>{"start.msk", "plant.msk", "image/pumps.msk"}));
}

struct SelectionCase {
    const char* name;
    const char* target;
    bool inDirectory;
    int32_t targetMask;
    int selection;
    bool beeps;
};

class MaskChangeSelection : public testing::TestWithParam<SelectionCase> {};

TEST_P(MaskChangeSelection, SelectsAKnownTargetAndBeepsForALostOne)
{
    const SelectionCase& c = GetParam();
    const std::vector<std::string> names{"start.msk", "plant.msk"};
    const int selection = TargetSelection(names, c.target, c.inDirectory);
    EXPECT_EQ(selection, c.selection);
    EXPECT_EQ(BeepsForTarget(selection, c.targetMask), c.beeps);
}

// A target of -1 means none was set yet, so a new object stays silent. The object's own mask does
// exist but is not among the names offered, so it beeps like a deleted one.
INSTANTIATE_TEST_SUITE_P(
    Cases, MaskChangeSelection,
    testing::Values(SelectionCase{"ListedTarget", "plant.msk", true, 2, 1, false},
                    SelectionCase{"DeletedTarget", "", false, 7, -1, true},
                    SelectionCase{"OwnMaskAsTarget", "own.msk", true, 3, -1, true},
                    SelectionCase{"NewObject", "", false, -1, -1, false}),
    test::CaseName);

// 0x12345 loses its upper part and is stored as 0x2345. When the first argument is false, the
// number is ignored and 65000 is stored for no mask.
TEST(MaskChangeStoredTarget, IsTheLow16BitsOrNoMask)
{
    EXPECT_EQ(StoredTarget(true, 2), 2);
    EXPECT_EQ(StoredTarget(true, 0x12345), 0x2345);
    EXPECT_EQ(StoredTarget(false, 2), 65000);
}

}  // namespace
