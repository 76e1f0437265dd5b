/*
 * Draws an object's face in a fixed order: the frame, then text, colour or picture by display
 * mode, then the dotted outline of a frameless face. FaceOfState and TextFaceOfState pack a state
 * into a FaceState that keeps pointers into that state, so drawing can write to the state.
 * FaceLeavesStateAsItIs tells beforehand whether it would. Some fields serve two purposes: a text
 * face reads font size and alignment where a picture face stores the picture's width and height.
 */
#include "designer/editor/ObjectFace.h"

#include <QFontMetrics>
#include <QPainter>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <cstdlib>

#include "designer/editor/Dib.h"
#include "designer/editor/FrameDrawing.h"
#include "designer/editor/MaskDC.h"
#include "designer/editor/PanelCoordinates.h"
#include "designer/model/ObjectKinds.h"
#include "designer/model/StateVfObject.h"
#include "platform/Files.h"

namespace {

constexpr uint32_t kBlack = 0x000000;
constexpr uint32_t kSilver = 0xC0C0C0;
constexpr int kDefaultFontSize = 12;

bool IsDisplayedAlign(int align)
{
    return align == 0 || align == 1 || align == 2;
}

// 0 is left and 2 is right; 1 and any stray value centre.
Qt::Alignment HorizontalAlignment(int align)
{
    if (align == 0)
        return Qt::AlignLeft;
    if (align == 2)
        return Qt::AlignRight;
    return Qt::AlignHCenter;
}

// The dotted outline a frameless face shows in the editor, on the face's own rectangle.
void DrawFramelessOutline(const MaskDC& dc, const MaskRect& rect, int option, const FaceState& face, bool opaque,
                          int back)
{
    if (face.frameStyle != kFrameNone || option)
        return;
    MaskRect outline = rect;
    DrawObjectFrame(dc, outline, option, kFrameNone, opaque, true, back);
}

// Repairs the stored value and not just this drawing: an alignment of 7 becomes 1 in the state
// itself. Without a stored alignment the text is centred.
int TakeAlignment(const FaceState& face)
{
    if (!face.alignOrHeight)
        return 1;
    if (!IsDisplayedAlign(*face.alignOrHeight))
        *face.alignOrHeight = 1;
    return *face.alignOrHeight;
}

// Places the text block centred on its visible height (without the font's internal
// leading) below the rectangle's upper edge, as the panel does.
void DrawFaceText(const MaskDC& dc, const MaskRect& r, const FaceObject& object, const FaceState& face)
{
    const int align = TakeAlignment(face);
    // A missing, zero or negative size draws at 12, but the stored size stays as it is.
    const int size = face.fontSizeOrWidth && *face.fontSizeOrWidth > 0 ? *face.fontSizeOrWidth : kDefaultFontSize;
    const QFont font = dc.TextFont(face.font, size);
    // A value of -1 means the face brings its own text in name; any other value selects a standard
    // text.
    const std::string bytes = face.value == -1 ? face.name : dc.StandardText(face.value);
    const QString text = dc.DecodeText(bytes, face.font);
    const QFontMetrics metrics(font);
    const int characterHeight = metrics.ascent() + metrics.descent();
    // -1 marks a height not measured yet. A cached height is used unchecked, so whoever changes
    // the text or font has to set it back to -1.
    int height = object.cachedTextHeight ? *object.cachedTextHeight : -1;
    int leading = object.cachedLeading ? *object.cachedLeading : 0;
    if (height == -1) {
        // Two lines with ascent 12, descent 4 and a pixel size of 13 give a leading of 16 - 13 = 3
        // and a height of 2 * 16 - 4 = 28.
        const int lines = 1 + static_cast<int>(text.count(QLatin1Char('\n')));
        leading = std::max(0, characterHeight - font.pixelSize());
        height = lines * characterHeight - metrics.descent();
        if (object.cachedTextHeight)
            *object.cachedTextHeight = height;
        if (object.cachedLeading)
            *object.cachedLeading = leading;
    }
    // Continuing that example, a face 40 high leaves a gap of 40 - (28 - 3) = 15, so the text
    // starts at bottom - 7 + 3, 4 below the upper edge. After normalising, bottom is the larger y
    // and thus the upper edge. Text too tall for the face starts at that edge plus the leading.
    const int gap = r.Height() - (std::abs(height) - leading);
    const int upper = (gap < 0 ? r.bottom : r.bottom - gap / 2) + leading;
    DrawTextLines(dc, MaskRect{r.left, r.top, r.right, upper}, font, text, align, dc.PenColor(face.foreColor));
}

void DrawTextFace(const MaskDC& dc, MaskRect r, const FaceObject& object, int option, const FaceState& face)
{
    // Printing measures again, so a height cached by an earlier drawing is not used on paper.
    if (dc.printing && object.cachedTextHeight)
        *object.cachedTextHeight = -1;
    if (face.frameStyle == kFrameNone)
        r.Inflate(1, 1);
    const bool colourMode = face.displayMode == 1;
    // In colour mode the fill comes from value and no text follows. A backColor of -1 prevents the
    // fill in both modes, and a nonzero editState leaves out fill and text.
    if (object.editState == 0 && face.backColor != -1)
        dc.Fill(r, dc.FaceColor(colourMode ? face.value : face.backColor, kBlack));
    if (!colourMode && object.editState == 0)
        DrawFaceText(dc, r, object, face);
    DrawFramelessOutline(dc, r, option, face, true, colourMode ? face.value : face.backColor);
}

void TellPictureProblem(const MaskDC& dc, const std::string& path, const std::string& name, int result)
{
    if (dc.onPictureProblem)
        dc.onPictureProblem(PictureProblem{path, name, result});
}

void DrawPictureFace(const MaskDC& dc, MaskRect r, const FaceObject& object, int option, const FaceState& face)
{
    if (face.frameStyle == kFrameNone)
        r.Inflate(1, 1);
    const bool useBack = face.fontOrUseBack == 1;
    // An object without a name or being edited gets its outline only, and no problem is reported.
    if (face.name.empty() || object.editState != 0) {
        DrawFramelessOutline(dc, r, option, face, useBack, useBack ? face.backColor : -1);
        return;
    }
    // A name that would leave the image folder is a missing file.
    const std::string asked = platform::StoredNamePath(dc.projectDir + "image/", face.name);
    if (asked.empty()) {
        TellPictureProblem(dc, {}, face.name, CDib::kCannotOpen);
        DrawFramelessOutline(dc, r, option, face, useBack, useBack ? face.backColor : -1);
        return;
    }
    // When nothing is found the asked path is used, so the load and the report still have a path
    // to name.
    const std::string found = platform::ResolvePath(asked);
    CDib dib;
    const int result = dib.Load(found.empty() ? asked : found);
    int width = 0;
    int height = 0;
    // An unknown ending loads nothing yet gives 0; it cannot be shown either.
    if (result != CDib::kLoaded || !dib.GetSize(&width, &height) || dib.Image().isNull()) {
        TellPictureProblem(dc, found.empty() ? asked : found, face.name, result);
        DrawFramelessOutline(dc, r, option, face, useBack, useBack ? face.backColor : -1);
        return;
    }
    // Only a picture that loaded writes its size: one of 64 x 48 leaves 64 in the state's
    // m_fontSize and 48 in its m_align.
    if (face.fontSizeOrWidth)
        *face.fontSizeOrWidth = width;
    if (face.alignOrHeight)
        *face.alignOrHeight = height;
    if (useBack) {
        dc.Fill(r, dc.FaceColor(face.backColor, kSilver));
        // The picture keeps its size and is centred: 64 x 48 in a 100 x 80 face is moved in by 18
        // and down by 16. A larger picture gets offset 0 and starts at the upper left corner.
        const int dx = std::max(0, (r.Width() - width) / 2);
        const int dy = std::max(0, (r.Height() - height) / 2);
        dib.DrawAt(*dc.painter, MaskPoint{r.left + dx, r.bottom - dy});
    } else {
        dib.DrawStretched(*dc.painter, r);
    }
    DrawFramelessOutline(dc, r, option, face, useBack, useBack ? face.backColor : -1);
}

}  // namespace

