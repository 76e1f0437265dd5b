/*
 * Draws mask objects of each kind through the document onto an image and compares single pixels
 * with expected colours. A test adds an object to m_doc, adjusts its record or shape, calls Draw
 * and then reads pixels with At; a pixel still in kMarker was not painted. Mask coordinates fall
 * below zero going down, so mask y -20 is pixel row 20. Further tests cover clipped painting,
 * printing, cached text heights, partial passes and selection handles. The open project and the
 * text table are set globally, so the fixture installs them for each test and clears them
 * afterwards.
 */
#include <filesystem>
#include <fstream>
#include <functional>

#include "PictureBytes.h"
#include "RenderFixture.h"
#include "designer/base/TextResources.h"
#include "designer/editor/DrawOleObj.h"
#include "designer/editor/DrawPoly.h"
#include "designer/editor/DrawRect.h"
#include "designer/editor/MaskDrawView.h"
#include "designer/editor/VantrelDoc.h"
#include "designer/model/ObjectKinds.h"
#include "designer/model/OpenProject.h"
#include "designer/model/ProjectData.h"
#include "designer/model/StateVfObject.h"
#include "designer/model/VfBargraph.h"
#include "designer/model/VfBitmap.h"
#include "designer/model/VfBtn.h"
#include "designer/model/VfCurveDiagram.h"
#include "designer/model/VfErrWindow.h"
#include "designer/model/VfFctKey.h"
#include "designer/model/VfFlagDisplay.h"
#include "designer/model/VfHelpBtn.h"
#include "designer/model/VfHelpWnd.h"
#include "designer/model/VfMaskChange.h"
#include "designer/model/VfRecipe.h"
#include "designer/model/VfSwitch.h"
#include "designer/model/VfTestSupport.h"
#include "designer/model/VfText.h"
#include "designer/model/VfTextDisplay.h"
#include "designer/model/VfTimeDate.h"
#include "designer/model/VfValueDisplay.h"
#include "designer/model/VfValueEntry.h"
#include "support/CaseNames.h"
#include "support/ScriptedMessageSink.h"
#include "platform/StringTable.h"
#include "support/TempDir.h"

namespace {

using namespace test;

// A view with options of its own, active and with every object selected when asked.
class TestView : public MaskDrawView {
public:
    RenderOptions DrawOptions() const override { return options; }
    bool IsActiveView() const override { return active; }
    bool IsSelected(const CDrawObj&) const override { return selectAll; }

