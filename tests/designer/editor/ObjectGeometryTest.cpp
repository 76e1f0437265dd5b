/*
 * Checks the rules for an object's border, kind, captions, permitted mask mode and rectangle,
 * mainly through tables of cases. For the object tests EditorFixture's Add creates a fresh object
 * of the wanted kind, the case then changes its properties, and only after that is the function
 * under test called. Function-key checks also need a function list and the loaded English string
 * table, and the rectangle checks need a project folder with an image in it. Rectangles are
 * written here as left, top, right, bottom, with y falling from 0 at the top edge of the mask to
 * negative values.
 */
#include "designer/editor/ObjectGeometry.h"

#include <functional>

#include <QFont>
#include <QFontMetrics>

#include <filesystem>

#include "EditorTestSupport.h"
#include "designer/base/TextResources.h"
#include "designer/model/Funcs.h"
#include "designer/model/VfFctKey.h"
#include "designer/model/VfBitmap.h"
#include "designer/model/VfSwitch.h"
#include "platform/StringTable.h"
#include "support/CaseNames.h"
#include "support/TempDir.h"
#include "designer/model/ObjectKinds.h"
#include "designer/model/VfBtn.h"
#include "designer/model/VfHelpWnd.h"
#include "designer/model/VfValueDisplay.h"

