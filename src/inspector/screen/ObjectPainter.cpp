/*
 * Draws what the object kinds have in common: frames, texts, pictures, colour fills and the
 * disabled display. The frame style gives the inner rectangle, and contents are drawn into that.
 * The routines share g_graphic, so they set its colours before drawing and put the draw mode back
 * to Copy after using another. Objects lying on top are marked through the mask manager when a
 * frame or a restored background covers them, and the blink state of texts and pictures is kept
 * there as object flags.
 */
#include "inspector/screen/ObjectPainter.h"

#include <algorithm>
#include <string_view>

#include "inspector/core/PictureFiles.h"
#include "inspector/core/Project.h"
#include "inspector/core/RuntimeObjects.h"
#include "inspector/screen/GraphicInterface.h"
#include "inspector/screen/MaskManager.h"

namespace {

constexpr size_t kFrameColorsByte = 72;
constexpr int k3DBorder = 4;
constexpr int kThinBorder = 1;
constexpr int kFlatFrameDisplay = 2;
constexpr int kPatternDisplays = 3;  // displays 3, 4, 5 are patterns 1, 2, 3
constexpr int kHighlightColor = 15;
constexpr int kEdgeLines = 3;
constexpr int kInsetOfPressed = 4;
// Set beside bit 0 in the object's flags while its picture stands inverted by the blink phase.
constexpr uint8_t kBlinkingPicture = 0x10;

enum FrameStyle : uint8_t { ThreeD = 0, Line = 1, NoFrame = 2, Flat = 3 };

PanelRect Shrunk(const PanelRect& r, int by)
{
    return PanelRect{static_cast<int16_t>(r.x1 + by), static_cast<int16_t>(r.y1 + by), static_cast<int16_t>(r.x2 - by),
                     static_cast<int16_t>(r.y2 - by)};
}

// 0 and 1 pass through, and larger values all become 2.
int AlignmentOf(uint8_t alignment)
{
    return alignment <= 1 ? alignment : 2;
}

// A '\r' is no break of its own, so the pair "\r\n" counts once.
bool IsLineBreak(char c)
{
    return c == '\n' || c == '\f';
}

// Measures from start up to, but without, the character at end, in the font now selected. A line
// exactly as wide as the area already counts as too wide.
bool LineReaches(const std::string& text, size_t start, size_t end, int width)
{
    return g_graphic->GetTextWidth(std::string_view(text).substr(start, end - start)) >= width;
}

}  // namespace

CObjectPainter::CObjectPainter(CMaskManager& manager) : m_manager(manager) {}

// An installed text source replaces the project's texts completely: when it fails, the project is
// not asked.
bool CObjectPainter::ProjectText(int number, std::string& text) const
{
    if (m_texts)
        return m_texts(number, text);
    const char* found = nullptr;
    if (!g_project || !g_project->GetProjectText(number, found))
        return false;
    text = found;
    return true;
}

bool CObjectPainter::DateTimeFormatText(int number, std::string& format) const
{
    if (m_dateFormats)
        return m_dateFormats(number, format);
    // The formats lie in one block of equal entries, so the block's size divided by the entry size
    // bounds the number. The test for a negative number must precede the cast, which would make it
    // huge.
    if (!g_project || number < 0 ||
        static_cast<size_t>(number) >= g_project->DateTimeFormats().size() / header::kDateTimeFormatSize)
        return false;
    format = g_project->DateTimeFormat(number);
    return true;
}

// Without a project the colours held so far stay in use.
void CObjectPainter::TakeProjectFrameColors()
{
    if (!g_project)
        return;
    const auto& head = g_project->Header();
    std::copy_n(head.begin() + kFrameColorsByte, m_frame.size(), m_frame.begin());
}

int CObjectPainter::FrameColorOf(FrameColor which, bool pressed) const
{
    // The pressed colours lie three places behind the normal ones, in the same order: entry 1 when
    // normal is entry 4 when pressed.
    return m_frame[static_cast<size_t>(which) + (pressed ? 3 : 0)];
}

