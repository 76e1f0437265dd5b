/*
 * Exercises the palette colour button, the popup it opens, the grid inside that popup and the
 * dialog that asks how a changed palette is applied. The fixture installs a ramp palette as the
 * project palette, so an expected colour can be worked out from its index. Picking blocks in the
 * popup, so a test queues its actions with InThePopup() before it calls PickColor(), and
 * afterwards compares the index variable and the button. The drawing tests grab the button as an
 * image and read its pixels.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialogButtonBox>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>
#include <QTimer>
#include <functional>

#include "designer/base/Palette.h"
#include "designer/model/ModelContext.h"
#include "designer/model/OnePanel.h"
#include "designer/model/PaletteColors.h"
#include "designer/app/ui/PaletteApplyDlg.h"
#include "designer/app/ui/PaletteColorButton.h"
#include "designer/app/ui/PaletteColorPopup.h"
#include "designer/app/ui/PaletteGridListBox.h"

namespace {

// A palette whose entry n is (n, 255 - n, n / 2).
std::vector<PaletteEntry> RampEntries()
{
    // Entry 200, for example, is (200, 55, 100) and entry 0 is (0, 255, 0), so neighbouring
    // indexes never share a colour.
    std::vector<PaletteEntry> entries(256);
    for (int n = 0; n < 256; ++n)
        entries[n] = {static_cast<uint8_t>(n), static_cast<uint8_t>(255 - n), static_cast<uint8_t>(n / 2), 0};
    return entries;
}

class PaletteColorControlsTest : public testing::Test {
protected:
    void SetUp() override
    {
        m_palette.CreatePalette(RampEntries());
        SetProjectPalette(&m_palette);
    }
    // The project palette is held by pointer, so it is withdrawn before m_palette goes.
    void TearDown() override { SetProjectPalette(nullptr); }

    // Acts on the colour popup once it is open.
    static void InThePopup(std::function<void(CPaletteColorPopup&)> act)
    {
        // The zero timer fires in the popup's event loop, so this must be called before the pick.
        // If no popup is visible by then, the action does not run.
        QTimer::singleShot(0, [act = std::move(act)] {
            for (QWidget* widget : QApplication::topLevelWidgets())
                if (auto* popup = qobject_cast<CPaletteColorPopup*>(widget); popup && popup->isVisible())
                    act(*popup);
        });
    }
    static QColor SwatchColor(CPaletteColorButton& button)
    {
        // Ten pixels from the left at half height lies inside the swatch, clear of the digits and
        // the arrow at the right.
        return QColor(button.grab().toImage().pixel(10, button.height() / 2));
    }

    CPalette m_palette;
};

TEST_F(PaletteColorControlsTest, ButtonDrawsTheIndexColourOfThePalette)
{
    CPaletteColorButton button;
    button.resize(80, 24);
    button.SetColorIndex(200);
    EXPECT_EQ(button.GetColorIndex(), 200);
    EXPECT_EQ(SwatchColor(button), QColor(200, 55, 100));
}

TEST_F(PaletteColorControlsTest, TheIndexDigitsStandAboveTheArrow)
{
    CPaletteColorButton button;
    button.resize(button.sizeHint());
    // Two pictures with different indexes are compared. The arrow is the same in both and drops
    // out, so the pixels that differ in the right strip belong to the digits.
    button.SetColorIndex(0);
    const QImage zero = button.grab().toImage();
    button.SetColorIndex(188);
    const QImage other = button.grab().toImage();
    // The arrow's top row: the swatch ends two pixels above the item, itself two inside.
    const QRect item = button.rect().adjusted(2, 2, -2, -2);
    // For a button 24 high the item ends at row 21, which puts the arrow's top at row 15; digits
    // may then use rows 2 to 14.
    const int arrowTop = item.bottom() - 2 + 1 - 5;
    int differing = 0;
    for (int y = 0; y < zero.height(); ++y)
        for (int x = item.right() - 20; x <= item.right(); ++x)
            if (zero.pixel(x, y) != other.pixel(x, y)) {
                ++differing;
                EXPECT_LT(y, arrowTop) << "a digit pixel at " << x << ", " << y;
                EXPECT_GE(y, item.top()) << "a digit pixel at " << x << ", " << y;
            }
    // Without this check a button that draws no digits would pass the loop above.
    EXPECT_GT(differing, 0) << "no digits drawn";
}

TEST_F(PaletteColorControlsTest, ButtonDrawsItsOwnPaletteWhenGiven)
{
    CPalette own;
    // Index 1 of the project palette would be (1, 254, 0), so the expected colour can come only
    // from this palette.
    own.CreatePalette({{1, 2, 3, 0}, {40, 50, 60, 0}});
    CPaletteColorButton button;
    button.resize(80, 24);
    button.SetPalette(&own);
    button.SetColorIndex(1);
    EXPECT_EQ(SwatchColor(button), QColor(40, 50, 60));
}

TEST_F(PaletteColorControlsTest, IndexOutsideThePanelDrawsColourZeroButKeepsTheIndex)
{
    CPaletteColorButton button;
    button.resize(80, 24);
    button.SetColorIndex(300);
    // The palette has 256 entries, so 300 is drawn as entry 0, but the stored number is not
    // corrected.
    EXPECT_EQ(SwatchColor(button), QColor(0, 255, 0));
    EXPECT_EQ(button.GetColorIndex(), 300);
}

TEST_F(PaletteColorControlsTest, DisabledButtonShowsNoColour)
{
    CPaletteColorButton button;
    button.resize(80, 24);
    button.SetColorIndex(200);
    button.setEnabled(false);
    EXPECT_EQ(SwatchColor(button), QColor(0xC0, 0xC0, 0xC0));
}

TEST_F(PaletteColorControlsTest, GridOfTheDefaultProjectHasAllColours)
{
    CPaletteGridListBox grid;
    grid.resize(512, 128);
    // 256 colours lie in 32 columns and 8 rows: 512 / 32 and 128 / 8 both give cells of 16.
    EXPECT_EQ(grid.LayoutGrid(nullptr, false), 256);
    EXPECT_EQ(grid.GetCellWidth(), 16);
    EXPECT_EQ(grid.GetCellHeight(), 16);
    // The point (49, 33) falls into column 3 of row 2, counted from 0, which is index 67.
    EXPECT_EQ(grid.ItemAt(QPoint(16 * 3 + 1, 16 * 2 + 1)), 2 * 32 + 3);
    // The 32 columns end at x = 512, so 600 hits no cell.
    EXPECT_EQ(grid.ItemAt(QPoint(600, 1)), -1);
}

TEST_F(PaletteColorControlsTest, PickColorTakesTheClickedCell)
{
    CPaletteColorButton button;
    button.resize(80, 24);
    int index = 7;
    InThePopup([](CPaletteColorPopup& popup) {
        CPaletteGridListBox* grid = popup.Grid();
        // Three pixels inside column 5 of the second row, hence index 32 + 5 = 37.
        const QPoint cell(grid->GetCellWidth() * 5 + 3, grid->GetCellHeight() + 3);
        QTest::mouseClick(grid, Qt::LeftButton, {}, cell);
    });
    EXPECT_TRUE(button.PickColor(&index, nullptr));
    EXPECT_EQ(index, 32 + 5);
    // A successful pick writes both the caller's variable and the button.
    EXPECT_EQ(button.GetColorIndex(), 32 + 5);
}

TEST_F(PaletteColorControlsTest, PopupShowsTheStartIndexAndItsComponents)
{
    CPaletteColorButton button;
    int index = 40;
    InThePopup([](CPaletteColorPopup& popup) {
        EXPECT_EQ(popup.Grid()->GetCurSel(), 40);
        EXPECT_EQ(popup.IndexEdit()->value(), 40);
        EXPECT_EQ(popup.ColorText(0), "40");
        // Entry 40 of the ramp is (40, 215, 20), and the three texts show red, green and blue in
        // that order.
        EXPECT_EQ(popup.ColorText(1), "215");
        EXPECT_EQ(popup.ColorText(2), "20");
        popup.reject();
    });
    EXPECT_FALSE(button.PickColor(&index, nullptr));
    EXPECT_EQ(index, 40);
}

TEST_F(PaletteColorControlsTest, CancelChangesNothing)
{
    CPaletteColorButton button;
    button.SetColorIndex(9);
    int index = 9;
    InThePopup([](CPaletteColorPopup& popup) {
        // The value 100 is already shown in the popup when Escape comes; neither the variable nor
        // the button may take it.
        popup.IndexEdit()->setValue(100);
        QTest::keyClick(&popup, Qt::Key_Escape);
    });
    EXPECT_FALSE(button.PickColor(&index, nullptr));
    EXPECT_EQ(index, 9);
    EXPECT_EQ(button.GetColorIndex(), 9);
}

TEST_F(PaletteColorControlsTest, TypedIndexIsChosenWithEnter)
{
    CPaletteColorButton button;
    int index = 3;
    InThePopup([](CPaletteColorPopup& popup) {
        popup.IndexEdit()->setValue(123);
        // The grid selection and the colour texts follow the edit at once, before Enter confirms.
        EXPECT_EQ(popup.Grid()->GetCurSel(), 123);
        EXPECT_EQ(popup.ColorText(0), "123");
        QTest::keyClick(&popup, Qt::Key_Return);
    });
    EXPECT_TRUE(button.PickColor(&index, nullptr));
    EXPECT_EQ(index, 123);
}

TEST_F(PaletteColorControlsTest, DigitTypedInTheGridGoesToTheIndex)
{
    CPaletteColorButton button;
    int index = 100;
    InThePopup([](CPaletteColorPopup& popup) {
        // The key goes to the grid, not to the edit. The digit has to replace the shown 100, not
        // extend it.
        QTest::keyClick(popup.Grid(), Qt::Key_7, {}, 0);
        EXPECT_EQ(popup.IndexEdit()->text(), "7");
        EXPECT_EQ(popup.Grid()->GetCurSel(), 7);
        popup.accept();
    });
    EXPECT_TRUE(button.PickColor(&index, nullptr));
    EXPECT_EQ(index, 7);
}

TEST_F(PaletteColorControlsTest, StoredIndexOutsideTheGridOpensOnZero)
{
    CPaletteColorButton button;
    button.SetColorIndex(300);
    int index = 300;
    InThePopup([](CPaletteColorPopup& popup) {
        EXPECT_EQ(popup.Grid()->GetCurSel(), 0);
        QTest::keyClick(&popup, Qt::Key_Return);
    });
    // Unlike a cancel, Enter confirms the 0 the popup opened on, so the 300 is overwritten in both
    // places.
    EXPECT_TRUE(button.PickColor(&index, nullptr));
    EXPECT_EQ(index, 0);
    EXPECT_EQ(button.GetColorIndex(), 0);
}

TEST_F(PaletteColorControlsTest, PickerForAnyButtonOpensThePopup)
{
    // The free function works with a plain push button, which has no colour index of its own; the
    // result comes back only through the variable.
    QPushButton button;
    int index = 12;
    InThePopup([](CPaletteColorPopup& popup) {
        popup.IndexEdit()->setValue(13);
        popup.accept();
    });
    EXPECT_TRUE(PickPaletteColor(&button, &index));
    EXPECT_EQ(index, 13);
}

}  // namespace

namespace {

TEST(PaletteApplyDlgTest, OkWaitsForAChoice)
{
    CPaletteApplyDlg dialog;
    QPushButton* ok = dialog.Buttons()->button(QDialogButtonBox::Ok);
    EXPECT_EQ(dialog.GetChoice(), -1);
    // OK stays disabled until a choice is made, so the dialog cannot be accepted with the value
    // -1.
    EXPECT_FALSE(ok->isEnabled());
    dialog.ChoiceButton(CPaletteApplyDlg::kKeepIndexes)->click();
    EXPECT_EQ(dialog.GetChoice(), 1);
    EXPECT_TRUE(ok->isEnabled());
    dialog.ChoiceButton(CPaletteApplyDlg::kNearestColors)->click();
    EXPECT_EQ(dialog.GetChoice(), 0);
    // The choices are numbered 0 and 1; a number past them gives null.
    EXPECT_EQ(dialog.ChoiceButton(2), nullptr);
}

TEST(PaletteApplyDlgTest, OkReturnsTheChoice)
{
    CPaletteApplyDlg dialog;
    QTimer::singleShot(0, &dialog, [&dialog] {
        dialog.ChoiceButton(CPaletteApplyDlg::kNearestColors)->click();
        dialog.Buttons()->button(QDialogButtonBox::Ok)->click();
    });
    EXPECT_EQ(dialog.exec(), QDialog::Accepted);
    EXPECT_EQ(dialog.GetChoice(), CPaletteApplyDlg::kNearestColors);
}

}  // namespace

namespace {

// A model context whose current panel shows 16 colours.
class SixteenColourPanel : public ModelContext {
public:
    SixteenColourPanel()
    {
        m_panel.m_colors = 16;
        // Installs itself as the model context for its lifetime. The tests declare it before the
        // button, so the button is destroyed first.
        SetModelContext(this);
    }
    ~SixteenColourPanel() override { SetModelContext(nullptr); }
    const COnePanel* GetCurrentPanel() const override { return &m_panel; }

private:
    COnePanel m_panel;
};

TEST_F(PaletteColorControlsTest, AButtonSetForThePanelOffersThePanelsColoursOnly)
{
    SixteenColourPanel panel;
    CPaletteColorButton button;
    button.SetPanelColorCount(true);
    // Both start values differ from the expected ones, so the test fails if the popup never opens.
    int count = 0;
    int selected = -1;
    InThePopup([&](CPaletteColorPopup& popup) {
        count = popup.Grid()->GetCount();
        selected = popup.GetSelectedIndex();
        popup.reject();
    });
    int index = 20;
    // Index 20 lies beyond the 16 colours, so the popup opens on 0.
    EXPECT_FALSE(button.PickColor(&index, nullptr));
    EXPECT_EQ(count, 16);
    // An index beyond the panel's colours opens on colour 0, and Cancel keeps it.
    EXPECT_EQ(selected, 0);
    EXPECT_EQ(index, 20);
}

TEST_F(PaletteColorControlsTest, AButtonOffersTheProjectsColoursByDefault)
{
    SixteenColourPanel panel;
    CPaletteColorButton button;
    int count = 0;
    InThePopup([&](CPaletteColorPopup& popup) {
        count = popup.Grid()->GetCount();
        popup.reject();
    });
    int index = 20;
    button.PickColor(&index, nullptr);
    // The panel with 16 colours is current here as well, but without SetPanelColorCount(true) the
    // button ignores it.
    EXPECT_EQ(count, 256);
}

}  // namespace
