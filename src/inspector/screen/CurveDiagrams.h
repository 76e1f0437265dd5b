#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "inspector/screen/CurveDiagramPainter.h"
#include "inspector/screen/CurveDiagramRecord.h"
#include "inspector/screen/CurveGeometry.h"
#include "inspector/screen/CurveSampleSource.h"
#include "inspector/screen/ObjectKinds.h"

class CMaskRecord;
class CTrendArchiveManager;
class CTrendCurveSource;

// The curve diagram objects of the mask on screen: each bound to the ring of its graph
// block, drawn as a sweep (plain blocks) or as a view over the ring that follows the
// recording, scrolls, zooms and carries a ruler whose values go to tags (enhanced blocks).
class CCurveDiagrams {
public:
    // The system function codes of the views and time labels.
    enum Code : uint16_t {
        LabelRuler = 3074,
        LabelLeft = 3072,
        LabelRight = 3073,
        RulerBackPercent = 3075,
        RulerForwardPercent = 3076,
        ScrollBackPercent = 3078,
        ScrollForwardPercent = 3079,
        RulerBackOne = 3080,
        RulerForwardOne = 3081,
        ScrollToNewest = 3082,
        ScrollToOldest = 3083,
        ZoomIn = 3086,
        ZoomOut = 3087,
        RulerToNewest = 3088,
        RulerToOldest = 3089,
        FollowMode = 3090,
    };
    enum LabelKind { RulerLabel = 0, LeftLabel = 1, RightLabel = 2 };

    explicit CCurveDiagrams(CMaskManager& manager);
    ~CCurveDiagrams();
    CCurveDiagrams(const CCurveDiagrams&) = delete;
    CCurveDiagrams& operator=(const CCurveDiagrams&) = delete;

    // The archives the diagrams read; null draws axes without curves.
    void SetSampleSource(const CCurveSampleSource* source) { m_source = source; }
    const CCurveSampleSource* SampleSource() const { return m_source; }
    // Reads the rings of the loaded project's curve archives and takes their notes; null
    // lets them go.
    void ConnectArchives(CTrendArchiveManager* archives);

    // Binds the diagrams of the mask: for the mask on screen the views are made anew; a
    // mask drawn for printing only adds its missing ones.
    void BindMaskObjects(const CMaskRecord& mask, bool otherMask);
    // After a mask was drawn for printing: the diagrams of the mask on screen are bound
    // again and drawn afresh, so that they go on following their samples and writing the
    // ruler's tags.
    void BindCurrentMaskAgain(const CMaskRecord& mask);
    // Whether the diagram at the object position must be drawn.
    bool UpdateGraphObject(int position);
    void DrawGraphObject(const SObjectDraw& draw);

    // From the curve archives: a sample was taken, the recording switched, an archive file
    // was loaded into the ring.
    void NoteNewSample(uint16_t block);
    void NoteRestart(uint16_t block);
    void RebindBlockViews(uint16_t block);

    // A view function (codes 3075 to 3090) on the diagram of the object number with the
    // count; false for a code that is none.
    bool RunViewFunction(uint16_t code, uint16_t objectNumber, int32_t count);
    // The time at the left edge, the right edge or the ruler in the date/time format of
    // the index; "???" while there is no such sample.
    std::string FormatTimeLabel(uint16_t objectNumber, uint16_t formatIndex, LabelKind kind) const;
    // Follow mode of the object's view (on while it has none).
    bool IsFollowing(uint16_t objectNumber) const;

private:
    struct SView {
        int position = -1;
        SCurveDiagramRecord record;
        SCurveGeometry geometry;
        uint32_t multiplier = 1;
        uint16_t newSamples = 0;
        bool restart = false;
        bool redraw = false;
        bool follow = true;
        bool rulerVisible = false;
        bool rulerChanged = false;
        bool hasRing = false;
        bool enhanced = false;
        // Made for a mask drawn for printing: it belongs to no object on screen.
        bool printed = false;
        uint32_t left = 0;
        int64_t ruler = 0;
        uint32_t nextColumn = 0;
        uint8_t lowerPercent = 0;
        uint8_t upperPercent = 100;
        int32_t pendingZoom = 0;
        int64_t pendingRuler = 0;
        int64_t pendingScroll = 0;
    };

    SView* ViewAt(int position);
    SView* ViewToDraw(const SObjectDraw& draw);
    SView* ViewOf(uint16_t objectNumber);
    const SView* ViewOf(uint16_t objectNumber) const;
    SView* FunctionView(uint16_t objectNumber);
    bool BindView(SView& view, const SObjectView& object);
    void FitView(SView& view, uint32_t span);
    SCurveRing Ring(const SView& view) const;
    uint8_t LimitPercent(const SCurveLimit& limit, uint8_t fallback) const;
    bool Pending(const SView& view) const;
    void Invalidate(const SView& view) const;

    void DrawEnhancedPass(SView& view, const SObjectDraw& draw, bool full);
    void PlanEnhanced(SView& view, const SCurveRing& ring, bool full);
    void PlanNewSamples(SView& view, const SCurveRing& ring, uint32_t n);
    void PlanFullFromNewest(SView& view, const SCurveRing& ring, uint32_t n);
    void PlanZoom(SView& view, const SCurveRing& ring);
    void PlanScroll(SView& view, const SCurveRing& ring);
    void UpdateRuler(SView& view, const SCurveRing& ring, bool full);
    void WriteRulerValues(const SView& view, const SCurveRing& ring) const;
    void DrawPlainObject(SView& view, const SObjectDraw& draw, bool full);
    void DrawAxes(const SView& view, CCurveDiagramPainter& painter, const SCurveRing& ring) const;
    std::vector<SCurveTrace> Traces(const SView& view) const;
    uint32_t JumpWidth(const SView& view) const;

    CMaskManager& m_manager;
    const CCurveSampleSource* m_source = nullptr;
    std::unique_ptr<CTrendCurveSource> m_archiveSource;
    std::vector<SView> m_views;
    // The span of each object number, kept over mask changes as a zoom left it.
    std::map<uint16_t, uint32_t> m_spans;
    bool m_otherMask = false;
};
