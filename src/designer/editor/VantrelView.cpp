/*
 * Turns changes to mask objects and to the selection into window areas the host repaints,
 * converting between mask units and window pixels on the way. Scale feeds both conversion
 * directions, and InvalidateObject builds on them to work out an object's painted area. OnUpdate
 * maps hints onto that method, and the selection methods call it around each change. The
 * document's redraw-all flag is shared state: while it is set, overlapping objects are not marked
 * one by one. The mask size has to be set through SetMaskScrollSizes before the scale reflects it.
 */
#include "designer/editor/VantrelView.h"

#include <algorithm>
#include <cmath>

#include <QFontDatabase>
#include <QFontMetrics>
#include <QString>

#include "designer/app/PictureImport.h"
#include "designer/editor/DrawObj.h"
#include "designer/editor/DrawOleObj.h"
#include "designer/editor/MaskViewGroup.h"
#include "designer/editor/VantrelDoc.h"
#include "designer/model/ObjectKinds.h"

namespace {

// Kinds whose name label the view makes room for.
bool HasNameLabel(int kind)
{
    switch (kind) {
    case ObjectKind::MaskChange:
    case ObjectKind::Button:
    case ObjectKind::Switch:
    case ObjectKind::FlagDisplay:
    case ObjectKind::ValueDisplay:
    case ObjectKind::ValueEntry:
    case ObjectKind::Bargraph:
    case ObjectKind::FunctionKey:
    case ObjectKind::TextDisplay:
        return true;
    default:
        return false;
    }
}

bool IsOutlinedShape(int kind)
{
    return kind == ObjectKind::Line || kind == ObjectKind::Polygon || kind == ObjectKind::RoundedRectangle;
}

// The window rectangle a label of that text takes above the object's upper left corner.
ClientRect LabelRect(const ClientRect& objectRect, const std::string& utf8Text, double zoom)
{
    // With an object at left 100, top 50, a text of 30 by 12 pixels and zoom 1.5, the rectangle
    // starts as 102, 38, 132, 50 and ends as 100, 37, 138, 52, so it reaches two pixels into the
    // object.
    const QFontMetrics metrics(QFontDatabase::systemFont(QFontDatabase::GeneralFont));
    const QRect text = metrics.boundingRect(QString::fromStdString(utf8Text));
    const int height = std::abs(text.height());
    ClientRect label{objectRect.left + 2, objectRect.top - height, objectRect.left + 2 + text.width(), objectRect.top};
    label = label.Normalized();
    label.left -= 2;
    label.top -= 1;
    label.right += static_cast<int>(4 * zoom);
    label.bottom += 2;
    return label;
}

}  // namespace

int ZoomMargin(double zoom)
{
    return static_cast<int>(zoom);
}

CVantrelView::CVantrelView(CVantrelDoc& document, MaskViewHost& host, MaskViewGroup* group)
    : m_document(document), m_host(host), m_group(group)
{
    // The group keeps this view until the destructor takes it out again, so the group must outlive
    // the view.
    if (m_group)
        m_group->AddView(this);
}

CVantrelView::~CVantrelView()
{
    if (m_group)
        m_group->RemoveView(this);
}

MaskViewSettings CVantrelView::Settings() const
{
    // Read anew on each call, so a changed zoom or label option counts from the next call on.
    return m_settingsOverride ? *m_settingsOverride : CurrentMaskViewSettings();
}

RenderOptions CVantrelView::DrawOptions() const
{
    return Settings().render;
}

int CVantrelView::CurveMinSpacing() const
{
    return Settings().curveMinSpacing;
}

bool CVantrelView::IsSelected(const CDrawObj& object) const
{
    return std::find(m_selection.begin(), m_selection.end(), &object) != m_selection.end();
}

// ---- Mapping ----

double CVantrelView::Scale() const
{
    // Extents are cut to whole pixels first, like the scroll sizes. A mask of 333 by 100 at zoom
    // 1.5 gives 499/333, about 1.4985, across and 150/100 down, so about 1.4985 is used for both.
    const double zoom = Settings().zoom;
    if (m_nMaskWidth <= 0 || m_nMaskHeight <= 0)
        return zoom > 0 ? zoom : 1.0;
    // One scale for both axes, as an isotropic mapping forces it: the smaller of the two.
    const double sx = std::trunc(m_nMaskWidth * zoom) / m_nMaskWidth;
    const double sy = std::trunc(m_nMaskHeight * zoom) / m_nMaskHeight;
    const double scale = std::min(sx, sy);
    // A tiny zoom can cut an extent to 0 pixels; the fallback keeps the result positive, because
    // ClientToDoc divides by it.
    return scale > 0 ? scale : (zoom > 0 ? zoom : 1.0);
}

ClientPoint CVantrelView::DocToClient(const MaskPoint& point) const
{
    const double scale = Scale();
    const ClientPoint scroll = m_host.ScrollPosition();
    // Mask y grows upward and window y downward, hence the minus. Rounding comes before the scroll
    // offset, so scrolling shifts everything by whole pixels. At scale 1.5 and scroll (5, 0), the
    // point (10, -20) lands on (10, 30).
    return {static_cast<int>(std::lround(point.x * scale)) - scroll.x,
            static_cast<int>(std::lround(-point.y * scale)) - scroll.y};
}

