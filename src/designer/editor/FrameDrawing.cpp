#include "designer/editor/FrameDrawing.h"

#include <QColor>

#include "designer/editor/MaskDC.h"

namespace {

constexpr uint32_t kBlack = 0x000000;
constexpr uint32_t kWhite = 0xFFFFFF;
constexpr uint32_t kGrey = 0x808080;
constexpr uint32_t kSilver = 0xC0C0C0;

void Shrink(MaskRect& rect)
{
    rect.Inflate(-1, -1);
}

// One ring on the rectangle's edge: `light` the upper row and left column, `dark` the
// lower row and right column (which take the two far corners).
void DrawRing(const MaskDC& dc, const MaskRect& r, const QColor& light, const QColor& dark)
{
    if (r.IsEmpty())
        return;
    dc.HorizontalLine(r.left, r.right - 1, r.bottom - 1, light);
    dc.VerticalLine(r.left, r.top + 1, r.bottom, light);
    dc.HorizontalLine(r.left, r.right, r.top, dark);
    dc.VerticalLine(r.right - 1, r.top, r.bottom, dark);
}

// Every other unit of the edge in the frame colour, clockwise from the upper left
// corner; the gaps in the background colour when there is one.
void DrawDottedRing(const MaskDC& dc, const MaskRect& r, const QColor& color, const QColor* gaps)
{
    if (r.IsEmpty())
        return;
    int step = 0;
    auto dot = [&](int x, int y) {
        const bool on = (step++ % 2) == 0;
        if (on || gaps)
            dc.Fill(MaskRect{x, y, x + 1, y + 1}, on ? color : *gaps);
    };
    const int upper = r.bottom - 1;
    for (int x = r.left; x < r.right; ++x)
        dot(x, upper);
    for (int y = upper - 1; y >= r.top; --y)
        dot(r.right - 1, y);
    for (int x = r.right - 2; x >= r.left && r.top < upper; --x)
        dot(x, r.top);
    for (int y = r.top + 1; y < upper && r.left < r.right - 1; ++y)
        dot(r.left, y);
}

}  // namespace

int DrawObjectFrame(const MaskDC& dc, MaskRect& rect, int option, int frameStyle, bool opaque, bool outline,
                    int outlineBack)
{
    rect = rect.Normalized();
    // Any style but the three drawn ones is frameless.
    const bool dotted = frameStyle != kFrameRaised && frameStyle != kFrameSingle && frameStyle != kFrameSunken;
    if (dotted && !outline) {
        Shrink(rect);
        return 1;
    }
    const QColor frame = dc.FaceColor(dc.colors.frame, kBlack);
    const QColor lightBevel = dc.FaceColor(dc.colors.lightBevel, kWhite);
    const QColor darkBevel = dc.FaceColor(dc.colors.darkBevel, kGrey);
    if (dotted && option)
        return 1;
    if (dotted) {
        const QColor back = dc.FaceColor(outlineBack, kSilver);
        DrawDottedRing(dc, rect, frame, opaque && outlineBack != -1 ? &back : nullptr);
        Shrink(rect);
        return 1;
    }
    DrawRing(dc, rect, frame, frame);
    Shrink(rect);
    if (frameStyle == kFrameRaised) {
        for (int i = 0; i < 3; ++i) {
            DrawRing(dc, rect, lightBevel, darkBevel);
            Shrink(rect);
        }
        return 3;
    }
    if (frameStyle == kFrameSunken) {
        DrawRing(dc, rect, darkBevel, lightBevel);
        Shrink(rect);
    }
    return 1;
}