// An enabled 3D object from x1 = 10 to x2 = 110 gets contents from 14 to 105, one with a line or
// flat frame from 11 to 108. Without a frame the contents get the whole rectangle.
PanelRect CObjectPainter::GetInnerRect(const SObjectHead& object, const SDisplayOverride& override)
{
    int border = 0;
    switch (object.frameStyle) {
    case ThreeD:
        // Must follow the same condition as DrawObjectFrame, which draws the one-pixel flat frame
        // in this case.
        border = override.disabled && override.disabledDisplay == kFlatFrameDisplay ? kThinBorder : k3DBorder;
        break;
    case Line:
    case Flat: border = kThinBorder; break;
    default: break;
    }
    PanelRect inner = Shrunk(PanelRect{object.x1, object.y1, object.x2, object.y2}, border);
    // A frame's outline ends before x2 and y2, and the contents fill their area up to its
    // right and bottom edges: so a framed area ends one pixel further in, or the contents
    // would cover the frame's right and bottom edges.
    if (border > 0) {
        inner.x2 = static_cast<int16_t>(inner.x2 - 1);
        inner.y2 = static_cast<int16_t>(inner.y2 - 1);
    }
    return inner;
}

// Draws the frame by its style and gives the inner area even when nothing was drawn. Pass noMarks
// for an object of another mask: its position would name an unrelated object of the mask on
// screen.
PanelRect CObjectPainter::DrawObjectFrame(const SObjectHead& object, int state, const SDisplayOverride& override,
                                          bool noMarks)
{
    const PanelRect rect{object.x1, object.y1, object.x2, object.y2};
    const bool touchable = object.TouchMode() != 0;
    bool drawn = true;
    switch (object.frameStyle) {
    case ThreeD:
        if (override.disabled && override.disabledDisplay == kFlatFrameDisplay)
            DrawFlatFrame(rect);
        else
            Draw3DFrame(rect, state == FrameState::Pressed);
        break;
    case Line: DrawLineFrame(rect, state == FrameState::Pressed && touchable, touchable); break;
    case NoFrame:
        // The highlight is a toggle: the press shows it and the release takes it away. Drawing it
        // in the normal state would put the two out of step.
        drawn = touchable && (state == FrameState::Pressed || state == FrameState::Released);
        if (drawn)
            DrawToggleHighlight(rect);
        break;
    case Flat: DrawFlatFrame(rect); break;
    default: drawn = false; break;
    }
    if (drawn && !noMarks)
        m_manager.MarkObjectsOnTop(object.position);
    return GetInnerRect(object, override);
}

PanelRect CObjectPainter::GetObjectInnerRect(const SObjectHead& object, bool redrawFrame, bool otherMask,
                                             const SDisplayOverride& override)
{
    // Otherwise the frame on screen is still good and the area is only calculated. An object of
    // another mask gets its frame drawn each time, without marks.
    if (!m_manager.IsFullRedrawFlagSet() || redrawFrame || otherMask)
        return DrawObjectFrame(object, FrameState::Normal, override, otherMask);
    return GetInnerRect(object, override);
}

// Pressed and released frames use the same lines and differ only in their colours, so one drawn
// over the other replaces it fully.
void CObjectPainter::Draw3DFrame(const PanelRect& r, bool pressed)
{
    CGraphicInterface& g = *g_graphic;
    g.SetLineSize(1, 1);
    g.SetColor(FrameColorOf(Outline, pressed));
    g.DrawRect(r.x1, r.y1, r.x2, r.y2);
    g.SetColor(FrameColorOf(Light, pressed));
    for (int i = 1; i <= kEdgeLines; ++i) {
        // Each line further in ends one pixel earlier, at y2 - 1, y2 - 2 and y2 - 3, which slants
        // the corner.
        g.DrawLine(r.x1 + i, r.y1 + 1, r.x1 + i, r.y2 - i);
        // Starts at x1 + 4 because the vertical lines already take x1 + 1 to x1 + 3.
        g.DrawLine(r.x1 + 4, r.y1 + i, r.x2 - i, r.y1 + i);
    }
    g.SetColor(FrameColorOf(Dark, pressed));
    for (int i = 1; i <= kEdgeLines; ++i) {
        // The outline's right edge is at x2 - 1, so these lines go inward from x2 - 2 to x2 - 4.
        // The inner area ends at x2 - 5 and leaves them uncovered.
        g.DrawLine(r.x2 - 1 - i, r.y1 + 1 + i, r.x2 - 1 - i, r.y2 - 1);
        g.DrawLine(r.x1 + 1 + i, r.y2 - 1 - i, r.x2 - 3, r.y2 - 1 - i);
    }
}

