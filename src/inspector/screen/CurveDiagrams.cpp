/*
 * Keeps a view for each bound curve diagram and turns samples, tag changes and operator functions
 * into drawing. Binding finds the ring of a view's block through m_source and fits the sample span
 * to the plot width. Notes and view functions mostly just record pending work in the view and
 * invalidate its object; UpdateGraphObject reports that work, and DrawGraphObject carries it out.
 * An enhanced view is placed by left, the distance in samples from column 0 to the newest sample,
 * where 0 means nothing is placed yet. A plain view instead writes new samples at nextColumn and
 * wraps at the right edge.
 */
#include "inspector/screen/CurveDiagrams.h"

#include <algorithm>
#include <utility>

#include "inspector/core/DateTimeFormat.h"
#include "inspector/core/RuntimeObjects.h"
#include "inspector/core/SystemMessages.h"
#include "inspector/core/TagImage.h"
#include "inspector/screen/MaskManager.h"
#include "inspector/screen/MaskRecord.h"
#include "inspector/screen/TrendCurveSource.h"

namespace {

// The count of undrawn samples stops here; a draw takes the count and sets it back to 0.
constexpr uint16_t kMaxNewSamples = 1023;
constexpr int kMaxPasses = 4;
constexpr char kGraphObject[] = "GRAPH OBJECT";
constexpr char kGraphBlock[] = "GRAPH BLOCK";
constexpr char kNoLabel[] = "???";

// Steps k samples back in a ring, wrapping below index 0: from index 2, 5 back with capacity 10
// gives 7. It needs i below capacity and k no larger than capacity, and the addition comes first
// because the values are unsigned.
uint32_t IndexBack(uint32_t i, uint32_t k, uint32_t capacity)
{
    return (i < k ? i + capacity : i) - k;
}

int64_t Sign(int64_t n)
{
    return n < 0 ? -1 : 1;
}

}  // namespace

CCurveDiagrams::CCurveDiagrams(CMaskManager& manager) : m_manager(manager) {}

CCurveDiagrams::~CCurveDiagrams() = default;

// Switches to other archives, or lets them go on null. A source set through SetSampleSource
// survives a null, since m_source is cleared only when it points to the archive source. The views
// are not bound again here.
void CCurveDiagrams::ConnectArchives(CTrendArchiveManager* archives)
{
    if (m_archiveSource && &m_archiveSource->Archives() == archives) {
        // Archives made anew in the same place take the notes again.
        archives->SetViewSink(m_archiveSource.get());
        return;
    }
    // This must come before the reset, or m_source would point to a destroyed object.
    if (m_source == m_archiveSource.get())
        m_source = nullptr;
    m_archiveSource.reset();
    if (archives == nullptr)
        return;
    m_archiveSource = std::make_unique<CTrendCurveSource>(*archives, *this);
    m_source = m_archiveSource.get();
}

// Printed views are passed over because their positions count in another mask and may equal those
// of objects on screen.
CCurveDiagrams::SView* CCurveDiagrams::ViewAt(int position)
{
    for (SView& view : m_views)
        if (view.position == position && !view.printed)
            return &view;
    return nullptr;
}

// A mask drawn for printing shares the positions of the mask on screen; its diagrams are
// found by their object numbers.
CCurveDiagrams::SView* CCurveDiagrams::ViewToDraw(const SObjectDraw& draw)
{
    if (!draw.otherMask)
        return ViewAt(draw.object.head.position);
    SCurveDiagramRecord record;
    return record.Read(draw.object) ? ViewOf(record.objectNumber) : nullptr;
}

// The first match wins. Views of the screen mask are added before those of a printed mask, so they
// are found first when numbers are equal.
CCurveDiagrams::SView* CCurveDiagrams::ViewOf(uint16_t objectNumber)
{
    for (SView& view : m_views)
        if (view.record.objectNumber == objectNumber)
            return &view;
    return nullptr;
}

const CCurveDiagrams::SView* CCurveDiagrams::ViewOf(uint16_t objectNumber) const
{
    for (const SView& view : m_views)
        if (view.record.objectNumber == objectNumber)
            return &view;
    return nullptr;
}

