/*
 * Shows, resizes and closes small dialogs built on CResizableDlg, then checks the size kept in the
 * profile and the places of the anchored children. The profile outlives a dialog, so each test
 * takes a template number of its own; the number names the profile section and keeps stored sizes
 * apart. Events are processed after showing and after resizing, before results are read.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QSizeGrip>

#include "designer/app/ui/ResizableDlg.h"

namespace {

// A dialog of 300 x 200 with a list that stretches and a button that keeps to the
// lower right corner.
class ListDialog : public CResizableDlg {
public:
    explicit ListDialog(int templateId) : CResizableDlg(templateId)
    {
        m_list = new QLabel(this);
        m_list->setGeometry(10, 10, 280, 140);
        m_button = new QPushButton(this);
        m_button->setGeometry(210, 160, 80, 30);
        m_centre = new QPushButton(this);
        m_centre->setGeometry(110, 160, 80, 30);
        // The children are laid out for exactly this size before their anchors are added; all
        // later movement is measured against it.
        resize(300, 200);
        AddAnchor(m_list, AnchorFlag::StretchRight | AnchorFlag::StretchDown);
        AddAnchor(m_button, AnchorFlag::MoveRight | AnchorFlag::MoveDown);
        AddAnchor(m_centre, AnchorFlag::MoveRightHalf | AnchorFlag::MoveDown);
    }
    platform::Profile Profile() const { return GetProfile(); }
    // Returns -1 for an entry that was never written, which no stored size can be.
    int Stored(const char* entry) const { return Profile().GetProfileInt(GetProfileSection(), entry, -1); }
    void Store(int width, int height) const
    {
        Profile().WriteProfileInt(GetProfileSection(), "CX", width);
        Profile().WriteProfileInt(GetProfileSection(), "CY", height);
    }

    QLabel* m_list;
    QPushButton* m_button;
    QPushButton* m_centre;
};

// Lets the queued show and resize events run, so that the checks see the finished layout.
void Settle()
{
    QCoreApplication::processEvents();
}

TEST(ResizableDlg, SectionIsTheTemplateIdInLowerCaseHex)
{
    ListDialog dialog(0xAB12);
    EXPECT_EQ(dialog.GetProfileSection(), "ab12");
}

TEST(ResizableDlg, OpenedAndClosedWithoutResizeWritesNothing)
{
    ListDialog dialog(0x7001);
    dialog.show();
    Settle();
    dialog.close();
    EXPECT_EQ(dialog.Stored("CX"), -1);
    EXPECT_EQ(dialog.Stored("CY"), -1);
}

TEST(ResizableDlg, ResizedThenClosedWritesTheSize)
{
    ListDialog dialog(0x7002);
    dialog.show();
    Settle();
    dialog.resize(420, 330);
    Settle();
    // Leaving by reject stores the size just as close does.
    dialog.reject();
    EXPECT_EQ(dialog.Stored("CX"), 420);
    EXPECT_EQ(dialog.Stored("CY"), 330);
}

TEST(ResizableDlg, StoredSizeIsRestoredAndComesBackUnchanged)
{
    {
        ListDialog first(0x7003);
        // This dialog is never shown; it serves only to put a size into the section that the later
        // dialogs read.
        first.Store(450, 260);
    }
    // Repeated opening and closing must not make the size creep. The dialog is 150 wider and 60
    // taller than its creation size, so the list measures 280 + 150 = 430 by 140 + 60 = 200 on
    // each run.
    for (int run = 0; run < 3; ++run) {
        ListDialog dialog(0x7003);
        dialog.show();
        Settle();
        EXPECT_EQ(dialog.size(), QSize(450, 260)) << run;
        EXPECT_EQ(dialog.m_list->geometry(), QRect(10, 10, 430, 200)) << run;
        dialog.close();
        EXPECT_EQ(dialog.Stored("CX"), 450) << run;
        EXPECT_EQ(dialog.Stored("CY"), 260) << run;
    }
}

TEST(ResizableDlg, ZeroInTheProfileLeavesTheTemplateSize)
{
    ListDialog dialog(0x7004);
    // One zero is enough to discard the pair: the stored width of 500 isn't used either.
    dialog.Store(500, 0);
    dialog.show();
    Settle();
    EXPECT_EQ(dialog.size(), QSize(300, 200));
}

TEST(ResizableDlg, DefaultSizeWhenTheProfileHasNone)
{
    ListDialog dialog(0x7005);
    dialog.SetDefaultSize(360, 240);
    dialog.show();
    Settle();
    EXPECT_EQ(dialog.size(), QSize(360, 240));
}

TEST(ResizableDlg, NotKeepingTheSizeNeitherReadsNorWrites)
{
    ListDialog dialog(0x7006);
    dialog.Store(450, 260);
    dialog.m_bKeepSize = false;
    dialog.show();
    Settle();
    EXPECT_EQ(dialog.size(), QSize(300, 200));
    dialog.resize(500, 400);
    Settle();
    dialog.close();
    // The 450 comes from Store; a write on closing would have made it 500.
    EXPECT_EQ(dialog.Stored("CX"), 450);
}

TEST(ResizableDlg, CreationSizeIsTheMinimum)
{
    ListDialog dialog(0x7007);
    dialog.show();
    Settle();
    EXPECT_EQ(dialog.minimumSize(), QSize(300, 200));
    // The request lies below the minimum in both directions, so Qt holds the dialog at 300 x 200.
    dialog.resize(100, 80);
    Settle();
    EXPECT_EQ(dialog.size(), QSize(300, 200));
}

TEST(ResizableDlg, ControlsFollowTheirAnchors)
{
    ListDialog dialog(0x7008);
    dialog.show();
    Settle();
    // Growth is 41 by 30. The list becomes 280 + 41 = 321 wide, the right button moves to 210 + 41
    // = 251, and the centre one moves by half of 41 rounded down, to 110 + 20 = 130.
    dialog.resize(341, 230);
    Settle();
    EXPECT_EQ(dialog.m_list->geometry(), QRect(10, 10, 321, 170));
    EXPECT_EQ(dialog.m_button->geometry(), QRect(251, 190, 80, 30));
    EXPECT_EQ(dialog.m_centre->geometry(), QRect(130, 190, 80, 30));
    // Growing a pixel at a time moves the half-anchored button as far as one big step.
    for (int width = 342; width <= 361; ++width) {
        dialog.resize(width, 230);
        Settle();
    }
    // At width 361 the total growth is 61, half of it 30, hence 110 + 30 = 140. Halving each
    // one-pixel step by itself would round to nothing every time and leave the button at 130.
    EXPECT_EQ(dialog.m_centre->geometry(), QRect(140, 190, 80, 30));
    // Back at the creation size the children must return to their first places, with no rounding
    // left over.
    dialog.resize(300, 200);
    Settle();
    EXPECT_EQ(dialog.m_list->geometry(), QRect(10, 10, 280, 140));
    EXPECT_EQ(dialog.m_centre->geometry(), QRect(110, 160, 80, 30));
}

// A dialog that keeps its size under a name of its own.
class NamedDialog : public ListDialog {
public:
    NamedDialog() : ListDialog(0x700B) {}
    std::string GetProfileSection() const override { return "Tag choice"; }
};

TEST(ResizableDlg, DerivedDialogNamesItsOwnSection)
{
    NamedDialog dialog;
    dialog.show();
    Settle();
    dialog.resize(380, 250);
    Settle();
    dialog.close();
    EXPECT_EQ(dialog.Profile().GetProfileInt("Tag choice", "CX", -1), 380);
    EXPECT_EQ(dialog.Profile().GetProfileInt("Tag choice", "CY", -1), 250);
    // The override replaces the section made from the template number, so nothing may appear under
    // "700b".
    EXPECT_EQ(dialog.Profile().GetProfileInt("700b", "CX", -1), -1);
}

TEST(ResizableDlg, GripSitsInTheLowerRightCorner)
{
    ListDialog dialog(0x7009);
    dialog.show();
    Settle();
    dialog.resize(400, 300);
    Settle();
    auto* grip = dialog.findChild<QSizeGrip*>();
    ASSERT_NE(grip, nullptr);
    EXPECT_TRUE(grip->isVisible());
    // QRect counts the last pixel inside the rectangle, so the corner of a 400 x 300 dialog is
    // (399, 299).
    EXPECT_EQ(grip->geometry().bottomRight(), QPoint(399, 299));
}

TEST(ResizableDlg, GripCanBeHidden)
{
    ListDialog dialog(0x700A);
    dialog.m_bShowGrip = false;
    dialog.show();
    Settle();
    EXPECT_FALSE(dialog.findChild<QSizeGrip*>()->isVisible());
}

}  // namespace