// Drawing the same rectangles twice brings the old pixels back, so a highlight comes and goes
// without drawing the contents again. A first inset of 0 gives four rectangles, and 1 gives three
// that spare the outline.
void CObjectPainter::XorRectangles(const PanelRect& rect, int firstInset)
{
    CGraphicInterface& g = *g_graphic;
    g.SetLineSize(1, 1);
    g.SetDrawMode(DrawMode::Xor);
    g.SetColor(kHighlightColor);
    for (int inset = firstInset; inset <= kEdgeLines; ++inset)
        g.DrawRectR(Shrunk(rect, inset));
    g.SetDrawMode(DrawMode::Copy);
}

void CObjectPainter::DrawLineFrame(const PanelRect& rect, bool pressed, bool touchable)
{
    g_graphic->SetLineSize(1, 1);
    g_graphic->SetColor(FrameColorOf(Outline, pressed));
    g_graphic->DrawRectR(rect);
    // Toggled at every drawing, whatever the state: a second one over unchanged contents removes
    // the rectangles again.
    if (touchable)
        XorRectangles(rect, 1);
}

void CObjectPainter::DrawToggleHighlight(const PanelRect& rect)
{
    XorRectangles(rect, 0);
}

// Uses the normal colours throughout, so a press does not show on it. The dark lines come last and
// keep the corner pixels they share with the light ones.
void CObjectPainter::DrawFlatFrame(const PanelRect& r)
{
    CGraphicInterface& g = *g_graphic;
    g.SetLineSize(1, 1);
    g.SetColor(FrameColorOf(Light, false));
    g.DrawLine(r.x1, r.y2 - 1, r.x2, r.y2 - 1);
    g.DrawLine(r.x2 - 1, r.y1, r.x2 - 1, r.y2);
    g.SetColor(FrameColorOf(Dark, false));
    g.DrawLine(r.x1, r.y1, r.x2, r.y1);
    g.DrawLine(r.x1, r.y1, r.x1, r.y2);
}

// The layout of the content bytes depends on the kind. Null content draws nothing, except for the
// inverse kind, which needs none.
void CObjectPainter::DrawObjectContent(int position, const PanelRect& rect, uint8_t kind,
                                       const SDisplayOverride& override, const uint8_t* content, bool otherMask)
{
    g_graphic->SetLineSize(1, 1);
    switch (kind) {
    case ContentKind::Text: {
        if (!content)
            return;
        const STextStyle style = STextStyle::Read(content);
        std::string text;
        if (ProjectText(style.textNumber, text))
            DrawTextInObject(position, rect, style, text, true, override, otherMask, false);
        break;
    }
    case ContentKind::Color:
        if (content)
            FillObjectArea(rect, content[0], override);
        break;
    case ContentKind::Picture:
        if (content)
            DrawObjectPicture(position, rect, SPictureDescriptor::Read(content), override, true, otherMask);
        break;
    case ContentKind::Inverse: InvertObjectArea(rect, override); break;
    default: break;
    }
}

void CObjectPainter::SelectStyleFont(const STextStyle& style)
{
    // The style holds the project's font number, which the project turns into a font index;
    // without a project the number is used as it is.
    g_graphic->SelectFont(g_project ? g_project->GetFontIndex(style.font) : style.font);
}

