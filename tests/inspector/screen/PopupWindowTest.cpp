/*
 * Checks the popup windows of the screen at two levels. The layout tests call the key builders
 * directly and compare rectangles, labels and codes by index, without opening a window. The window
 * tests open a popup on a drawn page, touch its keys by their labels, and then read the entry, the
 * stored word, the beeps or the pixels. Modes, limits and origins are set before the window opens,
 * because opening is when they take effect. Key labels differ between keyboards and text modes, so
 * a typed sequence has to name the label shown at that moment.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PopupTestSupport.h"
#include "inspector/screen/SystemFunctions.h"
#include "support/CaseNames.h"

using namespace screentest;

namespace {

// Key rectangles written from the layouts by hand: origin (10, 20), scale 3/2.
TEST(PopupLayout, AKeyIsPlacedByTheOriginAndTheScaleWithTheMultiplicationFirst)
{
    SPopupKey key;
    // The numbers after the place are left, top, width and height. The right edge is scaled from
    // the sum 5 + 33 = 38, giving 57. Scaling the width by itself would give 7 + 49 = 56, and
    // dividing 3 by 2 first would lose the scale altogether.
    SetKeyRect(key, SLayoutPlace{10, 20, 3, 2}, 5, 7, 33, 1, 1037, "RET");
    EXPECT_EQ(key.left, 10 + 7);        // 5 * 3 / 2
    EXPECT_EQ(key.right, 10 + 57);      // 38 * 3 / 2
    EXPECT_EQ(key.top, 20 + 10);        // 7 * 3 / 2
    EXPECT_EQ(key.bottom, 20 + 12);     // 8 * 3 / 2
    EXPECT_EQ(key.code, 1037);
    EXPECT_FALSE(key.IsEmpty());
    // The same key is written again with width 0. A height of 10 does not save it, because a key
    // without width counts as empty.
    SetKeyRect(key, SLayoutPlace{10, 20, 3, 2}, 5, 7, 0, 10, 1037, "RET");
    EXPECT_TRUE(key.IsEmpty());
}

TEST(PopupLayout, TheNumericKeyboardHasItsNineteenKeys)
{
    const PopupKeys keys = BuildNumericKeyboard(SLayoutPlace{}, 1);
    ASSERT_EQ(keys.size(), 19u);
    EXPECT_EQ(keys[0].left, 4);
    EXPECT_EQ(keys[0].right, 82);
    EXPECT_EQ(keys[1].left, 84);
    // An unused place stays in the list as an empty key, so the indexes of the keys after it do
    // not move.
    EXPECT_TRUE(keys[2].IsEmpty());
    // Key 3 is the title field, which the starred keyboard test reads back through the same index.
    EXPECT_EQ(keys[3].code, 0xFFFF);
    EXPECT_EQ(keys[3].right, 162);
    std::vector<std::string> labels;
    // The keys to type on begin at index 4, row by row. The tall return key is labelled with line
    // breaks here, while the step and select keyboards use a plain "RET", so typed sequences must
    // pick the right one.
    for (size_t i = 4; i < keys.size(); ++i)
        labels.push_back(keys[i].label);
    EXPECT_EQ(labels, (std::vector<std::string>{"7", "8", "9", "ESC", "4", "5", "6", "<<", "1", "2", "3", "R\nE\nT",
                                                "0", "+/-", "C"}));
    EXPECT_EQ(keys[15].bottom, 124 + 74);
    EXPECT_EQ(keys[18].code, 1152);
    const PopupKeys decimal = BuildNumericKeyboard(SLayoutPlace{}, 9);
    EXPECT_EQ(decimal[18].label, ".");
    // Character keys carry 1024 plus the character's ASCII code: "." is 46, which makes 1070. The
    // clear key's 1152 lies above that range.
    EXPECT_EQ(decimal[18].code, 1070);
}

TEST(PopupLayout, TheStepKeyboardStepsByOneAndByTen)
{
    const PopupKeys keys = BuildStepKeyboard(SLayoutPlace{});
    ASSERT_EQ(keys.size(), 10u);
    EXPECT_EQ(keys[4].code, 1160);
    EXPECT_EQ(keys[5].code, 1162);
    EXPECT_EQ(keys[8].code, 1161);
    EXPECT_EQ(keys[8].left, 4);
    EXPECT_EQ(keys[9].code, 1163);
    EXPECT_EQ(keys[9].left, 128);
    // The select keyboard has two keys fewer than the step keyboard, so an index from one must not
    // be used on the other.
    const PopupKeys select = BuildSelectKeyboard(SLayoutPlace{});
    ASSERT_EQ(select.size(), 8u);
    EXPECT_EQ(select[5].left, 88);
    EXPECT_EQ(select[5].right, 162);
}

// One key of the text keyboard in one mode: 0 is lower case, 1 upper case, 2 control. The code is
// 1024 plus the character entered, so "q" is 1024 + 113 = 1137 and "^Q" is 1024 + 17 = 1041. A
// label can differ from its character: two apostrophes stand for the double quote (34) and "__"
// for one underscore (95).
struct TextKeyCase {
    const char* name;
    int mode;
    size_t index;
    const char* label;
    uint16_t code;
};
using test::PrintTo;

// Index 4 is the first key of the top row, 15 "Q", 26 "Cap", 35 "L", 36 the first key of
// the fourth row, 44 the key right of "M", 46 the row's last key, 47 "Ctrl".
const TextKeyCase kTextKeys[] = {
    {"LowerCaseDigit", 0, 4, "1", 1073},      {"LowerCaseLetter", 0, 15, "q", 1137},
    {"UpperCaseLetter", 1, 15, "Q", 1105},    {"ControlLetter", 2, 15, "^Q", 1041},
    {"SymbolDoubleQuote", 1, 5, "''", 1058},  {"SymbolEquals", 1, 13, "=", 1085},
    {"LowerCaseLess", 0, 36, "<", 1084},      {"UpperCaseGreater", 1, 36, ">", 1086},
    {"ControlBackslash", 2, 36, "\\", 1116},  {"UpperCaseRightOfM", 1, 44, ";", 1083},
    {"ControlRightOfM", 2, 44, "@", 1088},    {"UpperCaseUnderscore", 1, 46, "__", 1119},
    {"LowerCaseMinus", 0, 46, "-", 1069},     {"ControlLetterL", 2, 35, "^L", 1036},
    {"Cap", 0, 26, "Cap", 1154},              {"Ctrl", 0, 47, "Ctrl", 1153},
};

class TextKeyboardLayout : public testing::TestWithParam<TextKeyCase> {};

TEST_P(TextKeyboardLayout, EachModeHasItsLabelsAndCodes)
{
    const PopupKeys keys = BuildTextKeyboard(SLayoutPlace{}, GetParam().mode);
    // The number of keys is the same in each of the three modes, which lets one index mean the
    // same place whatever the mode.
    ASSERT_EQ(keys.size(), 50u);
    EXPECT_EQ(keys[GetParam().index].label, GetParam().label);
    EXPECT_EQ(keys[GetParam().index].code, GetParam().code);
}

// GoogleTest needs different names for the cases of a suite, so a new row in the table must not
// repeat a name.
INSTANTIATE_TEST_SUITE_P(Keys, TextKeyboardLayout, testing::ValuesIn(kTextKeys), test::CaseName);

TEST(PopupLayout, TheTextKeyboardRowsLieWhereTheLayoutPutsThem)
{
    const PopupKeys keys = BuildTextKeyboard(SLayoutPlace{}, 0);
    EXPECT_EQ(keys[14].code, 1032);  // "<<" closes the top row
    EXPECT_EQ(keys[14].left, 268);
    EXPECT_EQ(keys[14].right, 306);
    EXPECT_EQ(keys[25].code, 1037);  // "R\nE\nT" right of "P"
    EXPECT_EQ(keys[25].bottom, 98);
    EXPECT_EQ(keys[27].label, "a");
    EXPECT_EQ(keys[27].left, 38);
    // "y" is the first letter of the fourth row, after the "<" key, as on a QWERTZ keyboard.
    EXPECT_EQ(keys[37].label, "y");
    EXPECT_EQ(keys[37].left, 44);
    EXPECT_EQ(keys[48].left, 52);
    EXPECT_EQ(keys[48].right, 252);
    EXPECT_EQ(keys[49].code, 1051);
    EXPECT_EQ(keys[49].left, 268);
    EXPECT_EQ(keys[47].top, 126);
}

TEST(PopupLayout, TheListWindowFollowsItsListKind)
{
    // The second argument chooses the list kind. The same twelve places serve the kinds tested
    // here, and a kind that lacks a key leaves its place empty, as kind 4 does with 9 to 11. Key 6
    // is return (1024 + 13) for kind 1 but escape (1024 + 27) for kind 4.
    const PopupKeys recipes = BuildListWindow(SLayoutPlace{}, 1);
    ASSERT_EQ(recipes.size(), 12u);
    EXPECT_EQ(recipes[6].code, 1037);
    EXPECT_EQ(recipes[9].label, "KB");
    EXPECT_EQ(recipes[11].label, "WP");
    EXPECT_EQ(recipes[0].bottom, 30 + 132);
    const PopupKeys users = BuildListWindow(SLayoutPlace{}, 4);
    EXPECT_EQ(users[6].code, 1051);
    EXPECT_EQ(users[4].top, 198);
    EXPECT_TRUE(users[9].IsEmpty());
    EXPECT_TRUE(users[10].IsEmpty());
    EXPECT_TRUE(users[11].IsEmpty());
    EXPECT_EQ(BuildListWindow(SLayoutPlace{}, 3)[11].label, "SEL");
}

TEST(PopupLayout, TheBootPageShowsTheKeysOfItsState)
{
    // The second argument is the boot state. Places 4 and 5 are filled or left empty according to
    // it: state 2 has only the first of them, state 0 lacks it, and states 3 and 6 give the second
    // a label or code.
    EXPECT_EQ(BuildBootPage(SLayoutPlace{}, 2)[4].code, 99);
    EXPECT_TRUE(BuildBootPage(SLayoutPlace{}, 2)[5].IsEmpty());
    EXPECT_EQ(BuildBootPage(SLayoutPlace{}, 3)[5].label, "OK");
    EXPECT_EQ(BuildBootPage(SLayoutPlace{}, 6)[5].code, 0xFF10);
    EXPECT_TRUE(BuildBootPage(SLayoutPlace{}, 0)[4].IsEmpty());
}

TEST(PopupLayout, TheLoginWindowHasTheFieldsOfItsMode)
{
    // The words for a mode go into places 4, 5 and 6 in order, and a place without a field stays
    // empty. A label does not identify a field: "Password" has code 0xFF04 in mode 1 and 0xFF02 in
    // mode 3.
    const PopupKeys login = BuildLoginWindow(SLayoutPlace{}, 1, LoginFieldWords(1));
    ASSERT_EQ(login.size(), 9u);
    EXPECT_EQ(login[4].code, 0xFF00);
    EXPECT_EQ(login[4].label, "User");
    EXPECT_TRUE(login[5].IsEmpty());
    EXPECT_EQ(login[6].code, 0xFF04);
    EXPECT_EQ(login[6].label, "Password");
    EXPECT_EQ(login[6].top, 88);
    EXPECT_EQ(login[8].code, 1037);
    EXPECT_EQ(login[8].top, 78);
    const PopupKeys change = BuildLoginWindow(SLayoutPlace{}, 3, LoginFieldWords(3));
    EXPECT_EQ(change[4].code, 0xFF02);
    EXPECT_EQ(change[4].label, "Password");
    EXPECT_EQ(change[5].code, 0xFF03);
    EXPECT_EQ(change[6].label, "new Password");
    EXPECT_EQ(BuildLoginWindow(SLayoutPlace{}, 5, LoginFieldWords(5))[5].code, 0xFF01);
    EXPECT_EQ(LoginFieldWords(5).second, "Level");
    EXPECT_EQ(LoginFieldWords(5).third, "") << "a field the mode does not use";
}

class PopupWindowTest : public PopupTest {};

TEST_F(PopupWindowTest, OnAVgaDisplayTheKeyboardsHaveTheirScaledSizes)
{
    OpenEntry(1);
    ASSERT_EQ(Popup().Kind(), 1);
    // The corners of the window are both inside it, hence the + 1: a width of 249 reaches from x 0
    // to x 248.
    EXPECT_EQ(Popup().Rect().x2 - Popup().Rect().x1 + 1, 249);
    EXPECT_EQ(Popup().Rect().y2 - Popup().Rect().y1 + 1, 303);
    Popup().ClosePopupWindow();
    Popup().OpenPopupWindow(4, 1, true);
    EXPECT_EQ(Popup().Rect().x2 - Popup().Rect().x1 + 1, 620);
    EXPECT_EQ(Popup().Rect().y2 - Popup().Rect().y1 + 1, 308);
}

TEST_F(PopupWindowTest, OpeningAndClosingAWindowGivesBackTheScreenUnderIt)
{
    Show({}, {});
    graphic.SetActivePage(0);
    graphic.SetColor(7);
    graphic.SetFillColor(7);
    // The page is filled with a single colour first, so that one pixel not restored after closing
    // shows up in the count at the end.
    graphic.FillRect(0, 0, 639, 479);
    Popup().OpenPopupWindow(1, 1, true);
    EXPECT_EQ(Pixel(0, 0), 23) << "the frame colour";
    EXPECT_EQ(Pixel(3, 3), 24) << "the fill colour inside three outlines";
    EXPECT_EQ(Pixel(300, 300), 7);
    Popup().ClosePopupWindow();
    EXPECT_EQ(Popup().Kind(), 0);
    // The far bounds given to CountInside lie one past the last pixel, unlike those of FillRect,
    // so this covers the whole page.
    EXPECT_EQ(CountInside(7, 0, 0, 640, 480), 640 * 480);
}

TEST_F(PopupWindowTest, AnOriginOffThePageIsMovedBackKeepingTheSize)
{
    Show({}, {});
    // The window is 249 by 303. At x -50 it is pushed right to 0, and at y 400 it would end at
    // 702, so it is pushed up until its last row is 479, which puts the top at 177.
    Popup().SetOrigin(CPopupWindow::Numeric, -50, 400);
    Popup().OpenPopupWindow(2, 1, true);
    EXPECT_EQ(Popup().Rect().x1, 0);
    EXPECT_EQ(Popup().Rect().x2, 248);
    EXPECT_EQ(Popup().Rect().y2, 479);
    EXPECT_EQ(Popup().Rect().y1, 479 - 302);
    EXPECT_EQ(Popup().Keys()[3].left, 6) << "the keys move with the window";
    EXPECT_EQ(Popup().Keys()[3].top, 479 - 302 + 6);
}

TEST_F(PopupWindowTest, KindsWithoutAWindowOnlySetTheKindAndOthersOpenNothing)
{
    Show({}, {});
    // Kind 10 is accepted and counts as an entry keyboard although nothing is drawn for it, so a
    // kind other than 0 does not prove that there is a window.
    EXPECT_EQ(Popup().OpenPopupWindow(10, 1, true), 1);
    EXPECT_EQ(Popup().Kind(), 10);
    EXPECT_FALSE(Popup().HasPopupWindow());
    EXPECT_TRUE(Popup().IsEntryKeyboardPopup());
    // Kind 10 has to be closed first, or the check after the loop could not show that the refused
    // kinds leave the kind at 0.
    Popup().ClosePopupWindow();
    // 105 is the kind of the picture window. It is refused here because that window is opened
    // through ShowPictureWindow.
    for (int kind : {0, 3, 13, 100, 101, 105})
        EXPECT_EQ(Popup().OpenPopupWindow(kind, 1, true), 0) << kind;
    EXPECT_EQ(Popup().Kind(), 0);
}

TEST_F(PopupWindowTest, ThePictureWindowCoversTheObjectsCornerOrThePagesCentre)
{
    Show({}, {});
    SObjectHead wide;
    wide.x1 = 10;
    wide.y1 = 20;
    wide.x2 = 110;
    wide.y2 = 60;
    // The object is 100 wide and 40 high. The picture is a square with the smaller of the two as
    // its side, starting at the object's top left corner.
    EXPECT_EQ(Popup().ShowPictureWindow("WAIT.PCX", &wide), 105);
    EXPECT_EQ(Popup().Rect().x2, 10 + 40) << "the side of the object's smaller height";
    EXPECT_EQ(Popup().Rect().y2, 20 + 40);
    EXPECT_EQ(Popup().ShowPictureWindow("WAIT.PCX", nullptr), 105) << "an open popup keeps its kind";
    Popup().ClosePopupWindow();
    // Without an object the square is centred on the 640 by 480 page with a side of 60, so it
    // starts 30 before the centre in both directions.
    Popup().ShowPictureWindow("WAIT.PCX", nullptr);
    EXPECT_EQ(Popup().Rect().x1, 320 - 30);
    EXPECT_EQ(Popup().Rect().y1, 240 - 30);
    Popup().ClosePopupWindow();
    EXPECT_EQ(Popup().Kind(), 0);
}

TEST_F(PopupWindowTest, AStepKeyboardForAMonthTakesTheMonthsAsItsLimits)
{
    Show({}, {});
    // The pending mode says what is being set, and the limits of the entry follow from it, here 1
    // to 12.
    Popup().SetPendingMode(145);
    Popup().OpenPopupWindow(6, 1, true);
    EXPECT_EQ(manager.Entry().minimum, 1);
    EXPECT_EQ(manager.Entry().maximum, 12);
    Popup().SetPendingMode(144);
    // Calling this on the open window takes the limits again from the changed mode, without
    // closing and opening it.
    Popup().DrawPopupMaximum();
    EXPECT_EQ(manager.Entry().minimum, 1997);
    EXPECT_EQ(manager.Entry().maximum, 2036);
}

TEST_F(PopupWindowTest, AnHourSetOnTheStepKeyboardStartsFromTheClockAndSetsIt)
{
    CSystemFunctions functions;
    g_systemFunctions = &functions;
    g_runtimeClock.hour = 7;
    Show({}, {});
    // The mode and the load flag have to be in place before the window opens, since the entry must
    // already hold the clock's 7 right afterwards. Two steps up make 9, and return writes that to
    // the clock.
    Popup().SetPendingMode(147);
    Popup().SetLoadOnce(true);
    Popup().OpenPopupWindow(6, 1, true);
    EXPECT_EQ(manager.Entry().value, 7) << "the clock's hour";
    TypeKeys({">", ">", "RET"});
    EXPECT_EQ(Popup().Kind(), 0);
    EXPECT_EQ(g_runtimeClock.hour, 9);
    EXPECT_EQ(Popup().PendingMode(), 0);
    // The global points to an object of this test, so it is cleared before that object goes away.
    g_systemFunctions = nullptr;
}

TEST_F(PopupWindowTest, MaskTextHidesEveryCharacter)
{
    EXPECT_EQ(CPopupWindow::MaskText("12ab"), "****");
    EXPECT_EQ(CPopupWindow::MaskText(""), "");
}

// The numeric keyboards typed through touches: key code, keys, the word stored.
struct TypedCase {
    const char* name;
    // Also the window kind expected after opening: in these cases the two numbers are equal.
    uint8_t keyCode;
    std::vector<std::string> keys;
    uint32_t stored;
};

// The entries start from 0. In the delete case 9 is cleared, 45 loses its last digit and becomes
// 4, and 7 makes it 47. The select case counts 3 up and 1 down to 2, and the step case is 10 + 10
// + 1 - 1 - 1 = 19.
const TypedCase kTyped[] = {
    {"NumericWithClear", 1, {"1", "2", "3", "R\nE\nT"}, 123},
    {"NumericDeleteAndClear", 1, {"9", "C", "4", "5", "<<", "7", "R\nE\nT"}, 47},
    {"NumericWithLimits", 2, {"8", "0", "0", "R\nE\nT"}, 800},
    {"NumericStarred", 7, {"4", "2", "R\nE\nT"}, 42},
    {"SelectSteps", 5, {">", ">", ">", "<", "RET"}, 2},
    {"StepByOneAndTen", 6, {">>", ">>", ">", "<", "<", "RET"}, 19},
};

// PopupTest is already a test fixture, so the parameter comes from WithParamInterface.
// TestWithParam would bring in a second testing::Test base.
class TypedEntry : public PopupTest, public testing::WithParamInterface<TypedCase> {};

TEST_P(TypedEntry, TheKeysTypedAreStoredOnReturn)
{
    OpenEntry(GetParam().keyCode);
    ASSERT_EQ(Popup().Kind(), GetParam().keyCode);
    TypeKeys(GetParam().keys);
    EXPECT_EQ(Popup().Kind(), 0) << "closed by RET";
    EXPECT_EQ(Word0(), GetParam().stored);
    EXPECT_EQ(manager.PressedObject(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Keyboards, TypedEntry, testing::ValuesIn(kTyped), test::CaseName);

TEST_F(PopupWindowTest, EscapeClosesTheKeyboardAndStoresNothing)
{
    // A start value other than 0 tells an untouched word from one overwritten with 0.
    tagImage.SetValue(6, 0, 5);
    OpenEntry(1);
    TypeKeys({"9", "9", "ESC"});
    EXPECT_EQ(Popup().Kind(), 0);
    EXPECT_EQ(Word0(), 5u);
    EXPECT_EQ(manager.PressedObject(), nullptr);
}

TEST_F(PopupWindowTest, AValueAboveTheMaximumIsSetToItWithABeepAndTheKeyboardStays)
{
    OpenEntry(2);
    // 2000 is above the maximum of 1000. The first return only corrects the entry, and it takes a
    // second one to store the value, so the operator sees the corrected number first.
    TypeKeys({"2", "0", "0", "0", "R\nE\nT"});
    EXPECT_EQ(Popup().Kind(), 2) << "the window stays";
    EXPECT_EQ(manager.Entry().value, 1000);
    EXPECT_EQ(ErrorBeeps(), 1);
    EXPECT_EQ(Word0(), 0u) << "nothing stored yet";
    TypeKeys({"R\nE\nT"});
    EXPECT_EQ(Word0(), 1000u);
}

TEST_F(PopupWindowTest, TheSelectKeyboardStopsAtTheLimits)
{
    tagImage.SetValue(6, 0, 999);
    OpenEntry(5);
    // The first step reaches 1000 and the other two are refused with a beep. This keyboard checks
    // each step, unlike the numeric one, which waits for return.
    TypeKeys({">", ">", ">"});
    EXPECT_EQ(manager.Entry().value, 1000);
    EXPECT_GE(ErrorBeeps(), 2);
    TypeKeys({"RET"});
    EXPECT_EQ(Word0(), 1000u);
}

TEST_F(PopupWindowTest, TheNumericKeyboardChecksTheLimitsOnlyOnReturn)
{
    OpenEntry(1);
    TypeKeys({"5", "0", "0", "0"});
    EXPECT_EQ(manager.Entry().value, 5000) << "no limit while typing";
    EXPECT_EQ(ErrorBeeps(), 0);
}

struct DecimalCase {
    const char* name;
    std::vector<std::string> keys;
    // The value without its decimal point, in hundredths: 1.5 becomes 150 and 7 becomes 700.
    uint32_t stored;
};

const DecimalCase kDecimals[] = {
    {"NoPointFillsEveryDecimal", {"7", "R\nE\nT"}, 700},
    {"OneDecimalTypedFillsTheOther", {"1", ".", "5", "R\nE\nT"}, 150},
    {"PointWithoutDecimals", {"3", ".", "R\nE\nT"}, 300},
    {"BothDecimalsTyped", {"2", ".", "2", "5", "R\nE\nT"}, 225},
};

class DecimalEntry : public PopupTest, public testing::WithParamInterface<DecimalCase> {};

TEST_P(DecimalEntry, TheMissingFractionDigitsAreFilledOnReturn)
{
    OpenEntry(9);
    // The word's entry with two decimals.
    manager.Entry().decimals = 2;
    manager.Entry().counter = 2;
    TypeKeys(GetParam().keys);
    EXPECT_EQ(Popup().Kind(), 0);
    EXPECT_EQ(Word0(), GetParam().stored);
}

INSTANTIATE_TEST_SUITE_P(Keyboards, DecimalEntry, testing::ValuesIn(kDecimals), test::CaseName);

TEST_F(PopupWindowTest, TheTitleShowsTheEntryAsADecimalNumber)
{
    OpenEntry(2);
    TypeKeys({"1", "2"});
    // The title is read while typing, before return, so it follows the entry and not the stored
    // word.
    EXPECT_EQ(Popup().TitleText(), "12");
    TypeKeys({"+/-"});
    EXPECT_EQ(Popup().TitleText(), "-12");
}

TEST_F(PopupWindowTest, TheStarredKeyboardShowsStarsInItsTitle)
{
    OpenEntry(7);
    TypeKeys({"4", "2"});
    const PanelRect title = Popup().Keys()[3].Rect();
    // The pixels are counted as well as the text read, so a title that is masked but not drawn
    // would be noticed.
    EXPECT_GT(CountInside(20, title.x1, title.y1, title.x2, title.y2), 0) << "something is written";
    EXPECT_EQ(Popup().TitleText(), "**");
}

// The text keyboard typed through touches.
class TextKeyboardTest : public PopupTest {
protected:
    // ASSERT_EQ needs a function returning void and leaves only this helper when it fails, so the
    // calling test would still go on.
    void OpenText(uint8_t limit)
    {
        Show({}, {});
        Popup().SetTextLimit(limit);
        Popup().OpenPopupWindow(4, 1, true);
        ASSERT_EQ(Popup().Kind(), 4);
    }
};

TEST_F(TextKeyboardTest, LettersDigitsAndControlCharactersAreEntered)
{
    OpenText(11);
    // "Cap" stays on until the mode changes, so "A", ";" and "__" come from the upper case layout.
    // "^Q" enters the character 0x11, and the second "Ctrl" leads back to lower case before "z".
    TypeKeys({"h", "i", "1", "Cap", "A", ";", "__", "Ctrl", "^Q", "Ctrl", "z", " "});
    EXPECT_EQ(Popup().EnteredText(), std::string("hi1A;_\x11z "));
    EXPECT_EQ(Popup().Kind(), 4);
}

TEST_F(TextKeyboardTest, CtrlTwiceReturnsToLowerCaseAndCapInControlModeGivesUpperCase)
{
    OpenText(11);
    TypeKeys({"Ctrl"});
    EXPECT_EQ(Popup().TextMode(), 2);
    TypeKeys({"Ctrl"});
    EXPECT_EQ(Popup().TextMode(), 0);
    TypeKeys({"Ctrl", "Cap"});
    EXPECT_EQ(Popup().TextMode(), 1);
    TypeKeys({"Cap"});
    EXPECT_EQ(Popup().TextMode(), 0);
}

TEST_F(TextKeyboardTest, ATextAtItsLimitRefusesTheNextCharacterWithABeep)
{
    OpenText(2);
    TypeKeys({"a", "b", "c"});
    EXPECT_EQ(Popup().EnteredText(), "ab");
    EXPECT_EQ(ErrorBeeps(), 1);
    // Deleting makes room for one more character, so the limit applies to the current length and
    // not to the number of keys typed.
    TypeKeys({"<<", "d"});
    EXPECT_EQ(Popup().EnteredText(), "ad");
}

TEST_F(TextKeyboardTest, TheReplaceFlagLetsTheFirstCharacterReplaceTheText)
{
    OpenText(8);
    Popup().SetEnteredText("old");
    Popup().SetReplace(true);
    TypeKeys({"n"});
    EXPECT_EQ(Popup().EnteredText(), "n");
}

TEST_F(TextKeyboardTest, ControlMConfirmsAndControlHDeletes)
{
    OpenText(8);
    // After "Ctrl" the keys carry control labels, so "h" can no longer be found under its old
    // name. "^H" has the code of "<<" (1024 + 8). Control mode stays on after it, which is why
    // "^M" can be typed next.
    TypeKeys({"a", "b", "Ctrl", "^H"});
    EXPECT_EQ(Popup().EnteredText(), "a");
    TypeKeys({"^M"});
    EXPECT_EQ(Popup().Kind(), 0) << "^M is RET";
}

TEST_F(TextKeyboardTest, EscapeEndsTheCommandLine)
{
    OpenText(32);
    // Escape has to clear both the mode and the flag as well as close the window, so both are set
    // here to a value that differs from the expected one.
    Popup().SetPendingMode(CPopupWindow::kCommandLine);
    Popup().SetCommandLineFlag(true);
    TypeKeys({"ESC"});
    EXPECT_EQ(Popup().Kind(), 0);
    EXPECT_EQ(Popup().PendingMode(), 0);
    EXPECT_FALSE(Popup().CommandLineFlag());
}

}  // namespace
