#pragma once

#include <array>
#include <cstdint>

// Mouse and keyboard input on its way from the window to the cycle: a ring of 500 slots,
// so at most 499 events wait and the oldest is dropped when it is full.
struct InputEvent {
    enum Kind : int32_t { Press = 0, Release = 1, Move = 2, Character = 3 };
    int32_t kind = Press;
    int32_t first = 0;   // x, or 0 for a character
    int32_t second = 0;  // y, or the character code
};

class CInputEventQueue {
public:
    static constexpr int kSlots = 500;

    void Push(const InputEvent& event);
    // The slot at the read index; the caller checks IsEmpty first.
    InputEvent Take();
    bool IsEmpty() const { return m_write == m_read; }
    void Clear() { m_write = m_read = 0; }

    void PushPress(int x, int y) { Push({InputEvent::Press, x, y}); }
    void PushRelease() { Push({InputEvent::Release, -1, -1}); }
    void PushMove(int x, int y);
    void PushCharacter(uint8_t code) { Push({InputEvent::Character, 0, code}); }

private:
    std::array<InputEvent, kSlots> m_slots{};
    int m_write = 0;
    int m_read = 0;
};

extern CInputEventQueue g_inputQueue;

// The next input of the cycle into the input registers; false when there is none. With an
// empty queue, a held touch (hold timing, or auto-repeat with its repeat tick) is handled
// again at the last position. A run of moves collapses into its last position.
bool PopInputEvent(uint8_t& inputChar, int32_t& x, int32_t& y);
