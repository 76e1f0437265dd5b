// The sizable dialog base: anchored controls follow a change of the dialog's size by their
// flags, the dialog never shrinks below its first size, and the size the user left is kept
// in the profile for the next opening.

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QLabel>
#include <QScreen>

#include <cstdint>
#include <ostream>
#include <string>

#include "inspector/core/ui/SizableDialog.h"
#include "inspector/plc/PlcTestSupport.h"
#include "platform/RegistryKey.h"

namespace {

// One call of AnchoredRect: the anchor flags, the growth of the dialog in both directions
// (negative when it shrinks) and the rectangle expected for kControl.
struct AnchorCase {
    const char* name;
    uint16_t flags;
    int dx;
    int dy;
    QRect expected;
};

// Shown by its name in the test list.
void PrintTo(const AnchorCase& anchor, std::ostream* out)
{
    *out << anchor.name;
}

// A control at (10, 20), 30 wide and 40 high.
const QRect kControl(10, 20, 30, 40);

class Anchors : public ::testing::TestWithParam<AnchorCase> {};

// Stretching wins over moving in the same direction: 0x05 with dx 10 gives width 40 and leaves x
// at 10. Half stretch halves a move as well: 0x21 with dx 10 gives x 15 and width 35. Odd halves
// are cut toward zero, so dx 3 moves by 1, dx -3 by -1, and dy -5 by -2 (20 to 18).
const AnchorCase kAnchorCases[] = {
    {"StretchWinsOverMove", 0x05, 10, 0, QRect(10, 20, 40, 40)},
    {"HalfStretchAndHalfMove", 0x21, 10, 0, QRect(15, 20, 35, 40)},
    {"HalfStretchAlone", 0x20, 10, 0, QRect(10, 20, 35, 40)},
    {"HalfMoveOfAnOddGrowth", 0x40, 3, 0, QRect(11, 20, 30, 40)},
    {"HalfMoveOfAnOddShrink", 0x40, -3, 0, QRect(9, 20, 30, 40)},
    {"MoveRight", 0x01, 7, 5, QRect(17, 20, 30, 40)},
    {"StretchBothWays", 0x0C, 7, 5, QRect(10, 20, 37, 45)},
    {"FollowTheBottomEdge", 0x02, 7, 5, QRect(10, 25, 30, 40)},
    {"FollowTheLowerRightCorner", 0x03, 7, 5, QRect(17, 25, 30, 40)},
    {"HalfStretchDownAndHalfMoveDown", 0x12, 0, 10, QRect(10, 25, 30, 45)},
    {"HalfMoveDown", 0x80, 0, -5, QRect(10, 18, 30, 40)},
    {"StretchDownWinsOverMoveDown", 0x0A, 0, 10, QRect(10, 20, 30, 50)},
};

// Returns -1 when the key or the value is missing: 0xFFFFFFFF becomes -1 in the signed conversion.
// A negative size written by StoreSize comes back with its sign in the same way.
int StoredValue(const char* name)
{
    CRegistryKey key(platform::RegistryRoot::CurrentUser(), platform::KeyOpening::ExistingOnly);
    uint32_t value = 0;
    if (!key.Open(CSizableDialog::kSettingsKey) || !key.ReadDword(name, value, 0))
        value = 0xFFFFFFFF;
    key.Close();
    return static_cast<int32_t>(value);
}

// Puts a size into the profile as an earlier dialog would have left it. The casts let negative
// values through, so -4 is stored as 0xFFFFFFFC.
void StoreSize(int width, int height)
{
    CRegistryKey key(platform::RegistryRoot::CurrentUser());
    key.CreateKey(CSizableDialog::kSettingsKey);
    key.WriteDword(CSizableDialog::kSizeX, static_cast<uint32_t>(width));
    key.WriteDword(CSizableDialog::kSizeY, static_cast<uint32_t>(height));
    key.Close();
}

// A dialog of 200 x 150 with one control at the lower right corner.
class Dialog : public CSizableDialog {
public:
    explicit Dialog(bool keepSize = true) : CSizableDialog(nullptr, keepSize, true)
    {
        corner = new QLabel(QStringLiteral("x"), this);
        // The control ends 10 pixels before the right and the lower edge of the 200 x 150 dialog,
        // and must keep that distance when the dialog grows.
        corner->setGeometry(150, 120, 40, 20);
        AddAnchor(corner, MoveRight | MoveDown);
        // The low 16 bits of 0x10000 are all 0, so this second call must add no anchor; the
        // geometry checks would show a control that is moved twice.
        AddAnchor(corner, 0x10000);
        resize(200, 150);
    }
    QLabel* corner = nullptr;
};

class SizableDialog : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture for each test, so each gets its own settings scope and a
    // size stored by one test does not become the first size of another.
    test::ScopedMachineSettings m_settings;
};

}  // namespace

