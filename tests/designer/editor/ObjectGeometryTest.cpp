#include "designer/editor/ObjectGeometry.h"

#include <functional>

#include <QFont>
#include <QFontMetrics>

#include "EditorTestSupport.h"
#include "designer/model/ObjectKinds.h"
#include "designer/model/VfBtn.h"
#include "designer/model/VfHelpWnd.h"
#include "designer/model/VfValueDisplay.h"

namespace {

using namespace test;

struct BorderCase {
    const char* name;
    int kind;
    std::function<void(CDrawObj&)> setup;
    bool doubled;
    int width;
};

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
                         [](const ::testing::TestParamInfo<BorderCase>& info) { return std::string(info.param.name); });

class StaticKindTest : public EditorFixture, public ::testing::WithParamInterface<int> {};

TEST_P(StaticKindTest, KindsTwoToEightAreStatic)
{
    const int kind = GetParam();
    CDrawObj* object = Add(kind);
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(IsStaticObjectType(*object), kind <= ObjectKind::Bitmap ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Kinds, StaticKindTest, ::testing::Range(2, 24),
                         [](const ::testing::TestParamInfo<int>& info) { return "Kind" + std::to_string(info.param); });

struct CutCase {
    const char* name;
    int count;
    const char* text;
    bool cut;
};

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
    if (kept.isEmpty())
        return;
    EXPECT_TRUE(text.startsWith(kept));
    // What fitted lost two more characters before the dots.
    const QString fitted = text.left(kept.size() + 2);
    EXPECT_LE(metrics.horizontalAdvance(fitted), c.count * charWidth);
    EXPECT_GT(metrics.horizontalAdvance(text.left(fitted.size() + 1)), c.count * charWidth);
}

INSTANTIATE_TEST_SUITE_P(Cases, CutTextTest, ::testing::ValuesIn(kCutCases),
                         [](const ::testing::TestParamInfo<CutCase>& info) { return std::string(info.param.name); });

TEST(CutText, AverageWidthIsTakenWithoutACharacterWidth)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(12);
    const QFontMetrics metrics(font);
    const QString text = QStringLiteral("Temperature");
    EXPECT_EQ(CutTextToWidth(metrics, -1, 40, text), text);
    EXPECT_TRUE(CutTextToWidth(metrics, -1, 3, text).endsWith(QStringLiteral("...")));
}

}  // namespace