namespace {

using namespace test;

// setup runs on the new object before its border is measured. It casts the properties to a record
// class without a null check, so kind and class must belong together.
struct BorderCase {
    const char* name;
    int kind;
    std::function<void(CDrawObj&)> setup;
    bool doubled;
    int width;
};
using test::PrintTo;

// Rectangles and ellipses take their line width, and 0 when they have no line; a line object has
// no border whatever its width. For buttons the frame style decides: 0 gives 4, 1 gives 1 and 2
// gives 0. Doubling applies to the finished width, so 2 becomes 4 and 4 becomes 8.
const BorderCase kBorderCases[] = {
    {"RectangleTakesItsLineWidth", ObjectKind::Rectangle, [](CDrawObj& o) { o.SetLineWidth(3); }, false, 3},
    {"EllipseDoubled", ObjectKind::Ellipse, [](CDrawObj& o) { o.SetLineWidth(2); }, true, 4},
    {"RectangleWithoutLine", ObjectKind::Rectangle, [](CDrawObj& o) { o.m_bHasLine = 0; }, false, 0},
    {"LineHasNone", ObjectKind::Line, [](CDrawObj& o) { o.SetLineWidth(5); }, false, 0},
    {"TextHasNone", ObjectKind::Text, [](CDrawObj&) {}, false, 0},
    {"RaisedButton", ObjectKind::Button, [](CDrawObj& o) { o.PropertiesAs<CVfBtn>()->m_frameStyle = 0; }, false, 4},
    {"RaisedButtonDoubled", ObjectKind::Button, [](CDrawObj& o) { o.PropertiesAs<CVfBtn>()->m_frameStyle = 0; }, true, 8},
    {"SingleLineButton", ObjectKind::Button, [](CDrawObj& o) { o.PropertiesAs<CVfBtn>()->m_frameStyle = 1; }, false, 1},
    {"FramelessButton", ObjectKind::Button, [](CDrawObj& o) { o.PropertiesAs<CVfBtn>()->m_frameStyle = 2; }, false, 0},
    {"SunkenValueDisplay", ObjectKind::ValueDisplay,
     [](CDrawObj& o) { o.PropertiesAs<CVfValueDisplay>()->m_headStyle = 3; }, false, 1},
    {"RaisedHelpWindow", ObjectKind::HelpWindow, [](CDrawObj& o) { o.PropertiesAs<CVfHelpWnd>()->m_headStyle = 0; },
     false, 4},
};

class BorderWidthTest : public EditorFixture, public ::testing::WithParamInterface<BorderCase> {};

TEST_P(BorderWidthTest, BorderOfTheKind)
{
    const BorderCase& c = GetParam();
    CDrawObj* object = Add(c.kind);
    ASSERT_NE(object, nullptr);
    c.setup(*object);
    EXPECT_EQ(GetObjectBorderWidth(*object, c.doubled), c.width);
}

INSTANTIATE_TEST_SUITE_P(Kinds, BorderWidthTest, ::testing::ValuesIn(kBorderCases),
                         test::CaseName);

class StaticKindTest : public EditorFixture, public ::testing::WithParamInterface<int> {};

TEST_P(StaticKindTest, KindsTwoToEightAreStatic)
{
    const int kind = GetParam();
    CDrawObj* object = Add(kind);
    ASSERT_NE(object, nullptr);
    // Compares with the last static kind, which is enough because the tested range starts at 2.
    EXPECT_EQ(IsStaticObjectType(*object), kind <= ObjectKind::Bitmap ? 1 : 0);
}

// The end of the range is excluded, so kinds 2 to 23 are tested. Each one must be a kind that Add
// can create.
INSTANTIATE_TEST_SUITE_P(Kinds, StaticKindTest, ::testing::Range(2, 24),
                         [](const ::testing::TestParamInfo<int>& info) { return "Kind" + std::to_string(info.param); });

// count is the column width in characters, not a limit on the length of the text; cut tells
// whether dots are expected.
struct CutCase {
    const char* name;
    int count;
    const char* text;
    bool cut;
};

// With the 7 pixels per character used below, 20 gives 140 pixels, 4 gives 28 and 0 gives none.
// Even with no room at all the dots are still returned, so a result can be wider than its column.
const CutCase kCutCases[] = {
    {"TextThatFitsStaysWhole", 20, "Pump", false},
    {"EmptyTextStaysEmpty", 3, "", false},
    {"LongTextEndsWithDots", 4, "Pressure of the main pump", true},
    {"NoRoomLeavesOnlyDots", 0, "Valve", true},
};

class CutTextTest : public ::testing::TestWithParam<CutCase> {};

TEST_P(CutTextTest, TextIsCutToTheColumn)
{
    const CutCase& c = GetParam();
    QFont font(QStringLiteral("DejaVu Sans"));
    // A size in pixels keeps the measured widths independent of the screen resolution.
    font.setPixelSize(12);
    const QFontMetrics metrics(font);
    const int charWidth = 7;
    const QString text = QString::fromUtf8(c.text);
    const QString result = CutTextToWidth(metrics, charWidth, c.count, text);
    if (!c.cut) {
        EXPECT_EQ(result, text);
        return;
    }
    ASSERT_TRUE(result.endsWith(QStringLiteral("...")));
    const QString kept = result.chopped(3);
    // With nothing kept, the text that fitted may have had zero, one or two characters, so the
    // limits below cannot be worked out.
    if (kept.isEmpty())
        return;
    EXPECT_TRUE(text.startsWith(kept));
    // What fitted lost two more characters before the dots.
    const QString fitted = text.left(kept.size() + 2);
    // Checks the cut from both sides: the fitted part stays within the column, and one more
    // character would exceed it. If "Pre" is kept, "Press" must fit and "Pressu" must not.
    EXPECT_LE(metrics.horizontalAdvance(fitted), c.count * charWidth);
    EXPECT_GT(metrics.horizontalAdvance(text.left(fitted.size() + 1)), c.count * charWidth);
}

INSTANTIATE_TEST_SUITE_P(Cases, CutTextTest, ::testing::ValuesIn(kCutCases),
                         test::CaseName);

TEST(CutText, AverageWidthIsTakenWithoutACharacterWidth)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(12);
    const QFontMetrics metrics(font);
    const QString text = QStringLiteral("Temperature");
    // -1 means that no character width is given, so the font's average is used. The 11 letters fit
    // easily into 40 such widths but not into 3, so the test does not depend on the exact average.
    EXPECT_EQ(CutTextToWidth(metrics, -1, 40, text), text);
    EXPECT_TRUE(CutTextToWidth(metrics, -1, 3, text).endsWith(QStringLiteral("...")));
}

