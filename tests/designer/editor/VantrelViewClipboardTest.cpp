/*
 * Checks copy, cut, paste and delete through the view, with a fake host that holds the clipboard
 * bytes and records the messages. A paste reads the bytes back into objects, renumbers their
 * groups, fits them into the 640 x 480 mask, shifts them by the paste offset, registers their tag
 * uses and leaves them selected, so the tests read the result from the selection. The offset is
 * static in CVantrelView and carries over from one paste to the next.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "FakeMaskViewHost.h"
#include "designer/app/PictureImport.h"
#include "designer/base/TextResources.h"
#include "designer/editor/EnglishTexts.h"
#include "designer/editor/ObjectClipboard.h"
#include "designer/model/ObjectKinds.h"
#include "designer/model/VfBtn.h"

namespace test {
namespace {

// Objects of another mask, as they come from the clipboard.
class ClipboardTest : public ViewFixture {
protected:
    // The offset outlives a test; without this reset the expected positions would depend on what
    // ran before.
    ClipboardTest() { CVantrelView::SetPasteOffset({0, 0}); }

    static std::unique_ptr<CDrawObj> Rect(const MaskRect& rect, int kind = ObjectKind::Rectangle, int group = -1)
    {
        auto object = std::make_unique<CDrawRect>(rect, kind);
        object->m_nGroupId = group;
        return object;
    }

    void PutOnClipboard(const std::vector<std::unique_ptr<CDrawObj>>& objects)
    {
        std::vector<const CDrawObj*> list;
        for (const auto& object : objects)
            list.push_back(object.get());
        // The bytes come from the regular writer, so a test can shorten them or pass them under
        // another version number and still start from valid data.
        host.clipboard = ObjectClipboard::WriteObjects(list);
        host.clipboardVersion = 300;
    }

    std::vector<MaskRect> SelectedRects() const
    {
        std::vector<MaskRect> rects;
        for (const CDrawObj* object : view.Selection())
            rects.push_back(object->m_rect);
        return rects;
    }

    COneTagInfo* AddTag(const std::string& name, std::vector<uint16_t> usage)
    {
        auto tag = std::make_unique<COneTagInfo>();
        tag->m_name = name;
        tag->m_dataType = TagDataType::Bit;
        tag->m_usage = std::move(usage);
        COneTagInfo* added = tag.get();
        project.m_tagLists[2].push_back(std::move(tag));
        return added;
    }

    EnglishTexts texts;
};

TEST_F(ClipboardTest, CopyThenPasteTwiceLandsTenAndTwentyBelow)
{
    CDrawObj* a = Add(ObjectKind::Rectangle, 10, -10);
    view.Select(a);
    ASSERT_TRUE(view.OnEditCopy());
    // Each paste lands 10 lower than the one before, measured from the copied object: its top goes
    // from -10 to -20 and then to -30.
    view.OnEditPaste();
    EXPECT_EQ(SelectedRects(), (std::vector<MaskRect>{{10, -20, 110, -70}}));
    view.OnEditPaste();
    EXPECT_EQ(SelectedRects(), (std::vector<MaskRect>{{10, -30, 110, -80}}));
    EXPECT_EQ(doc.Objects().size(), 3u);
    EXPECT_EQ(host.statusKind, ObjectKind::Rectangle);
    EXPECT_TRUE(doc.IsModified());
}

TEST_F(ClipboardTest, CutThenPastePutsTheObjectsBack)
{
    CDrawObj* a = Add(ObjectKind::Rectangle, 10, -10);
    CDrawObj* b = Add(ObjectKind::Button, 200, -100);
    view.Select(a);
    view.Select(b, true);
    view.OnEditCut();
    EXPECT_TRUE(doc.Objects().empty());
    EXPECT_TRUE(view.Selection().empty());
    // After a cut the first paste lands exactly on the old places, not 10 lower as after a copy.
    view.OnEditPaste();
    EXPECT_EQ(SelectedRects(), (std::vector<MaskRect>{{10, -10, 110, -60}, {200, -100, 300, -150}}));
    EXPECT_EQ(Kinds(), (std::vector<int>{ObjectKind::Rectangle, ObjectKind::Button}));
}

TEST_F(ClipboardTest, AnObjectWiderThanTheMaskLosesTheExcessAtItsRight)
{
    std::vector<std::unique_ptr<CDrawObj>> objects;
    objects.push_back(Rect({0, -10, 800, -60}));
    PutOnClipboard(objects);
    view.OnEditPaste();
    // 640 wide, then 10 lower as every first paste lands.
    EXPECT_EQ(SelectedRects(), (std::vector<MaskRect>{{0, -20, 640, -70}}));
}

TEST_F(ClipboardTest, TwoPastedGroupsGetTwoNewIdsTheMaskDoesNotUse)
{
    // The mask uses the same ids as the pasted groups. Left unchanged, the pasted objects would
    // join the groups already there; instead 1 becomes 3 and 2 becomes 4, with both members of a
    // group getting the same new id.
    Add(ObjectKind::Rectangle, 10, -300)->m_nGroupId = 1;
    Add(ObjectKind::Rectangle, 200, -300)->m_nGroupId = 2;
    std::vector<std::unique_ptr<CDrawObj>> objects;
    objects.push_back(Rect({10, -10, 60, -40}, ObjectKind::Rectangle, 1));
    objects.push_back(Rect({70, -10, 120, -40}, ObjectKind::Rectangle, 1));
    objects.push_back(Rect({130, -10, 180, -40}, ObjectKind::Rectangle, 2));
    objects.push_back(Rect({190, -10, 240, -40}, ObjectKind::Rectangle, 2));
    PutOnClipboard(objects);
    view.OnEditPaste();
    std::vector<int> ids;
    for (const CDrawObj* object : view.Selection())
        ids.push_back(object->m_nGroupId);
    EXPECT_EQ(ids, (std::vector<int>{3, 3, 4, 4}));
}

TEST_F(ClipboardTest, PastedGroupsWithoutAFreeIdArePastedUngrouped)
{
    // Every id but 5 taken: the first group gets 5, the second none.
    for (int id = 0; id <= CDrawObj::kMaxGroupId; ++id) {
        if (id == 5)
            continue;
        auto taken = Rect({0, -400, 1, -401});
        taken->m_nGroupId = id;
        ASSERT_TRUE(doc.AddObject(taken));
    }
    std::vector<std::unique_ptr<CDrawObj>> objects;
    objects.push_back(Rect({10, -10, 60, -40}, ObjectKind::Rectangle, 7));
    objects.push_back(Rect({70, -10, 120, -40}, ObjectKind::Rectangle, 8));
    objects.push_back(Rect({130, -10, 180, -40}, ObjectKind::Rectangle, 7));
    // Ids are given in the order the groups first appear: 7 takes the free 5, 8 finds none and
    // becomes -1, and the second object of 7 gets the 5 already assigned to its group.
    view.RenumberPastedGroups(objects);
    EXPECT_EQ(objects[0]->m_nGroupId, 5);
    EXPECT_EQ(objects[1]->m_nGroupId, -1);
    EXPECT_EQ(objects[2]->m_nGroupId, 5);
}

// Under steps of a fixed 10 the second object swung between 7 and -3 for ever.
TEST_F(ClipboardTest, TwoMaskWideObjectsThreeApartFitAndThePasteEnds)
{
    std::vector<std::unique_ptr<CDrawObj>> objects;
    objects.push_back(Rect({0, -10, 640, -60}));
    // As wide as the mask, it fits in one position only. It sticks out by 3 at the left and moves
    // by just that much, to 0 and 640; both objects then land 10 lower.
    objects.push_back(Rect({-3, -100, 637, -150}));
    PutOnClipboard(objects);
    view.OnEditPaste();
    EXPECT_EQ(SelectedRects(), (std::vector<MaskRect>{{0, -20, 640, -70}, {0, -110, 640, -160}}));
}

TEST_F(ClipboardTest, TwoMaskHighObjectsApartFitByTheirOvershoot)
{
    std::vector<std::unique_ptr<CDrawObj>> objects;
    objects.push_back(Rect({10, 0, 60, -480}));
    objects.push_back(Rect({100, 3, 150, -477}));
    PutOnClipboard(objects);
    view.OnEditPaste();
    ASSERT_EQ(view.Selection().size(), 2u);
    // The second moves down by its 3 over the top, and the block spans the mask.
    const MaskRect second = view.Selection()[1]->m_rect;
    // The top is compared with the other object's top, not with a fixed number, so the check does
    // not depend on the paste offset.
    EXPECT_EQ(second.top - second.bottom, 480);
    EXPECT_EQ(second.top, view.Selection()[0]->m_rect.top);
}

TEST_F(ClipboardTest, DamagedBytesAreRefusedAndNothingStays)
{
    Add(ObjectKind::Rectangle, 10, -10);
    std::vector<std::unique_ptr<CDrawObj>> objects;
    objects.push_back(Rect({10, -10, 60, -40}));
    objects.push_back(Rect({70, -10, 120, -40}));
    PutOnClipboard(objects);
    // Cuts off the end of the data, so the first object may be complete before the damage shows.
    // It must not stay either: the one object counted below was in the mask before.
    host.clipboard.resize(host.clipboard.size() - 6);
    view.OnEditPaste();
    EXPECT_EQ(doc.Objects().size(), 1u);
    EXPECT_TRUE(view.Selection().empty());
    EXPECT_EQ(host.messages, (std::vector<std::string>{LoadResString(43403)}));
}

TEST_F(ClipboardTest, ClipboardDataThatCannotBeFetchedIsReported)
{
    // With version 0 the fetch fails before there is anything to read, and the message is 840
    // instead of the 43403 for damaged bytes.
    host.clipboardVersion = 0;
    view.OnEditPaste();
    EXPECT_EQ(host.messages, (std::vector<std::string>{LoadResString(840)}));
}

TEST_F(ClipboardTest, BytesOfBothFormatVersionsAreReadAndOthersNot)
{
    std::vector<std::unique_ptr<CDrawObj>> objects;
    objects.push_back(Rect({10, -10, 60, -40}));
    PutOnClipboard(objects);
    std::vector<std::unique_ptr<CDrawObj>> read;
    EXPECT_TRUE(view.ReadClipboardObjects(host.clipboard, 300, read));
    EXPECT_EQ(read.size(), 1u);
    // The earlier program's format is read as a mask of its version.
    EXPECT_TRUE(view.ReadClipboardObjects(host.clipboard, 140, read));
    // Still 1 and not 2, so a read replaces what the list held.
    EXPECT_EQ(read.size(), 1u);
    EXPECT_FALSE(view.ReadClipboardObjects(host.clipboard, 200, read));
    // A refused version empties the list as well, so objects of an earlier read cannot be mistaken
    // for its result.
    EXPECT_TRUE(read.empty());
}

TEST_F(ClipboardTest, ACopyTheClipboardRefusesIsReportedAndACutDeletesNothing)
{
    CDrawObj* a = Add(ObjectKind::Rectangle, 10, -10);
    view.Select(a);
    host.clipboardWorks = false;
    EXPECT_FALSE(view.OnEditCopy());
    // The cut copies first and deletes nothing when that fails. The copy above and this one each
    // report it, hence two equal messages.
    view.OnEditCut();
    EXPECT_EQ(doc.Objects().size(), 1u);
    EXPECT_EQ(host.messages, (std::vector<std::string>(2, LoadResString(43402))));
}

TEST_F(ClipboardTest, ObjectsTheMaskModeRefusesAreReportedAndTheOthersPasted)
{
    // In this mode the mask refuses the button but takes the rectangle. The paste goes on after
    // the refusal and names the refused kind in its message.
    doc.m_nMaskMode = 1;
    std::vector<std::unique_ptr<CDrawObj>> objects;
    objects.push_back(Rect({10, -10, 60, -40}, ObjectKind::Button));
    objects.push_back(Rect({70, -10, 120, -40}));
    PutOnClipboard(objects);
    view.OnEditPaste();
    EXPECT_EQ(Kinds(), (std::vector<int>{ObjectKind::Rectangle}));
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(host.messages[0], FormatResString(752, {GetObjectTypeText(ObjectKind::Button)}));
}

TEST_F(ClipboardTest, PastedObjectsRegisterTheirTagUses)
{
    project.AddMask("main.msk");
    doc.SetPathName("/project/main.msk");
    const uint16_t mask = doc.GetMaskNumber();
    COneTagInfo* motor = AddTag("Motor", {});
    auto button = Rect({10, -10, 60, -40}, ObjectKind::Button);
    button->PropertiesAs<CVfBtn>()->m_tag = "Motor";
    std::vector<std::unique_ptr<CDrawObj>> objects;
    objects.push_back(std::move(button));
    PutOnClipboard(objects);
    view.OnEditPaste();
    // The usage list was empty, so this entry comes from the paste itself.
    EXPECT_EQ(motor->m_usage, (std::vector<uint16_t>{mask}));
    // Deleting the pasted button gives the use back.
    view.OnEditClear();
    EXPECT_TRUE(motor->m_usage.empty());
}

TEST_F(ClipboardTest, DeletingTwoObjectsOnOneTagReleasesEachUseOnce)
{
    project.AddMask("main.msk");
    doc.SetPathName("/project/main.msk");
    const uint16_t mask = doc.GetMaskNumber();
    COneTagInfo* motor = AddTag("Motor", {mask, mask, mask});
    CDrawObj* first = Add(ObjectKind::Button, 10, -10);
    CDrawObj* second = Add(ObjectKind::Button, 200, -10);
    first->PropertiesAs<CVfBtn>()->m_tag = "Motor";
    second->PropertiesAs<CVfBtn>()->m_tag = "Motor";
    // A second view of the mask with the same selection forgets the objects too.
    FakeMaskViewHost otherHost;
    // Declared after its host, so that it is destroyed before the host it was given.
    CVantrelView other(doc, otherHost, &group);
    other.Select(first);
    other.Select(second, true);
    view.Select(first);
    view.Select(second, true);
    view.OnEditClear();
    // Three uses less one for each button leave one. If the second view released them again, none
    // would be left.
    EXPECT_EQ(motor->m_usage, (std::vector<uint16_t>{mask}));
    EXPECT_TRUE(doc.Objects().empty());
    EXPECT_TRUE(view.Selection().empty());
    EXPECT_TRUE(other.Selection().empty());
    // Two additions and two deletions, with an entry for each.
    EXPECT_EQ(doc.UndoCount(), 4u);
}

TEST_F(ClipboardTest, AfterAScrollThePasteLandsAtTheScrollPosition)
{
    CDrawObj* a = Add(ObjectKind::Rectangle, 10, -10);
    view.Select(a);
    ASSERT_TRUE(view.OnEditCopy());
    host.scroll = {40, 30};
    view.OnEditPaste();
    // The scroll position takes the place of the usual step of 10: 10 + 40 = 50 and -10 - 30 =
    // -40. It is then kept as the copy's scroll position.
    EXPECT_EQ(SelectedRects(), (std::vector<MaskRect>{{50, -40, 150, -90}}));
    EXPECT_EQ(view.CopyScrollPosition(), (MaskPoint{40, 30}));
}

TEST_F(ClipboardTest, APasteReachingBeyondTheRightEdgeComesBackInSteps)
{
    // A block at the lower right: not lower, not further right; back to the top edge.
    std::vector<std::unique_ptr<CDrawObj>> objects;
    objects.push_back(Rect({600, -440, 640, -480}));
    PutOnClipboard(objects);
    view.OnEditPaste();
    // Ten lower would put the bottom at -490, beyond the mask's -480. The block goes to the top
    // edge instead: an offset of 440 turns -440 into 0 and -480 into -40, while left and right
    // stay, as 640 is the mask's edge already.
    EXPECT_EQ(SelectedRects(), (std::vector<MaskRect>{{600, 0, 640, -40}}));
    EXPECT_EQ(CVantrelView::PasteOffset(), (MaskPoint{0, 440}));
}

}  // namespace
}  // namespace test
