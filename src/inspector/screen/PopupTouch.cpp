/*
 * Turns touches inside a popup window into key events. A press finds and marks a key, and its
 * release returns the key's index to the caller for execution; repeating keys report on the press
 * and on repeat ticks instead. A touch on the title starts a drag: the window is taken off the
 * screen, its outline follows the finger, and the release opens it again at the new place. The
 * pressed key, the kind and the rectangle live in CPopupWindow, while the drag, slide and repeat
 * states are kept here.
 */
#include "inspector/screen/PopupTouch.h"

#include "inspector/core/RuntimeObjects.h"
#include "inspector/screen/GraphicInterface.h"
#include "inspector/screen/MaskManager.h"
#include "inspector/screen/PopupWindow.h"

namespace {

constexpr int kPressHertz = 600;
constexpr int kPressMs = 80;
constexpr int kReleaseHertz = 800;
constexpr int kReleaseMs = 100;
constexpr int kBeepHertz = 1000;
constexpr int kBeepMs = 100;
// The feedback setting is compared as a whole number, not as bits: 3 means both clicks, and 4
// replaces the clicks by the input beep.
constexpr uint8_t kClickOnPress = 1;
constexpr uint8_t kClickOnRelease = 2;
constexpr uint8_t kClickBoth = 3;
constexpr uint8_t kBeepOnInput = 4;
constexpr int kHelpText = 100;
constexpr int kInfoPage = 101;

// These two kinds are closed by a touch instead of offering keys to execute, which is why press
// and release treat them separately.
bool IsInfoKind(int kind)
{
    return kind == kHelpText || kind == kInfoPage;
}

// List scrolling and the steps fire at once and repeat while held.
bool Repeats(uint16_t code)
{
    // Codes 0 and 1 move a list by one row; the page keys 2 and 3 are left out and so fire once,
    // on release. The range 1160 to 1163 is the four step keys.
    return code == 0 || code == 1 || code == 160 || code == 161 || (code >= 1160 && code <= 1163);
}

}  // namespace

void DrawHighlightFrame(const PanelRect& rect)
{
    if (g_graphic == nullptr)
        return;
    CGraphicInterface& g = *g_graphic;
    // The previous page, draw mode and colour are put back afterwards, so the outline can be drawn
    // between other drawing steps without affecting them.
    const int page = g.SetActivePage(GraphicPage::Display);
    const int mode = g.SetDrawMode(DrawMode::Xor);
    const int color = g.SetColor(kInvertColor);
    g.SetLineSize(1, 1);
    g.DrawRectR(rect);
    g.SetColor(color);
    g.SetDrawMode(mode);
    g.SetActivePage(page);
}

CPopupTouch::CPopupTouch(CMaskManager& manager) : m_manager(manager) {}

void CPopupTouch::Reset()
{
    m_manager.Popup().SetPressedKey(CPopupWindow::kNoKey);
    m_dragging = false;
    m_slidOff = false;
    SetRepeat(false);
}

uint8_t CPopupTouch::Feedback() const
{
    return m_manager.Popup().Settings().touchFeedback;
}

void CPopupTouch::Click(bool wanted, int hertz, int milliseconds) const
{
    if (wanted && g_graphic != nullptr)
        g_graphic->Beep(hertz, milliseconds);
}

void CPopupTouch::SetRepeat(bool on)
{
    m_repeat = on;
    // The host's repeat timer paces the held key; its counter starts again with each key.
    g_autoRepeat = on;
    if (on)
        g_repeatCounter = 0;
}

int CPopupTouch::HandlePopupTouch(int x, int y, int& keyIndex)
{
    if (x == -1 || y == -1)
        return Release(keyIndex);
    return Press(x, y, keyIndex);
}

void CPopupTouch::EndDrag()
{
    CPopupWindow& popup = m_manager.Popup();
    // This second drawing removes the outline left by the last move. It must come before the
    // window is opened, because it would otherwise invert pixels of the new window.
    DrawHighlightFrame(popup.Rect());
    const int kind = popup.Kind();
    popup.SetKind(0);
    PanelRect r = popup.Rect();
    const int width = r.x2 - r.x1;
    const int height = r.y2 - r.y1;
    const int pageWidth = g_graphic != nullptr ? g_graphic->GetPageWidth(GraphicPage::Display) : 0;
    const int pageHeight = g_graphic != nullptr ? g_graphic->GetPageHeight(GraphicPage::Display) : 0;
    // The window moves as a whole: back from the right and bottom edges first, then never
    // before the page's start, so no negative origin is kept.
    int x1 = r.x1;
    int y1 = r.y1;
    // On a page 320 wide, a window from 200 to 365 has width 165 and moves to 320 - 1 - 165 = 154,
    // so its last column is 319.
    if (x1 + width > pageWidth - 1)
        x1 = pageWidth - 1 - width;
    if (y1 + height > pageHeight - 1)
        y1 = pageHeight - 1 - height;
    x1 = x1 < 0 ? 0 : x1;
    y1 = y1 < 0 ? 0 : y1;
    // The origin is stored first because opening the window computes its place from it. The layout
    // is then built anew, since the cached keys still hold the old coordinates.
    popup.StoreOrigin(kind, x1, y1);
    m_dragging = false;
    popup.SetPressedKey(CPopupWindow::kNoKey);
    popup.OpenPopupWindow(kind, 0, true);
}

