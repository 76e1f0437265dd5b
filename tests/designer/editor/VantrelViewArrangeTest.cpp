/*
 * Checks how the view's arrange commands reorder the document's object list, which runs from the
 * bottom of the drawing to the top. A test selects objects, runs a command and compares the list
 * by pointer. Two rules shape the results: static objects stay ahead of dynamic ones in the list,
 * and the members of a group move together.
 */
#include <gtest/gtest.h>

#include <vector>

#include "FakeMaskViewHost.h"
#include "designer/model/ObjectKinds.h"

namespace test {
namespace {

// A mask of two static objects s1, s2 under three dynamic ones d1, d2, d3.
class ArrangeTest : public ViewFixture {
protected:
    ArrangeTest()
    {
        s1 = Add(ObjectKind::Rectangle, 10, -10);
        s2 = Add(ObjectKind::Text, 10, -70);
        d1 = Add(ObjectKind::Button, 200, -10);
        d2 = Add(ObjectKind::Button, 200, -70);
        d3 = Add(ObjectKind::Button, 200, -130);
    }

    std::vector<CDrawObj*> Order() const
    {
        std::vector<CDrawObj*> order;
        for (const auto& object : doc.Objects())
            order.push_back(object.get());
        return order;
    }

    void SelectOnly(std::initializer_list<CDrawObj*> objects)
    {
        // Needed because Select with true adds to the selection; without it, objects of an earlier
        // step would move as well.
        view.OnEditSelectNone();
        for (CDrawObj* object : objects)
            view.Select(object, true);
    }

    CDrawObj* s1 = nullptr;
    CDrawObj* s2 = nullptr;
    CDrawObj* d1 = nullptr;
    CDrawObj* d2 = nullptr;
    CDrawObj* d3 = nullptr;
};

TEST_F(ArrangeTest, ToBackNeverPutsADynamicObjectBehindAStaticOne)
{
    SelectOnly({d3});
    view.OnObjectToBack();
    EXPECT_EQ(Order(), (std::vector<CDrawObj*>{s1, s2, d3, d1, d2}));
    SelectOnly({s2});
    view.OnObjectToBack();
    EXPECT_EQ(Order(), (std::vector<CDrawObj*>{s2, s1, d3, d1, d2}));
    EXPECT_TRUE(doc.IsModified());
}

TEST_F(ArrangeTest, ToBackOfAGroupKeepsItsMembersInOrderBeforeTheFirstDynamicObject)
{
    d2->m_nGroupId = d3->m_nGroupId = 4;
    // One member is enough: d3 shares the group and moves along behind d2.
    SelectOnly({d2});
    view.OnObjectToBack();
    EXPECT_EQ(Order(), (std::vector<CDrawObj*>{s1, s2, d2, d3, d1}));
}

TEST_F(ArrangeTest, ToFrontPutsStaticObjectsBeforeTheFirstDynamicOneAndDynamicOnesOnTop)
{
    SelectOnly({s1});
    view.OnObjectToFront();
    EXPECT_EQ(Order(), (std::vector<CDrawObj*>{s2, s1, d1, d2, d3}));
    SelectOnly({d1});
    view.OnObjectToFront();
    EXPECT_EQ(Order(), (std::vector<CDrawObj*>{s2, s1, d2, d3, d1}));
}

TEST_F(ArrangeTest, OneBackwardOnTheFirstDynamicObjectStopsTheCommand)
{
    SelectOnly({d1, d3});
    // d1 comes right after a static object and can go no lower. The command ends there, so d3
    // stays too, though it could have passed d2.
    view.OnObjectBackward();
    EXPECT_EQ(Order(), (std::vector<CDrawObj*>{s1, s2, d1, d2, d3}));
    SelectOnly({d3});
    view.OnObjectBackward();
    EXPECT_EQ(Order(), (std::vector<CDrawObj*>{s1, s2, d1, d3, d2}));
}

TEST_F(ArrangeTest, OneBackwardOnTheHeadObjectLeavesItAndGoesOn)
{
    SelectOnly({s1, s2});
    // s1 has nothing before it and is passed over without ending the command, so s2 still moves
    // ahead of it.
    view.OnObjectBackward();
    EXPECT_EQ(Order(), (std::vector<CDrawObj*>{s2, s1, d1, d2, d3}));
}

TEST_F(ArrangeTest, OneForwardPassesTheNextObjectOutsideTheGroup)
{
    d1->m_nGroupId = d2->m_nGroupId = 6;
    SelectOnly({d1});
    // The object after d1 is d2 of the same group, so the one to pass is d3.
    view.OnObjectForward();
    EXPECT_EQ(Order(), (std::vector<CDrawObj*>{s1, s2, d3, d1, d2}));
    // At the top there is nothing to pass: the command stops.
    view.OnObjectForward();
    EXPECT_EQ(Order(), (std::vector<CDrawObj*>{s1, s2, d3, d1, d2}));
}

TEST_F(ArrangeTest, OneForwardNeverPutsAStaticObjectBeforeADynamicOne)
{
    SelectOnly({s2});
    // The next object is the dynamic d1, so s2 stays where it is, while s1 may later pass the
    // static s2.
    view.OnObjectForward();
    EXPECT_EQ(Order(), (std::vector<CDrawObj*>{s1, s2, d1, d2, d3}));
    SelectOnly({s1});
    view.OnObjectForward();
    EXPECT_EQ(Order(), (std::vector<CDrawObj*>{s2, s1, d1, d2, d3}));
}

}  // namespace
}  // namespace test