FaceState FaceOfState(CStateVfObject& state, int frameStyle, int displayMode)
{
    FaceState face;
    face.frameStyle = frameStyle;
    face.displayMode = displayMode;
    face.value = displayMode == 2 ? -1 : state.m_value;
    face.foreColor = state.m_foreColor;
    face.backColor = state.m_backColor;
    face.font = state.m_font;
    // These pointers lead into the state, so the face must not outlive it.
    face.fontSizeOrWidth = &state.m_fontSize;
    face.fontOrUseBack = state.m_font;
    face.name = state.m_name;
    face.alignOrHeight = &state.m_align;
    return face;
}

bool FaceLeavesStateAsItIs(const CStateVfObject& state, int displayMode)
{
    // Picture faces are ruled out because they store the picture's size, and a stray alignment
    // because TakeAlignment would replace it.
    const bool textFace = displayMode == DisplayMode::Texts || displayMode == DisplayMode::Colors;
    return textFace && IsDisplayedAlign(state.m_align);
}

FaceState TextFaceOfState(CStateVfObject& state, int frameStyle, std::string text, bool honourTransparency)
{
    FaceState face = FaceOfState(state, frameStyle, 0);
    // -1 makes DrawFaceText take the given text instead of the state's standard text.
    face.value = -1;
    face.name = std::move(text);
    if (honourTransparency && state.m_transparent)
        face.backColor = -1;
    return face;
}

