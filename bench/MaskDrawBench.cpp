/*
 * Fills an in-memory mask with a fixed grid of objects and times opening, drawing and saving it
 * with Google Benchmark. Each benchmark function builds its own MaskBench, which owns the project,
 * palette, document and temporary folder and registers the first two as the open ones while it
 * lives. Open, draw and save hand a callable to one timing loop that paints plain rectangles first
 * and then runs it; the exposed-area benchmark has its own loop without that baseline. Painting
 * texts needs a GUI application, so one must exist before the benchmarks run, as main in
 * bench/OffscreenMain.cpp arranges.
 */
#include <benchmark/benchmark.h>

#include <QColor>
#include <QImage>
#include <QPainter>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>
#include <unistd.h>
#include <vector>

#include "designer/base/Palette.h"
#include "designer/editor/DrawRect.h"
#include "designer/editor/MaskDC.h"
#include "designer/editor/PanelCoordinates.h"
#include "designer/editor/VantrelDoc.h"
#include "designer/model/ObjectKinds.h"
#include "designer/model/OneText.h"
#include "designer/model/OpenProject.h"
#include "designer/model/PaletteColors.h"
#include "designer/model/ProjectData.h"
#include "designer/model/StateVfObject.h"
#include "designer/model/VfBtn.h"
#include "designer/model/VfText.h"

// Opening, drawing at 100 % and 400 % and saving a mask of 1,000 objects of mixed kinds,
// each against drawing the same 1,000 rectangles with a plain painter into an image of
// the same size, timed in the same iteration. "ratio" is the mask operation's time over
// the plain drawing's. MaskDrawExposed paints what a mask window shows of the mask at
// 400 % (1280 x 960 pixels of its middle, painted as the view paints an exposed area):
// "frames" is its time over one 16 ms frame, "limit" the frames it must stay under.

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kObjects = 1000;
constexpr int kWidth = 640;
constexpr int kHeight = 480;
constexpr int kWindowWidth = 1280;
constexpr int kWindowHeight = 960;
constexpr double kFrameSeconds = 0.016;

// Static kinds first: the mask keeps them before the dynamic ones anyway.
const int kKinds[] = {ObjectKind::Rectangle,    ObjectKind::Text,        ObjectKind::Ellipse,
                      ObjectKind::RoundedRectangle, ObjectKind::Line,    ObjectKind::Button,
                      ObjectKind::Bargraph,     ObjectKind::ValueDisplay, ObjectKind::ValueEntry,
                      ObjectKind::Switch,       ObjectKind::FlagDisplay, ObjectKind::MaskChange,
                      ObjectKind::TimeDate,     ObjectKind::TextDisplay};

double Seconds(Clock::duration duration)
{
    return std::chrono::duration<double>(duration).count();
}

void NameStates(StateList& states, int index)
{
    for (auto& state : states) {
        state->m_name = "Value " + std::to_string(index);
        state->m_fontSize = 12;
        state->m_foreColor = 0;
        state->m_backColor = 7;
    }
}

// A grid of 40 x 25 cells of 16 x 19 pixels, each holding one object.
MaskRect CellOf(int index)
{
    // Forty columns of 16 fill the width of 640, and 25 rows of 19 take 475 of the height of 480,
    // so index 999 still fits. Mask y runs negative downwards, hence the minus signs: index 41 is
    // column 1, row 1, so x = 16 and y = 19, which gives 17, -20, 31, -37.
    const int x = (index % 40) * 16;
    const int y = (index / 40) * 19;
    return {x + 1, -(y + 1), x + 15, -(y + 18)};
}

std::unique_ptr<CDrawObj> MakeObject(int index)
{
    // The fourteen kinds repeat in turn, and the colours stay within 0 to 7, as many values as the
    // palette has entries. The fill runs three ahead of the line, so the two never match: index 41
    // gets kind entry 13, line colour 1 and fill colour 4.
    const int kind = kKinds[index % std::size(kKinds)];
    auto object = std::make_unique<CDrawRect>(CellOf(index), kind);
    object->m_line.color = static_cast<uint32_t>(index % 8);
    object->m_fill.color = static_cast<uint32_t>((index + 3) % 8);
    if (auto* text = object->PropertiesAs<CVfText>())
        NameStates(text->m_states, index);
    if (auto* button = object->PropertiesAs<CVfBtn>())
        NameStates(button->m_states, index);
    return object;
}