// A result of 1 permits the object on a mask of that mode and 0 refuses it. The message must match
// word for word and is empty when there is nothing to tell.
struct ReferenceCase {
    const char* name;
    int kind;
    int mode;
    int function;  // for function keys: 1 plain, 2 allowed in mode 1, 3 only in mode 1, 9 unknown
    int result;
    const char* message;
};

// Modes 0, 1 and 2 have different rules: a button is refused in mode 1 only, a help window also in
// mode 2. For function keys the two flags are checked separately, so "Touch only" is refused
// outside mode 1 for being restricted to it, and in mode 1 for lacking the flag that allows it
// there. Number 9 is not in the list and is refused without a message.
const ReferenceCase kReferenceCases[] = {
    {"TextOnTouchMask", ObjectKind::Text, 1, 0, 1, ""},
    {"CurveDiagramOnTouchMask", ObjectKind::CurveDiagram, 1, 0, 1, ""},
    {"ButtonOnMaskOfModeZero", ObjectKind::Button, 0, 0, 1, ""},
    {"ButtonOnTouchMask", ObjectKind::Button, 1, 0, 0, "An object of the type 'Button' cannot be placed on a mask of this mode."},
    {"ButtonOnMaskOfModeTwo", ObjectKind::Button, 2, 0, 1, ""},
    {"ErrorWindowOnMaskOfModeZero", ObjectKind::ErrorWindow, 0, 0, 1, ""},
    {"ErrorWindowOnTouchMask", ObjectKind::ErrorWindow, 1, 0, 0,
     "An object of the type 'Error window' cannot be placed on a mask of this mode."},
    {"HelpWindowOnMaskOfModeTwo", ObjectKind::HelpWindow, 2, 0, 0, "An object of the type 'Help window' cannot be placed on a mask of mode 2."},
    {"PlainFunctionOnModeZero", ObjectKind::FunctionKey, 0, 1, 1, ""},
    {"PlainFunctionOnTouchMask", ObjectKind::FunctionKey, 1, 1, 0,
     "The function 'Plain' cannot be used on a mask of this mode."},
    {"TouchFunctionOnTouchMask", ObjectKind::FunctionKey, 1, 2, 1, ""},
    {"TouchOnlyFunctionOnModeTwo", ObjectKind::FunctionKey, 2, 3, 0,
     "The function 'Touch only' can only be used on a mask of mode 1."},
    {"TouchOnlyFunctionOnTouchMaskNeedsItsOwnFlag", ObjectKind::FunctionKey, 1, 3, 0,
     "The function 'Touch only' cannot be used on a mask of this mode."},
    {"UnknownFunctionIsRefusedSilently", ObjectKind::FunctionKey, 0, 9, 0, ""},
};

// The number is cut to eight bits, so it must lie between 0 and 255. Category 0 matches what the
// test writes into the key; the list takes ownership of the entry.
void AddFunction(CFuncs& funcs, int number, const std::string& name, uint32_t flags)
{
    auto function = std::make_unique<COneFunc>();
    function->m_category = 0;
    function->m_number = static_cast<uint8_t>(number);
    function->m_name = name;
    function->m_flags = flags;
    funcs.m_functions.push_back(std::move(function));
}

class ReferenceTest : public EditorFixture, public ::testing::WithParamInterface<ReferenceCase> {
protected:
    void SetUp() override
    {
        // The expected messages come from this table. If loading fails, the assertion ends the
        // set-up and the test body is not run.
        ASSERT_EQ(m_english.Load(std::filesystem::path(VANTREL_PROGRAM_DIR) / "VanEng.str"),
                  platform::StringTable::LoadResult::Ok);
        SetResourceTable(&m_english);
        AddFunction(m_funcs, 1, "Plain", 0);
        AddFunction(m_funcs, 2, "Touch", COneFunc::kAllowedInMode1);
        AddFunction(m_funcs, 3, "Touch only", COneFunc::kOnlyInMode1);
    }
    // The table is a member of the fixture, so the global pointer to it must be cleared before the
    // fixture is destroyed.
    void TearDown() override { SetResourceTable(nullptr); }