void DrawObjectFace(const MaskDC& dc, const MaskRect& rect, const FaceObject& object, int option, const FaceState& face)
{
    MaskRect r = rect.Normalized();
    DrawObjectFrame(dc, r, option, face.frameStyle, dc.printing);
    if (face.displayMode == 0 || face.displayMode == 1) {
        DrawTextFace(dc, r, object, option, face);
        return;
    }
    if (face.displayMode == 2) {
        DrawPictureFace(dc, r, object, option, face);
        return;
    }
    // Any other display mode shows just the frame and the outline.
    if (face.frameStyle == kFrameNone)
        r.Inflate(1, 1);
    const bool useBack = face.fontOrUseBack == 1;
    DrawFramelessOutline(dc, r, option, face, useBack, useBack ? face.backColor : -1);
}

void DrawTextLines(const MaskDC& dc, const MaskRect& rect, const QFont& font, const QString& text, int align,
                   const QColor& color)
{
    const QRect box = ToPanelRect(rect);
    if (box.isEmpty() || text.isEmpty())
        return;
    QPainter& painter = *dc.painter;
    painter.save();
    // Intersecting keeps a clip the caller has already set, so text cannot spill outside either
    // area.
    painter.setClipRect(box, Qt::IntersectClip);
    painter.setFont(font);
    painter.setPen(color);
    painter.setBackgroundMode(Qt::TransparentMode);
    const QFontMetrics metrics(font);
    const int lineHeight = metrics.ascent() + metrics.descent();
    QString plain = text;
    // Lines are split at the line feed alone; a carriage return left over would be drawn as part
    // of the line.
    plain.remove(QLatin1Char('\r'));
    const QStringList lines = plain.split(QLatin1Char('\n'));
    for (int i = 0; i < lines.size(); ++i) {
        // Lines are stacked without wrapping: with a height of 16 and a box at y 100 they start at
        // 100, 116 and 132, and the clip cuts off what passes the box.
        const QRect line(box.x(), box.y() + i * lineHeight, box.width(), lineHeight);
        painter.drawText(line, static_cast<int>(HorizontalAlignment(align) | Qt::AlignTop | Qt::TextSingleLine),
                         lines[i]);
    }
    painter.restore();
}