SCurveRing CCurveDiagrams::Ring(const SView& view) const
{
    SCurveRing ring;
    if (view.hasRing && m_source)
        m_source->FindRing(view.record.blockNumber, ring);
    return ring;
}

void CCurveDiagrams::Invalidate(const SView& view) const
{
    if (!view.printed)
        m_manager.InvalidateObject(view.position);
}

// The screen mask is told apart by position, a printed mask by object number, so a printed diagram
// with the number of a bound one shares that view and its state. An object whose record or ring
// fails gets no view and is not drawn.
void CCurveDiagrams::BindMaskObjects(const CMaskRecord& mask, bool otherMask)
{
    // The flag stays set until a screen mask is bound again; meanwhile WriteRulerValues leaves the
    // output tags alone.
    m_otherMask = otherMask;
    if (!otherMask)
        m_views.clear();
    for (int i = CMaskManager::FindObjectOfType(mask, 0, ObjectType::CurveDiagram); i != CMaskManager::kNoObject;
         i = CMaskManager::FindObjectOfType(mask, static_cast<size_t>(i) + 1, ObjectType::CurveDiagram)) {
        const auto index = static_cast<size_t>(i);
        const SObjectView object{mask.Object(index), mask.ObjectBytes(index), mask.ObjectSize(index)};
        if (!otherMask && ViewAt(object.head.position))
            continue;
        SCurveDiagramRecord record;
        if (otherMask && record.Read(object) && ViewOf(record.objectNumber))
            continue;
        SView view;
        if (!BindView(view, object))
            continue;
        view.printed = otherMask;
        m_views.push_back(std::move(view));
    }
}

void CCurveDiagrams::BindCurrentMaskAgain(const CMaskRecord& mask)
{
    BindMaskObjects(mask, false);
    for (SView& view : m_views) {
        view.redraw = true;
        Invalidate(view);
    }
}

// Fills the view from scratch and returns false when the record is refused or a present source has
// no ring for the block. Without a source the view is still bound, with hasRing false, so it shows
// axes but no curves.
bool CCurveDiagrams::BindView(SView& view, const SObjectView& object)
{
    view = SView{};
    view.position = object.head.position;
    if (!view.record.Read(object)) {
        // A damaged record is not drawn.
        ReportSystemMessage(sysmsg::NotFound, kGraphObject, object.head.position);
        return false;
    }
    SCurveRing ring;
    if (m_source) {
        if (!m_source->FindRing(view.record.blockNumber, ring)) {
            ReportSystemMessage(sysmsg::NotFound, kGraphBlock, view.record.blockNumber);
            return false;
        }
        view.hasRing = true;
    }
    view.enhanced = ring.enhanced;
    // An existing entry is kept, so an enhanced view opens with the span its last zoom left. The
    // record's sample count serves only for a first binding and for plain views.
    const auto [slot, added] = m_spans.try_emplace(view.record.objectNumber, view.record.visibleSamples);
    FitView(view, view.enhanced ? slot->second : view.record.visibleSamples);
    if (view.enhanced) {
        view.lowerPercent = LimitPercent(view.record.lower, 0);
        view.upperPercent = LimitPercent(view.record.upper, 100);
        view.ruler = view.geometry.span / 2;
        view.follow = true;
    } else {
        view.lowerPercent = 0;
        view.upperPercent = 100;
    }
    return true;
}

// The fitted span may differ from the requested one, and the fitted one is remembered. The
// enhanced flag must be set before the call, as it decides on the division multiplier and on the
// storing.
void CCurveDiagrams::FitView(SView& view, uint32_t span)
{
    view.geometry = SCurveGeometry::Fit(view.record.PlotWidth(), span);
    view.multiplier = view.enhanced ? FitDivisions(view.record, view.geometry) : 1;
    if (view.enhanced)
        m_spans[view.record.objectNumber] = view.geometry.span;
}