    platform::StringTable m_english;
    CFuncs m_funcs;
};

TEST_P(ReferenceTest, KindMayStandOnTheMaskMode)
{
    const ReferenceCase& c = GetParam();
    CDrawObj* object = Add(c.kind);
    ASSERT_NE(object, nullptr);
    // Only function keys have this record; for other kinds the pointer is null and the case's
    // function number is not used.
    if (auto* key = object->PropertiesAs<CVfFctKey>()) {
        key->m_functionCategory = 0;
        key->m_functionNumber = static_cast<uint16_t>(c.function);
    }
    // Filled beforehand to show that the message is emptied both when the object is permitted and
    // when it is refused silently.
    std::string message = "old";
    EXPECT_EQ(CheckObjectReference(c.mode, *object, &m_funcs, &message), c.result);
    EXPECT_EQ(message, c.message);
}

INSTANTIATE_TEST_SUITE_P(Kinds, ReferenceTest, ::testing::ValuesIn(kReferenceCases),
                         test::CaseName);

// result is 0 when the pictures do not fit the rectangle as it was given, even if grow then
// enlarges it. Filling in a zero width or height still gives 1.
struct NormalizeCase {
    const char* name;
    int kind;
    MaskRect rect;
    std::function<void(CDrawObj&)> setup;
    bool grow;
    int result;
    MaskRect expected;
};

// Every state shows the picture "pic.bmp" of 100 x 40 in picture mode.
template <class Record>
void PictureStates(CDrawObj& object, int frameStyle)
{
    // Record must be the class that belongs to the object's kind, since the pointer is used
    // unchecked.
    auto* record = object.PropertiesAs<Record>();
    record->m_displayMode = 2;
    record->m_frameStyle = frameStyle;
    for (auto& state : record->m_states) {
        state->m_name = "pic.bmp";
        state->m_font = 1;
        // In picture mode the font size and alignment fields hold the picture's width and height.
        state->m_fontSize = 100;
        state->m_align = 40;
    }
}

