#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "ObjectTestSupport.h"
#include "inspector/core/RuntimeObjects.h"
#include "inspector/plc/PlcClock.h"
#include "inspector/plc/SerialDevice.h"
#include "inspector/plc/SerialPort.h"
#include "inspector/screen/CurveDiagramRecord.h"
#include "inspector/screen/CurveGeometry.h"
#include "inspector/screen/CurveSampleSource.h"
#include "inspector/screen/PrinterManager.h"
#include "inspector/screen/SerialPrinter.h"
#include "inspector/screen/SystemFunctions.h"
#include "platform/RegistryKey.h"
#include "sim/SerialPrinterSimulator.h"
#include "support/CaseNames.h"

using namespace screentest;

namespace {

constexpr int kWord = 6;
constexpr uint16_t kBlock = 1;
constexpr uint16_t kObjectNumber = 7;
constexpr uint8_t kTimeAxis = 40;
constexpr uint8_t kValueAxis = 41;
constexpr uint8_t kTimeGrid = 42;
constexpr uint8_t kValueGrid = 43;
constexpr uint8_t kPlot = 44;
constexpr uint8_t kArea = 45;
constexpr uint8_t kRuler = 46;
constexpr uint8_t kCurve = 47;
// The plot from (120, 110) to (320, 210): 200 pixels wide, values over 99 pixels.
constexpr int kPlotX1 = 120;
constexpr int kPlotY1 = 110;

// One graph block of one tag (word 0, 0 to 1000) held in memory as the archives hold it.
class RingSource : public CCurveSampleSource {
public:
    SCurveRing ring;
    std::vector<uint32_t> raw;
    std::vector<uint8_t> plain;
    bool known = true;

    // Stores the values as the newest samples, the last one at the write index.
    void Record(const std::vector<uint32_t>& values)
    {
        for (const uint32_t value : values) {
            if (ring.stored > 0)
                ring.writeIndex = ring.writeIndex + 1 >= ring.capacity ? 0 : ring.writeIndex + 1;
            ring.stored = std::min(ring.stored + 1, ring.capacity);
            ring.count = std::min(ring.stored, ring.capacity);
            ++ring.total;
            raw[ring.writeIndex] = value;
            plain[ring.writeIndex] = static_cast<uint8_t>(value);
        }
    }

    bool FindRing(uint16_t block, SCurveRing& out) const override
    {
        if (!known || block != kBlock)
            return false;
        out = ring;
        return true;
    }
    uint32_t RawValue(uint16_t, uint32_t index, uint8_t) const override { return raw.at(index); }
    uint32_t SampleTime(uint16_t, uint32_t index) const override { return 1000 + index * ring.period; }
    uint8_t PlainValue(uint16_t, uint32_t index, uint8_t) const override { return plain.at(index); }
    bool ColumnTag(uint16_t, uint8_t column, int& type, uint16_t& index) const override
    {
        type = kWord;
        index = 0;
        return column == 0;
    }
    bool TagRange(int type, uint16_t index, int64_t& low, int64_t& range) const override
    {
        if (!g_tagImage->GetTagDef(type, index))
            return false;
        const STagLimits limits = g_tagImage->GetLimits(type);
        low = limits.minimum;
        range = int64_t{limits.maximum} - limits.minimum;
        return true;
    }
};

// A frameless diagram from (100, 100) to (340, 240) over the plot, one curve drawn as a
// line in colour 47 whose value at the ruler goes to word 1.
RecordBytes CurveDiagram(uint32_t visible, uint8_t rulerMode = 0, uint8_t divisions = 0, uint8_t curves = 1,
                         size_t definitionsWritten = 1)
{
    RecordBytes r = ObjectHead(ObjectType::CurveDiagram, 100, 100, 340, 240, 2, 0, ContentKind::None, 0);
    r.U16(28, kBlock).U16(30, kObjectNumber).U16(32, 20).U8(34, rulerMode).U8(35, divisions);
    r.U16(36, 0xFFFF).U8(38, 0);
    r.U16(42, kPlotX1).U16(44, kPlotY1).U16(46, 320).U16(48, 210);
    r.U16(50, 10).U16(52, 0).U16(54, 10).U16(56, 25);
    r.U8(58, kTimeAxis).U8(59, kValueAxis).U8(60, kTimeGrid).U8(61, kValueGrid).U8(62, kPlot).U8(63, kArea);
    r.U8(64, kRuler).U8(65, curves).U16(66, 20).U32(68, visible);
    r.U8(72, 0).U8(74, 0).U8(82, 100);
    for (size_t i = 0; i < definitionsWritten; ++i)
        r.U8(86 + 8 * i, 0).U8(87 + 8 * i, 0).U8(88 + 8 * i, 0).U8(89 + 8 * i, 0x80).U8(90 + 8 * i, kCurve);
    if (definitionsWritten > 0)
        r.U8(91, kWord).U16(92, 1);
    return r;
}

class CurveDiagramTest : public ObjectTest {
protected:
    void SetUp() override
    {
        ObjectTest::SetUp();
        source.ring.enhanced = true;
        source.ring.capacity = 300;
        source.ring.period = 5;
        source.raw.assign(300, 0);
        source.plain.assign(300, 255);
        manager.CurveDiagrams().SetSampleSource(&source);
    }
    void TearDown() override
    {
        manager.CurveDiagrams().SetSampleSource(nullptr);
        ObjectTest::TearDown();
    }