void CObjectPainter::DrawTextInObject(int position, const PanelRect& rect, const STextStyle& style,
                                      const std::string& text, bool blinkAllowed, const SDisplayOverride& override,
                                      bool wrap, bool noBlinkRecord)
{
    // Has to come before the counting, which measures the text in the selected font.
    SelectStyleFont(style);
    // The lines are drawn as counted, with the breaks that wrapping inserted.
    std::string lines = text;
    const int count = CountTextLines(rect, lines, wrap);
    if (blinkAllowed && !noBlinkRecord && position < m_manager.MaxObjects())
        m_manager.SetObjectFlags(position, style.TextBlinks() || style.BackgroundBlinks() ? 1 : 0);
    DrawObjectText(rect, style, lines, blinkAllowed, override, count);
}

// Counts the lines and, with wrap, inserts the breaks into the text itself. If five characters
// reach the width, "abc def" becomes "abc\r\n def" and "abcdef" becomes "abcd\r\nef", two lines
// each. An empty text counts as one line.
int CObjectPainter::CountTextLines(const PanelRect& rect, std::string& text, bool wrap)
{
    if (text.empty())
        return 1;
    int lines = 1;
    size_t lineStart = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (wrap && i > lineStart && LineReaches(text, lineStart, i, rect.x2 - rect.x1)) {
            const size_t space = text.rfind(' ', i - 1);
            // The search may find a space of an earlier line, or the one left at this line's start
            // by the last wrap. Breaking there would not shorten the line, so the break then goes
            // before the last character that was measured.
            const size_t at = space != std::string::npos && space > lineStart ? space : i - 1;
            // A line of one character too wide for the area stays as it is.
            if (at > lineStart) {
                text.insert(at, "\r\n");
                ++lines;
                lineStart = at + 2;
                // Moves behind the inserted pair, or its '\n' would be counted a second time
                // below.
                i = lineStart;
            }
        }
        if (IsLineBreak(text[i])) {
            ++lines;
            // The character behind a break always belongs to the next line.
            lineStart = i + 1;
            ++i;
        }
    }
    return lines;
}

int CObjectPainter::GetTextBlockHeight(int lines)
{
    // Three lines in a font of height 16 and descent 4 give 3 * 16 - 4 + 2 = 46.
    return lines * g_graphic->GetFontHeight() - g_graphic->GetFontDescent() + 2;
}

// Works from back to front: fill, disabled pattern, text. In the blink phase a blinking background
// takes the text colour and a blinking text the back colour, so when both blink the two colours
// change places, and when one blinks the text vanishes into its background.
void CObjectPainter::DrawObjectText(const PanelRect& rect, const STextStyle& style, const std::string& text,
                                    bool blinkAllowed, const SDisplayOverride& override, int lines)
{
    CGraphicInterface& g = *g_graphic;
    const bool blinkOn = blinkAllowed && m_manager.GetBlinkPhase();
    if (!style.Transparent()) {
        int fill = style.backColor;
        if (blinkOn && style.BackgroundBlinks())
            fill = style.textColor;
        else if (override.FillsWithColor())
            fill = override.disabledColor;
        g.SetColor(fill);
        g.SetFillColor(fill);
        g.FillRectR(rect);
    }
    DrawDisabledOverlay(rect, override);
    g.SetDrawMode(DrawMode::White);
    int color = style.textColor;
    // An area filled with the disabled colour needs the text in that colour to make it vanish.
    if (blinkOn && style.TextBlinks())
        color = override.FillsWithColor() ? override.disabledColor : style.backColor;
    g.SetColor(color);
    g.DrawTextBox(text, static_cast<int>(text.size()), rect, AlignmentOf(style.alignment), 0, lines);
    g.SetDrawMode(DrawMode::Copy);
}

// With natural set the picture keeps its own size at (x, y) and rect is not used; otherwise it is
// stretched over rect and x and y are not used. The caller reports the failure.
bool CObjectPainter::DrawPictureFile(const std::string& name, const PanelRect& rect, bool natural, int x, int y)
{
    const std::string path = PictureFilePath(name);
    if (path.empty())
        return false;
    return natural ? g_graphic->DrawBitmapFile(path, x, y) != 0
                   : g_graphic->DrawBitmapFileStretched(path, rect.x1, rect.y1, rect.x2, rect.y2) != 0;
}