// The result is 0 to 100 in either case: a constant of 250 gives 100, a tag value of -5 gives 0.
// The fallback is used only when the tag image or the tag's definition is absent.
uint8_t CCurveDiagrams::LimitPercent(const SCurveLimit& limit, uint8_t fallback) const
{
    if (!limit.fromTag)
        return std::min<uint8_t>(limit.percent, 100);
    if (!g_tagImage || !g_tagImage->GetTagDef(limit.tagType, limit.tagIndex))
        return fallback;
    const int64_t value =
        TagFormatOf(limit.tagType, limit.tagIndex).Widen(g_tagImage->GetValue(limit.tagType, limit.tagIndex));
    return static_cast<uint8_t>(std::clamp<int64_t>(value, 0, 100));
}

// The ring now holds other samples, so counts and positions from before mean nothing. With left at
// 0, the next full plan starts from the number of stored samples. Plain views are not touched.
void CCurveDiagrams::RebindBlockViews(uint16_t block)
{
    for (SView& view : m_views) {
        if (!view.enhanced || view.record.blockNumber != block)
            continue;
        const bool visible = view.rulerVisible;
        view.left = 0;
        view.newSamples = 0;
        view.restart = false;
        view.follow = true;
        view.ruler = view.geometry.span / 2;
        view.rulerVisible = visible;
        view.redraw = true;
        Invalidate(view);
    }
}

void CCurveDiagrams::NoteNewSample(uint16_t block)
{
    for (SView& view : m_views) {
        if (view.record.blockNumber != block)
            continue;
        view.newSamples = static_cast<uint16_t>(std::min<int>(view.newSamples + 1, kMaxNewSamples));
        Invalidate(view);
    }
}

// Serves for both a start and a stop of the recording; the draw tells them apart by the ring's
// recording flag.
void CCurveDiagrams::NoteRestart(uint16_t block)
{
    for (SView& view : m_views) {
        if (view.record.blockNumber != block)
            continue;
        view.restart = true;
        Invalidate(view);
    }
}

bool CCurveDiagrams::Pending(const SView& view) const
{
    if (view.redraw || view.newSamples > 0 || view.restart)
        return true;
    return view.enhanced &&
           (view.pendingZoom != 0 || view.pendingScroll != 0 || view.pendingRuler != 0 || view.rulerChanged);
}

// Tag changes are looked up here and turned into view state, as the change list is not consulted
// while drawing.
bool CCurveDiagrams::UpdateGraphObject(int position)
{
    SView* view = ViewAt(position);
    if (!view)
        return false;
    if (view->enhanced && g_tagImage) {
        const SCurveDiagramRecord& r = view->record;
        if ((r.lower.fromTag && g_tagImage->IsInChangeList(r.lower.tagType, r.lower.tagIndex)) ||
            (r.upper.fromTag && g_tagImage->IsInChangeList(r.upper.tagType, r.upper.tagIndex))) {
            const uint8_t lower = LimitPercent(r.lower, 0);
            const uint8_t upper = LimitPercent(r.upper, 100);
            // The limited percents are compared, so a tag that goes from 120 to 150 stays at 100
            // and causes no redraw.
            if (lower != view->lowerPercent || upper != view->upperPercent) {
                view->lowerPercent = lower;
                view->upperPercent = upper;
                view->redraw = true;
            }
        }
        if (r.rulerMode == SCurveDiagramRecord::RulerByTag && g_tagImage->IsInChangeList(r.rulerTagType, r.rulerTagIndex))
            view->rulerChanged = true;
    }
    return Pending(*view);
}

void CCurveDiagrams::DrawGraphObject(const SObjectDraw& draw)
{
    SView* view = ViewToDraw(draw);
    if (!view || !g_graphic)
        return;
    bool full = !m_manager.IsFullRedrawFlagSet() || draw.redrawFrame || view->redraw;
    if (!view->enhanced) {
        DrawPlainObject(*view, draw, full);
        return;
    }
    // Scrolls that a ruler move leaves are drawn at once, in a bounded number of passes.
    for (int pass = 0; pass < kMaxPasses; ++pass) {
        DrawEnhancedPass(*view, draw, full);
        full = false;
        if (!Pending(*view))
            break;
    }
}

