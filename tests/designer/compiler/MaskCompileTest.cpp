/*
 * Compiles whole masks to files and compares the bytes, the log and the document afterwards. The
 * fixture sets up a project folder with three listed masks and a small dynamic pass; a test adds
 * objects to the document, runs CompileMask and reads the output file. CompileMask writes the
 * static records behind an 82-byte head, calls the dynamic pass for the rest, and the finished
 * head carries counts, offsets and used area as that pass left them. The parameterized cases at
 * the end feed it faulty masks and check that it reports them and, where it can, carries on.
 */
#include <gtest/gtest.h>

#include <QImage>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "CompilerFixture.h"
#include "designer/app/PictureImport.h"
#include "designer/compiler/MaskCompile.h"
#include "designer/compiler/MskHeader.h"
#include "designer/compiler/ObjectConverters.h"
#include "designer/editor/DrawItem.h"
#include "designer/editor/DrawOleObj.h"
#include "designer/editor/VantrelDoc.h"
#include "designer/model/MaskData.h"
#include "designer/model/ObjectKinds.h"
#include "designer/model/VfBitmap.h"
#include "designer/model/VfText.h"
#include "platform/Archive.h"
#include "platform/ArchiveGolden.h"
#include "platform/FileBytes.h"
#include "support/CaseNames.h"

namespace {

using test::PrintTo;

using test::Bytes;
using test::Cat;
using test::Hex;

class MaskCompileTest : public test::CompilerFixture {
public:
    MaskCompileTest()
    {
        projectDir = (dir.Path() / "project").string() + "/";
        std::filesystem::create_directories(projectDir + "image");
        app.m_strProjectDir = projectDir;
        // The test does not create this folder, so the compile has to; one case below puts a file
        // in its way.
        app.m_strOutputDir = projectDir + "plant/appl/";
        // The mask has number 1 in the project but file number 3, and the output file is named
        // after the latter.
        AddMaskEntry("main.msk", 1, 3);
        AddMaskEntry("saver.msk", 2, 8);
        AddMaskEntry("other.msk", 5, 9);
        project.m_compileCounter = 0x11;
        doc.SetPathName(projectDir + "main.msk");
        doc.m_nBackColor = 5;
        // Writes no records; it counts the call and sets both offsets to the current archive
        // position, so the dynamic section ends where it starts. Tests that need more replace it
        // before compiling.
        dynamicPass = [this](CVantrelDoc&, platform::Archive& archive, CMskHeader& header, CCompileContext&) {
            ++dynamicPasses;
            header.m_lastDynamicOffset = static_cast<uint32_t>(archive.Position());
            header.m_blockTableOffset = header.m_lastDynamicOffset;
        };
    }

    // The two numbers differ on purpose: other masks are referred to by mask number, while
    // compiled data holds the file number.
    void AddMaskEntry(const std::string& name, uint16_t number, uint16_t fileNumber)
    {
        auto entry = std::make_unique<CMaskData>();
        entry->m_fileName = name;
        entry->m_maskNumber = number;
        entry->m_maskId = fileNumber;
        project.m_masks.push_back(std::move(entry));
    }

    template <class Object = CDrawRect>
    Object* Add(int kind, MaskRect rect)
    {
        // The plain pointer is kept before ownership moves on. AddObject is handed the base-class
        // pointer, and the result is null if the document refuses the object, so callers that use
        // it directly rely on acceptance.
        auto object = std::make_unique<Object>(rect, kind);
        Object* added = object.get();
        std::unique_ptr<CDrawObj> owned = std::move(object);
        return doc.AddObject(owned) ? added : nullptr;
    }

    // Gives each field that reaches the text record a fixed value, so the expected bytes do not
    // depend on the defaults of a new object. The value 10 is the number of the text.
    CStateVfObject& TextState(CDrawObj& object)
    {
        CStateVfObject& state = *object.PropertiesAs<CVfText>()->m_states.front();
        state.m_value = 10;
        state.m_font = 0;
        state.m_fontSize = 12;
        state.m_align = 2;
        state.m_foreColor = 3;
        state.m_backColor = 9;
        state.m_transparent = 0;
        state.m_blinkText = 0;
        state.m_blinkBack = 0;
        return state;
    }