    // The samples 0, 5, 10, ... 5 × (count - 1) from the oldest.
    void RecordRising(uint32_t count)
    {
        std::vector<uint32_t> values;
        for (uint32_t i = 0; i < count; ++i)
            values.push_back(5 * i);
        source.Record(values);
    }
    void Function(uint16_t code, int32_t count)
    {
        ASSERT_TRUE(manager.CurveDiagrams().RunViewFunction(code, kObjectNumber, count));
        manager.RedrawMask();
    }
    void NewSample(uint32_t value)
    {
        source.Record({value});
        manager.CurveDiagrams().NoteNewSample(kBlock);
        manager.RedrawMask();
    }
    // The y on the page of a value of word 0 on the plot of 99 pixels.
    static int ValueY(int64_t value) { return kPlotY1 + 99 - static_cast<int>(value * 99 / 1000); }

    RingSource source;
};

TEST_F(CurveDiagramTest, DrawsTheCurveOfKnownSamplesFromTheLeftEdge)
{
    source.Record({0, 100, 200, 300, 400, 500, 600, 700, 800, 900, 1000, 1000});
    Show({}, {CurveDiagram(100)});
    // 100 samples over 200 pixels: sample c of the view at x1 + 2c, each line drawn from
    // its sample up to the next one.
    EXPECT_EQ(Pixel(kPlotX1 + 2, ValueY(0)), kCurve) << "the oldest sample at column 1";
    EXPECT_EQ(Pixel(kPlotX1 + 12, ValueY(500)), kCurve);
    EXPECT_EQ(Pixel(kPlotX1 + 23, ValueY(1000)), kCurve) << "the newest at column 12";
    EXPECT_EQ(Pixel(kPlotX1 + 40, 150), kPlot) << "nothing right of the newest sample";
    EXPECT_EQ(Pixel(105, 105), kArea) << "the object's area around the plot";
}

TEST_F(CurveDiagramTest, DrawsItsAxesDivisionsAndGrids)
{
    source.Record({500});
    Show({}, {CurveDiagram(100, 0, 0x33)});
    EXPECT_EQ(Pixel(kPlotX1 + 50, 214), kTimeAxis) << "the time axis 4 below the plot";
    EXPECT_EQ(Pixel(kPlotX1 - 5, 150), kValueAxis) << "the value axis 5 left of the plot";
    // Marks every 10 samples (20 pixels, the minimum distance), the grid lines with them.
    EXPECT_EQ(Pixel(kPlotX1 + 19, 219), kTimeAxis);
    EXPECT_EQ(Pixel(kPlotX1 + 19, 150), kTimeGrid);
    EXPECT_EQ(Pixel(kPlotX1 + 29, 150), kPlot);
    // A value grid line every 25 percent.
    EXPECT_EQ(Pixel(kPlotX1 + 100, kPlotY1 + 99 - 99 * 25 / 100), kValueGrid);
}

TEST_F(CurveDiagramTest, ScrollsBackByAPercentOfItsSpan)
{
    RecordRising(200);
    Show({}, {CurveDiagram(100)});
    EXPECT_EQ(Pixel(318, ValueY(990)), kCurve) << "following: the newest at the right edge";
    Function(3078, 20);
    EXPECT_EQ(Pixel(318, ValueY(5 * 178)), kCurve) << "20 samples back";
    EXPECT_NE(Pixel(318, ValueY(990)), kCurve);
    Function(3082, 0);
    EXPECT_EQ(Pixel(316, ValueY(990)), kCurve) << "back at the newest, one column before the edge";
}

TEST_F(CurveDiagramTest, TheRulerShowsItsSampleAndWritesItsValue)
{
    RecordRising(200);
    Show({}, {CurveDiagram(100, 1)});
    // Half the span: column 50, the sample 50 before the newest.
    EXPECT_EQ(Pixel(kPlotX1 + 100, 150), kRuler);
    EXPECT_EQ(tagImage.GetValue(kWord, 1), 5u * 149);
    EXPECT_FALSE(tagImage.TestStatusBit(kWord, 1));
}

TEST_F(CurveDiagramTest, ARulerMovedPastTheRightEdgeScrollsTheView)
{
    RecordRising(200);
    Show({}, {CurveDiagram(100, 1)});
    Function(3078, 20);
    Function(3076, 60);
    // 60 percent from column 50 is 10 past the right edge: the view moves 10 towards the
    // newest and the ruler stays at the edge, on the sample 10 before the newest.
    EXPECT_EQ(Pixel(320, 150), kRuler);
    EXPECT_EQ(tagImage.GetValue(kWord, 1), 5u * 189);
}

TEST_F(CurveDiagramTest, ZoomingInHalvesTheSpanDownToTwoSamples)
{
    source.Record({0, 500, 1000});
    // 3 samples over 200 pixels: 66 pixels each.
    Show({}, {CurveDiagram(3)});
    EXPECT_EQ(Pixel(kPlotX1 + 66, ValueY(0)), kCurve);
    EXPECT_EQ(Pixel(kPlotX1 + 100, ValueY(0)), kPlot);
    Function(3086, 2);
    // A span of 2: 100 pixels each, from the same left edge.
    EXPECT_EQ(Pixel(kPlotX1 + 100, ValueY(0)), kCurve);
    EXPECT_EQ(Pixel(kPlotX1 + 66, ValueY(0)), kPlot);
    Function(3086, 2);
    EXPECT_EQ(Pixel(kPlotX1 + 100, ValueY(0)), kCurve) << "a span of 2 stays";
}

TEST_F(CurveDiagramTest, AFollowingViewLeavesRoomAtTheRightWhenItFills)
{
    source.ring.recording = true;
    RecordRising(100);
    Show({}, {CurveDiagram(100)});
    EXPECT_EQ(Pixel(318, ValueY(490)), kCurve);
    NewSample(1000);
    // Jump 20 of 100: the 101st sample lies at column 81, 19 columns stay free.
    EXPECT_EQ(Pixel(kPlotX1 + 160, ValueY(495)), kCurve) << "the sample before it at column 80";
    EXPECT_EQ(Pixel(kPlotX1 + 170, 150), kPlot);
}

TEST_F(CurveDiagramTest, APlainSweepWrapsToTheLeftEdge)
{
    source.ring.enhanced = false;
    source.ring.capacity = 100;
    source.Record(std::vector<uint32_t>(50, 0));
    // 50 samples over 100 pixels of a plot 100 wide: 2 pixels per sample.
    RecordBytes diagram = CurveDiagram(50);
    // A dot left of each sample too.
    diagram.U16(46, kPlotX1 + 100).U8(88, 0x10);
    Show({}, {diagram});
    EXPECT_EQ(Pixel(kPlotX1 + 99, kPlotY1 + 99), kCurve) << "the 50th sample at the right edge";
    NewSample(200);
    EXPECT_EQ(Pixel(kPlotX1 + 1, kPlotY1), kCurve) << "the 51st sample at the left edge";
    EXPECT_EQ(Pixel(kPlotX1 + 3, 150), kRuler) << "the cursor bar at the next column";
    EXPECT_EQ(Pixel(kPlotX1 + 7, kPlotY1 + 99), kCurve) << "the older samples after it stay";
}

TEST_F(CurveDiagramTest, AFunctionKeyScrollsTheDiagramOfItsObjectNumber)
{
    RecordRising(200);
    Show({}, {CurveDiagram(100)});
    CSystemFunctions functions;
    g_systemFunctions = &functions;
    g_maskManager = &manager;
    SFunctionRequest request;
    request.code = 3078;
    request.block1[0] = kObjectNumber;
    request.block2[0] = 20;
    functions.Execute(request);
    manager.RedrawMask();
    g_maskManager = nullptr;
    g_systemFunctions = nullptr;
    EXPECT_EQ(Pixel(318, ValueY(5 * 178)), kCurve) << "20 samples back";
    EXPECT_TRUE(host.beeps.empty()) << "a view function is no refused code";
}

TEST_F(CurveDiagramTest, ADamagedRecordIsRefusedAndNotDrawn)
{
    source.Record({500});
    Show({}, {CurveDiagram(100, 0, 0, 3, 1)});
    EXPECT_TRUE(Reported("GRAPH OBJECT"));
    EXPECT_EQ(CountInside(kArea, 100, 100, 341, 241), 0);
}

TEST_F(CurveDiagramTest, ADiagramOfAnUnknownBlockIsReportedAndNotDrawn)
{
    source.known = false;
    Show({}, {CurveDiagram(100)});
    EXPECT_TRUE(Reported("GRAPH BLOCK number 1 not found"));
    EXPECT_EQ(CountInside(kArea, 100, 100, 341, 241), 0);
}

TEST_F(CurveDiagramTest, ATimeLabelOfAViewWithoutSamplesIsUnknown)
{
    Show({}, {CurveDiagram(100, 1)});
    EXPECT_EQ(manager.CurveDiagrams().FormatTimeLabel(kObjectNumber, 0, CCurveDiagrams::LeftLabel), "???");
    EXPECT_EQ(manager.CurveDiagrams().FormatTimeLabel(99, 0, CCurveDiagrams::RulerLabel), "???");
}

TEST_F(CurveDiagramTest, TimeLabelsGiveTheTimesAtTheEdgesAndTheRuler)
{
    // Sample i at 1000 + 5 i seconds; the view shows them from column 1.
    source.Record({0, 100, 200, 300, 400, 500, 600, 700, 800, 900, 1000});
    manager.Painter().SetDateFormatSource([](int number, std::string& format) {
        format = "hh:mm:ss";
        return number == 0;
    });
    Show({}, {CurveDiagram(100, 1)});
    CCurveDiagrams& curves = manager.CurveDiagrams();
    // The left edge lies one period before the oldest sample: 995 s.
    EXPECT_EQ(curves.FormatTimeLabel(kObjectNumber, 0, CCurveDiagrams::LeftLabel), "00:16:35");
    // The right edge 89 periods after the newest (1050 s), the ruler at column 50 39 after.
    EXPECT_EQ(curves.FormatTimeLabel(kObjectNumber, 0, CCurveDiagrams::RightLabel), "00:24:55");
    EXPECT_EQ(curves.FormatTimeLabel(kObjectNumber, 0, CCurveDiagrams::RulerLabel), "00:20:45");
    EXPECT_EQ(curves.FormatTimeLabel(kObjectNumber, 5, CCurveDiagrams::RulerLabel), "Dateformat ?");
}

TEST_F(CurveDiagramTest, ViewFunctionsOnAPlainDiagramAreRefused)
{
    source.ring.enhanced = false;
    source.Record({100});
    Show({}, {CurveDiagram(100)});
    EXPECT_TRUE(manager.CurveDiagrams().RunViewFunction(3078, kObjectNumber, 10));
    EXPECT_TRUE(Reported("No enhanced graph defined : 7 !"));
    EXPECT_TRUE(manager.CurveDiagrams().RunViewFunction(3078, 3, 10));
    EXPECT_TRUE(Reported("GRAPH OBJECT number 3 not found"));
    EXPECT_FALSE(manager.CurveDiagrams().RunViewFunction(3077, kObjectNumber, 0)) << "3077 is no function";
}

// The cycle's clock, moved on by the test.
class CStepClock : public platform::MonotonicClock {
public:
    std::chrono::milliseconds now{0};
    std::chrono::milliseconds Now() override { return now; }
    std::chrono::milliseconds WaitSlice(std::chrono::milliseconds remaining) override
    {
        now += remaining;
        return remaining;
    }
    void Sleep(std::chrono::milliseconds duration) override { now += duration; }
};

// A printer of one graphic mode 400 pixels wide in bands of eight rows, on which only the
// curve colour prints as a dot; every sequence one byte, so that the stream is known.
constexpr char kCurvePrinter[] =
    "Printer for the curve hardcopies\r\n"
    "#S00# Printer connected: 1\r\n"
    "#S01# Baud rate: 9600\r\n"
    "#S02# Characters per second: 400\r\n"
    "#S04# Line width: 40\r\n"
    "#S08# Write time-out: 500\r\n"
    "#I02# Report: A2\r\n"
    "#I03# Job: A3\r\n"
    "#I04# Graphic report: A4\r\n"
    "#I10# Graphics: AA\r\n"
    "#G00# Band end: 0A\r\n"
    "#G01# Band head: 1B 4B\r\n"
    "#P02# Print colours: 2F\r\n"
    "#P03# Graphics: 01\r\n"
    "#R01# Mode 1: 60 400\r\n";
constexpr int kPrintWidth = 400;
constexpr int kPrintHeight = 450;
constexpr uint16_t kPrintedObject = 8;
// The printed mask's plot lies 200 rows below the one on screen.
constexpr int kPrintedPlotY1 = kPlotY1 + 200;

// The mask hardcopy of a mask other than the one on screen, sent to a printer on a
// pseudo-terminal.
class CurveDiagramHardcopyTest : public CurveDiagramTest {
protected:
    void SetUp() override
    {
        CurveDiagramTest::SetUp();
        CRegistryKey key(platform::RegistryRoot::LocalMachine());
        ASSERT_EQ(key.CreateKey(CSerialDevice::BuildSettingsKey(kInspectorProgramKey, kSerialPrinterName)), 1);
        ASSERT_EQ(key.WriteString("Connection", peer.Slave()), 1);
        ASSERT_EQ(key.Close(), 1);
        Write("APPL/TEST.PRV", kCurvePrinter);
        printer = std::make_unique<CPrinterManager>();
        g_printerManager = printer.get();
        g_maskManager = &manager;
        ASSERT_TRUE(printer->LoadPrinterFile());
    }
    void TearDown() override
    {
        printer.reset();
        g_printerManager = nullptr;
        g_maskManager = nullptr;
        CurveDiagramTest::TearDown();
    }
    // Mask 2, 400 by 450 pixels in one printed page, print mode 0 (graphic mode 1), with a
    // diagram of its own of the same block at the same object position as the one on screen.
    void WritePrintedMask()
    {
        RecordBytes diagram = CurveDiagram(100);
        diagram.U16(8, 300).U16(12, 440).U16(30, kPrintedObject).U16(44, kPrintedPlotY1).U16(48, kPrintedPlotY1 + 100);
        std::vector<uint8_t> file = MaskFileOfRecords({}, {diagram});
        file[42] = kPrintWidth & 0xFF;
        file[43] = kPrintWidth >> 8;
        file[44] = kPrintHeight & 0xFF;
        file[45] = kPrintHeight >> 8;
        Write("APPL/MVF/" + CMaskManager::GetMaskFileName(2), std::string(file.begin(), file.end()));
    }
    // Prints mask 2 and gives the bytes the printer received.
    std::string PrintMask2()
    {
        EXPECT_EQ(printer->RequestPrint(CPrinterManager::kMaskHardcopy, 2), 1);
        for (int i = 0; i < 200 && (printer->HasRequests() || printer->IsPortOpen()); ++i) {
            printer->OnTick();
            clock.now += std::chrono::milliseconds(100);
        }
        EXPECT_FALSE(printer->HasRequests());
        // The band heads, 400 columns and the band end of 57 bands, between the start and
        // end sequences.
        return peer.Received(4 + 57 * (2 + kPrintWidth + 1) + 1);
    }
    // Whether the printed page has a dot at the point: band y / 8 holds a byte per column
    // whose bit 7 - y % 8 is the row's.
    static bool Dot(const std::string& stream, int x, int y)
    {
        const size_t at = 4 + static_cast<size_t>(y / 8) * (2 + kPrintWidth + 1) + 2 + static_cast<size_t>(x);
        return at < stream.size() && (static_cast<uint8_t>(stream[at]) & (0x80u >> (y % 8))) != 0;
    }
    static int PrintedY(int64_t value) { return kPrintedPlotY1 + 99 - static_cast<int>(value * 99 / 1000); }

