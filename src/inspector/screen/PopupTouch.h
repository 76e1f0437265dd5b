#pragma once

#include <cstdint>

class CMaskManager;
struct PanelRect;

// The exclusive-or outline of a rectangle in colour 15; drawing it twice removes it.
void DrawHighlightFrame(const PanelRect& rect);

// The touches inside the open popup window: finds the key under the finger and shows it
// pressed, fires it on release (step and scroll keys at once and then at each repeat
// tick), drags the window by its title field to another place, and gives the click
// feedback of the project head.
class CPopupTouch {
public:
    explicit CPopupTouch(CMaskManager& manager);

    // A press or move at (x, y), or a release (x or y is -1); 1 when the key whose index is
    // given back must be executed now.
    int HandlePopupTouch(int x, int y, int& keyIndex);
    bool IsDragging() const { return m_dragging; }
    bool IsRepeating() const { return m_repeat; }
    // No key pressed and nothing dragged (the host's first cycle).
    void Reset();

private:
    int Release(int& keyIndex);
    int Press(int x, int y, int& keyIndex);
    int FindKey(int x, int y) const;
    void EndDrag();
    void SetRepeat(bool on);
    void Click(bool wanted, int hertz, int milliseconds) const;
    uint8_t Feedback() const;

    CMaskManager& m_manager;
    bool m_repeat = false;
    bool m_dragging = false;
    // The finger slid off a key: no key is pressed until it is lifted.
    bool m_slidOff = false;
    int m_lastX = 0;
    int m_lastY = 0;
};
