/*
 * Drives the editing commands of the mask view directly, without command ids, and checks what they
 * do to the document's objects, the selection and the fake host. A fixture fills the document with
 * six rectangles in fixed groups; tests overwrite their places where geometry matters, select
 * some, call a command and read the results back. The derived fixtures add state outside the view:
 * the stored setting of the group list, and an application object with its project data.
 */
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "FakeMaskViewHost.h"
#include "designer/app/VantrelApp.h"
#include "designer/base/Profile.h"
#include "designer/base/TextResources.h"
#include "designer/base/VantrelSettings.h"
#include "designer/editor/DrawTool.h"
#include "designer/editor/EnglishTexts.h"
#include "designer/model/ObjectKinds.h"
#include "support/CaseNames.h"

namespace test {
namespace {

class ViewCommandsTest : public ViewFixture {
protected:
    // Objects a, b ungrouped; c, d of group 1; e, f of group 2.
    ViewCommandsTest()
    {
        a = Add(ObjectKind::Rectangle, 10, -10);
        b = Add(ObjectKind::Rectangle, 120, -10);
        c = Add(ObjectKind::Rectangle, 10, -100);
        d = Add(ObjectKind::Rectangle, 120, -100);
        e = Add(ObjectKind::Rectangle, 10, -200);
        f = Add(ObjectKind::Rectangle, 120, -200);
        c->m_nGroupId = d->m_nGroupId = 1;
        e->m_nGroupId = f->m_nGroupId = 2;
    }