// Each trace points into the view's curves and its function holds the source pointer, so the
// traces must be used up before the view or the source changes. Curves whose column has no tag are
// left out.
std::vector<SCurveTrace> CCurveDiagrams::Traces(const SView& view) const
{
    std::vector<SCurveTrace> traces;
    if (!view.hasRing || !m_source)
        return traces;
    const uint16_t block = view.record.blockNumber;
    for (const SCurveDefinition& curve : view.record.curves) {
        int type = 0;
        uint16_t index = 0;
        if (!m_source->ColumnTag(block, curve.column, type, index))
            continue;
        SCurveTrace trace;
        trace.curve = &curve;
        const CCurveSampleSource* source = m_source;
        const uint8_t column = curve.column;
        if (view.enhanced) {
            // A tag without definition, or with an empty range, draws nothing.
            if (!m_source->TagRange(type, index, trace.low, trace.range))
                continue;
            trace.valueAt = [source, block, column, type, index](uint32_t at, int64_t& value) {
                int format = 0;
                int size = 0;
                return g_tagImage->ConvertRawValue(type, index, source->RawValue(block, at, column), value, format,
                                                   size, false);
            };
        } else {
            // Plain values are bytes on a scale of 0 to 200, and 255 marks a column entry without
            // a value.
            trace.low = 0;
            trace.range = 200;
            trace.valueAt = [source, block, column](uint32_t at, int64_t& value) {
                const uint8_t byte = source->PlainValue(block, at, column);
                value = byte;
                return byte != 255;
            };
        }
        traces.push_back(std::move(trace));
    }
    return traces;
}

void CCurveDiagrams::DrawAxes(const SView& view, CCurveDiagramPainter& painter, const SCurveRing& ring) const
{
    const SCurveDiagramRecord& r = view.record;
    const int64_t span = view.geometry.span;
    // Divisions stay with their samples while the view moves.
    auto offsets = [&](uint16_t spacing) {
        const int64_t unit = static_cast<int64_t>(spacing) * (view.enhanced ? view.multiplier : 1);
        if (unit == 0)
            return std::vector<int64_t>{};
        int64_t first = 0;
        if (view.enhanced) {
            // The second remainder keeps the rest between 0 and unit - 1 when left exceeds total.
            const int64_t rest = ((static_cast<int64_t>(ring.total) - view.left) % unit + unit) % unit;
            first = rest == 0 ? 0 : unit - rest;
        }
        return CCurveDiagramPainter::Divisions(first, unit, span);
    };
    if (r.Has(SCurveDiagramRecord::TimeGrid))
        painter.SetTimeGrid(offsets(r.timeGridSpacing));
    painter.ClearCurveArea(r.plot.x1, r.plot.x2);
    if (r.Has(SCurveDiagramRecord::TimeMarks))
        painter.DrawTimeMarks(offsets(r.timeMarkSpacing));
    if (r.Has(SCurveDiagramRecord::ValueMarks))
        painter.DrawValueMarks();
}

// Gives the columns to leave free at the right, at least 1 and below the span where the span
// allows it. For a span of 200, 25 percent gives 50, while 0 percent and 100 percent both give 1.
uint32_t CCurveDiagrams::JumpWidth(const SView& view) const
{
    const uint32_t span = view.geometry.span;
    const uint32_t jump = std::max<uint32_t>(static_cast<uint32_t>(uint64_t{view.record.jumpPercent} * span / 100), 1);
    return jump >= span ? 1 : jump;
}

// The view shows the newest samples; once they pass the right edge, room for a jump
// width of further samples is left at the right.
void CCurveDiagrams::PlanFullFromNewest(SView& view, const SCurveRing& ring, uint32_t n)
{
    const uint32_t span = view.geometry.span;
    const uint32_t jump = JumpWidth(view);
    uint64_t b = view.left == 0 ? ring.stored : uint64_t{n} + view.left;
    b = std::min<uint64_t>(b, ring.stored);
    if (b > span && ring.recording) {
        // With span 100 and jump 20, b = 101 gives e = 19 and left = 81, so 19 columns stay free.
        // At b = 120 the plot is just full with left = 100, and b = 121 opens 20 free columns
        // again.
        const uint64_t e = jump - (b - span) % (uint64_t{jump} + 1);
        b = span > e ? span - e : 1;
    }
    view.left = static_cast<uint32_t>(std::min<uint64_t>(span, b));
}