// Owns a temporary folder while it lives. The name varies only with the process id, so two
// instances alive in one process would share the folder, and the first one destroyed would delete
// it under the other.
class BenchFolder {
public:
    BenchFolder()
    {
        m_folder = std::filesystem::temp_directory_path() / ("vantrel-mask-bench-" + std::to_string(::getpid()));
        std::filesystem::create_directories(m_folder / "image");
    }
    ~BenchFolder()
    {
        // With an error_code the removal reports failure through the variable instead of throwing,
        // since an exception leaving a destructor would end the program.
        std::error_code ignored;
        std::filesystem::remove_all(m_folder, ignored);
    }
    std::string Dir() const { return m_folder.string() + "/"; }
    std::string File(const char* name) const { return (m_folder / name).string(); }

private:
    std::filesystem::path m_folder;
};

// The project, palette and mask the benchmarks share, and the drawing surface.
class MaskBench {
public:
    MaskBench()
    {
        // The setters get the addresses of members, so this object must stay in place until its
        // destructor takes the registrations back.
        SetOpenProject(&m_project);
        m_palette.CreatePalette({{0, 0, 0, 0}, {255, 255, 255, 0}, {128, 128, 128, 0}, {255, 0, 0, 0},
                                 {0, 255, 0, 0}, {0, 0, 255, 0}, {255, 255, 0, 0}, {192, 192, 192, 0}});
        SetProjectPalette(&m_palette);
        for (int i = 0; i < 100; ++i)
            m_project.m_textLists[0].push_back(std::make_unique<COneText>("Text " + std::to_string(i), i, 0));
        for (int i = 0; i < kObjects; ++i) {
            std::unique_ptr<CDrawObj> object = MakeObject(i);
            // The rectangle is copied first because AddObject takes the pointer by reference and
            // may leave it empty.
            m_rects.push_back(object->m_rect);
            if (!m_doc.AddObject(object))
                m_failed = true;
        }
    }
    ~MaskBench()
    {
        // The body runs before the members are destroyed, so the registrations are gone before the
        // project and palette are.
        SetProjectPalette(nullptr);
        SetOpenProject(nullptr);
    }
    // A constructor returns no result, so callers ask here before timing anything. A refused
    // object and a wrong object count both count as failure.
    bool Failed() const { return m_failed || m_doc.Objects().size() != static_cast<size_t>(kObjects); }
    CVantrelDoc& Doc() { return m_doc; }
    std::string Path() const { return m_folder.File("bench.msk"); }

    // The mask's objects through the mask drawing, at the zoom.
    void DrawMask(QImage& image, int zoom)
    {
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.scale(zoom, zoom);
        DrawObjectsOn(painter);
    }
    void DrawObjectsOn(QPainter& painter)
    {
        MaskDC dc;
        dc.painter = &painter;
        dc.colors.frame = 0;
        dc.colors.lightBevel = 1;
        dc.colors.darkBevel = 2;
        dc.colors.errorText = 3;
        dc.colors.errorBack = 7;
        dc.standardTexts = &m_project.m_textLists[0];
        dc.projectDir = m_folder.Dir();
        dc.project = &m_project;
        // Set before every drawing, so that no run depends on what an earlier one left in the
        // flag. The area passed is the whole mask, also for an exposed part, where the painter's
        // clip limits what shows.
        m_doc.m_bRedrawAll = 1;
        m_doc.DrawObjects(dc, nullptr, MaskRect{0, 0, kWidth, -kHeight}, 0);
    }
    // The part of the mask a window shows at the zoom, scrolled to the mask's middle: the
    // window's area cleared and clipped, then the mask drawn through it.
    void DrawExposed(QImage& window, int zoom)
    {
        const QRect area(0, 0, window.width(), window.height());
        QPainter painter(&window);
        // The clip and the clearing come before the transformations, while the painter still
        // counts in window pixels.
        painter.setClipRect(area);
        painter.fillRect(area, Qt::white);
        // Translating before scaling keeps the shift in window pixels. At zoom 4 it is (2560 -
        // 1280) / 2 = 640 across and (1920 - 960) / 2 = 480 down, so the window shows mask columns
        // 160 to 480 and rows 120 to 360.
        painter.translate(-(kWidth * zoom - window.width()) / 2, -(kHeight * zoom - window.height()) / 2);
        painter.scale(zoom, zoom);
        DrawObjectsOn(painter);
    }
    // The same rectangles, outlined and filled, with the painter alone.
    void DrawRectangles(QImage& image, int zoom) const
    {
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.scale(zoom, zoom);
        // One pen and one brush serve all rectangles, so the baseline has no state changes between
        // objects.
        painter.setPen(QColor(0, 0, 0));
        painter.setBrush(QColor(192, 192, 192));
        for (const MaskRect& rect : m_rects)
            painter.drawRect(ToPanelRect(rect));
    }

private:
    BenchFolder m_folder;
    CProjectData m_project;
    CPalette m_palette;
    CVantrelDoc m_doc;
    std::vector<MaskRect> m_rects;
    bool m_failed = false;
};

