/*
 * Draws faces onto a test page and checks them by reading single pixels or counting the blue text
 * pixels in an area. The fixture builds a FaceState whose pointers lead to its own m_size and
 * m_align, and a FaceObject that leads to m_height and m_leading, so a test can also see what
 * DrawObjectFace writes back. Edit state, stored height and the settings in m_dc have to be set
 * before the draw call. The picture tests extend the same fixture with a temporary project folder
 * and collect the reported problems in m_problems.
 */
#include "designer/editor/ObjectFace.h"

#include <filesystem>
#include <fstream>

#include "PictureBytes.h"
#include "RenderFixture.h"
#include "designer/editor/Dib.h"
#include "designer/model/OneText.h"
#include "designer/model/StateVfObject.h"
#include "support/CaseNames.h"
#include "support/TempDir.h"

namespace {

using namespace test;

// Mask x 20 to 180, y -80 to -20: panel pixels x 20 to 179, rows 20 to 79.
const MaskRect kRect{20, -80, 180, -20};
// Two pixels inside each edge of kRect, x 22 to 177 and rows 22 to 77, so counts taken here leave
// out the border.
const QRect kInside(22, 22, 156, 56);

class FaceTest : public RenderTest {
protected:
    // Text is blue on yellow, so BlueIn can tell it from fill and frame. The value -1 makes the
    // face show its name instead of a numbered text. Each call also resets m_size and m_align, so
    // values set beforehand are lost.
    FaceState TextFace(const std::string& text, int align = 1, int frameStyle = 1)
    {
        m_size = 20;
        m_align = align;
        FaceState face;
        face.frameStyle = frameStyle;
        face.displayMode = 0;
        face.value = -1;
        face.name = text;
        face.foreColor = kBlueIndex;
        face.backColor = kYellowIndex;
        face.fontSizeOrWidth = &m_size;
        face.alignOrHeight = &m_align;
        return face;
    }
    FaceObject Object() { return FaceObject{m_editState, &m_height, &m_leading}; }
    int BlueIn(const QRect& area) { return Count(area, kBlue); }

