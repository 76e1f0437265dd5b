/*
 * Checks the rules behind choosing a panel type: which panels are offered by name, and which
 * memory size, connection count and resolution go with them. A fixture fills a CPlcSetup with six
 * panels that differ in names, feature bits and ports, and its tests hand that setup or one of its
 * panels to free functions. InitialPanelTypeChoice builds a PanelTypeChoice from project and
 * setup, while SelectPanelType and SelectMemoryChoice change an existing one in place. The number
 * tables for memory and resolution need no fixture.
 */
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>

#include "designer/app/PanelTypeRules.h"
#include "designer/model/OneLink.h"
#include "designer/model/OnePanel.h"
#include "designer/model/PlcSetup.h"
#include "designer/model/ProjectData.h"
#include "support/CaseNames.h"

namespace {

// The defaults of 2 slots and 1 system port add up to 3 connections, which the connection tests
// rely on. The size of 320 x 240 differs from the 640 x 480 expected without a panel, so a test
// can tell the two apart.
std::unique_ptr<COnePanel> MakePanel(int32_t type, std::vector<std::string> names, uint32_t features = 0,
                                     int slots = 2, int systemPorts = 1)
{
    auto panel = std::make_unique<COnePanel>();
    panel->m_type = type;
    panel->m_names = std::move(names);
    panel->m_features = features;
    panel->m_slots = slots;
    panel->m_systemPorts = systemPorts;
    panel->m_width = 320;
    panel->m_height = 240;
    return panel;
}

// Panel types 1 to 6: shown, entry 3 missing, entry 3 empty, hidden by bit 12, hidden by
// bit 14, shown with its own resolution and input kind 1.
class PanelTypeRulesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_setup.AddPanel(MakePanel(1, {"a", "b", "c", "Alpha"}));
        m_setup.AddPanel(MakePanel(2, {"a", "b", "c"}));
        m_setup.AddPanel(MakePanel(3, {"a", "b", "c", ""}));
        m_setup.AddPanel(MakePanel(4, {"a", "b", "c", "Hidden A"}, COnePanel::kHideNameA));
        m_setup.AddPanel(MakePanel(5, {"a", "b", "c", "Hidden B"}, COnePanel::kHideNameB));
        // Bit 2 is what gives this panel its input kind 1. Its 5 slots and 2 ports make 7, enough
        // to reach the upper limit of four connections.
        m_setup.AddPanel(MakePanel(6, {"a", "b", "c", "Beta"}, COnePanel::kOwnResolution | (1u << 2), 5, 2));
    }
    // The pointer refers to a panel held by m_setup, so tests can compare it by address with the
    // panel a rule returns.
    const COnePanel* PanelOfType(int type) const { return m_setup.FindPanelByType(type); }

    CPlcSetup m_setup;
    CProjectData m_project;
};

TEST_F(PanelTypeRulesTest, OffersOnlyPanelTypesWithADisplayName)
{
    std::vector<int> types;
    for (const COnePanel* panel : OfferedPanels(m_setup))
        types.push_back(panel->m_type);
    // The order counts as well: panels come out as they were added, 1 before 6.
    EXPECT_EQ(types, (std::vector<int>{1, 6}));
}

struct NameCase {
    std::string text;
    int type;
};

// GoogleTest uses this operator to print the parameter, so a failing case shows its quoted name
// instead of raw bytes.
std::ostream& operator<<(std::ostream& out, const NameCase& c) { return out << '"' << c.text << '"'; }

class SelectedNameTest : public PanelTypeRulesTest, public ::testing::WithParamInterface<NameCase> {};

TEST_P(SelectedNameTest, FindsTheFirstOfferedPanelOfThatNameIgnoringCase)
{
    const COnePanel* panel = FindPanelBySelectedName(m_setup, GetParam().text);
    // A null result is turned into -1, a number no panel of the fixture has, so found and not
    // found fit one comparison.
    EXPECT_EQ(panel ? panel->m_type : -1, GetParam().type);
}

INSTANTIATE_TEST_SUITE_P(Names, SelectedNameTest,
                         ::testing::Values(NameCase{"Alpha", 1}, NameCase{"aLPHA", 1}, NameCase{"BETA", 6},
                                           NameCase{"Hidden A", -1}, NameCase{"Hidden B", -1}, NameCase{"", -1},
                                           NameCase{"Alph", -1}),
                         [](const auto& info) { return test::NamePart(info.param.text); });

TEST(PanelTypeMemoryTest, ChoicesZeroToFourHaveTheirSizesAndTheTypedChoiceNone)
{
    // Choice 5 is the typed one and has no size of its own; -1 and 6 lie just outside the range
    // and give the same -1.
    const std::vector<std::pair<int, int>> cases = {{0, 4}, {1, 8}, {2, 10}, {3, 16}, {4, 20}, {5, -1}, {-1, -1}, {6, -1}};
    for (const auto& [choice, size] : cases)
        EXPECT_EQ(MemorySizeOfChoice(choice), size) << "choice " << choice;
}

TEST(PanelTypeResolutionTest, WidthTenToSixteenHundredAndHeightTenToTwelveHundred)
{
    struct Case {
        int width, height;
        bool valid;
    };
    // Both limits are inclusive: 10 and 1600 pass as widths while 9 and 1601 fail, each time with
    // a valid height beside them.
    const std::vector<Case> cases = {{10, 10, true},    {1600, 1200, true}, {9, 100, false},  {1601, 100, false},
                                     {100, 9, false},   {100, 1201, false}, {640, 480, true}, {-1, -1, false}};
    for (const Case& c : cases)
        EXPECT_EQ(IsResolutionInRange(c.width, c.height), c.valid) << c.width << " x " << c.height;
}