// An empty side grows by 10 unless that would leave the 640 by 480 mask: 635 + 10 = 645 is too
// far, so the side stays empty. A picture needs its size plus the border on both sides: 100 + 2 *
// 4 = 108 and 40 + 2 * 4 = 48 for a raised button. Growth keeps the upper left corner, but at x
// 600 a width of 102 would end at 702, so the button moves left by 62 to 538.
const NormalizeCase kNormalizeCases[] = {
    {"ZeroWidthBecomesTen", ObjectKind::Rectangle, {100, -100, 100, -150}, [](CDrawObj&) {}, true, 1,
     {100, -100, 110, -150}},
    {"ZeroWidthAtTheRightEdgeStays", ObjectKind::Rectangle, {635, -100, 635, -150}, [](CDrawObj&) {}, true, 1,
     {635, -100, 635, -150}},
    {"ZeroHeightBecomesTen", ObjectKind::Ellipse, {100, -100, 150, -100}, [](CDrawObj&) {}, true, 1,
     {100, -100, 150, -110}},
    {"ZeroHeightAtTheLowerEdgeStays", ObjectKind::Ellipse, {100, -475, 150, -475}, [](CDrawObj&) {}, true, 1,
     {100, -475, 150, -475}},
    {"LineKeepsItsZeroWidth", ObjectKind::Line, {100, -100, 100, -150}, [](CDrawObj&) {}, true, 1,
     {100, -100, 100, -150}},
    {"RaisedButtonGrowsToItsPictures", ObjectKind::Button, {100, -100, 150, -120},
     [](CDrawObj& o) { PictureStates<CVfBtn>(o, 0); }, true, 0, {100, -100, 208, -148}},
    {"ButtonTooSmallWithoutGrowStays", ObjectKind::Button, {100, -100, 150, -120},
     [](CDrawObj& o) { PictureStates<CVfBtn>(o, 0); }, false, 0, {100, -100, 150, -120}},
    {"ButtonInTextModeNeedsNoRoom", ObjectKind::Button, {100, -100, 150, -120},
     [](CDrawObj& o) {
         PictureStates<CVfBtn>(o, 0);
         // The states keep their picture sizes, but outside picture mode these must not count.
         o.PropertiesAs<CVfBtn>()->m_displayMode = 0;
     },
     true, 1, {100, -100, 150, -120}},
    {"MissingPictureIsForgotten", ObjectKind::Button, {100, -100, 150, -120},
     [](CDrawObj& o) {
         PictureStates<CVfBtn>(o, 0);
         // No such file exists in the image folder, so the stored size of 100 x 40 must not make
         // the button grow.
         for (auto& state : o.PropertiesAs<CVfBtn>()->m_states)
             state->m_name = "gone.bmp";
     },
     true, 1, {100, -100, 150, -120}},
    {"GrownButtonComesBackIntoTheMask", ObjectKind::Button, {600, -100, 650, -120},
     [](CDrawObj& o) { PictureStates<CVfBtn>(o, 1); }, true, 0, {538, -100, 640, -142}},
    {"TwoPositionSwitchLooksAtTwoStates", ObjectKind::Switch, {100, -100, 202, -142},
     [](CDrawObj& o) {
         // Frame style 1 adds one pixel on each side, so 102 by 42 holds the picture exactly.
         PictureStates<CVfSwitch>(o, 1);
         auto* record = o.PropertiesAs<CVfSwitch>();
         record->m_switchType = 2;
         // States from the third on would need 302 pixels; a result of 1 shows that a switch of
         // type 2 leaves them out.
         for (size_t i = 2; i < record->m_states.size(); ++i)
             record->m_states[i]->m_fontSize = 300;
     },
     true, 1, {100, -100, 202, -142}},
    {"BitmapHasNoMargin", ObjectKind::Bitmap, {100, -100, 120, -120},
     [](CDrawObj& o) {
         auto& state = *o.PropertiesAs<CVfBitmap>()->m_states[0];
         state.m_name = "pic.bmp";
         // Without a border the rectangle takes exactly 30 by 25.
         state.m_fontSize = 30;
         state.m_align = 25;
     },
     true, 0, {100, -100, 130, -125}},
};

class NormalizeTest : public EditorFixture, public ::testing::WithParamInterface<NormalizeCase> {
protected:
    void SetUp() override
    {
        // Two bytes are enough because the picture only has to exist; its size is taken from the
        // states.
        m_dir.Write("image/pic.bmp", "BM");
        context.SetFolders("", m_dir.Path().string() + "/", "");
    }
    TempDir m_dir;
};

TEST_P(NormalizeTest, RectangleFitsTheMaskAndThePictures)
{
    const NormalizeCase& c = GetParam();
    CDrawObj* object = Add(c.kind);
    ASSERT_NE(object, nullptr);
    object->m_rect = c.rect;
    // Runs after the rectangle is set and before the call, as the border and the states decide how
    // much room is needed.
    c.setup(*object);
    EXPECT_EQ(NormalizeObjectRect(*object, c.grow, 640, 480), c.result);
    EXPECT_EQ(object->m_rect, c.expected);
}

INSTANTIATE_TEST_SUITE_P(Kinds, NormalizeTest, ::testing::ValuesIn(kNormalizeCases),
                         test::CaseName);

TEST_F(EditorFixture, MissingPictureLosesItsName)
{
    CDrawObj* object = Add(ObjectKind::Button);
    PictureStates<CVfBtn>(*object, 0);
    // A reference to the object's own list, so the emptied name ends up in the button's record,
    // not in a copy.
    auto& states = object->PropertiesAs<CVfBtn>()->m_states;
    states[0]->m_name = "gone.bmp";
    FitObjectToPictures(states, *object, 0, false, 1);
    EXPECT_EQ(states[0]->m_name, "");
}

}  // namespace
