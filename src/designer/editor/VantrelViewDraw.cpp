// The drawing of a mask view: window colour, mask background, grid and objects.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include <QGuiApplication>
#include <QPainter>
#include <QPalette>
#include <QPolygon>
#include <QTransform>

#include "designer/app/PaletteGridPen.h"
#include "designer/app/VantrelApp.h"
#include "designer/editor/MaskDC.h"
#include "designer/editor/PanelCoordinates.h"
#include "designer/editor/VantrelDoc.h"
#include "designer/editor/VantrelView.h"
#include "designer/model/PaletteColors.h"

namespace {

constexpr int kGridStyleDots = 2;
constexpr int kGridShown = 1;
constexpr int kGridOverObjects = 2;
// A mask without background shows light grey.
const QRgb kNoBackgroundColor = qRgb(0xC0, 0xC0, 0xC0);

ColorDevice DeviceFor(bool printing)
{
    return printing ? ColorDevice::Printer : ColorDevice::Screen;
}

QColor PaletteColor(int index, bool printing)
{
    return QColor::fromRgb(ColorRefToQRgb(PaletteIndexToColor(index, DeviceFor(printing))));
}

// The device pixel of a panel point under the painter's transform.
QPoint DevicePixel(const QTransform& transform, int panelX, int panelY)
{
    const QPointF p = transform.map(QPointF(panelX, panelY));
    return {static_cast<int>(std::lround(p.x())), static_cast<int>(std::lround(p.y()))};
}

// Lines of one device pixel, drawn without the painter's scale: the grid's pens are
// cosmetic, and the last pixel is left out as a line to a point leaves it out.
class DeviceLines {
public:
    DeviceLines(QPainter& painter, const QColor& color, const QColor& background, bool dotted)
        : m_painter(painter), m_transform(painter.transform()), m_color(color), m_background(background),
          m_dotted(dotted)
    {
        m_painter.save();
        m_painter.setRenderHint(QPainter::Antialiasing, false);
        m_painter.resetTransform();
        m_painter.setPen(QPen(color, 1));
    }
    ~DeviceLines() { m_painter.restore(); }
    DeviceLines(const DeviceLines&) = delete;
    DeviceLines& operator=(const DeviceLines&) = delete;

    // From panel point a to panel point b (one of x or y the same).
    void Line(int ax, int ay, int bx, int by)
    {
        const QPoint a = DevicePixel(m_transform, ax, ay);
        const QPoint b = DevicePixel(m_transform, bx, by);
        const QRect line = a.x() == b.x() ? QRect(a.x(), std::min(a.y(), b.y()), 1, std::abs(b.y() - a.y()))
                                          : QRect(std::min(a.x(), b.x()), a.y(), std::abs(b.x() - a.x()), 1);
        if (line.isEmpty())
            return;
        if (!m_dotted) {
            m_painter.fillRect(line, m_color);
            return;
        }
        // The gaps of a dotted line show the background, as an opaque line's do.
        m_painter.fillRect(line, m_background);
        QPolygon dots;
        dots.reserve((std::max(line.width(), line.height()) + 1) / 2);
        if (line.width() == 1)
            for (int y = line.top(); y <= line.bottom(); y += 2)
                dots << QPoint(line.left(), y);
        else
            for (int x = line.left(); x <= line.right(); x += 2)
                dots << QPoint(x, line.top());
        m_painter.drawPoints(dots);
    }

private:
    QPainter& m_painter;
    QTransform m_transform;
    QColor m_color;
    QColor m_background;
    bool m_dotted = false;
};

// The first value of start, start + step, ... (step > 0) that is at least from.
int FirstStepFrom(int start, int step, int from)
{
    if (from <= start)
        return start;
    const long long steps = (static_cast<long long>(from) - start + step - 1) / step;
    return static_cast<int>(start + steps * step);
}

// The panel rectangle the painter's clip covers; the whole mask when it has none.
QRect PanelClip(const QPainter& painter, const QRect& whole)
{
    if (!painter.hasClipping())
        return whole;
    const QRect clip = painter.clipBoundingRect().toAlignedRect();
    return clip.intersected(whole);
}

}  // namespace

QColor CVantrelView::MaskBackgroundColor(bool printing) const
{
    const int index = m_document.GetBackgroundColor();
    if (index == CVantrelDoc::kNoBackground)
        return QColor::fromRgb(kNoBackgroundColor);
    return PaletteColor(index, printing);
}

MaskDC CVantrelView::MakeMaskDC(QPainter& painter, bool printing)
{
    MaskDC dc;
    dc.painter = &painter;
    dc.printing = printing;
    dc.onPictureProblem = [this](const PictureProblem& problem) { QueuePictureProblem(problem); };
    const CVantrelApp* app = CVantrelApp::Get();
    if (!app)
        return dc;
    const CProjectData& project = app->GetProjectData();
    dc.colors = RenderColorsOf(project.m_projInfo);
    dc.funcs = app->GetFuncs();
    dc.languages = &app->m_languages;
    dc.language = app->GetEditLanguage();
    dc.standardTexts = &project.m_textLists[0];
    dc.projectDir = app->GetProjectDir();
    return dc;
}