void ReportRatio(benchmark::State& state, double maskSeconds, double baselineSeconds)
{
    state.counters["ratio"] = baselineSeconds > 0 ? maskSeconds / baselineSeconds : 0;
    state.counters["baseline_ms"] = benchmark::Counter(baselineSeconds * 1000, benchmark::Counter::kAvgIterations);
}

// Runs the mask operation and the plain drawing at the zoom once per iteration.
template <class Operation>
void TimeAgainstRectangles(benchmark::State& state, MaskBench& bench, int zoom, Operation operation)
{
    QImage image(kWidth * zoom, kHeight * zoom, QImage::Format_RGB32);
    double maskSeconds = 0;
    double baselineSeconds = 0;
    for (auto _ : state) {
        // Three clock readings bound two adjacent spans, the rectangles and then the operation.
        // Only the second becomes the iteration's time; the first goes into the counters. A failed
        // operation ends the benchmark before any counter is set.
        const Clock::time_point start = Clock::now();
        bench.DrawRectangles(image, zoom);
        const Clock::time_point between = Clock::now();
        if (!operation(image)) {
            state.SkipWithError("the mask operation failed");
            return;
        }
        const Clock::time_point end = Clock::now();
        baselineSeconds += Seconds(between - start);
        maskSeconds += Seconds(end - between);
        state.SetIterationTime(Seconds(end - between));
    }
    ReportRatio(state, maskSeconds, baselineSeconds);
}

void MaskOpen(benchmark::State& state)
{
    MaskBench bench;
    std::string error;
    if (bench.Failed() || !bench.Doc().SaveMaskFile(bench.Path(), &error)) {
        state.SkipWithError("the mask cannot be made");
        return;
    }
    // Each iteration loads the file saved above into a new document. That document is destroyed as
    // the callable returns, before the closing clock reading, so its teardown is part of the
    // measured time.
    TimeAgainstRectangles(state, bench, 1, [&](QImage&) {
        CVantrelDoc opened;
        const bool ok = opened.LoadMaskFile(bench.Path()) == CVantrelDoc::LoadResult::Ok &&
                        opened.Objects().size() == static_cast<size_t>(kObjects);
        benchmark::DoNotOptimize(opened.Objects().data());
        return ok;
    });
}

void MaskDraw(benchmark::State& state)
{
    // The argument is a percentage and the division drops the remainder, so only multiples of 100
    // are exact: 400 gives 4, but 150 would give 1.
    const int zoom = static_cast<int>(state.range(0)) / 100;
    MaskBench bench;
    if (bench.Failed()) {
        state.SkipWithError("the mask cannot be made");
        return;
    }
    TimeAgainstRectangles(state, bench, zoom, [&](QImage& image) {
        bench.DrawMask(image, zoom);
        benchmark::DoNotOptimize(image.constBits());
        return true;
    });
}

void MaskDrawExposed(benchmark::State& state)
{
    constexpr int kZoom = 4;
    MaskBench bench;
    if (bench.Failed()) {
        state.SkipWithError("the mask cannot be made");
        return;
    }
    QImage window(kWindowWidth, kWindowHeight, QImage::Format_RGB32);
    double seconds = 0;
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        bench.DrawExposed(window, kZoom);
        benchmark::DoNotOptimize(window.constBits());
        const Clock::time_point end = Clock::now();
        seconds += Seconds(end - start);
        state.SetIterationTime(Seconds(end - start));
    }
    // The mean time of an iteration in frames: 0.008 s on average gives 0.008 / 0.016 = 0.5.
    // Without iterations it is 0 rather than a division by zero.
    const double frames = state.iterations() > 0 ? seconds / static_cast<double>(state.iterations()) / kFrameSeconds : 0;
    state.counters["frames"] = frames;
    state.counters["limit"] = 1;
}

void MaskSave(benchmark::State& state)
{
    MaskBench bench;
    if (bench.Failed()) {
        state.SkipWithError("the mask cannot be made");
        return;
    }
    // Every iteration saves to the same path, so from the second one on a file of that name is
    // already there.
    TimeAgainstRectangles(state, bench, 1, [&](QImage&) {
        std::string error;
        return bench.Doc().SaveMaskFile(bench.Path(), &error);
    });
}

}  // namespace

BENCHMARK(MaskOpen)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(MaskDraw)->Arg(100)->Arg(400)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(MaskDrawExposed)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(MaskSave)->UseManualTime()->Unit(benchmark::kMillisecond);