ClientRect CVantrelView::DocToClient(const MaskRect& rect) const
{
    const ClientPoint a = DocToClient(MaskPoint{rect.left, rect.top});
    const ClientPoint b = DocToClient(MaskPoint{rect.right, rect.bottom});
    return ClientRect{a.x, a.y, b.x, b.y}.Normalized();
}

MaskPoint CVantrelView::ClientToDoc(const ClientPoint& point) const
{
    const double scale = Scale();
    const ClientPoint scroll = m_host.ScrollPosition();
    // Not an exact inverse below scale 1: at 0.5 without scrolling, mask x 3 becomes pixel 2,
    // which comes back as 4.
    return {static_cast<int>(std::lround((point.x + scroll.x) / scale)),
            static_cast<int>(std::lround(-(point.y + scroll.y) / scale))};
}

MaskRect CVantrelView::ClientToDoc(const ClientRect& rect) const
{
    const MaskPoint a = ClientToDoc(ClientPoint{rect.left, rect.top});
    const MaskPoint b = ClientToDoc(ClientPoint{rect.right, rect.bottom});
    // Left unnormalised: the flipped y axis makes top larger than bottom for an upright window
    // rectangle, so callers that compare edges normalise first.
    return {a.x, a.y, b.x, b.y};
}

// ---- Scroll sizes and window events ----

void CVantrelView::SetMaskScrollSizes(int width, int height, bool updateViews)
{
    m_nMaskWidth = width;
    m_nMaskHeight = height;
    const double zoom = Settings().zoom;
    const int scrollWidth = static_cast<int>(width * zoom);
    const int scrollHeight = static_cast<int>(height * zoom);
    m_host.SetScrollSizes(scrollWidth, scrollHeight);
    const bool shrinkOnly =
        scrollWidth > m_host.ScreenWidth() - 130 || scrollHeight > m_host.ScreenHeight() - 130;
    m_host.FitFrame(shrinkOnly);
    if (!updateViews)
        return;
    if (m_group)
        m_group->UpdateAllViews(nullptr, 0, nullptr);
    else
        OnUpdate(nullptr, 0, nullptr);
}

void CVantrelView::OnInitialUpdate()
{
    int width = 0;
    int height = 0;
    m_document.GetMaskSize(&width, &height);
    SetMaskScrollSizes(width, height, true);
    m_document.UpdateFrameTitles(3);
}

void CVantrelView::OnUpdate(CVantrelView* sender, int hint, const std::vector<CDrawObj*>* objects)
{
    (void)sender;
    switch (hint) {
    case 0:
        m_document.m_bRedrawAll = 1;
        m_host.InvalidateAll();
        break;
    case 1:
        // Only the first object of the list counts for this hint.
        if (objects && !objects->empty())
            InvalidateObject(objects->front());
        break;
    case 2: {
        // A copy: invalidating does not change the list, but the caller's list may be ours.
        const std::vector<CDrawObj*> list = objects ? *objects : m_selection;
        for (CDrawObj* object : list)
            InvalidateObject(object);
        break;
    }
    case 3:
        // Invalidation comes before removal, because a selected shape's wider margin is only added
        // while it is still in the selection. This view's own selection as the list is ignored.
        if (objects && objects != &m_selection) {
            const std::vector<CDrawObj*> list = *objects;
            for (CDrawObj* object : list) {
                InvalidateObject(object);
                Remove(object);
            }
        }
        break;
    case 4:
        for (const auto& object : m_document.Objects())
            if (dynamic_cast<CDrawOleObj*>(object.get()))
                InvalidateObject(object.get());
        break;
    default:
        break;
    }
}

void CVantrelView::OnActivateView(bool activate)
{
    if (m_bActive == activate)
        return;
    // The active flag must be true while the selection is invalidated, in both directions:
    // InvalidateObject adds the margin for selected shapes only in an active view. When
    // deactivating, it therefore drops only afterwards.
    if (activate)
        m_bActive = true;
    if (!m_selection.empty())
        InvalidateSelection();
    m_bActive = activate;
    ShowSelectionStatus();
    m_document.m_bRedrawAll = 1;
}

void CVantrelView::OnScrolled()
{
    m_document.m_bRedrawAll = 1;
}

void CVantrelView::OnResized()
{
    m_document.m_bRedrawAll = 1;
}

// ---- Invalidation ----