// A following view lets new samples run into the free columns by raising left. It is planned anew
// once they pass the right edge, when more arrive than a jump width, or when nothing is placed
// yet.
void CCurveDiagrams::PlanNewSamples(SView& view, const SCurveRing& ring, uint32_t n)
{
    const uint32_t span = view.geometry.span;
    const uint64_t moved = uint64_t{n} + view.left;
    if (!view.follow) {
        // The picture stays on its samples while they are stored; then on the oldest.
        view.left = static_cast<uint32_t>(std::min<uint64_t>(moved, ring.stored));
        return;
    }
    if (moved > span || n > JumpWidth(view) || view.left == 0)
        PlanFullFromNewest(view, ring, n);
    else
        view.left = static_cast<uint32_t>(moved);
}

// A positive zoom divides the span, a negative one multiplies it: 200 becomes 100 with 2 and 600
// with -3. Zooming in stops at 2 samples, and zooming out does nothing once the span reaches the
// ring's capacity. The left edge keeps its place in time because left changes only if it exceeds
// the stored count.
void CCurveDiagrams::PlanZoom(SView& view, const SCurveRing& ring)
{
    const int32_t z = std::exchange(view.pendingZoom, 0);
    uint64_t span = view.geometry.span;
    if (z > 0) {
        if (span >= 2)
            span = std::max<uint64_t>(span / static_cast<uint64_t>(z), 2);
    } else if (z < 0 && span < ring.capacity) {
        span = std::min<uint64_t>(span * static_cast<uint64_t>(-int64_t{z}), UINT32_MAX);
    }
    FitView(view, static_cast<uint32_t>(span));
    view.left = std::min(view.left, ring.stored);
}

// A positive scroll lowers left and so moves towards newer samples: left 300 scrolled by 50
// becomes 250. The result stays between 1 and the stored count; the inner maximum keeps the
// clamp's bounds in order for an empty ring.
void CCurveDiagrams::PlanScroll(SView& view, const SCurveRing& ring)
{
    const int64_t s = std::exchange(view.pendingScroll, 0);
    if (s == 0 || view.left == 0)
        return;
    const int64_t left = static_cast<int64_t>(view.left) - s;
    view.left = static_cast<uint32_t>(std::clamp<int64_t>(left, 1, std::max<int64_t>(ring.stored, 1)));
}

// Takes the new samples in every case, but carries out only the first of restart, full redraw,
// zoom, scroll and new samples that applies. A zoom or scroll that was passed over keeps its
// pending value for a later pass.
void CCurveDiagrams::PlanEnhanced(SView& view, const SCurveRing& ring, bool full)
{
    const uint32_t n = std::exchange(view.newSamples, 0);
    if (view.restart) {
        view.restart = false;
        // A new recording is shown from its first sample; a stop adds its last.
        view.left = ring.recording ? ring.stored : static_cast<uint32_t>(std::min<uint64_t>(uint64_t{view.left} + n, ring.stored));
        return;
    }
    if (full) {
        view.redraw = false;
        PlanFullFromNewest(view, ring, n);
        return;
    }
    // The ring may hold fewer samples than when left was set, and left must not reach beyond them.
    view.left = std::min(view.left, ring.stored);
    if (view.pendingZoom != 0) {
        // The new samples are added first, so that the zoom starts from the samples now on screen
        // and not from shifted ones.
        view.left = static_cast<uint32_t>(std::min<uint64_t>(uint64_t{view.left} + n, ring.stored));
        PlanZoom(view, ring);
    } else if (view.pendingScroll != 0) {
        view.left = static_cast<uint32_t>(std::min<uint64_t>(uint64_t{view.left} + n, ring.stored));
        PlanScroll(view, ring);
    } else if (n > 0) {
        PlanNewSamples(view, ring, n);
    }
}