TEST_P(Anchors, TheControlFollowsTheChangeByItsFlags)
{
    const AnchorCase& anchor = GetParam();
    EXPECT_EQ(CSizableDialog::AnchoredRect(kControl, anchor.flags, anchor.dx, anchor.dy), anchor.expected);
}

INSTANTIATE_TEST_SUITE_P(SizableDialog, Anchors, ::testing::ValuesIn(kAnchorCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SizableDialog, TheFirstOpeningHasItsOwnSizeAndADraggedSizeIsKeptForTheNext)
{
    {
        Dialog dialog;
        dialog.show();
        EXPECT_EQ(dialog.size(), QSize(200, 150));
        EXPECT_EQ(dialog.corner->geometry(), QRect(150, 120, 40, 20)) << "the first size moves nothing";
        dialog.resize(260, 190);
        // The growth is 60 by 40, so the corner moves from (150, 120) to (210, 160) and keeps its
        // size.
        EXPECT_EQ(dialog.corner->geometry(), QRect(210, 160, 40, 20)) << "flags of 0 register nothing";
        dialog.reject();
    }
    EXPECT_EQ(StoredValue(CSizableDialog::kSizeX), 260);
    EXPECT_EQ(StoredValue(CSizableDialog::kSizeY), 190);
    Dialog next;
    next.show();
    // The constructor asked for 200 x 150 again, so this size can only come from the profile. The
    // anchor is applied to the restored size too.
    EXPECT_EQ(next.size(), QSize(260, 190));
    EXPECT_EQ(next.corner->geometry(), QRect(210, 160, 40, 20));
    next.accept();
}

TEST_F(SizableDialog, TheDialogNeverShrinksBelowItsFirstSize)
{
    Dialog dialog;
    dialog.show();
    EXPECT_EQ(dialog.minimumSize(), QSize(200, 150));
    dialog.resize(120, 90);
    // Qt limits resize to the minimum size, which the dialog has taken from its first size by the
    // time it is shown.
    EXPECT_EQ(dialog.size(), QSize(200, 150));
    dialog.reject();
}

TEST_F(SizableDialog, AStoredSizeBeyondTheScreenIsCutAndAnEmptyOneIsIgnored)
{
    const QSize screen = QGuiApplication::primaryScreen()->availableGeometry().size();
    StoreSize(screen.width() + 500, 300);
    {
        Dialog dialog;
        dialog.show();
        // Each direction is limited by itself: the width is cut to the screen while the height of
        // 300 stays.
        EXPECT_EQ(dialog.size(), QSize(screen.width(), 300));
        dialog.reject();
    }
    // One side that is not positive makes the whole stored size invalid, so the good 300 of the
    // other side is not used either.
    for (const auto& [width, height] : {std::pair{0, 300}, std::pair{300, -4}}) {
        StoreSize(width, height);
        Dialog dialog;
        dialog.show();
        EXPECT_EQ(dialog.size(), QSize(200, 150)) << width << " x " << height;
        dialog.reject();
        // The size did not change while the dialog was open, so closing it leaves even the
        // unusable stored value as it was.
        EXPECT_EQ(StoredValue(CSizableDialog::kSizeX), width) << "nothing written";
    }
}

TEST_F(SizableDialog, ADialogClosedWithoutAChangeOfSizeWritesNothing)
{
    {
        Dialog dialog;
        dialog.show();
        dialog.accept();
    }
    EXPECT_EQ(StoredValue(CSizableDialog::kSizeX), -1);
    // With keepSize false even a real change, from 200 x 150 to 300 x 200, must leave the profile
    // empty.
    Dialog kept(false);
    kept.show();
    kept.resize(300, 200);
    kept.accept();
    EXPECT_EQ(StoredValue(CSizableDialog::kSizeX), -1) << "a dialog that keeps no size stores none";
}
