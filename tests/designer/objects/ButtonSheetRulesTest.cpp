/*
 * Pins the value rules behind the button and state sheets. The set-only offer is tested first on a
 * plain list of PLC kinds, then on a project whose links hold PLC ids that have to be resolved to
 * kinds through a catalogue, so the second test adds the lookup to the same decision. The other
 * tests cover two touch options that exclude each other and the radio shown for a stored frame
 * value outside 0 to 2.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "designer/model/OneLink.h"
#include "designer/model/PlcSetup.h"
#include "designer/model/ProjectData.h"
#include "designer/objects/ButtonSheetRules.h"
#include "designer/objects/FrameChoice.h"
#include "designer/objects/StateSheetRules.h"
#include "support/CaseNames.h"

namespace {

using namespace ButtonSheetRules;
using test::PrintTo;

struct OfferCase {
    const char* name;
    std::vector<int> kinds;
    // The first flag shows the option, the second clears its stored value; with no connections
    // both are false, so the value is hidden but kept.
    SetOnlyOffer offer;
};

class ButtonSetOnly : public testing::TestWithParam<OfferCase> {};

// A single PLC of kind 1 is enough: {0, 1, 0} shows the option, {0, 2} hides and clears it.
TEST_P(ButtonSetOnly, FollowsThePlcKinds)
{
    EXPECT_EQ(OfferSetOnly(GetParam().kinds), GetParam().offer);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ButtonSetOnly,
    testing::Values(OfferCase{"NoConnectionsHidesAndKeeps", {}, {false, false}},
                    OfferCase{"OtherKindsHideAndClear", {0, 2}, {false, true}},
                    OfferCase{"OneOfTheKindShows", {0, 1, 0}, {true, false}}),
    test::CaseName);

std::unique_ptr<COnePlc> Plc(int id, int kind)
{
    auto plc = std::make_unique<COnePlc>();
    plc->m_plcId = id;
    plc->m_plcKind = kind;
    return plc;
}

void AddConnection(CProjectData& project, int plcId)
{
    auto link = std::make_unique<COneLink>();
    link->m_plcId = plcId;
    project.m_projInfo.m_links.push_back(std::move(link));
}

TEST(ButtonSetOnlyOfProject, LooksTheConnectionsUpInTheCatalogue)
{
    CPlcSetup catalogue;
    catalogue.AddPlc(Plc(4, 0));
    catalogue.AddPlc(Plc(9, 1));
    CProjectData project;
    EXPECT_EQ(OfferSetOnly(project, &catalogue), (SetOnlyOffer{false, false}));
    AddConnection(project, 4);
    EXPECT_EQ(OfferSetOnly(project, &catalogue), (SetOnlyOffer{false, true}));
    AddConnection(project, 9);
    EXPECT_EQ(OfferSetOnly(project, &catalogue), (SetOnlyOffer{true, false}));
    // Without a catalogue PLC 9 can't be resolved to kind 1, but the project still has links, so
    // the result is hide and clear, not the pair for no connections.
    EXPECT_EQ(OfferSetOnly(project, nullptr), (SetOnlyOffer{false, true}));
}

TEST(StateSheetTouch, SettingOneTouchOptionClearsTheOther)
{
    int32_t delayed = 1;
    int32_t doubleTouch = 1;
    // The last argument tells which option was just set: true protects the first, false the
    // second.
    StateSheetRules::ExcludeOtherTouch(delayed, doubleTouch, true);
    EXPECT_EQ(delayed, 1);
    EXPECT_EQ(doubleTouch, 0);
    doubleTouch = 1;
    StateSheetRules::ExcludeOtherTouch(delayed, doubleTouch, false);
    EXPECT_EQ(delayed, 0);
    EXPECT_EQ(doubleTouch, 1);
    // Clearing one leaves the other.
    doubleTouch = 0;
    delayed = 1;
    // The second option is named here but is 0, so the first keeps its 1.
    StateSheetRules::ExcludeOtherTouch(delayed, doubleTouch, false);
    EXPECT_EQ(delayed, 1);
}

TEST(StateSheetFrame, StoredValueOutsideTheRadiosShowsTheFirst)
{
    EXPECT_EQ(FrameChoiceShowingSunkenFirst(0), 0);
    EXPECT_EQ(FrameChoiceShowingSunkenFirst(2), 2);
    EXPECT_EQ(FrameChoiceShowingSunkenFirst(3), 0);
    EXPECT_EQ(FrameChoiceShowingSunkenFirst(-1), 0);
}

}  // namespace