    // A picture state uses the text fields for other things: m_fontSize is the picture's width,
    // m_align its height and m_foreColor the time of its file. Width and height 0 mean it has not
    // been measured yet.
    CStateVfObject& PictureState(CDrawObj& object, const std::string& name)
    {
        CStateVfObject& state = *object.PropertiesAs<CVfBitmap>()->m_states.front();
        state.m_name = name;
        state.m_font = 0;
        state.m_fontSize = 0;
        state.m_align = 0;
        state.m_backColor = 0;
        return state;
    }

    std::string OutputPath(int fileNumber = 3) const
    {
        return CompiledMaskPath(app.m_strOutputDir, static_cast<unsigned>(fileNumber));
    }

    Bytes Output() const { return platform::ReadFileBytes(OutputPath()).bytes; }

    // Position and size are read from the object, so this must be called while the object exists;
    // for one that the compile removes, that means before the compile.
    std::string Warning(unsigned id, const CDrawObj& object) const
    {
        std::string size;
        const std::string position = ObjectPositionText(object, &size);
        // text numbers: passed in
        return test::CompileWarningLine(FormatResString(id, {GetObjectTypeText(object.m_nKind), position, size}));
    }

    std::string projectDir;
    CVantrelDoc doc;
    // Replaceable per test, as the compile calls whatever is stored here.
    DynamicObjectPass dynamicPass;
    int dynamicPasses = 0;
    // The build step of a broken mask leaves its object here for the step that makes the expected
    // lines. The warning text is saved beside it for objects that will be gone by the end.
    CDrawObj* first = nullptr;
    std::string firstWarning;
};

TEST_F(MaskCompileTest, OneStaticObjectOfEachKindByteByByte)
{
    doc.m_bSaver = 1;
    doc.m_nSaverTime = 30;
    doc.m_nSaverTime2 = 99;  // its option is off
    // This is a mask number. The head must show 8, the file number of saver.msk.
    doc.m_nSaverMask = 2;
    doc.m_nValueA = 3;
    doc.m_nValueB = 4;
    TextState(*Add(ObjectKind::Text, {10, -10, 110, -30}));
    // The end points run from right to left, and the record has them swapped so that the left one,
    // (20, 60), comes first.
    Add(ObjectKind::Line, {100, -40, 20, -60})->SetLineColor(5);
    CDrawObj* thick = Add(ObjectKind::Line, {0, -50, 100, -50});
    // A straight line wider than one pixel becomes a filled rectangle without outline: width 5
    // around y 50 covers 48 to 53.
    thick->SetLineWidth(5);
    thick->SetLineColor(6);
    CDrawObj* oblique = Add(ObjectKind::Line, {0, 0, 40, -30});
    // A wide line at an angle becomes a filled polygon. Its four corners lie one pixel to either
    // side of the ends: (-1, 1) and (1, -1) at the start, (41, 29) and (39, 31) at the end.
    oblique->SetLineWidth(3);
    oblique->SetLineColor(7);
    CDrawObj* rect = Add(ObjectKind::Rectangle, {200, -100, 300, -150});
    rect->SetLineWidth(2);
    rect->SetLineColor(8);
    rect->SetFillColor(9);
    CDrawRect* round = Add(ObjectKind::RoundedRectangle, {200, -200, 260, -240});
    round->m_corner = {20, 10};
    round->SetLineColor(1);
    round->m_bFilled = 0;
    CDrawObj* ellipse = Add(ObjectKind::Ellipse, {300, -300, 340, -320});
    ellipse->SetLineColor(3);
    ellipse->SetFillColor(2);
    CDrawPoly* polygon = Add<CDrawPoly>(ObjectKind::Polygon, {400, -400, 401, -401});
    // The rectangle given on creation is a placeholder. The bounds must be recalculated after the
    // points are set, since the used area is taken from them: its bottom edge, 460, is this
    // polygon's lowest point.
    polygon->SetPoints({{400, -400}, {450, -420}, {420, -460}});
    polygon->RecalcBounds();
    polygon->SetLineColor(4);
    CDrawObj* bitmap = Add(ObjectKind::Bitmap, {500, -10, 540, -50});
    // Without a file name the picture is still written, with number 0xFFFF, and costs a warning
    // instead of an error.
    PictureState(*bitmap, "");

    ASSERT_EQ(CompileMask(doc, context, dynamicPass), 1);

    // The nine records take 22 + 16 + 18 + 28 + 18 + 22 + 18 + 24 + 20 = 186 bytes, which with the
    // 82 of the head gives the size 268, or 0x010C. The used area reaches x 540 through the
    // picture and y 460 through the polygon.
    const Bytes expected = Hex(
        // mask head: "OBJVF1", size 268, version 221, compile counter 0x11, three words 0
        "4F 42 4A 56 46 31 00 00  0C 01 00 00  DD 00 00 00  11 00 00 00  00 00 00 00 00 00 00 00 00 00 00 00"
        "1E 00  00 00"                    // saver time 30, second saver off
        "05  00"                          // background 5, flags
        "00 00 00 00 1C 02 CC 01"         // used area (0, 0, 540, 460)
        "08 00  00  01  03 00  04 00"     // saver mask: file number 8; mode 0; one page; values A and B
        "09 00  52 00 00 00"              // nine static records from 82
        "00 00  0C 01 00 00  0C 01 00 00" // no dynamic record; section and last record at 268
        "00 00  0C 01 00 00"              // no data blocks; table at 268
        "00 00  00 00 00 00"              // no name written by this pass
        // text: 11 words, type 7, rectangle, text position 0, font 1 with attributes 3 4,
        // colours 3 on 9, right-aligned, no flags, spare
        "0B 00 07 00  0A 00 0A 00 6E 00 1E 00  00 00 01 03 04 03 09 02 00 00"
        // thin line drawn right to left: 8 words, type 2, width 1, colour 5, spare, (20, 60) (100, 40)
        "08 00 02 00  01 00 05 00  14 00 3C 00  64 00 28 00"
        // width-5 horizontal line at y -50: rectangle (0, 48, 100, 53) in the line colour
        "09 00 03 00  00 00 06 06 00 00  00 00 30 00 64 00 35 00"
        // width-3 oblique line: 14 words, type 6, colour 7 filled, 4 points
        "0E 00 06 00  00 00 07 07 00 00  04 00  FF FF 01 00  01 00 FF FF  29 00 1D 00  27 00 1F 00"
        // rectangle: width 2, line 8, fill 9, (200, 100, 300, 150)
        "09 00 03 00  02 00 08 09 00 00  C8 00 64 00 2C 01 96 00"
        // rounded rectangle without fill: flags 4, corner (20, 10), (200, 200, 260, 240)
        "0B 00 04 00  01 00 01 00 04 00  14 00 0A 00  C8 00 C8 00 04 01 F0 00"
        // ellipse: line 3, fill 2, (300, 300, 340, 320)
        "09 00 05 00  01 00 03 02 00 00  2C 01 2C 01 54 01 40 01"
        // polygon without fill: 12 words, 3 points (400, 400) (450, 420) (420, 460)
        "0C 00 06 00  01 00 04 00 04 00  03 00  90 01 90 01  C2 01 A4 01  A4 01 CC 01"
        // picture without a file: (500, 10, 540, 50), number 0xFFFF, nothing else
        "0A 00 08 00  F4 01 0A 00 1C 02 32 00  FF FF 00 00 00 00 00 00");
    EXPECT_EQ(Output(), expected);
    EXPECT_EQ(dynamicPasses, 1);
    EXPECT_EQ(context.SummaryLines(),
              std::vector<std::string>{test::CompileWarningLine(FormatResString(
                  746, {GetObjectTypeText(ObjectKind::Bitmap), ObjectPositionText(*bitmap)}))});
    const std::vector<std::string>& full = context.FullLines();
    // Guards the index below, which would wrap around on a log of fewer than two lines.
    ASSERT_GE(full.size(), 2u);
    EXPECT_EQ(full[full.size() - 2], "\t" + FormatResString(192, {9}));
    EXPECT_EQ(full.back(), "\t" + FormatResString(191, {0}));
}

TEST_F(MaskCompileTest, ThickLineAtTheTopIsWidenedOnTheAbsoluteValues)
{
    CDrawObj* line = Add(ObjectKind::Line, {0, 0, 100, 0});
    line->SetLineWidth(5);
    line->SetLineColor(6);
    ASSERT_EQ(CompileMask(doc, context, dynamicPass), 1);
    const Bytes bytes = Output();
    // The head and a single record of nine words.
    ASSERT_EQ(bytes.size(), 82u + 18u);
    // rectangle record: 9 words, type 3, no outline, colour 6 filled, (0, -2, 100, 3) taken
    // absolute: (0, 2, 100, 3), one pixel high
    EXPECT_EQ(Bytes(bytes.begin() + 82, bytes.end()), Hex("09 00 03 00  00 00 06 06 00 00  00 00 02 00 64 00 03 00"));
}

// With no records, both sections start at 82, or 0x52, and the used area is zero. No saver mask is
// set, which the head shows as 0xFDE8, or 65000.
TEST_F(MaskCompileTest, EmptyMaskIsItsHeadWithOffsetsAtItsEnd)
{
    doc.m_nBackColor = CVantrelDoc::kNoBackground;
    ASSERT_EQ(CompileMask(doc, context, dynamicPass), 1);
    const Bytes bytes = Output();
    ASSERT_EQ(bytes.size(), 82u);
    EXPECT_EQ(bytes[36], 0);  // background
    EXPECT_EQ(bytes[37], 4);  // no background
    EXPECT_EQ(Bytes(bytes.begin() + 38, bytes.begin() + 46), Bytes(8, 0));
    EXPECT_EQ(Bytes(bytes.begin() + 46, bytes.begin() + 48), Hex("E8 FD"));
    EXPECT_EQ(Bytes(bytes.begin() + 54, bytes.begin() + 70), Hex("00 00 52 00 00 00 00 00 52 00 00 00 52 00 00 00"));
}

// In this mode the used area is the mask's full size, 641 by 480 (0x0281 and 0x01E0), although the
// rectangle covers a small corner. The same width in the default mode gives error 614, as a case
// below shows.
TEST_F(MaskCompileTest, FullPanelMaskUsesTheWholeMaskAndIsNotSizeChecked)
{
    doc.m_nMaskMode = 2;
    doc.m_nWidth = 641;
    Add(ObjectKind::Rectangle, {10, -10, 20, -20});
    ASSERT_EQ(CompileMask(doc, context, dynamicPass), 1);
    const Bytes bytes = Output();
    EXPECT_EQ(Bytes(bytes.begin() + 38, bytes.begin() + 46), Hex("00 00 00 00 81 02 E0 01"));
    EXPECT_TRUE(context.SummaryLines().empty());
}

// The embedded item stays in the document, but neither the static nor the dynamic count includes
// it, and the file holds one record behind the head.
TEST_F(MaskCompileTest, EmbeddedItemsAreNeitherCompiledNorCountedNorRemoved)
{
    Add(ObjectKind::Rectangle, {10, -10, 20, -20});
    std::unique_ptr<CDrawObj> item =
        std::make_unique<CDrawOleObj>(MaskRect{30, -30, 80, -80}, 0, std::make_unique<CDrawItem>());
    ASSERT_TRUE(doc.AddObject(item));
    ASSERT_EQ(CompileMask(doc, context, dynamicPass), 1);
    const Bytes bytes = Output();
    EXPECT_EQ(Bytes(bytes.begin() + 54, bytes.begin() + 56), Hex("01 00"));
    EXPECT_EQ(Bytes(bytes.begin() + 60, bytes.begin() + 62), Hex("00 00"));
    EXPECT_EQ(doc.Objects().size(), 2u);
    EXPECT_EQ(bytes.size(), 82u + 18u);
}

// The head given to the pass holds provisional values. What the pass changes, here one object
// fewer, a larger used area and more bytes, must appear in the file, so the head has to be
// completed after the pass returns.
TEST_F(MaskCompileTest, HeadTakesCountsAndUsedAreaAfterTheDynamicPass)
{
    Add(ObjectKind::Rectangle, {10, -10, 20, -20});
    Add(ObjectKind::Button, {100, -100, 150, -130});
    CDrawObj* removed = Add(ObjectKind::Button, {200, -200, 250, -230});
    // A name left from an earlier mask; it must be gone by the time the dynamic pass runs.
    context.m_maskTagNames = {"OLD"};
    dynamicPass = [&](CVantrelDoc& document, platform::Archive& archive, CMskHeader& header, CCompileContext& c) {
        EXPECT_TRUE(c.m_maskTagNames.empty());
        // Both buttons are counted at this point. One is removed below, and the file then says 1.
        EXPECT_EQ(header.m_dynamicCount, 2);
        EXPECT_EQ(header.m_dynamicOffset, 82u + 18u);
        document.RemoveObject(removed, true);
        // The static part covers (10, 10, 20, 20); adding the remaining button extends it to (10,
        // 10, 150, 130).
        UnionObjectRect(*document.Objects().back(), document.m_usedRect);
        // Four bytes of dynamic data raise the file size to 82 + 18 + 4 = 104, which is 0x68 in
        // the head.
        archive.WriteU32(0x01020304);
        header.m_lastDynamicOffset = static_cast<uint32_t>(archive.Position());
    };
    ASSERT_EQ(CompileMask(doc, context, dynamicPass), 1);
    const Bytes bytes = Output();
    ASSERT_EQ(bytes.size(), 82u + 18u + 4u);
    EXPECT_EQ(Bytes(bytes.begin() + 8, bytes.begin() + 12), Hex("68 00 00 00"));
    EXPECT_EQ(Bytes(bytes.begin() + 38, bytes.begin() + 46), Hex("0A 00 0A 00 96 00 82 00"));
    EXPECT_EQ(Bytes(bytes.begin() + 60, bytes.begin() + 62), Hex("01 00"));
    EXPECT_EQ(context.m_maxMaskDynObjects, 1u);
}

// The state starts with size 0 by 0 and the file is 20 by 10, so the compile stores the measured
// size in the state and marks the document as modified. The picture also joins the project's list,
// and the record refers to it by its number there.
TEST_F(MaskCompileTest, ChangedPictureIsMeasuredAgainAndMarksTheMask)
{
    QImage picture(20, 10, QImage::Format_RGB32);
    picture.fill(Qt::white);
    ASSERT_TRUE(picture.save(QString::fromStdString(projectDir + "image/pump.bmp"), "BMP"));
    project.m_projInfo.m_compileOption = 0;
    CDrawObj* bitmap = Add(ObjectKind::Bitmap, {10, -10, 50, -50});
    CStateVfObject& state = PictureState(*bitmap, "pump.bmp");
    doc.SetModified(false);
    ASSERT_EQ(CompileMask(doc, context, dynamicPass), 1);
    EXPECT_EQ(state.m_fontSize, 20);
    EXPECT_EQ(state.m_align, 10);
    EXPECT_TRUE(doc.IsModified());
    ASSERT_EQ(project.m_bitmaps.size(), 1u);
    const Bytes bytes = Output();
    // One record of ten words. The picture number starts at byte 94, behind the head's 82 bytes,
    // the length and type words and four coordinates.
    ASSERT_EQ(bytes.size(), 82u + 20u);
    // picture number, flags, background, width 20, height 10
    const Bytes reference = Bytes(bytes.begin() + 94, bytes.end());
    EXPECT_EQ(reference, Cat(Bytes{static_cast<uint8_t>(project.m_bitmaps[0]->m_number), 0}, Hex("00 00 14 00 0A 00")));
    EXPECT_TRUE(context.SummaryLines().empty());
}

// A picture copied or touched keeps its size: the compile takes its new time without
// marking the mask, and a missing picture is reported without marking it either.
TEST_F(MaskCompileTest, APictureNewerOnlyInItsTimeLeavesTheMaskUnmodified)
{
    QImage picture(20, 10, QImage::Format_RGB32);
    picture.fill(Qt::white);
    ASSERT_TRUE(picture.save(QString::fromStdString(projectDir + "image/pump.bmp"), "BMP"));
    project.m_projInfo.m_compileOption = 0;
    CDrawObj* bitmap = Add(ObjectKind::Bitmap, {10, -10, 50, -50});
    CStateVfObject& state = PictureState(*bitmap, "pump.bmp");
    // The stored size already matches the file, so the time is the one thing left to differ.
    state.m_fontSize = 20;
    state.m_align = 10;
    // Needs the saved picture and its name in the state. It puts the file's time into m_foreColor,
    // which is then set back by 3600 so that the file looks newer.
    state.StoreBitmapTime();
    const int32_t fileTime = state.m_foreColor;
    state.m_foreColor = fileTime - 3600;
    doc.SetModified(false);
    ASSERT_EQ(CompileMask(doc, context, dynamicPass), 1);
    EXPECT_FALSE(doc.IsModified());
    EXPECT_EQ(state.m_foreColor, fileTime) << "the new time is taken, so the next compile finds it unchanged";
    EXPECT_EQ(state.m_fontSize, 20);
    EXPECT_EQ(state.m_align, 10);
}

// The reported error must not touch the object: it keeps its name, and the document stays
// unmodified.
TEST_F(MaskCompileTest, AMissingPictureIsReportedAndLeavesTheMaskUnmodified)
{
    project.m_projInfo.m_compileOption = 0;
    CDrawObj* bitmap = Add(ObjectKind::Bitmap, {10, -10, 50, -50});
    CStateVfObject& state = PictureState(*bitmap, "gone.bmp");
    state.m_fontSize = 20;
    state.m_align = 10;
    doc.SetModified(false);
    CompileMask(doc, context, dynamicPass);
    EXPECT_FALSE(doc.IsModified());
    EXPECT_EQ(state.m_name, "gone.bmp");
    EXPECT_GE(context.m_errorCount, 1);
}

// A broken mask, what the compile logged, and what became of the mask.
struct BrokenMaskCase {
    const char* name;
    std::function<void(MaskCompileTest&)> build;
    std::function<std::vector<std::string>(MaskCompileTest&)> lines;
    // This is 0 when no file could be made and 1 otherwise, even if errors about the mask or its
    // objects were logged.
    int result;
    size_t objectsLeft;
    int staticCount;  // -1: no file
};

// Inherits the whole mask fixture, so the builders of the table can use its helpers and members.
class BrokenMaskTest : public MaskCompileTest, public testing::WithParamInterface<BrokenMaskCase> {};

TEST_P(BrokenMaskTest, LogsAndGoesOn)
{
    const BrokenMaskCase& c = GetParam();
    c.build(*this);
    // The lines are made before the compile because they may read an object that the compile is
    // free to remove.
    const std::vector<std::string> expected = c.lines(*this);
    EXPECT_EQ(CompileMask(doc, context, dynamicPass), c.result);
    EXPECT_EQ(context.SummaryLines(), expected);
    EXPECT_EQ(doc.Objects().size(), c.objectsLeft);
    const platform::FileReadResult file = platform::ReadFileBytes(OutputPath());
    // For a mask that cannot be written, the absence of the file is the whole check.
    if (c.staticCount < 0) {
        EXPECT_FALSE(file.ok);
        return;
    }
    ASSERT_TRUE(file.ok);
    ASSERT_GE(file.bytes.size(), 82u);
    EXPECT_EQ(file.bytes[54] | (file.bytes[55] << 8), c.staticCount);
    // The size field is the file's length.
    EXPECT_EQ(file.bytes[8] | (file.bytes[9] << 8), static_cast<int>(file.bytes.size()));
}

std::vector<std::string> NoLines(MaskCompileTest&)
{
    return {};
}

// The table is made when the tests are registered, before there is a fixture or a language
// library. Building a mask and making its texts are therefore functions that take the fixture and
// run inside the case.
std::vector<BrokenMaskCase> BrokenMasks()
{
    using F = MaskCompileTest;
    return {
        {"NotInTheMaskList", [](F& f) { f.doc.SetPathName(f.projectDir + "stray.msk"); },
         [](F&) { return std::vector<std::string>{test::CompileErrorLine(FormatResString(437, {"stray.msk"}))}; }, 0, 0, -1},
        {"OutputFolderNotWritable",
         [](F& f) {
             // An ordinary file takes the path of the output folder, so the folder cannot be
             // created and the output file cannot be opened.
             std::filesystem::create_directories(f.projectDir + "plant");
             platform::FileWriteResult blocked = platform::WriteFileBytes(f.projectDir + "plant/appl", Bytes{1});
             ASSERT_TRUE(blocked.ok);
         },
         [](F& f) { return std::vector<std::string>{test::CompileErrorLine(FormatResString(116, {f.OutputPath()}))}; }, 0, 0,
         -1},
        {"OnePixelWiderThanThePanel", [](F& f) { f.doc.m_nWidth = 641; },
         [](F&) { return std::vector<std::string>{test::CompileErrorLine(FormatResString(614, {"main.msk", 641, 480}))}; }, 1,
         0, 0},
        {"ObjectOutsideTheMaskIsRemoved",
         [](F& f) {
             f.Add(ObjectKind::Rectangle, {10, -10, 20, -20});
             // This one reaches x 650, past the mask's right edge. It is dropped without a line in
             // the summary, and the first rectangle remains as the one static record.
             f.Add(ObjectKind::Rectangle, {630, -10, 650, -20});
         },
         NoLines, 1, 1, 1},
        {"ZeroWidthRectangleIsRemovedBeforeTheStaticSection",
         [](F& f) {
             // Left and right are both 10. The object is removed before static records are
             // counted, so the count of 1 is the text added after it.
             f.first = f.Add(ObjectKind::Rectangle, {10, -10, 10, -20});
             f.firstWarning = f.Warning(889, *f.first);
             f.TextState(*f.Add(ObjectKind::Text, {10, -10, 110, -30}));
         },
         [](F& f) { return std::vector<std::string>{f.firstWarning}; }, 1, 1, 1},
        {"LineWithoutLengthIsRemoved",
         [](F& f) {
             // Both ends are the same point, so there is nothing to draw; the line is removed with
             // a warning of its own that gives no size.
             f.first = f.Add(ObjectKind::Line, {40, -40, 40, -40});
             f.firstWarning = test::CompileWarningLine(FormatResString(890, {ObjectPositionText(*f.first)}));
         },
         [](F& f) { return std::vector<std::string>{f.firstWarning}; }, 1, 0, 0},
        {"FlatPolygonStays",
         [](F& f) {
             // The polygon has no height, but the rule that removes flat rectangles does not apply
             // to it, and it is written without a message.
             CDrawPoly* polygon = f.Add<CDrawPoly>(ObjectKind::Polygon, {10, -10, 50, -10});
             polygon->SetPoints({{10, -10}, {50, -10}});
         },
         NoLines, 1, 1, 1},
        {"MissingPicture",
         [](F& f) {
             f.first = f.Add(ObjectKind::Bitmap, {10, -10, 50, -50});
             // No such file exists. The object stays in the document and its record is still
             // written, so the count is 1 despite the error.
             f.PictureState(*f.first, "gone.bmp");
         },
         [](F& f) {
             return std::vector<std::string>{
                 test::CompileErrorLine(FormatResString(431, {"gone.bmp", ObjectPositionText(*f.first)}))};
         },
         1, 1, 1},
        {"MissingText",
         [](F& f) {
             f.first = f.Add(ObjectKind::Text, {10, -10, 110, -30});
             // No text has number 77. The error names it, and the record is written all the same.
             f.TextState(*f.first).m_value = 77;
         },
         [](F& f) {
             return std::vector<std::string>{test::CompileErrorLine(FormatResString(
                 806, {GetObjectTypeText(ObjectKind::Text), ObjectPositionText(*f.first), 77}))};
         },
         1, 1, 1},
        {"ManyOverlappingDynamicObjects",
         [](F& f) {
             // Buttons at one place overlap in pairs: 257 of them make 257 * 256 / 2 = 32896
             // pairs, and the error gives that number beside the 256. They all stay, and as
             // dynamic objects they leave the static count at 0.
             for (int i = 0; i < 257; ++i)
                 f.Add(ObjectKind::Button, {10, -10, 60, -40});
         },
         [](F&) { return std::vector<std::string>{test::CompileErrorLine(FormatResString(897, {257 * 256 / 2, 256}))}; }, 1,
         257, 0},
    };
}

INSTANTIATE_TEST_SUITE_P(Masks, BrokenMaskTest, testing::ValuesIn(BrokenMasks()),
                         test::CaseName);

}  // namespace