int CPopupTouch::Release(int& keyIndex)
{
    CPopupWindow& popup = m_manager.Popup();
    m_slidOff = false;
    if (m_dragging) {
        Click(Feedback() == kBeepOnInput, kBeepHertz, kBeepMs);
        EndDrag();
        return 0;
    }
    const int16_t pressed = popup.PressedKey();
    if (pressed == CPopupWindow::kNoKey)
        return 0;
    const uint8_t feedback = Feedback();
    Click(feedback == kClickOnRelease || feedback == kClickBoth, kReleaseHertz, kReleaseMs);
    Click(feedback == kBeepOnInput && IsInfoKind(popup.Kind()), kBeepHertz, kBeepMs);
    keyIndex = pressed;
    popup.SetPressedKey(CPopupWindow::kNoKey);
    // The whole-window key closes its window, so nothing is redrawn and no index is reported for
    // execution.
    if (popup.Keys()[static_cast<size_t>(pressed)].code == PopupCode::WholeWindow) {
        popup.ClosePopupWindow();
        popup.ReleasePressedObject();
        return 0;
    }
    popup.DrawKey(pressed, FrameState::Released);
    if (!m_repeat)
        return 1;
    // A repeating key fired when it was pressed and at each tick since.
    SetRepeat(false);
    return 0;
}

int CPopupTouch::FindKey(int x, int y) const
{
    const CPopupWindow& popup = m_manager.Popup();
    const PopupKeys& keys = popup.Keys();
    // Starting at the first key leaves out the fields that precede the title. The first rectangle
    // that contains the point wins, and without a graphic interface no key is found.
    for (int i = popup.FirstKey(); i < popup.KeyCount() && i < static_cast<int>(keys.size()); ++i) {
        if (keys[static_cast<size_t>(i)].IsEmpty())
            continue;
        if (g_graphic != nullptr && g_graphic->PointInRect(x, y, keys[static_cast<size_t>(i)].Rect()) != 0)
            return i;
    }
    return CPopupWindow::kNoKey;
}

int CPopupTouch::Press(int x, int y, int& keyIndex)
{
    CPopupWindow& popup = m_manager.Popup();
    if (m_dragging) {
        // The old outline is erased before the rectangle moves and drawn again after it. Only the
        // difference to the last point is added, so the finger keeps its place on the title.
        DrawHighlightFrame(popup.Rect());
        PanelRect r = popup.Rect();
        const int dx = x - m_lastX;
        const int dy = y - m_lastY;
        popup.SetRect(PanelRect{static_cast<int16_t>(r.x1 + dx), static_cast<int16_t>(r.y1 + dy),
                                static_cast<int16_t>(r.x2 + dx), static_cast<int16_t>(r.y2 + dy)});
        m_lastX = x;
        m_lastY = y;
        DrawHighlightFrame(popup.Rect());
        return 0;
    }
    const uint8_t feedback = Feedback();
    const int16_t pressed = popup.PressedKey();
    const int hit = FindKey(x, y);
    if (hit == CPopupWindow::kNoKey) {
        if (pressed != CPopupWindow::kNoKey) {
            popup.DrawKey(pressed, FrameState::Released);
            popup.SetPressedKey(CPopupWindow::kNoKey);
            SetRepeat(false);
            m_slidOff = true;
        } else if (IsInfoKind(popup.Kind()) && !m_slidOff) {
            Click(feedback == kClickOnPress || feedback == kClickOnRelease, kPressHertz, kPressMs);
            Click(feedback == kBeepOnInput, kBeepHertz, kBeepMs);
            popup.ClosePopupWindow();
            popup.ReleasePressedObject();
        }
        return 0;
    }
    // Holding a normal key reports nothing; a repeating key reports only in a cycle with a repeat
    // tick.
    if (hit == pressed) {
        keyIndex = hit;
        return m_repeat && g_repeatTick ? 1 : 0;
    }
    if (pressed != CPopupWindow::kNoKey) {
        // The finger slid onto a neighbour: the key is let go, and the neighbour waits for
        // a new touch.
        Click(feedback == kClickOnRelease || feedback == kClickBoth, kPressHertz, kPressMs);
        popup.DrawKey(pressed, FrameState::Released);
        popup.SetPressedKey(CPopupWindow::kNoKey);
        SetRepeat(false);
        m_slidOff = true;
        return 0;
    }
    if (m_slidOff)
        return 0;
    const uint16_t code = popup.Keys()[static_cast<size_t>(hit)].code;
    // Closing restores the screen under the window but also clears the kind, so the kind is put
    // back for EndDrag, which needs it to store the origin and reopen the window. The rectangle
    // survives the closing and becomes the outline.
    if (code == PopupCode::Title) {
        const uint8_t kind = popup.Kind();
        popup.ClosePopupWindow();
        popup.SetKind(kind);
        DrawHighlightFrame(popup.Rect());
        m_lastX = x;
        m_lastY = y;
        m_dragging = true;
        return 0;
    }
    SetRepeat(Repeats(code));
    Click(feedback == kClickOnPress || feedback == kClickBoth, kPressHertz, kPressMs);
    uint8_t frameStyle = 0;
    if (popup.Kind() == kHelpText) {
        const int help = CMaskManager::FindObjectOfType(m_manager.CurrentMask(), 0, ObjectType::HelpWindow);
        if (help != CMaskManager::kNoObject)
            frameStyle = m_manager.CurrentMask().Object(static_cast<size_t>(help)).frameStyle;
    }
    popup.DrawKey(hit, FrameState::Pressed, frameStyle);
    popup.SetPressedKey(static_cast<int16_t>(hit));
    keyIndex = hit;
    // A repeating key is executed at once; for other keys the release reports the index.
    return m_repeat ? 1 : 0;
}