// Plans the view, then paints axes, curves and ruler in that order. Planning comes first since
// everything after it reads left and the span.
void CCurveDiagrams::DrawEnhancedPass(SView& view, const SObjectDraw& draw, bool full)
{
    const SCurveRing ring = Ring(view);
    PlanEnhanced(view, ring, full);
    const SCurveScale scale = SCurveScale::Make(view.lowerPercent, view.upperPercent, view.record.PlotHeight());
    CCurveDiagramPainter painter(draw, view.record, view.geometry, scale);
    if (full)
        painter.ClearPlotArea();
    DrawAxes(view, painter, ring);
    // Column c shows the sample L - c back from the newest; those before the oldest are
    // not stored.
    const int64_t left = view.left;
    const int64_t stored = ring.stored;
    // The oldest sample is stored - 1 back, hence in column left - stored + 1. With left 300,
    // stored 1000 and span 100, columns 1 to 100 are drawn and the last one is 200 back.
    const int64_t firstColumn = std::max<int64_t>(1, left - stored + 1);
    const int64_t lastColumn = std::min<int64_t>(left, view.geometry.span);
    // On a mask drawn for printing, the curves are left out while the block is recording.
    if (!(draw.otherMask && ring.recording) && lastColumn >= firstColumn && ring.capacity > 0) {
        SCurveRun run;
        run.capacity = ring.capacity;
        run.count = static_cast<uint32_t>(lastColumn - firstColumn + 1);
        run.last = IndexBack(ring.writeIndex, static_cast<uint32_t>(left - lastColumn), ring.capacity);
        run.firstColumn = firstColumn;
        // True when the sample just left of the first column is stored too, so that a line can
        // enter from the edge.
        run.connectFirst = left - firstColumn + 1 < stored;
        painter.DrawCurves(Traces(view), run);
    }
    // This must precede DrawRuler, as it decides the visibility and brings the ruler into the
    // plot.
    UpdateRuler(view, ring, full);
    if (view.rulerVisible)
        painter.DrawRuler(view.ruler);
    // The label times depend on left, span and ruler, which this pass may have moved, so the three
    // labels are noted as changed.
    if (g_tagImage) {
        for (const uint16_t code : {LabelRuler, LabelLeft, LabelRight})
            g_tagImage->NoteChange(CTagImage::kStateBit, code, false);
    }
}

// Settles visibility and position of the ruler. With span 100, a ruler at 90 pushed by 30 stops at
// 100 and leaves a scroll of 20 to the next pass; pushed below 0, it scrolls towards older
// samples.
void CCurveDiagrams::UpdateRuler(SView& view, const SCurveRing& ring, bool full)
{
    const SCurveDiagramRecord& r = view.record;
    bool visible = r.rulerMode == SCurveDiagramRecord::RulerAlways;
    if (r.rulerMode == SCurveDiagramRecord::RulerByTag && g_tagImage)
        visible = g_tagImage->GetValue(r.rulerTagType, r.rulerTagIndex) == 1;
    view.rulerVisible = visible;
    view.rulerChanged = false;
    const int64_t span = view.geometry.span;
    int64_t position = std::min<int64_t>(view.ruler, span) + std::exchange(view.pendingRuler, 0);
    // A ruler pushed past an edge scrolls the view by the rest.
    if (position < 0) {
        view.pendingScroll += position;
        position = 0;
    } else if (position > span) {
        view.pendingScroll += position - span;
        position = span;
    }
    view.ruler = position;
    // A full pass also writes for a hidden ruler, which then only sets the status bits of the
    // output tags.
    if (visible || full)
        WriteRulerValues(view, ring);
}

// Copies the raw values under the ruler to the output tags. With left 80 a ruler at 50 reads the
// sample 30 back; at 90 it is past the newest one, so the status bit is set and the tag's value
// stays as it was.
void CCurveDiagrams::WriteRulerValues(const SView& view, const SCurveRing& ring) const
{
    if (m_otherMask || !g_tagImage)
        return;
    const int64_t back = static_cast<int64_t>(view.left) - view.ruler;
    const bool stored = view.rulerVisible && view.left > 0 && back >= 0 && back < ring.stored && m_source &&
                        view.hasRing && ring.capacity > 0;
    for (const SCurveDefinition& curve : view.record.curves) {
        if (curve.outputIndex == SCurveDefinition::kNoOutput)
            continue;
        g_tagImage->SetStatusBit(curve.outputType, curve.outputIndex, !stored);
        if (!stored)
            continue;
        const uint32_t index = IndexBack(ring.writeIndex, static_cast<uint32_t>(back), ring.capacity);
        g_tagImage->SetValue(curve.outputType, curve.outputIndex,
                             m_source->RawValue(view.record.blockNumber, index, curve.column));
        g_tagImage->NoteChange(curve.outputType, curve.outputIndex, false);
    }
}