    // Font size and alignment in text mode; in picture mode drawing stores the picture's width and
    // height in these two.
    int m_size = 20;
    int m_align = 1;
    int m_editState = 0;
    // -1 stands for a height not measured yet; drawing text replaces it.
    int m_height = -1;
    int m_leading = 0;
};

TEST_F(FaceTest, TextFaceFillsItsBackgroundAndWritesTheText)
{
    DrawObjectFace(m_dc, kRect, Object(), 0, TextFace("WWW"));
    EXPECT_EQ(At(20, 20), kBlack);
    EXPECT_EQ(At(25, 25), kYellow);
    EXPECT_GT(BlueIn(kInside), 20);
    // No text may spill out: rows 0 to 18 lie above the rectangle, rows 81 to 199 below it.
    EXPECT_EQ(Count(QRect(0, 0, 200, 19), kBlue), 0);
    EXPECT_EQ(Count(QRect(0, 81, 200, 119), kBlue), 0);
    EXPECT_GT(m_height, 0);
}

// The three flags tell which strip of the face must contain text; storedAlign is what m_align must
// hold after drawing.
struct AlignCase {
    const char* name;
    int align;
    bool left;
    bool middle;
    bool right;
    int storedAlign;
};
using test::PrintTo;

class FaceAlignTest : public FaceTest, public ::testing::WithParamInterface<AlignCase> {};

TEST_P(FaceAlignTest, PlacesTheTextByTheAlignment)
{
    const AlignCase& c = GetParam();
    DrawObjectFace(m_dc, kRect, Object(), 0, TextFace("MM", c.align));
    // The strips cover x 22 to 61, 80 to 119 and 138 to 177, and exactly one of them may contain
    // blue in each case.
    EXPECT_EQ(BlueIn(QRect(22, 22, 40, 56)) > 0, c.left);
    EXPECT_EQ(BlueIn(QRect(80, 22, 40, 56)) > 0, c.middle);
    EXPECT_EQ(BlueIn(QRect(138, 22, 40, 56)) > 0, c.right);
    // The alignment is corrected through the face's pointer: 5 is drawn centred and leaves 1
    // behind.
    EXPECT_EQ(m_align, c.storedAlign);
}

INSTANTIATE_TEST_SUITE_P(Alignments, FaceAlignTest,
                         ::testing::Values(AlignCase{"Left", 0, true, false, false, 0},
                                           AlignCase{"Centred", 1, false, true, false, 1},
                                           AlignCase{"Right", 2, false, false, true, 2},
                                           AlignCase{"FiveIsCentredAndStoredAsOne", 5, false, true, false, 1}),
                         test::CaseName);

TEST_F(FaceTest, TextIsCentredVerticallyOnItsVisibleHeight)
{
    DrawObjectFace(m_dc, kRect, Object(), 0, TextFace("H"));
    // The halves meet at row 50, the middle of the face. A letter of size 20 set against the top
    // or bottom would leave one half of 28 rows empty.
    const int upper = BlueIn(QRect(22, 22, 156, 28));
    const int lower = BlueIn(QRect(22, 50, 156, 28));
    EXPECT_GT(upper, 0);
    EXPECT_GT(lower, 0);
}

TEST_F(FaceTest, SeveralLinesLieOneFontHeightApart)
{
    // The text mixes both kinds of line ending and gives three lines, so the rectangle is made 160
    // rows high.
    DrawObjectFace(m_dc, MaskRect{20, -180, 180, -20}, Object(), 0, TextFace("H\r\nH\nH"));
    const int oneLine = m_height;
    // Asks for a new measurement, since the height of the three lines is still stored here.
    m_height = -1;
    DrawObjectFace(m_dc, MaskRect{20, -180, 180, -20}, Object(), 0, TextFace("H"));
    EXPECT_GT(oneLine, 2 * m_height);
}

TEST_F(FaceTest, TextComesFromTheStandardListByNumber)
{
    TextList texts;
    texts.push_back(std::make_unique<COneText>("WWWW", 7, 0));
    // m_dc takes the address of the list, so texts must stay alive until drawing is done.
    m_dc.standardTexts = &texts;
    FaceState face = TextFace("");
    // With an empty name, blue pixels can only come from the list entry numbered 7.
    face.value = 7;
    DrawObjectFace(m_dc, kRect, Object(), 0, face);
    EXPECT_GT(BlueIn(kInside), 20);
}

TEST_F(FaceTest, TransparentTextLeavesTheBackgroundAsItWas)
{
    FaceState face = TextFace("WW");
    // -1 means no fill, so the page's marker colour stays visible around the letters.
    face.backColor = -1;
    DrawObjectFace(m_dc, kRect, Object(), 0, face);
    EXPECT_EQ(At(25, 25), kMarker);
    EXPECT_GT(BlueIn(kInside), 0);
}

TEST_F(FaceTest, ColourModeFillsWithTheValueAndShowsNoText)
{
    FaceState face = TextFace("WW");
    face.displayMode = 1;
    // In colour mode the value is a colour index, not a text number.
    face.value = kGreenIndex;
    DrawObjectFace(m_dc, kRect, Object(), 0, face);
    EXPECT_EQ(At(100, 50), kGreen);
    EXPECT_EQ(BlueIn(kInside), 0);
}

TEST_F(FaceTest, WhileMovedNeitherTextNorFillIsDrawn)
{
    // Set before Object() is called. The frame is still drawn, while the pixels inside it keep the
    // marker colour.
    m_editState = 2;
    DrawObjectFace(m_dc, kRect, Object(), 0, TextFace("WW"));
    EXPECT_EQ(At(20, 20), kBlack);
    EXPECT_EQ(At(25, 25), kMarker);
    EXPECT_EQ(BlueIn(kInside), 0);
}

TEST_F(FaceTest, FramelessFaceShowsTheDottedOutlineInTheEditorOnly)
{
    // Frame style 2 has no frame of its own. With 0 as fourth argument black dots alternate with
    // the fill along the edge, here x 20 and x 21; with 1 the fill alone reaches the edge.
    DrawObjectFace(m_dc, kRect, Object(), 0, TextFace("", 1, 2));
    EXPECT_EQ(At(20, 20), kBlack);
    EXPECT_EQ(At(21, 20), kYellow);
    EXPECT_EQ(At(25, 25), kYellow);

    // Without refilling, dots from the first drawing could remain and be taken for part of the
    // second.
    m_page.fill(kMarker);
    m_painter->begin(&m_page);
    DrawObjectFace(m_dc, kRect, Object(), 1, TextFace("", 1, 2));
    EXPECT_EQ(At(20, 20), kYellow);
    EXPECT_EQ(At(21, 20), kYellow);
    EXPECT_EQ(At(19, 20), kMarker);
}

TEST_F(FaceTest, PrintingMeasuresTheTextAgain)
{
    // Stands for a height left from an earlier drawing, which printing must not reuse.
    m_height = 999;
    m_dc.printing = true;
    DrawObjectFace(m_dc, kRect, Object(), 1, TextFace("W"));
    EXPECT_NE(m_height, 999);
    EXPECT_GT(m_height, 0);
}

TEST_F(FaceTest, StateFaceTakesTheStatesFieldsAndWritesBackIntoIt)
{
    CStateVfObject state;
    state.m_value = -1;
    state.m_name = "WW";
    state.m_align = 7;
    state.m_foreColor = kBlueIndex;
    state.m_backColor = kYellowIndex;
    state.m_fontSize = 20;
    // The face leads back into state, so the unknown alignment 7 is replaced by 1 in the state
    // itself.
    DrawObjectFace(m_dc, kRect, Object(), 0, FaceOfState(state, 1, 0));
    EXPECT_EQ(state.m_align, 1);
    EXPECT_EQ(At(25, 25), kYellow);
    EXPECT_GT(BlueIn(kInside), 0);

    state.m_transparent = 1;
    // m_transparent outweighs m_backColor: the state still holds yellow, yet the face gets -1. The
    // passed text takes the place of the state's name.
    const FaceState text = TextFaceOfState(state, 1, "shown", true);
    EXPECT_EQ(text.backColor, -1);
    EXPECT_EQ(text.value, -1);
    EXPECT_EQ(text.name, "shown");
}

class PictureFaceTest : public FaceTest {
protected:
    void SetUp() override
    {
        FaceTest::SetUp();
        m_dc.projectDir = m_dir.Path().string() + "/";
        std::filesystem::create_directory(m_dir.Path() / "image");
        m_dc.onPictureProblem = [this](const PictureProblem& problem) { m_problems.push_back(problem); };
        // 2 x 2: upper row red, green; lower row blue, white.
        BmpLayout layout;
        layout.colors = {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF};
        layout.colorsUsed = 4;
        // BMP rows run from the bottom up and are padded to four bytes: 2, 3 is the lower row,
        // blue and white, and 0, 1 the upper one, red and green.
        layout.rows = {2, 3, 0, 0, 0, 1, 0, 0};
        Write("Pic.bmp", MakeBmp(layout));
        // The same picture beside the image folder, where no stored name may reach.
        const Bytes bytes = MakeBmp(layout);
        std::ofstream(m_dir.Path() / "Pic.bmp", std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    void Write(const std::string& name, const Bytes& bytes)
    {
        // The temporary stream closes at the end of this statement, so the file is complete before
        // a draw call reads it.
        std::ofstream(m_dir.Path() / "image" / name, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    // The name is looked up in the image folder. With useBack 0 the picture is stretched over the
    // face; with 1 the background is filled and the picture keeps its size.
    FaceState PictureFace(const std::string& name, int useBack)
    {
        FaceState face;
        face.frameStyle = 2;
        face.displayMode = 2;
        face.name = name;
        face.backColor = kCyanIndex;
        face.fontOrUseBack = useBack;
        face.fontSizeOrWidth = &m_size;
        face.alignOrHeight = &m_align;
        return face;
    }

    TempDir m_dir;
    std::vector<PictureProblem> m_problems;
};

TEST_F(PictureFaceTest, PictureIsStretchedOverTheWholeRectangle)
{
    // The file is called Pic.bmp, so the lookup must ignore case. The face is 40 by 40 pixels,
    // which gives each of the four picture pixels a block of 20 by 20.
    DrawObjectFace(m_dc, MaskRect{20, -60, 60, -20}, Object(), 1, PictureFace("pic.BMP", 0));
    EXPECT_EQ(At(20, 20), kRed);
    EXPECT_EQ(At(59, 20), kGreen);
    EXPECT_EQ(At(20, 59), kBlue);
    EXPECT_EQ(At(59, 59), kWhite);
    EXPECT_EQ(At(19, 20), kMarker);
    EXPECT_EQ(At(20, 60), kMarker);
    EXPECT_EQ(m_size, 2);
    EXPECT_EQ(m_align, 2);
    EXPECT_TRUE(m_problems.empty());
}

TEST_F(PictureFaceTest, WithTheBackgroundThePictureKeepsItsSizeCentred)
{
    // The face is 10 by 10 and the picture 2 by 2, so the margin is (10 - 2) / 2 = 4 and the
    // picture starts at 20 + 4 = 24.
    DrawObjectFace(m_dc, MaskRect{20, -30, 30, -20}, Object(), 1, PictureFace("Pic.bmp", 1));
    EXPECT_EQ(At(20, 20), kCyan);
    EXPECT_EQ(At(24, 24), kRed);
    EXPECT_EQ(At(25, 24), kGreen);
    EXPECT_EQ(At(24, 25), kBlue);
    EXPECT_EQ(At(25, 25), kWhite);
    EXPECT_EQ(At(29, 29), kCyan);
}

TEST_F(PictureFaceTest, WhileMovedNoPictureIsDrawn)
{
    m_editState = 1;
    DrawObjectFace(m_dc, MaskRect{20, -60, 60, -20}, Object(), 1, PictureFace("Pic.bmp", 0));
    EXPECT_EQ(At(40, 40), kMarker);
    EXPECT_TRUE(m_problems.empty());
}

// result is the load code that the problem callback must receive for the file.
struct ProblemCase {
    const char* name;
    const char* file;
    int result;
};

class PictureProblemTest : public PictureFaceTest, public ::testing::WithParamInterface<ProblemCase> {};

TEST_P(PictureProblemTest, IsToldAndLeavesTheFaceEmpty)
{
    BmpLayout deep;
    deep.bitsPerPixel = 24;
    // At 24 bits, two pixels take 6 bytes, padded to 8; two rows make 16.
    deep.rows.assign(16, 0);
    Write("deep.bmp", MakeBmp(deep));
    Write("odd.xyz", Bytes{1, 2, 3});
    const ProblemCase& c = GetParam();
    // A value no picture here has, to show that a failed picture leaves the stored width alone.
    m_size = 77;
    DrawObjectFace(m_dc, MaskRect{20, -60, 60, -20}, Object(), 0, PictureFace(c.file, 0));
    ASSERT_EQ(m_problems.size(), 1u);
    EXPECT_EQ(m_problems[0].result, c.result);
    EXPECT_EQ(m_problems[0].name, c.file);
    EXPECT_EQ(m_size, 77);
    EXPECT_EQ(At(40, 40), kMarker);
    // The editor outline is drawn even though the picture is not.
    EXPECT_EQ(At(20, 20), kBlack);
}

// "../Pic.bmp" does exist beside the image folder, so its case fails because of the name, not for
// want of a file. An unknown ending is reported with kLoaded although nothing is shown.
INSTANTIATE_TEST_SUITE_P(Pictures, PictureProblemTest,
                         ::testing::Values(ProblemCase{"Missing", "none.bmp", CDib::kCannotOpen},
                                           ProblemCase{"TwentyFourBitsNeedConversion", "deep.bmp",
                                                       CDib::kNeedsConversion},
                                           ProblemCase{"UnknownEndingShowsNothing", "odd.xyz", CDib::kLoaded},
                                           ProblemCase{"NameLeavingTheFolder", "../Pic.bmp", CDib::kCannotOpen}),
                         test::CaseName);

}  // namespace