void CObjectPainter::DrawFolderPicture(const std::string& name, const PanelRect& rect)
{
    if (!DrawPictureFile(name, rect, false, 0, 0))
        ReportPictureError(-1, name + kPcxExtension);
}

void CObjectPainter::DrawObjectPicture(int position, const PanelRect& rect, const SPictureDescriptor& picture,
                                       const SDisplayOverride& override, bool restore, bool otherMask)
{
    CGraphicInterface& g = *g_graphic;
    if (picture.Number() == SPictureDescriptor::kNoPicture) {
        if (restore) {
            // No picture means that the background shows again. The copy also wipes what objects
            // on top had drawn there, so they are marked afterwards.
            g.CopyPage(GraphicPage::Display, GraphicPage::Background, rect.x1, rect.y1, rect.x2 + 1, rect.y2 + 1,
                       rect.x1, rect.y1);
            if (!otherMask)
                m_manager.MarkObjectsOnTop(position);
        }
    } else {
        const std::string name = std::to_string(picture.Number());
        bool drawn = false;
        if (picture.Centred()) {
            const int width = rect.x2 - rect.x1;
            const int height = rect.y2 - rect.y1;
            // A picture 60 wide in an area 100 wide starts 20 further right; one wider than the
            // area starts at its left edge.
            const int x = rect.x1 + (width > picture.Width() ? (width - picture.Width()) / 2 : 0);
            const int y = rect.y1 + (height > picture.Height() ? (height - picture.Height()) / 2 : 0);
            // A centred picture may leave a margin, which is filled first so that earlier contents
            // do not stay around it.
            if (!picture.NoBackground()) {
                g.SetFillColor(override.FillsWithColor() ? override.disabledColor : picture.BackColor());
                g.FillRectR(rect);
            }
            drawn = DrawPictureFile(name, rect, true, x, y);
        } else {
            drawn = DrawPictureFile(name, rect, false, 0, 0);
        }
        if (!drawn)
            ReportPictureError(picture.Number(), name + kPcxExtension);
    }
    if (restore && !otherMask && position < m_manager.MaxObjects()) {
        // The drawing has just put the picture back to its normal look, so the flags are built
        // anew, and the inversion is repeated if the blink phase is on. Without restore the flags
        // stay untouched.
        uint8_t flags = picture.Blinks() ? 1 : 0;
        if (picture.Blinks() && m_manager.GetBlinkPhase()) {
            flags |= kBlinkingPicture;
            InvertObjectArea(rect, override);
        }
        m_manager.SetObjectFlags(position, flags);
    }
    DrawDisabledOverlay(rect, override);
}

void CObjectPainter::FillObjectArea(const PanelRect& rect, int color, const SDisplayOverride& override)
{
    g_graphic->SetFillColor(override.FillsWithColor() ? override.disabledColor : color);
    g_graphic->FillRectR(rect);
    // Comes after the fill, which would cover the pattern.
    DrawDisabledOverlay(rect, override);
}

void CObjectPainter::DrawDisabledOverlay(const PanelRect& rect, const SDisplayOverride& override)
{
    if (!override.disabled)
        return;
    // Display 4 gives pattern 2. The flat frame display, 2, gives 0 and so draws nothing here.
    const int pattern = override.disabledDisplay - kPatternDisplays + 1;
    if (pattern >= 1 && pattern <= 3)
        g_graphic->FillRectPattern(pattern, rect, override.disabledColor);
}

void CObjectPainter::InvertObjectArea(const PanelRect& rect, const SDisplayOverride& override)
{
    g_graphic->InvertRect(rect);
    // Drawn after the inversion, so the pattern keeps the disabled colour.
    DrawDisabledOverlay(rect, override);
}

// Shrinks the rectangle in place and gives the inset used, so the caller can shift by the same
// amount: 10 to 50 becomes 14 to 46 and the result is 4. Without the flag the rectangle stays and
// the result is 0.
int CObjectPainter::InsetRect(PanelRect& rect, bool flag)
{
    if (!flag)
        return 0;
    rect = Shrunk(rect, kInsetOfPressed);
    return kInsetOfPressed;
}
