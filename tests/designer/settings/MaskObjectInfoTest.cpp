/*
 * Sets fields of model objects by hand and compares the texts that the mask information derives
 * from them. An object is added to the fixture's project, its own fields or those of its
 * properties object are filled, and the result is read either as one cell or as a whole record
 * with line count and conditions. The fixture builds a new record for each cell, so a test may
 * change the object between two checks. Texts referred to by number come from the project, which
 * has to hold them before the cell is read.
 */
#include <gtest/gtest.h>

#include "designer/editor/EditorTestSupport.h"
#include "designer/editor/EnglishTexts.h"
#include "designer/model/ObjectKinds.h"
#include "designer/model/OneText.h"
#include "designer/model/VfBtn.h"
#include "designer/model/VfCurveDiagram.h"
#include "designer/model/VfMaskChange.h"
#include "designer/settings/MaskObjectInfo.h"
#include "support/CaseNames.h"

// What the mask information shows of an object: tag, label and caption cells, position
// and size with y as absolute values, the lines it needs in print and its conditions.

namespace {

class MaskObjectInfoTest : public test::EditorFixture {
protected:
    // The sources point at the fixture's own project without owning it, so they must not be kept
    // beyond the test.
    MaskInfoSources Sources() const
    {
        MaskInfoSources sources;
        sources.project = &project;
        return sources;
    }
    std::string Cell(const CDrawObj& object, int column)
    {
        return MaskInfoCell(object, GetMaskObjectInfo(object, Sources()), column, Sources());
    }
    test::EnglishTexts texts;
};

TEST_F(MaskObjectInfoTest, ARectangleWithoutBrushShowsTheNoColourValueAndALineNoLabel)
{
    CDrawObj* rectangle = Add(ObjectKind::Rectangle);
    // Two different values stand for a missing fill: kNoColor is printed as the number 65535,
    // while all bits set leaves the cell empty. The checks keep the two from being merged.
    rectangle->m_fill.color = CDrawObj::kNoColor;
    EXPECT_EQ(Cell(*rectangle, MaskInfoColumn::Label), "65535");
    EXPECT_EQ(Cell(*rectangle, MaskInfoColumn::Tag), "-");
    rectangle->m_fill.color = 0xFFFFFFFFu;
    EXPECT_EQ(Cell(*rectangle, MaskInfoColumn::Label), "");
    rectangle->m_fill.color = 12;
    EXPECT_EQ(Cell(*rectangle, MaskInfoColumn::Label), "12");

    CDrawObj* line = Add(ObjectKind::Line);
    line->m_line.color = 3;
    line->m_line.widthX = 2;
    EXPECT_EQ(Cell(*line, MaskInfoColumn::Label), "");
    // The caption of a line is its width followed by its colour, here 2 and 3. With the colour at
    // all bits set the width is dropped as well.
    EXPECT_EQ(Cell(*line, MaskInfoColumn::Caption), "2 : 3");
    line->m_line.color = 0xFFFFFFFFu;
    EXPECT_EQ(Cell(*line, MaskInfoColumn::Caption), "");
}

TEST_F(MaskObjectInfoTest, PositionIsTheLeftAndTheUpperEdgeAsAbsoluteValues)
{
    CDrawObj* rectangle = Add(ObjectKind::Rectangle, 10, -20);
    // The stored rectangle runs either way; the normalised one is shown.
    rectangle->m_rect = MaskRect{110, -70, 10, -20};
    EXPECT_EQ(Cell(*rectangle, MaskInfoColumn::Position), "10 / 20");
    // Corners 110, -70 and 10, -20 give the smaller x, 10, and the upper y, -20 shown as 20. The
    // size is 110 - 10 = 100 by 70 - 20 = 50.
    EXPECT_EQ(Cell(*rectangle, MaskInfoColumn::Size), "100 x 50");
    EXPECT_EQ(Cell(*rectangle, MaskInfoColumn::Type), "Rectangle");
}

TEST_F(MaskObjectInfoTest, ABlockedAndHiddenButtonNeedsFiveLinesEvenWithTwoStates)
{
    CDrawObj* object = Add(ObjectKind::Button);
    auto* button = dynamic_cast<CVfBtn*>(object->Properties());
    ASSERT_NE(button, nullptr);
    button->m_tag = "Motor";
    // Growing the vector adds null pointers, so the loop below gives each empty slot a state
    // object before the information is asked for.
    button->m_states.resize(2);
    for (auto& state : button->m_states)
        if (!state)
            state = std::make_unique<CStateVfObject>();
    button->m_disable.m_disableTag = "Lock";
    button->m_disable.m_hideTag = "Hide";
    button->m_disable.m_flags = CVfDisableObj::kDisableBit | CVfDisableObj::kHideBit;
    button->m_disable.m_values = 1;
    const MaskObjectInfo info = GetMaskObjectInfo(*object, Sources());
    // The two conditions with their headings need more room than the two states, so the line count
    // comes from them and not from the states.
    EXPECT_EQ(info.lineCount, 5);
    EXPECT_EQ(info.tag, "Motor");
    // Bit 0 set: the button is blocked while the tag is 0; bit 1 clear: hidden at 1.
    EXPECT_EQ(info.disableCondition, "Lock=0");
    EXPECT_EQ(info.invisibleCondition, "Hide=1");
    EXPECT_FALSE(info.disableHeading.empty());
    EXPECT_FALSE(info.invisibleHeading.empty());
}

TEST_F(MaskObjectInfoTest, ANoneTagInAnyCaseGivesNoCondition)
{
    CDrawObj* object = Add(ObjectKind::Button);
    auto* button = dynamic_cast<CVfBtn*>(object->Properties());
    ASSERT_NE(button, nullptr);
    button->m_disable.m_disableTag = "#none";
    button->m_disable.m_hideTag = "";
    const MaskObjectInfo info = GetMaskObjectInfo(*object, Sources());
    EXPECT_EQ(info.disableCondition, "");
    EXPECT_EQ(info.invisibleCondition, "");
    // Without conditions the states decide the height, and an object without states still takes
    // one line.
    EXPECT_EQ(info.lineCount, std::max(1, static_cast<int>(button->m_states.size())));
}

TEST_F(MaskObjectInfoTest, ACurveDiagramListsItsCurveTagsJoinedByCommas)
{
    CDrawObj* object = Add(ObjectKind::CurveDiagram);
    auto* curve = dynamic_cast<CVfCurveDiagram*>(object->Properties());
    ASSERT_NE(curve, nullptr);
    ASSERT_GE(curve->m_states.size(), 3u);
    // Names are cleared first so that the cell holds nothing but the two set below. State 1
    // between them stays empty and must not leave a double comma.
    for (auto& state : curve->m_states)
        state->m_name.clear();
    curve->m_states[0]->m_name = "Temp";
    curve->m_states[2]->m_name = "Press";
    EXPECT_EQ(Cell(*object, MaskInfoColumn::Tag), "Temp,Press");
    EXPECT_EQ(GetMaskObjectInfo(*object, Sources()).lineCount, 3);
}

TEST_F(MaskObjectInfoTest, AMaskChangeShowsItsModeAndTheTextOfItsFirstState)
{
    project.m_textLists[0].push_back(std::make_unique<COneText>());
    project.m_textLists[0].back()->m_number = 17;
    project.m_textLists[0].back()->m_text = "Go to alarms";
    CDrawObj* object = Add(ObjectKind::MaskChange);
    auto* change = dynamic_cast<CVfMaskChange*>(object->Properties());
    ASSERT_NE(change, nullptr);
    ASSERT_FALSE(change->m_states.empty());
    // The state holds the number of the text, not its position in the list: 17 finds the entry
    // numbered 17 above.
    change->m_states.front()->m_value = 17;
    change->m_displayMode = 0;
    EXPECT_EQ(Cell(*object, MaskInfoColumn::Caption), "Go to alarms");
    EXPECT_EQ(Cell(*object, MaskInfoColumn::Label), LoadResString(33109));
    // A mode without a label of its own gives an empty cell instead of a wrong text.
    change->m_displayMode = 7;
    EXPECT_EQ(Cell(*object, MaskInfoColumn::Label), "");
}

TEST_F(MaskObjectInfoTest, ALongCellIsCutTo260Bytes)
{
    CDrawObj* object = Add(ObjectKind::Button);
    auto* button = dynamic_cast<CVfBtn*>(object->Properties());
    ASSERT_NE(button, nullptr);
    button->m_tag = std::string(300, 'T');
    EXPECT_EQ(Cell(*object, MaskInfoColumn::Tag).size(), 260u);
}

}  // namespace