TEST_F(PanelTypeRulesTest, ConnectionsOfferedAreSlotsAndSystemPortsAtMostFour)
{
    // Type 1 has 2 + 1 = 3. Type 6 has 5 + 2 = 7, which is cut to 4.
    EXPECT_EQ(MaxConnectionChoice(*PanelOfType(1)), 3);
    EXPECT_EQ(MaxConnectionChoice(*PanelOfType(6)), 4);
}

TEST_F(PanelTypeRulesTest, StartsFromTheProjectsValuesAndPanelType)
{
    CProjInfo& info = m_project.m_projInfo;
    info.m_panelType = 1;
    info.m_memorySizeChoice = 3;
    // Disagrees on purpose with choice 3, whose size is 16, so a stored size taken over by mistake
    // would show.
    info.m_memorySize = 99;
    for (int i = 0; i < 4; ++i)
        info.m_links.push_back(std::make_unique<COneLink>());
    const PanelTypeChoice choice = InitialPanelTypeChoice(m_project, m_setup);
    ASSERT_EQ(choice.panel, PanelOfType(1));
    // A fixed choice brings its own size.
    EXPECT_EQ(choice.memoryChoice, 3);
    EXPECT_EQ(choice.memorySize, 16);
    // The project has more connections than the panel offers: the largest offered.
    EXPECT_EQ(choice.maxConnections, 3);
    EXPECT_EQ(choice.connections, 3);
    EXPECT_EQ(choice.width, 320);
    EXPECT_EQ(choice.height, 240);
    // Type 1 lacks kOwnResolution and choice 3 is a fixed size, so both groups of edits stay
    // closed.
    EXPECT_FALSE(choice.AreResolutionEditsEnabled());
    EXPECT_FALSE(choice.IsMemoryEditEnabled());
}

TEST_F(PanelTypeRulesTest, APanelTypeNotOfferedSelectsNone)
{
    // Type 4 is in the setup but hidden, so finding it by number alone would wrongly select it.
    m_project.m_projInfo.m_panelType = 4;
    m_project.m_projInfo.m_memorySizeChoice = 5;
    m_project.m_projInfo.m_memorySize = 12;
    m_project.m_projInfo.m_links.push_back(std::make_unique<COneLink>());
    const PanelTypeChoice choice = InitialPanelTypeChoice(m_project, m_setup);
    EXPECT_EQ(choice.panel, nullptr);
    // With no panel to set a limit, the one project link still counts, and the resolution falls
    // back to 640 x 480.
    EXPECT_EQ(choice.connections, 1);
    EXPECT_EQ(choice.width, 640);
    EXPECT_EQ(choice.height, 480);
    EXPECT_TRUE(choice.IsMemoryEditEnabled());
    EXPECT_EQ(choice.memorySize, 12);
    // The project's own number is not touched by the lookup.
    EXPECT_EQ(m_project.m_projInfo.m_panelType, 4);
}

TEST_F(PanelTypeRulesTest, APanelOfInputKindOneForcesFourMegabytesAndItsResolutionEditsOpen)
{
    m_project.m_projInfo.m_resolutionWidth = 800;
    m_project.m_projInfo.m_resolutionHeight = 600;
    PanelTypeChoice choice;
    // Starts from the typed choice with 64, so the forced change to choice 0 and 4 megabytes is
    // visible.
    choice.memoryChoice = 5;
    choice.memorySize = 64;
    choice.connections = 2;
    SelectPanelType(choice, *PanelOfType(6), m_project);
    EXPECT_EQ(choice.memoryChoice, 0);
    EXPECT_EQ(choice.memorySize, 4);
    EXPECT_TRUE(choice.AreResolutionEditsEnabled());
    // Its own resolution is the project's.
    EXPECT_EQ(choice.width, 800);
    EXPECT_EQ(choice.height, 600);
    EXPECT_EQ(choice.maxConnections, 4);
    // 2 is below the maximum of 4 and stays; a new panel lowers the count but does not raise it.
    EXPECT_EQ(choice.connections, 2);
}

TEST_F(PanelTypeRulesTest, ChangingToAPanelWithFewerPortsLowersTheConnections)
{
    PanelTypeChoice choice;
    // One more than the 3 connections type 1 offers, so the selection has to lower it.
    choice.connections = 4;
    choice.memoryChoice = 5;
    choice.memorySize = 64;
    SelectPanelType(choice, *PanelOfType(1), m_project);
    EXPECT_EQ(choice.connections, 3);
    // Not input kind 1: the typed size stays.
    EXPECT_EQ(choice.memoryChoice, 5);
    EXPECT_EQ(choice.memorySize, 64);
    EXPECT_EQ(choice.width, 320);
}

TEST(PanelTypeMemoryTest, ClickingAChoiceBringsItsSizeAndTheTypedChoiceKeepsTheShownOne)
{
    PanelTypeChoice choice;
    // 33 matches none of the fixed sizes, so it can only survive if choice 5 leaves the size
    // alone.
    choice.memorySize = 33;
    SelectMemoryChoice(choice, 5);
    EXPECT_EQ(choice.memorySize, 33);
    EXPECT_TRUE(choice.IsMemoryEditEnabled());
    SelectMemoryChoice(choice, 4);
    EXPECT_EQ(choice.memorySize, 20);
    EXPECT_FALSE(choice.IsMemoryEditEnabled());
}

}  // namespace