    RenderOptions options;
    // Both switches start out false, so handles appear only in tests that turn them on.
    bool active = false;
    bool selectAll = false;
};

// Every state of the record in blue on yellow; every other state in blue on cyan.
void PaintStates(StateList& states, size_t yellowState = 0)
{
    // Just one state gets yellow, so a yellow pixel proves which state the object took its colours
    // from. Transparency is switched off because the background would otherwise not be there to
    // probe.
    for (size_t i = 0; i < states.size(); ++i) {
        states[i]->m_foreColor = kBlueIndex;
        states[i]->m_backColor = i == yellowState ? kYellowIndex : kCyanIndex;
        states[i]->m_transparent = 0;
        states[i]->m_value = -1;
        states[i]->m_name = "Ab";
        states[i]->m_fontSize = 12;
    }
}

// The mask's drawing objects on a page, with a project of their own and a picture folder.
class ObjectDrawingTest : public RenderTest {
protected:
    ObjectDrawingTest()
    {
        // The global pointer refers to a member, which already exists when the constructor body
        // runs. The destructor clears it before the members are destroyed.
        SetOpenProject(&m_project);
        std::filesystem::create_directories(m_dir.Path() / "image");
        // A 2 x 2 picture whose palette holds only red. Bitmap rows are padded to four bytes, so
        // two rows take eight, and each pixel is index 0.
        BmpLayout red;
        red.width = 2;
        red.height = 2;
        red.colors = {0xFF0000};
        red.colorsUsed = 1;
        red.rows = {0, 0, 0, 0, 0, 0, 0, 0};
        const Bytes bytes = MakeBmp(red);
        // The stream is a temporary that closes at the end of this statement, so the file is
        // complete before anything reads it. Binary mode keeps the bytes from being translated.
        std::ofstream(m_dir.Path() / "image" / "red.bmp", std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    ~ObjectDrawingTest() override { SetOpenProject(nullptr); }
    void SetUp() override
    {
        RenderTest::SetUp();
        m_dc.projectDir = m_dir.Path().string() + "/";
        m_dc.project = &m_project;
        // The assertion needs a function that returns void, which is why loading happens here and
        // not in the constructor. If it fails, the test body is skipped.
        ASSERT_EQ(m_english.Load(std::filesystem::path(VANTREL_PROGRAM_DIR) / "VanEng.str"),
                  platform::StringTable::LoadResult::Ok);
        SetResourceTable(&m_english);
    }
    void TearDown() override
    {
        // The table is a member of the fixture, so the global pointer must be dropped before it
        // goes away.
        SetResourceTable(nullptr);
        RenderTest::TearDown();
    }

    // A new object of the kind on the panel pixels x 20 to 119, rows 20 to 69.
    CDrawObj* Add(int kind, const MaskRect& rect = MaskRect{20, -20, 120, -70})
    {
        // A polygon needs the class that holds points; the other kinds used here, lines and
        // ellipses among them, are drawn by CDrawRect.
        std::unique_ptr<CDrawObj> object;
        if (kind == ObjectKind::Polygon)
            object = std::make_unique<CDrawPoly>(rect, kind);
        else
            object = std::make_unique<CDrawRect>(rect, kind);
        // The plain pointer is taken before the object is handed to the document, and null is
        // returned if the document refuses it.
        CDrawObj* added = object.get();
        return m_doc.AddObject(object) ? added : nullptr;
    }
    // The default clip starts at the origin and covers 200 x 200. Tests of the dotted editor
    // outline and of the handles pass option 0 instead of 1.
    void Draw(int option = 1, const MaskRect& clip = MaskRect{0, 0, 200, -200})
    {
        m_doc.DrawObjects(m_dc, &m_view, clip, option);
    }

    // Members are destroyed in reverse order, so m_doc goes before m_project and m_context goes
    // last.
    VfTestContext m_context;
    ScriptedMessageSink m_messages;
    CProjectData m_project;
    CVantrelDoc m_doc;
    TempDir m_dir;
    TestView m_view;
    platform::StringTable m_english;
};

// The caller has to name the record type that fits the object's kind, because the reference is
// formed right after the check.
template <class Record>
Record& RecordOf(CDrawObj& object)
{
    auto* record = object.PropertiesAs<Record>();
    EXPECT_NE(record, nullptr);
    return *record;
}

// A state-carrying record as a single-line framed face in texts mode.
template <class Record>
void FramedFace(CDrawObj& object)
{
    Record& record = RecordOf<Record>(object);
    record.m_frameStyle = 1;
    record.m_displayMode = 0;
    PaintStates(record.m_states);
}

template <class Record>
void FramedHead(CDrawObj& object, size_t yellowState = 0)
{
    // For records that keep their frame in m_headStyle instead of m_frameStyle. The value kinds
    // pass 1 as yellowState to show that their second state counts.
    Record& record = RecordOf<Record>(object);
    record.m_headStyle = 1;
    PaintStates(record.m_states, yellowState);
}

// A pixel of the image, with y counted downwards from zero, and the colour it must have after
// drawing.
struct Probe {
    int x;
    int y;
    QRgb color;
};

// setup runs after the object is in the document and before it is drawn, so it may overwrite
// whatever Add gave it.
struct KindCase {
    const char* name;
    int kind;
    std::function<void(CDrawObj&)> setup;
    std::vector<Probe> probes;
};
using test::PrintTo;

void ShapeColours(CDrawObj& object)
{
    // Outline and fill get different colours, so a probe can tell an edge from the inside.
    object.m_bHasLine = 1;
    object.m_line.color = kBlackIndex;
    object.m_line.widthX = 1;
    object.m_bFilled = 1;
    object.m_fill.color = kGreenIndex;
}

// The frame's corner in black, a pixel just inside it in the state's background.
const std::vector<Probe> kFramedYellowFace{{20, 20, kBlack}, {119, 69, kBlack}, {22, 67, kYellow}, {19, 20, kMarker}};

// The right and bottom edges are exclusive: an object to x 120 and y -70 has its last pixel at
// 119, 69, and a probe at 120 must find the marker.
const KindCase kKindCases[] = {
    {"Text",
     ObjectKind::Text,
     [](CDrawObj& o) { PaintStates(RecordOf<CVfText>(o).m_states); },
     {{20, 20, kYellow}, {119, 69, kYellow}, {120, 45, kMarker}}},
    {"Line",
     ObjectKind::Line,
     [](CDrawObj& o) {
         // Both ends share y -45, so the line is level. At a width of three it has to cover rows
         // 45 and 46 but reach neither row 42 nor row 48.
         o.m_rect = MaskRect{20, -45, 120, -45};
         o.m_line.color = kRedIndex;
         o.m_line.widthX = 3;
     },
     {{60, 45, kRed}, {60, 46, kRed}, {60, 42, kMarker}, {60, 48, kMarker}}},
    {"Rectangle", ObjectKind::Rectangle, ShapeColours, {{20, 20, kBlack}, {119, 69, kBlack}, {60, 45, kGreen}, {120, 45, kMarker}}},
    {"RoundedRectangle",
     ObjectKind::RoundedRectangle,
     [](CDrawObj& o) {
         ShapeColours(o);
         // The corner leaves pixel 20, 20 unpainted, while 70, 20 lies in the middle of the top
         // edge and shows the outline.
         static_cast<CDrawRect&>(o).m_corner = {40, 20};
     },
     {{20, 20, kMarker}, {60, 45, kGreen}, {70, 20, kBlack}}},
    {"Ellipse", ObjectKind::Ellipse, ShapeColours, {{20, 20, kMarker}, {119, 69, kMarker}, {70, 45, kGreen}, {20, 45, kBlack}}},
    {"Polygon",
     ObjectKind::Polygon,
     [](CDrawObj& o) {
         ShapeColours(o);
         // Has to follow ShapeColours, which switches the outline on.
         o.m_bHasLine = 0;
         // A triangle with its right angle at the top left. Pixel 30, 25 lies a tenth along each
         // leg, 0.1 + 0.1 < 1, so it is inside; 110, 65 gives 0.9 + 0.9 > 1 and is outside.
         static_cast<CDrawPoly&>(o).SetPoints({{20, -20}, {120, -20}, {20, -70}});
     },
     {{30, 25, kGreen}, {110, 65, kMarker}}},
    {"Bitmap",
     ObjectKind::Bitmap,
     [](CDrawObj& o) {
         // For a bitmap the state's name is the picture file, here the one the fixture wrote. The
         // tiny picture has to be stretched over the whole object, so opposite corners are probed.
         CStateVfObject& state = *RecordOf<CVfBitmap>(o).m_states[0];
         state.m_name = "red.bmp";
         state.m_font = 0;
     },
     {{20, 20, kRed}, {119, 69, kRed}, {60, 45, kRed}, {120, 45, kMarker}}},
    {"MaskChange", ObjectKind::MaskChange, FramedFace<CVfMaskChange>, kFramedYellowFace},
    {"Button", ObjectKind::Button, FramedFace<CVfBtn>, kFramedYellowFace},
    {"Switch", ObjectKind::Switch, FramedFace<CVfSwitch>, kFramedYellowFace},
    {"FlagDisplay", ObjectKind::FlagDisplay, FramedFace<CVfFlagDisplay>, kFramedYellowFace},
    // Value displays and entries take their colours from the second state.
    {"ValueDisplay", ObjectKind::ValueDisplay, [](CDrawObj& o) { FramedHead<CVfValueDisplay>(o, 1); }, kFramedYellowFace},
    {"ValueEntry", ObjectKind::ValueEntry, [](CDrawObj& o) { FramedHead<CVfValueEntry>(o, 1); }, kFramedYellowFace},
    {"Bargraph",
     ObjectKind::Bargraph,
     [](CDrawObj& o) {
         auto& bar = RecordOf<CVfBargraph>(o);
         bar.m_headStyle = 1;
         bar.m_backColor = kYellowIndex;
         // All three bar colours are the same, so the centre is green whichever of them applies
         // there.
         bar.m_barColor1 = bar.m_barColor2 = bar.m_barColor3 = kGreenIndex;
     },
     {{20, 20, kBlack}, {70, 45, kGreen}, {19, 20, kMarker}}},
    {"CurveDiagram",
     ObjectKind::CurveDiagram,
     [](CDrawObj& o) { RecordOf<CVfCurveDiagram>(o).m_headStyle = 1; },
     {{20, 20, kBlack}, {119, 69, kBlack}, {19, 20, kMarker}}},
    {"RecipeAsText",
     ObjectKind::Recipe,
     [](CDrawObj& o) {
         FramedHead<CVfRecipe>(o);
         RecordOf<CVfRecipe>(o).m_extension.m_mode = 0;
     },
     kFramedYellowFace},
    {"RecipeAsTable",
     ObjectKind::Recipe,
     [](CDrawObj& o) {
         FramedHead<CVfRecipe>(o);
         // Differs from the case before in the mode alone. The frame's upper left corner and the
         // background near the bottom are probed here, but not the lower right corner.
         RecordOf<CVfRecipe>(o).m_extension.m_mode = 1;
     },
     {{20, 20, kBlack}, {22, 67, kYellow}, {19, 20, kMarker}}},
    {"FunctionKey", ObjectKind::FunctionKey, [](CDrawObj& o) { FramedHead<CVfFctKey>(o); }, kFramedYellowFace},
    {"ErrorWindow",
     ObjectKind::ErrorWindow,
     [](CDrawObj& o) { RecordOf<CVfErrWindow>(o).m_headStyle = 1; },
     {{20, 20, kBlack}, {117, 67, kSilver}, {19, 20, kMarker}}},
    {"TextDisplay", ObjectKind::TextDisplay, [](CDrawObj& o) { FramedHead<CVfTextDisplay>(o); }, kFramedYellowFace},
    {"TimeDate", ObjectKind::TimeDate, [](CDrawObj& o) { FramedHead<CVfTimeDate>(o); }, kFramedYellowFace},
    {"HelpButton", ObjectKind::HelpButton, [](CDrawObj& o) { FramedHead<CVfHelpBtn>(o); }, kFramedYellowFace},
    // Without the help-window option the help window shows no background.
    {"HelpWindow",
     ObjectKind::HelpWindow,
     [](CDrawObj& o) { FramedHead<CVfHelpWnd>(o); },
     {{20, 20, kBlack}, {22, 67, kMarker}}},
};

class KindDrawingTest : public ObjectDrawingTest, public ::testing::WithParamInterface<KindCase> {};

TEST_P(KindDrawingTest, ObjectIsDrawnThroughTheDocument)
{
    const KindCase& c = GetParam();
    // Add leaves the object in the document, so Draw takes the same path as a real mask. Drawing
    // must also stay silent, which the empty message list confirms.
    CDrawObj* object = Add(c.kind);
    ASSERT_NE(object, nullptr);
    c.setup(*object);
    Draw();
    for (const Probe& probe : c.probes)
        EXPECT_EQ(At(probe.x, probe.y), probe.color) << "at " << probe.x << ", " << probe.y;
    EXPECT_TRUE(m_messages.Messages().empty());
}

INSTANTIATE_TEST_SUITE_P(EveryKind, KindDrawingTest, ::testing::ValuesIn(kKindCases),
                         test::CaseName);

// The mask at 400 % as the view paints it: the painter clipped to the exposed device
// rectangle (none: the whole image), then scaled.
QImage DrawAtFourTimes(CVantrelDoc& doc, MaskDC dc, const MaskDrawView& view, const QRect* exposed)
{
    // Four times the 200 x 100 part of the mask passed as the clip below.
    QImage image(800, 400, QImage::Format_RGB32);
    image.fill(kMarker);
    QPainter painter(&image);
    // The clip is set before scaling because a painter reads it in its current coordinates;
    // afterwards the rectangle would be four times too large.
    if (exposed)
        painter.setClipRect(*exposed);
    painter.scale(4, 4);
    // dc is a copy, so the fixture's own painter stays in place.
    dc.painter = &painter;
    // Without this a pass may be a partial one that skips unmarked objects, and the image would
    // not be comparable.
    doc.m_bRedrawAll = 1;
    doc.DrawObjects(dc, &view, MaskRect{0, 0, 200, -100}, 0);
    return image;
}

// Device rectangles at 400 % around the object's edges (panel 20 to 119 by 20 to 69),
// and wholly beside it.
const QRect kExposedAreas[] = {{0, 0, 84, 400},   {476, 0, 40, 400},  {0, 0, 800, 82},  {0, 276, 800, 30},
                               {300, 150, 2, 2},  {500, 0, 300, 400}, {0, 0, 800, 60},  {0, 300, 800, 100},
                               {0, 0, 60, 400},   {79, 79, 2, 2},     {478, 278, 4, 4}};

TEST_P(KindDrawingTest, AnExposedAreaIsDrawnAsTheSameAreaOfAWholeDraw)
{
    const KindCase& c = GetParam();
    CDrawObj* object = Add(c.kind);
    ASSERT_NE(object, nullptr);
    c.setup(*object);
    // The full draw comes first, so whatever a first draw stores in the object is settled before
    // the clipped draws are compared with it.
    const QImage whole = DrawAtFourTimes(m_doc, m_dc, m_view, nullptr);
    // At four times the size the object spans device x 80 to 479 and rows 80 to 279. The area
    // starting at x 476 thus takes in its last mask column, 119, and the one starting at row 276
    // its last row, 69.
    for (const QRect& area : kExposedAreas) {
        const QImage exposed = DrawAtFourTimes(m_doc, m_dc, m_view, &area);
        int differing = 0;
        // bottom() and right() of a QRect are the last pixels inside, hence the comparison with
        // <=. Pixels outside the area are ignored because the clip leaves them unpainted.
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                differing += exposed.pixel(x, y) != whole.pixel(x, y) ? 1 : 0;
        EXPECT_EQ(differing, 0) << "exposed " << area.x() << "," << area.y() << " " << area.width() << "x"
                                << area.height();
    }
}

// Objects whose drawing settles what they store are drawn even outside the exposed area,
// so a paint of another part of the mask leaves them as a whole paint does.
TEST_F(ObjectDrawingTest, APaintElsewhereSettlesWhatTheObjectsStore)
{
    CDrawObj* text = Add(ObjectKind::Text);
    PaintStates(RecordOf<CVfText>(*text).m_states);
    // 7 has to come back as 1 even though the text lies outside the painted area.
    RecordOf<CVfText>(*text).m_states[0]->m_align = 7;
    CDrawObj* rounded = Add(ObjectKind::RoundedRectangle, MaskRect{20, -75, 120, -95});
    static_cast<CDrawRect*>(rounded)->m_corner = {40, 20};
    CDrawObj* bitmap = Add(ObjectKind::Bitmap, MaskRect{130, -20, 190, -70});
    CStateVfObject& picture = *RecordOf<CVfBitmap>(*bitmap).m_states[0];
    picture.m_name = "red.bmp";
    picture.m_font = 0;
    // Device pixels 700 to 719 by 380 to 399 are mask x 175 to 179, rows 95 to 99. The bitmap ends
    // at row 69 and the other two objects at x 119, so none of them is touched.
    const QRect elsewhere(700, 380, 20, 20);
    DrawAtFourTimes(m_doc, m_dc, m_view, &elsewhere);
    EXPECT_EQ(RecordOf<CVfText>(*text).m_states[0]->m_align, 1);
    EXPECT_EQ(static_cast<CDrawRect*>(rounded)->m_corner, (MaskPoint{40, 40}));
    // The picture is 2 x 2, and both fields must read 2 after a paint that did not show it.
    EXPECT_EQ(picture.m_fontSize, 2);
    EXPECT_EQ(picture.m_align, 2);
}

TEST_F(ObjectDrawingTest, RoundedRectangleCornerIsStoredRound)
{
    CDrawObj* object = Add(ObjectKind::RoundedRectangle);
    // Drawing writes back to the object: the second number is raised to match the first, so 40, 20
    // is stored as 40, 40.
    static_cast<CDrawRect*>(object)->m_corner = {40, 20};
    Draw();
    EXPECT_EQ(static_cast<CDrawRect*>(object)->m_corner, (MaskPoint{40, 40}));
}

TEST_F(ObjectDrawingTest, HelpWindowOptionShowsItsBackground)
{
    CDrawObj* object = Add(ObjectKind::HelpWindow);
    FramedHead<CVfHelpWnd>(*object);
    // The option is the only difference from the HelpWindow case of the table, where the same
    // pixel stays in the marker colour.
    m_view.options.helpWindowBackground = true;
    Draw();
    EXPECT_EQ(At(22, 67), kYellow);
}

TEST_F(ObjectDrawingTest, FramelessObjectShowsDottedOutlineInTheEditorOnly)
{
    CDrawObj* object = Add(ObjectKind::Button);
    FramedFace<CVfBtn>(*object);
    // Replaces the frame style 1 that FramedFace has just set, so black pixels on the edge can no
    // longer come from the object's own frame.
    RecordOf<CVfBtn>(*object).m_frameStyle = 2;
    PaintStates(RecordOf<CVfBtn>(*object).m_states);
    Draw(0);
    // The outline is dotted, so the test asks for more than ten black pixels in the top row
    // instead of fixing the pattern.
    EXPECT_GT(Count(QRect(20, 20, 100, 1), kBlack), 10);
}

TEST_F(ObjectDrawingTest, PrintingShiftsEveryObjectByTheClipCorner)
{
    ShapeColours(*Add(ObjectKind::Rectangle));
    CDrawObj* polygon = Add(ObjectKind::Polygon);
    ShapeColours(*polygon);
    polygon->m_bHasLine = 0;
    static_cast<CDrawPoly*>(polygon)->SetPoints({{0, 0}, {10, 0}, {0, -10}});
    m_dc.printing = true;
    // The clip corner 40, -40 moves everything by 40 pixels right and down. The rectangle's corner
    // goes from 20, 20 to 60, 60 and the small triangle starts at 40, 40, so 42, 42 is green. The
    // unshifted places must stay empty.
    Draw(1, MaskRect{40, -40, 240, -240});
    EXPECT_EQ(At(60, 60), kBlack);
    EXPECT_EQ(At(100, 85), kGreen);
    EXPECT_EQ(At(20, 20), kMarker);
    EXPECT_EQ(At(42, 42), kGreen);
    EXPECT_EQ(At(2, 2), kMarker);
}

TEST_F(ObjectDrawingTest, TypeLabelSitsAboveTheObject)
{
    // The object starts at row 60, which leaves room above it. The label is looked for in rows 30
    // to 58 by counting pixels of its background colour, since the exact extent depends on the
    // font.
    ShapeColours(*Add(ObjectKind::Rectangle, MaskRect{20, -60, 120, -110}));
    m_view.options.typeLabel = true;
    Draw();
    EXPECT_GT(Count(QRect(20, 30, 100, 29), qRgb(255, 255, 200)), 20);
}

TEST_F(ObjectDrawingTest, ScreenPassAfterPrintingMeasuresEveryTextAgain)
{
    CDrawObj* drawn = Add(ObjectKind::Rectangle);
    CDrawObj* undrawn = Add(ObjectKind::Ellipse);
    // 7 stands for a height measured earlier. The printing pass has to leave it on the undrawn
    // object and only note in m_bPrinted that printing took place.
    drawn->m_nCachedTextHeight = 7;
    undrawn->m_nCachedTextHeight = 7;
    m_dc.printing = true;
    Draw();
    EXPECT_EQ(m_doc.m_bPrinted, 1);
    EXPECT_EQ(undrawn->m_nCachedTextHeight, 7);
    m_dc.printing = false;
    // The next pass is a partial one and neither object is marked, so neither is drawn. Both
    // heights still have to become -1, which shows that the reset covers the whole list and not
    // only what is painted.
    m_doc.m_bRedrawAll = 0;
    Draw();
    EXPECT_EQ(drawn->m_nCachedTextHeight, -1);
    EXPECT_EQ(undrawn->m_nCachedTextHeight, -1);
    EXPECT_EQ(m_doc.m_bPrinted, 0);
    // Later screen passes keep what they measured.
    undrawn->m_nCachedTextHeight = 7;
    Draw();
    EXPECT_EQ(undrawn->m_nCachedTextHeight, 7);
}

TEST_F(ObjectDrawingTest, EndOfPrintingResetsEveryCache)
{
    CDrawObj* object = Add(ObjectKind::Text);
    object->m_nCachedTextHeight = 9;
    // Called without any drawing, so the reset does not depend on a pass.
    m_doc.ResetDrawCaches();
    EXPECT_EQ(object->m_nCachedTextHeight, -1);
}

TEST_F(ObjectDrawingTest, PartialPassDrawsOnlyMarkedObjectsAndClearsTheirMarks)
{
    CDrawObj* marked = Add(ObjectKind::Rectangle);
    CDrawObj* unmarked = Add(ObjectKind::Rectangle, MaskRect{20, -100, 120, -150});
    ShapeColours(*marked);
    ShapeColours(*unmarked);
    // With this flag at 0 only marked objects are painted. The second rectangle lies at rows 100
    // to 149, so its centre at row 125 must keep the marker colour, while the first is painted and
    // loses its mark.
    m_doc.m_bRedrawAll = 0;
    marked->m_bRedrawMark = 1;
    Draw();
    EXPECT_EQ(marked->m_bRedrawMark, 0);
    EXPECT_EQ(At(60, 45), kGreen);
    EXPECT_EQ(At(60, 125), kMarker);
}

TEST_F(ObjectDrawingTest, PassOverAMovingObjectClearsRedrawAll)
{
    CDrawObj* object = Add(ObjectKind::Rectangle);
    Draw();
    // A pass over objects at rest leaves the flag set. With the edit state at 2 the same pass
    // clears it, so later passes draw marked objects only.
    EXPECT_EQ(m_doc.m_bRedrawAll, 1);
    object->m_nEditState = 2;
    Draw();
    EXPECT_EQ(m_doc.m_bRedrawAll, 0);
}

TEST_F(ObjectDrawingTest, ActiveViewDrawsTrackersOfSelectedObjectsOnScreenOnly)
{
    Add(ObjectKind::Rectangle)->m_bFilled = 0;
    m_view.active = true;
    m_view.selectAll = true;
    m_dc.printing = true;
    // The clip corner moves the object to x 120. Pixel 22, 22 could therefore change only through
    // a handle drawn at the unshifted place, and printing must not draw one.
    Draw(1, MaskRect{100, 0, 300, -200});
    m_dc.printing = false;
    EXPECT_EQ(At(22, 22), kMarker);
}

// Two expected colours per handle, one at the corner of its box and one within, tell a solid
// handle from a hollow one.
struct TrackerCase {
    const char* name;
    bool active;
    bool selected;
    int group;
    QRgb atHandle;
    QRgb insideHandle;
};

// Handles invert what lies beneath them. Fill and outline are switched off in the test, so the
// marker colour is what gets inverted.
const QRgb kInvertedMarker = qRgb(0, 255, 0);

// Handles need an active view and a selected object together. Membership in a group changes only
// the inside of the box.
const TrackerCase kTrackerCases[] = {
    {"SelectedInActiveView", true, true, CDrawObj::kNoGroup, kInvertedMarker, kInvertedMarker},
    {"GroupedHandlesAreHollow", true, true, 3, kInvertedMarker, kMarker},
    {"InactiveView", false, true, CDrawObj::kNoGroup, kMarker, kMarker},
    {"NotSelected", true, false, CDrawObj::kNoGroup, kMarker, kMarker},
};

class TrackerTest : public ObjectDrawingTest, public ::testing::WithParamInterface<TrackerCase> {};

TEST_P(TrackerTest, HandleBoxesAreInverted)
{
    const TrackerCase& c = GetParam();
    CDrawObj* object = Add(ObjectKind::Rectangle);
    object->m_bFilled = 0;
    object->m_bHasLine = 0;
    object->m_nGroupId = c.group;
    m_view.active = c.active;
    m_view.selectAll = c.selected;
    Draw(0);
    // Handle 1's box spans x 20 to 25 and rows 20 to 25.
    EXPECT_EQ(At(20, 20), c.atHandle);
    EXPECT_EQ(At(22, 22), c.insideHandle);
    // Two pixels beyond the box, which ends at 25, so the handle must not have grown.
    EXPECT_EQ(At(27, 27), kMarker);
}

INSTANTIATE_TEST_SUITE_P(States, TrackerTest, ::testing::ValuesIn(kTrackerCases),
                         test::CaseName);

TEST_F(ObjectDrawingTest, EmbeddedItemIsDrawnAsAFrame)
{
    std::unique_ptr<CDrawObj> item =
        std::make_unique<CDrawOleObj>(MaskRect{20, -20, 120, -70}, 4, std::make_unique<CDrawItem>());
    // The object is drawn directly, outside any document, with an empty clip and no view. It must
    // manage without both and show only its frame, with the centre left open.
    item->Draw(m_dc, MaskRect{}, 0, nullptr);
    EXPECT_EQ(At(20, 20), kBlack);
    EXPECT_EQ(At(119, 69), kBlack);
    EXPECT_EQ(At(60, 45), kMarker);
}

// One object of every kind on a 640 x 480 mask, written for a look by eye (not compared).
TEST_F(ObjectDrawingTest, MaskOfEveryKindIsWrittenAsPicture)
{
    QImage mask(640, 480, QImage::Format_RGB32);
    mask.fill(Qt::white);
    // The fixture's drawing is closed before its painter is replaced. m_dc holds a plain pointer,
    // so it has to be set to the new painter as well.
    Finish();
    m_painter = std::make_unique<QPainter>(&mask);
    m_dc.painter = m_painter.get();
    m_view.options.typeLabel = true;
    int cell = 0;
    for (const KindCase& c : kKindCases) {
        // Four columns 158 apart leave 18 pixels between objects 140 wide, and rows 78 apart leave
        // 28 above each object 50 high for its label. Cell 5 is column 1 of row 1: x = 168, y =
        // -108.
        const int x = 10 + (cell % 4) * 158;
        const int y = -(30 + (cell / 4) * 78);
        ++cell;
        CDrawObj* object = Add(c.kind);
        ASSERT_NE(object, nullptr) << c.name;
        // setup comes before the placement because the line and polygon cases set coordinates of
        // their own, which the code below has to replace.
        c.setup(*object);
        if (c.kind == ObjectKind::Line)
            object->m_rect = MaskRect{x, y - 25, x + 140, y - 25};
        else
            object->m_rect = MaskRect{x, y, x + 140, y - 50};
        // The polygon is drawn from its points, so they are moved to the cell as well.
        if (c.kind == ObjectKind::Polygon)
            static_cast<CDrawPoly*>(object)->SetPoints({{x, y}, {x + 140, y}, {x, y - 50}});
    }
    Draw(0, MaskRect{0, 0, 640, -480});
    // Finishes painting before the image is saved. It also releases the local image, which the
    // fixture's painter would otherwise outlive.
    m_painter->end();
    const std::filesystem::path folder = std::filesystem::path(VANTREL_SOURCE_DIR) / "build" / "test-artifacts";
    std::filesystem::create_directories(folder);
    // Only the writing of the file is checked, not its content.
    EXPECT_TRUE(mask.save(QString::fromStdString((folder / "mask-all-kinds.png").string()), "PNG"));
}

}  // namespace