void CVantrelView::OnDraw(QPainter& painter, const ClientRect& clip)
{
    const MaskViewSettings settings = Settings();
    ClientRect area = clip.Normalized();
    const int margin = ZoomMargin(settings.zoom);
    area.Inflate(margin, margin);
    painter.save();
    painter.setClipRect(QRect(area.left, area.top, area.Width(), area.Height()));
    painter.fillRect(QRect(area.left, area.top, area.Width(), area.Height()),
                     QGuiApplication::palette().color(QPalette::Base));
    const ClientPoint scroll = m_host.ScrollPosition();
    const double scale = Scale();
    painter.translate(-scroll.x, -scroll.y);
    painter.scale(scale, scale);
    const MaskRect maskRect{0, 0, m_document.m_appliedSize.x, -m_document.m_appliedSize.y};
    DrawMask(painter, maskRect, false);
    painter.restore();
}

void CVantrelView::DrawMask(QPainter& painter, const MaskRect& maskRect, bool printing)
{
    const MaskViewSettings settings = Settings();
    MaskDC dc = MakeMaskDC(painter, printing);
    dc.Fill(maskRect, MaskBackgroundColor(printing));
    const int option = printing ? 1 : (settings.displayOption ? 1 : 0);
    const bool draw = !printing && !settings.displayOption;
    auto drawObjects = [&] {
        // Every paint draws every object under the clip: a paint the window asks for
        // by itself must not lose the objects no invalidation marked.
        m_document.m_bRedrawAll = 1;
        m_document.DrawObjects(dc, this, maskRect, option);
    };
    if (settings.gridFlags & kGridOverObjects) {
        drawObjects();
        DrawGrid(painter, maskRect, draw, printing);
    } else {
        DrawGrid(painter, maskRect, draw, printing);
        drawObjects();
    }
}

void CVantrelView::DrawGrid(QPainter& painter, const MaskRect& maskRect, bool draw, bool printing) const
{
    const MaskViewSettings settings = Settings();
    const QColor gridColor = PaletteColor(settings.gridColor, printing);
    const QColor background = MaskBackgroundColor(printing);
    const int spacing = std::max(1, settings.gridSpacing);
    const QRect wholePanel = ToPanelRect(maskRect);
    const QRect panelClip = PanelClip(painter, wholePanel);
    if ((settings.gridFlags & kGridShown) && draw && !panelClip.isEmpty()) {
        // Grid positions run from the mask's left and top edge; only those under the clip.
        const int left = maskRect.left;
        const int right = maskRect.right;
        const int top = -maskRect.top;      // panel y of the mask's top edge
        const int bottom = -maskRect.bottom;  // panel y of the mask's bottom edge
        const int firstX = FirstStepFrom(left, spacing, panelClip.left());
        const int lastX = std::min(right, panelClip.right() + 1);
        const int firstY = FirstStepFrom(top, spacing, panelClip.top());
        const int lastY = std::min(bottom, panelClip.bottom() + 1);
        if (settings.gridStyle == kGridStyleDots) {
            // One device pixel per dot at every zoom; the column x = 0 stays free.
            const QTransform transform = painter.transform();
            painter.save();
            painter.resetTransform();
            painter.setPen(QPen(gridColor, 1));
            for (int y = firstY; y < lastY; y += spacing)
                for (int x = firstX; x < lastX; x += spacing)
                    if (x != 0)
                        painter.drawPoint(DevicePixel(transform, x, y));
            painter.restore();
        } else {
            DeviceLines lines(painter, gridColor, background, settings.gridStyle == 0);
            for (int x = firstX; x < lastX; x += spacing)
                if (x != 0)
                    lines.Line(x, top, x, bottom);
            for (int y = firstY; y < lastY; y += spacing)
                if (y != 0)
                    lines.Line(left, y, right, y);
        }
    }
    if (printing)
        return;
    DrawOutlineAndPages(painter, maskRect, gridColor);
}

void CVantrelView::DrawOutlineAndPages(QPainter& painter, const MaskRect& maskRect, const QColor& color) const
{
    const int left = maskRect.left;
    const int right = maskRect.right;
    const int top = -maskRect.top;
    const int bottom = -maskRect.bottom;
    const QTransform transform = painter.transform();
    const QPoint a = DevicePixel(transform, left, top);
    const QPoint b = DevicePixel(transform, right, bottom);
    {
        DeviceLines lines(painter, color, color, false);
        if (b.x() > a.x() && b.y() > a.y()) {
            // A rectangle's outline leaves out the pixels right of and below its edges.
            painter.fillRect(QRect(a.x(), a.y(), b.x() - a.x(), 1), color);
            painter.fillRect(QRect(a.x(), b.y() - 1, b.x() - a.x(), 1), color);
            painter.fillRect(QRect(a.x(), a.y(), 1, b.y() - a.y()), color);
            painter.fillRect(QRect(b.x() - 1, a.y(), 1, b.y() - a.y()), color);
        }
        int width = 0;
        int height = 0;
        int pages = 1;
        m_document.GetMaskSize(&width, &height, &pages);
        pages = std::max(1, pages);
        const int band = height / pages;
        for (int page = 1; page < pages && band > 0; ++page)
            lines.Line(left, top + page * band, right, top + page * band);
    }
}

MaskRect CVantrelView::GetInsertRect() const
{
    return ClientToDoc(ClientRect{10, 10, 10, 10});
}