    // Select with true adds to the selection, so the old one has to be emptied first. Naming one
    // member of a group brings in the whole group: deleting after SelectOnly({c}) removes d as
    // well.
    void SelectOnly(std::initializer_list<CDrawObj*> objects)
    {
        view.OnEditSelectNone();
        for (CDrawObj* object : objects)
            view.Select(object, true);
    }

public:
    // Public, unlike the rest of the fixture, because the lambdas in the parameter table are not
    // members and read the pointers through a ViewCommandsTest reference.
    CDrawObj* a = nullptr;
    CDrawObj* b = nullptr;
    CDrawObj* c = nullptr;
    CDrawObj* d = nullptr;
    CDrawObj* e = nullptr;
    CDrawObj* f = nullptr;

protected:
    EnglishTexts texts;
};

struct EnablingCase {
    const char* name;
    // Called inside the test, as the objects it names do not exist yet when the parameter table is
    // built.
    std::function<std::vector<CDrawObj*>(ViewCommandsTest&)> selection;
    bool arrange;
    bool align;
    bool sameSize;
    bool group;
    bool ungroup;
    bool properties;
};

void PrintTo(const EnablingCase& c, std::ostream* out) { *out << c.name; }

class EnablingTest : public ViewCommandsTest, public ::testing::WithParamInterface<EnablingCase> {};

TEST_P(EnablingTest, CommandsAreEnabledForTheirSelections)
{
    const EnablingCase& expected = GetParam();
    view.OnEditSelectNone();
    for (CDrawObj* object : expected.selection(*this))
        view.Select(object, true);
    EXPECT_EQ(view.CanArrange(), expected.arrange);
    EXPECT_EQ(view.CanAlign(), expected.align);
    EXPECT_EQ(view.CanMakeSameSize(), expected.sameSize);
    EXPECT_EQ(view.CanGroup(), expected.group);
    EXPECT_EQ(view.CanUngroup(), expected.ungroup);
    EXPECT_EQ(view.CanEditProperties(), expected.properties);
}

using Members = std::vector<CDrawObj*>;

// A whole group counts as one unit: c alone gives Arrange and Properties like a single object,
// plus Ungroup. Two units switch these to Align and Group. Same size is on in the row of two
// ungrouped objects, but not once a group takes part.
INSTANTIATE_TEST_SUITE_P(
    Selections, EnablingTest,
    ::testing::Values(
        EnablingCase{"Nothing", [](ViewCommandsTest&) { return Members{}; }, false, false, false, false, false, false},
        EnablingCase{"OneObject", [](ViewCommandsTest& t) { return Members{t.a}; }, true, false, false, false, false,
                     true},
        EnablingCase{"TwoUngrouped", [](ViewCommandsTest& t) { return Members{t.a, t.b}; }, false, true, true, true,
                     false, false},
        EnablingCase{"OneGroup", [](ViewCommandsTest& t) { return Members{t.c}; }, true, false, false, false, true,
                     true},
        EnablingCase{"GroupAndUngrouped", [](ViewCommandsTest& t) { return Members{t.c, t.a}; }, false, true, false,
                     true, true, false},
        EnablingCase{"TwoGroups", [](ViewCommandsTest& t) { return Members{t.c, t.e}; }, false, true, false, true,
                     true, false}),
    test::CaseName);

TEST_F(ViewCommandsTest, SelectAllTakesEveryObjectAndSelectNoneEmptiesTheSelection)
{
    EXPECT_TRUE(view.CanSelectAll());
    view.OnEditSelectAll();
    EXPECT_EQ(view.Selection().size(), 6u);
    EXPECT_TRUE(view.HasSelection());
    view.OnEditSelectNone();
    EXPECT_FALSE(view.HasSelection());
    EXPECT_EQ(host.statusKind, -1);
}

TEST_F(ViewCommandsTest, GroupingGivesTheFirstFreeIdAndTakesTheDrawingOrder)
{
    // Picked in reverse, so the expected {a, b} shows the drawing order and not the order of
    // picking. Ids 1 and 2 are in use, which makes 0 the first free one.
    SelectOnly({b, a});
    view.OnGroup();
    EXPECT_EQ(a->m_nGroupId, 0);
    EXPECT_EQ(b->m_nGroupId, 0);
    EXPECT_EQ(view.Selection(), (std::vector<CDrawObj*>{a, b}));
    EXPECT_TRUE(doc.IsModified());
    SelectOnly({c});
    view.OnUngroup();
    EXPECT_EQ(c->m_nGroupId, -1);
    EXPECT_EQ(d->m_nGroupId, -1);
}

TEST_F(ViewCommandsTest, GroupingWhenEveryIdIsTakenIsRefusedWithAMessage)
{
    // The fixture's six objects take 4090 to 4095, new ones the ids below.
    int id = CDrawObj::kMaxGroupId - 5;
    for (CDrawObj* object : {a, b, c, d, e, f})
        object->m_nGroupId = id++;
    for (id = 0; id <= CDrawObj::kMaxGroupId - 6; ++id) {
        std::unique_ptr<CDrawObj> taken = std::make_unique<CDrawRect>(MaskRect{0, -400, 1, -401}, ObjectKind::Rectangle);
        taken->m_nGroupId = id;
        ASSERT_TRUE(doc.AddObject(taken));
    }
    // One past the highest id means that none is free. a and b carry different ids, so they count
    // as two groups and Group is still enabled; the refusal comes from OnGroup itself.
    ASSERT_EQ(doc.GetNextGroupId(0), CDrawObj::kMaxGroupId + 1);
    SelectOnly({a, b});
    ASSERT_TRUE(view.CanGroup());
    view.OnGroup();
    EXPECT_EQ(a->m_nGroupId, 4090);
    EXPECT_EQ(b->m_nGroupId, 4091);
    EXPECT_EQ(host.messages, (std::vector<std::string>{FormatResString(43401, {4096})}));
}

TEST_F(ViewCommandsTest, SameWidthKeepsTheFirstObjectAndEndsOnTheMask)
{
    a->m_rect = {10, -10, 310, -60};
    b->m_rect = {500, -100, 600, -150};
    SelectOnly({a, b});
    // 0 makes the widths equal, 1 the heights. a is 300 wide, so b would reach 500 + 300 = 800 and
    // is cut off at the mask's right edge, 640.
    view.MakeSameSize(0);
    EXPECT_EQ(a->m_rect, (MaskRect{10, -10, 310, -60}));
    EXPECT_EQ(b->m_rect, (MaskRect{500, -100, 640, -150}));
}

TEST_F(ViewCommandsTest, SameHeightMovesTheLowerEdgeAndEndsAtTheMaskBottom)
{
    a->m_rect = {10, -10, 110, -410};
    b->m_rect = {200, -300, 300, -350};
    SelectOnly({a, b});
    // y falls going down: a is 400 high, so b would end at -300 - 400 = -700 and stops at -480
    // instead.
    view.MakeSameSize(1);
    EXPECT_EQ(a->m_rect, (MaskRect{10, -10, 110, -410}));
    EXPECT_EQ(b->m_rect, (MaskRect{200, -300, 300, -480}));
    EXPECT_EQ(host.statusKind, ObjectKind::Rectangle);
}

TEST_F(ViewCommandsTest, AlignLeftOfTwoGroupsMovesEachAsABlock)
{
    c->m_rect = {100, -100, 200, -150};
    d->m_rect = {150, -160, 250, -210};
    e->m_rect = {300, -100, 400, -150};
    f->m_rect = {250, -160, 350, -210};
    SelectOnly({c, e});
    // 0 aligns left edges, taking each group by its bounding box. The boxes start at 100 (c) and
    // 250 (f), so the second group moves by -150 as a whole: e goes from 300 to 150, f from 250 to
    // 100.
    view.OnAlign(0);
    EXPECT_EQ(c->m_rect.left, 100);
    EXPECT_EQ(d->m_rect.left, 150);
    EXPECT_EQ(e->m_rect.left, 150);
    EXPECT_EQ(f->m_rect.left, 100);
}

TEST_F(ViewCommandsTest, AlignOfUngroupedObjectsMovesEachToTheEdge)
{
    a->m_rect = {10, -10, 110, -60};
    b->m_rect = {200, -40, 260, -90};
    SelectOnly({a, b});
    // 1 is right, 2 top, 3 bottom. The target is the outermost edge of the selection, not that of
    // the first object: a moves to b's right edge at 260, then b rises from -40 to a's top at -10.
    view.OnAlign(1);
    EXPECT_EQ(a->m_rect, (MaskRect{160, -10, 260, -60}));
    view.OnAlign(2);
    EXPECT_EQ(b->m_rect, (MaskRect{200, -10, 260, -60}));
    view.OnAlign(3);
    EXPECT_EQ(a->m_rect.bottom, -60);
}

TEST_F(ViewCommandsTest, UndoAfterAMoveRestoresThePlace)
{
    a->m_rect = {10, -10, 110, -60};
    b->m_rect = {200, -40, 260, -90};
    SelectOnly({a, b});
    view.OnAlign(0);
    EXPECT_EQ(b->m_rect.left, 10);
    ASSERT_TRUE(view.CanUndo());
    host.invalidatedAll = 0;
    view.OnEditUndo();
    EXPECT_EQ(b->m_rect, (MaskRect{200, -40, 260, -90}));
    EXPECT_GT(host.invalidatedAll, 0);
}

TEST_F(ViewCommandsTest, DeleteRemovesTheSelectionAndUndoBringsItBack)
{
    SelectOnly({c});
    view.OnEditClear();
    EXPECT_EQ(doc.Objects().size(), 4u);
    EXPECT_FALSE(view.HasSelection());
    view.OnEditUndo();
    view.OnEditUndo();
    EXPECT_EQ(doc.Objects().size(), 6u);
}

TEST_F(ViewCommandsTest, PropertiesOfOneObjectOpenItWithTheSelectTool)
{
    CDrawTool::SetCurrentKind(ObjectKind::Rectangle);
    SelectOnly({a});
    view.OnEditProperties();
    EXPECT_EQ(CDrawTool::CurrentKind(), 0);
    if (!FindDrawTool(0)) {
        EXPECT_EQ(host.opened, (std::vector<CDrawObj*>{a}));
    }
    EXPECT_EQ(host.groupLists, 0);
}

class GroupListTest : public ViewCommandsTest {
protected:
    // The entry is stored under the current user and outlives a test, so it is removed before and
    // after: a leftover value would decide what the next test sees.
    GroupListTest() { profile.DeleteProfileEntry("Group Dialog", "Keep displayed"); }
    ~GroupListTest() override { profile.DeleteProfileEntry("Group Dialog", "Keep displayed"); }