void CVantrelView::InvalidateObject(CDrawObj* object)
{
    // The area comes from the object's current rectangle, so a move needs one call before and one
    // after it, as MoveObjectBy does.
    if (!object)
        return;
    const MaskViewSettings settings = Settings();
    ClientRect rect = DocToClient(object->m_rect);
    if (m_bActive && IsSelected(*object) && IsOutlinedShape(object->m_nKind)) {
        // A line width of 3 at zoom 2 gives max(4, 3) * 2 = 8 pixels on each side.
        const int margin = static_cast<int>(std::max(4, object->GetLineWidth()) * settings.zoom);
        rect.Inflate(margin, margin);
    }
    const bool line = object->m_nKind == ObjectKind::Line || object->m_nKind == ObjectKind::Polygon;
    if (settings.render.typeLabel && !line)
        rect = ClientRect::Union(rect, LabelRect(rect, GetObjectTypeText(object->m_nKind), settings.zoom));
    // This label is placed above the area grown so far, so with both labels on, room is made for
    // the name above the type.
    if (settings.render.nameLabel != 0 && HasNameLabel(object->m_nKind))
        rect = ClientRect::Union(rect, LabelRect(rect, object->m_label, settings.zoom));
    const int zoomMargin = ZoomMargin(settings.zoom);
    rect.Inflate(zoomMargin, zoomMargin);
    m_host.InvalidateClient(rect);
    // The grown pixel area, labels and margins included, goes back to mask units to find the
    // overlapped objects.
    if (!m_document.m_bRedrawAll)
        m_document.MarkOverlappingObjects(object, ClientToDoc(rect).Normalized());
    object->m_bRedrawMark = 1;
}

void CVantrelView::InvalidateSelection()
{
    // The null list makes OnUpdate take this view's selection; other views are not told.
    OnUpdate(nullptr, 2, nullptr);
}

void CVantrelView::ShowSelectionStatus()
{
    if (m_selection.size() == 1)
        m_host.ShowObjectStatus(m_selection.front()->m_rect, m_selection.front()->m_nKind);
    else
        m_host.ShowObjectStatus(MaskRect{}, -1);
}

// ---- Selection ----

void CVantrelView::Select(CDrawObj* object, bool add)
{
    if (!add) {
        // Must precede the clearing, since the selection is both the list to invalidate and the
        // test for the wider margin.
        InvalidateSelection();
        m_selection.clear();
    }
    if (!object || IsSelected(*object)) {
        if (object)
            m_host.ShowObjectStatus(object->m_rect, object->m_nKind);
        else
            m_host.ShowObjectStatus(MaskRect{}, -1);
        return;
    }
    m_selection.push_back(object);
    // Deselect also drops members that were already selected, so the loop adds none twice. With
    // objects A, B, C and A, C grouped, selecting C goes from [C] over [] to [A, C].
    if (object->m_nGroupId != CDrawObj::kNoGroup) {
        // A group always stands in the selection whole and in drawing order.
        Deselect(object);
        for (const auto& member : m_document.Objects()) {
            if (member->m_nGroupId != object->m_nGroupId)
                continue;
            m_selection.push_back(member.get());
            InvalidateObject(member.get());
        }
    }
    m_host.ShowObjectStatus(object->m_rect, object->m_nKind);
    const int state = object->m_nEditState;
    object->m_nEditState = 0;
    InvalidateObject(object);
    object->m_nEditState = state;
}

void CVantrelView::Deselect(CDrawObj* object)
{
    if (!object)
        return;
    auto erase = [this](CDrawObj* member) {
        auto found = std::find(m_selection.begin(), m_selection.end(), member);
        if (found == m_selection.end())
            return;
        // Invalidated while still selected, so the margin around a shape is repainted too.
        InvalidateObject(member);
        m_selection.erase(found);
    };
    erase(object);
    if (object->m_nGroupId == CDrawObj::kNoGroup)
        return;
    // A copy, because erase changes the selection during the loop. The group's members go even if
    // the object itself was not selected.
    const std::vector<CDrawObj*> selected = m_selection;
    for (CDrawObj* member : selected)
        if (member->m_nGroupId == object->m_nGroupId)
            erase(member);
}

void CVantrelView::SelectInRect(const ClientRect& rect, bool add)
{
    if (!add)
        Select(nullptr, false);
    MaskRect area = ClientToDoc(rect).Normalized();
    // Right and bottom are exclusive in the test below, so the extra unit lets corners on the edge
    // count: 10 to 20 becomes 9 to 21.
    area.Inflate(1, 1);
    auto inside = [&area](int x, int y) { return x >= area.left && x < area.right && y >= area.top && y < area.bottom; };
    std::vector<CDrawObj*> hits;
    for (const auto& object : m_document.Objects()) {
        const MaskRect& r = object->m_rect;
        // Two opposite corners suffice, whatever their order, because the area is itself a
        // rectangle.
        if (inside(r.left, r.top) && inside(r.right, r.bottom))
            hits.push_back(object.get());
    }
    // Selecting a hit brings in its whole group, including members outside the rectangle.
    for (CDrawObj* object : hits)
        Select(object, true);
}

void CVantrelView::CloneSelection()
{
    const std::vector<CDrawObj*> selected = m_selection;
    for (CDrawObj* object : selected)
        object->Clone(m_document);
}

void CVantrelView::Remove(CDrawObj* object)
{
    // Only the document releases the object's tag uses; the view just lets it go.
    auto found = std::find(m_selection.begin(), m_selection.end(), object);
    // Unlike Deselect, this neither repaints nor touches the rest of the group; hint 3 in OnUpdate
    // invalidates beforehand.
    if (found != m_selection.end())
        m_selection.erase(found);
}