    sim::SerialPrinterSimulator peer;
    CStepClock clock;
    ScopedPlcClock useClock{clock};
    std::unique_ptr<CPrinterManager> printer;
};

TEST_F(CurveDiagramHardcopyTest, AMaskHardcopyPrintsTheCurveOfItsOwnDiagram)
{
    RecordRising(200);
    WritePrintedMask();
    Show({}, {CurveDiagram(100, 1)});
    const std::string stream = PrintMask2();
    ASSERT_EQ(stream.size(), size_t{4 + 57 * (2 + kPrintWidth + 1) + 1});
    // The printed view shows the newest 100 samples: 500 at column 1, 995 at column 100.
    EXPECT_TRUE(Dot(stream, kPlotX1 + 2, PrintedY(500))) << "the oldest shown sample";
    EXPECT_TRUE(Dot(stream, kPlotX1 + 100, PrintedY(5 * 149))) << "the sample at column 50";
    EXPECT_TRUE(Dot(stream, 318, PrintedY(990))) << "the newest at the right edge";
    // Nothing where the diagram on screen has its curve: that is another mask's.
    int dotsAbove = 0;
    for (int y = 0; y < kPrintedPlotY1; ++y)
        for (int x = 0; x < kPrintWidth; ++x)
            dotsAbove += Dot(stream, x, y) ? 1 : 0;
    EXPECT_EQ(dotsAbove, 0);
}

TEST_F(CurveDiagramHardcopyTest, AfterAMaskHardcopyTheDiagramOnScreenFollowsNewSamplesAndWritesItsRuler)
{
    RecordRising(200);
    WritePrintedMask();
    Show({}, {CurveDiagram(100, 1)});
    ASSERT_EQ(tagImage.GetValue(kWord, 1), 5u * 149);
    PrintMask2();
    NewSample(1000);
    // The newest sample at the right edge; the ruler at column 50 now on the sample 50
    // before it, whose value goes to word 1.
    EXPECT_GT(CountInside(kCurve, 310, ValueY(1000), 321, ValueY(1000) + 2), 0);
    EXPECT_EQ(Pixel(kPlotX1 + 100, 150), kRuler);
    EXPECT_EQ(tagImage.GetValue(kWord, 1), 5u * 150);
    EXPECT_FALSE(tagImage.TestStatusBit(kWord, 1));
    NewSample(1000);
    EXPECT_EQ(tagImage.GetValue(kWord, 1), 5u * 151) << "and so on with every sample";
}

struct FitCase {
    const char* name;
    int width;
    uint32_t span;
    uint32_t fittedSpan;
    uint32_t step;
    bool compressed;
};

constexpr FitCase kFits[] = {
    {"NoSpanTakesOnePixelEach", 200, 0, 200, 1, false},
    {"TwoPixelsPerSample", 200, 100, 100, 2, false},
    {"ThreeSamplesPerPixel", 200, 600, 600, 3, true},
    {"ASpanFitsToAMultipleOfTheWidth", 200, 650, 600, 3, true},
    {"WholePixelsOnly", 200, 90, 100, 2, false},
    {"NoWidthDrawsNothing", 0, 100, 0, 1, false},
};

void PrintTo(const FitCase& c, std::ostream* out)
{
    *out << c.name;
}

class CurveSpanFit : public testing::TestWithParam<FitCase> {};

TEST_P(CurveSpanFit, FitsTheSpanToThePlotWidth)
{
    const FitCase& c = GetParam();
    const SCurveGeometry g = SCurveGeometry::Fit(c.width, c.span);
    EXPECT_EQ(g.span, c.fittedSpan);
    EXPECT_EQ(g.step, c.step);
    EXPECT_EQ(g.compressed, c.compressed);
}

INSTANTIATE_TEST_SUITE_P(Widths, CurveSpanFit, testing::ValuesIn(kFits), test::CaseName);

TEST(CurveDivisions, ASpacingOfZeroDrawsNoDivisionsAndEndsTheFit)
{
    SCurveDiagramRecord record;
    record.divisionFlags = SCurveDiagramRecord::TimeMarks | SCurveDiagramRecord::TimeGrid;
    record.minDivisionDistance = 20;
    EXPECT_EQ(FitDivisions(record, SCurveGeometry::Fit(200, 100)), 1u);
    record.timeMarkSpacing = 1;
    record.minDivisionDistance = 65535;
    EXPECT_EQ(FitDivisions(record, SCurveGeometry::Fit(200, 100)), 1u << 15) << "bounded";
    record.minDivisionDistance = 20;
    EXPECT_EQ(FitDivisions(record, SCurveGeometry::Fit(200, 100)), 16u) << "16 samples of 2 pixels reach 20";
}

TEST(CurveScale, PlacesPercentsOverThePlotHeight)
{
    // 20 to 70 percent over 100 pixels: 200 pixels per 100 percent, 0 percent 140 down.
    const SCurveScale scale = SCurveScale::Make(20, 70, 101);
    EXPECT_EQ(scale.PercentY(70), 0);
    EXPECT_EQ(scale.PercentY(20), 100);
    EXPECT_EQ(scale.ValueY(50, 0, 100), 40);
    EXPECT_EQ(scale.ValueY(100, 0, 100), 0) << "held inside the plot";
    const SCurveScale swapped = SCurveScale::Make(80, 20, 101);
    EXPECT_EQ(swapped.lower, 20);
    EXPECT_EQ(swapped.upper, 80);
}

TEST(CurveScale, AWideUnsignedRangeStaysPositive)
{
    const SCurveScale scale = SCurveScale::Make(0, 100, 101);
    const int64_t range = int64_t{0xF0000000u} - 0x10;
    EXPECT_EQ(scale.ValueY(0x10 + range / 2, 0x10, range), 50);
}

}  // namespace
