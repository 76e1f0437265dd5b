#include "designer/editor/ObjectGeometry.h"

#include <functional>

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

}  // namespace