// Draws a sweep: older samples are laid out from the left edge on a full draw, then the new ones
// are added at nextColumn without moving the rest.
void CCurveDiagrams::DrawPlainObject(SView& view, const SObjectDraw& draw, bool full)
{
    const SCurveRing ring = Ring(view);
    if (view.restart) {
        view.restart = false;
        if (ring.recording && ring.clearOnStart) {
            view.nextColumn = 0;
            full = true;
        }
    }
    // At least 1, because the column arithmetic below takes remainders by it.
    const uint32_t visible = std::max<uint32_t>(view.geometry.span, 1);
    const uint32_t n = std::min<uint32_t>(view.newSamples, ring.capacity);
    const SCurveScale scale = SCurveScale::Make(0, 100, view.record.PlotHeight());
    CCurveDiagramPainter painter(draw, view.record, view.geometry, scale);
    const std::vector<SCurveTrace> traces = Traces(view);
    const SCurveDiagramRecord& r = view.record;
    // As many new samples as the plot has columns would overwrite all of it, so everything is
    // drawn anew.
    if (full || view.newSamples >= visible) {
        view.redraw = false;
        painter.ClearPlotArea();
        DrawAxes(view, painter, ring);
        // The samples before the new ones, from the left edge.
        const uint32_t before = ring.stored > n ? ring.stored - n : 0;
        const uint32_t count = std::min(before, visible);
        if (count > 0 && !(draw.otherMask && ring.recording)) {
            SCurveRun run;
            run.capacity = ring.capacity;
            run.count = count;
            run.last = IndexBack(ring.writeIndex, n, ring.capacity);
            run.firstColumn = 1;
            run.connectFirst = count < ring.stored;
            painter.DrawCurves(traces, run);
        }
        view.nextColumn = count % visible;
    }
    if (!draw.otherMask && n > 0) {
        const int64_t step = view.geometry.step;
        // With 100 visible columns, nextColumn 98 and 5 new samples, to is 103: columns 99 and 100
        // are filled, then 1 to 3, and nextColumn becomes 3.
        const int64_t from = view.nextColumn;
        const int64_t to = from + n;
        // The columns of the new samples are cleared first, across the wrap too.
        painter.ClearCurveArea(static_cast<int>(r.plot.x1 + from * step), static_cast<int>(r.plot.x1 + std::min<int64_t>(to, visible) * step));
        if (to > visible)
            painter.ClearCurveArea(r.plot.x1, static_cast<int>(r.plot.x1 + (to - visible) * step));
        SCurveRun run;
        run.capacity = ring.capacity;
        run.count = n;
        run.last = ring.writeIndex;
        run.firstColumn = from + 1;
        run.wrap = visible;
        run.connectFirst = true;
        painter.DrawCurves(traces, run);
        view.nextColumn = static_cast<uint32_t>(to % visible);
    }
    view.newSamples = 0;
    painter.DrawPlainCursor(view.nextColumn);
}

CCurveDiagrams::SView* CCurveDiagrams::FunctionView(uint16_t objectNumber)
{
    SView* view = ViewOf(objectNumber);
    if (!view) {
        ReportSystemMessage(sysmsg::NotFound, kGraphObject, objectNumber);
        return nullptr;
    }
    if (!view->enhanced) {
        ReportSystemMessage(sysmsg::NoEnhancedGraph, "", objectNumber);
        return nullptr;
    }
    return view;
}