    platform::Profile profile{platform::RegistryRoot::CurrentUser(), platform::SettingNames::Company,
                              platform::SettingNames::Application};
};

TEST_F(GroupListTest, AMissingKeepDisplayedEntryIsWrittenAsOneAndUsed)
{
    SelectOnly({c});
    host.groupListPick = d;
    view.OnEditProperties();
    EXPECT_EQ(host.groupLists, 1);
    EXPECT_EQ(host.groupListKeep, 1);
    EXPECT_EQ(profile.GetProfileInt("Group Dialog", "Keep displayed", -1), 1);
    // The dialog that stayed displayed opened its objects itself.
    EXPECT_TRUE(host.opened.empty());
}

TEST_F(GroupListTest, WithoutKeepDisplayedTheViewOpensThePickedObject)
{
    ASSERT_TRUE(profile.WriteProfileInt("Group Dialog", "Keep displayed", 0));
    SelectOnly({e});
    host.groupListPick = f;
    view.OnEditProperties();
    EXPECT_EQ(host.groupListKeep, 0);
    EXPECT_EQ(host.opened, (std::vector<CDrawObj*>{f}));
    // Null stands for a list that ends without a pick; nothing more is opened, so the count stays
    // 1.
    host.groupListPick = nullptr;
    view.OnEditProperties();
    EXPECT_EQ(host.opened.size(), 1u);
}

// The grid and snap flags belong to the project, the display option to the application.
class ToggleTest : public ViewCommandsTest {
protected:
    // Drops the settings override, so the view reads the grid, snap and display flags from app,
    // which the test changes and checks.
    ToggleTest() { view.OverrideSettings(std::nullopt); }

    CVantrelApp app;
};

TEST_F(ToggleTest, GridSnapAndDisplayOptionToggleAndRepaint)
{
    CProjInfo& info = app.GetProjectData().m_projInfo;
    info.m_gridFlags = 2;
    info.m_snapToGrid = 0;
    host.invalidatedAll = 0;
    view.OnToggleGrid();
    // The command flips the lowest bit only: 2 becomes 3 and then 2 again, so the other flag
    // survives.
    EXPECT_EQ(info.m_gridFlags, 3);
    EXPECT_TRUE(view.IsGridShown());
    EXPECT_TRUE(app.IsProjectModified());
    EXPECT_EQ(host.invalidatedAll, 1);
    view.OnToggleGrid();
    EXPECT_EQ(info.m_gridFlags, 2);
    EXPECT_FALSE(view.IsGridShown());
    view.OnToggleSnap();
    EXPECT_EQ(info.m_snapToGrid, 1);
    EXPECT_TRUE(view.IsSnapOn());
    view.OnToggleSnap();
    EXPECT_FALSE(view.IsSnapOn());
    view.OnToggleDisplayOption();
    EXPECT_TRUE(app.GetDisplayOption());
    EXPECT_TRUE(view.IsDisplayOptionOn());
    // One repaint for each command: grid twice, snap twice, display option once.
    EXPECT_EQ(host.invalidatedAll, 5);
}

}  // namespace
}  // namespace test