// The result tells only whether the code is a view function, so an unknown or plain object still
// returns true after its message. Moves are added up as pending work and drawn later.
bool CCurveDiagrams::RunViewFunction(uint16_t code, uint16_t objectNumber, int32_t count)
{
    if (code < RulerBackPercent || code > FollowMode || code == 3077 || code == 3084 || code == 3085)
        return false;
    SView* view = FunctionView(objectNumber);
    if (!view)
        return true;
    const SCurveRing ring = Ring(*view);
    const int64_t span = view->geometry.span;
    const int64_t left = view->left;
    // A percentage that rounds to nothing still moves by one sample: 2 percent of a span of 40
    // gives 1, -2 percent gives -1.
    auto percentOfSpan = [span](int64_t n) {
        const int64_t moved = n * span / 100;
        return n == 0 ? 0 : moved == 0 ? Sign(n) : moved;
    };
    switch (code) {
    case RulerBackPercent: view->pendingRuler += percentOfSpan(-int64_t{count}); break;
    case RulerForwardPercent: view->pendingRuler += percentOfSpan(count); break;
    case RulerBackOne: view->pendingRuler -= 1; break;
    case RulerForwardOne: view->pendingRuler += 1; break;
    // Aims at the oldest sample's column, which may lie outside the plot; UpdateRuler then turns
    // the excess into a scroll. With left 300, ruler 50 and stored 1000 the move is -749, the
    // ruler stops at 0 and the scroll of -699 brings left to 999.
    case RulerToOldest: view->pendingRuler += left - view->ruler - (static_cast<int64_t>(ring.stored) - 1); break;
    case RulerToNewest: view->pendingRuler += left - view->ruler; break;
    case ScrollBackPercent: view->pendingScroll -= percentOfSpan(std::clamp<int32_t>(count, -100, 100)); break;
    case ScrollForwardPercent: view->pendingScroll += percentOfSpan(std::clamp<int32_t>(count, -100, 100)); break;
    case ScrollToOldest: view->pendingScroll += left - static_cast<int64_t>(ring.stored); break;
    // Brings left to span - 1, one column short of the right edge.
    case ScrollToNewest: view->pendingScroll += left - span + 1; break;
    case ZoomIn: view->pendingZoom += count; break;
    case ZoomOut: view->pendingZoom -= count; break;
    case FollowMode:
        // Switching does not move the view; the mode counts when the next new samples are planned.
        view->follow = !view->follow;
        if (g_tagImage)
            g_tagImage->NoteChange(CTagImage::kStateBit, FollowMode, false);
        break;
    default: return false;
    }
    Invalidate(*view);
    return true;
}

bool CCurveDiagrams::IsFollowing(uint16_t objectNumber) const
{
    const SView* view = ViewOf(objectNumber);
    return view == nullptr || view->follow;
}

// Finds how many samples back the edge or ruler lies and takes that sample's time. Positions
// beyond the stored samples are reckoned with the ring's period: with left 80 and span 100 the
// right edge is 20 periods after the newest sample.
std::string CCurveDiagrams::FormatTimeLabel(uint16_t objectNumber, uint16_t formatIndex, LabelKind kind) const
{
    const SView* view = ViewOf(objectNumber);
    if (!view || view->left == 0 || !m_source || !view->hasRing || (kind == RulerLabel && !view->rulerVisible))
        return kNoLabel;
    const SCurveRing ring = Ring(*view);
    if (ring.stored == 0 || ring.capacity == 0)
        return kNoLabel;
    const int64_t left = view->left;
    const int64_t back = kind == LeftLabel    ? left
                         : kind == RightLabel ? left - static_cast<int64_t>(view->geometry.span)
                                              : left - view->ruler;
    const uint16_t block = view->record.blockNumber;
    const int64_t oldest = static_cast<int64_t>(ring.stored) - 1;
    int64_t seconds = 0;
    if (back < 0) {
        seconds = int64_t{m_source->SampleTime(block, ring.writeIndex)} - back * ring.period;
    } else if (back > oldest) {
        const uint32_t index = IndexBack(ring.writeIndex, static_cast<uint32_t>(oldest), ring.capacity);
        seconds = int64_t{m_source->SampleTime(block, index)} - (back - oldest) * ring.period;
    } else {
        seconds = m_source->SampleTime(block, IndexBack(ring.writeIndex, static_cast<uint32_t>(back), ring.capacity));
    }
    std::string format;
    if (!m_manager.Painter().DateTimeFormatText(formatIndex, format))
        return kUnknownDateFormat;
    // Reckoned times can leave the unsigned 32-bit range, so they are limited before the
    // conversion.
    return FormatDateTime(SecondsToDateTime(static_cast<uint32_t>(std::clamp<int64_t>(seconds, 0, UINT32_MAX))), format);
}
