/*
 * Buffers input events in a ring and hands them to the cycle as a character code or a position,
 * with equal read and write indexes meaning empty.
 */
#include "inspector/core/InputEventQueue.h"

#include <algorithm>

#include "inspector/core/RuntimeObjects.h"

CInputEventQueue g_inputQueue;

namespace {

int NextSlot(int index)
{
    return index + 1 >= CInputEventQueue::kSlots ? 0 : index + 1;
}

}  // namespace

void CInputEventQueue::Push(const InputEvent& event)
{
    m_slots[static_cast<size_t>(m_write)] = event;
    m_write = NextSlot(m_write);
    // A write index that catches up would make the full ring look empty, so the read index moves
    // on too: with write at 499 and read at 0, the write wraps to 0 and the read becomes 1, which
    // drops slot 0.
    if (m_write == m_read)
        m_read = NextSlot(m_read);
}

InputEvent CInputEventQueue::Take()
{
    const InputEvent event = m_slots[static_cast<size_t>(m_read)];
    m_read = NextSlot(m_read);
    return event;
}

void CInputEventQueue::PushMove(int x, int y)
{
    Push({InputEvent::Move, std::max(x, 0), std::max(y, 0)});
}

bool PopInputEvent(uint8_t& inputChar, int32_t& x, int32_t& y)
{
    if (g_inputQueue.IsEmpty())
        return g_holdTiming || (g_autoRepeat && g_repeatTick);
    InputEvent event = g_inputQueue.Take();
    while (event.kind == InputEvent::Move && !g_inputQueue.IsEmpty())
        event = g_inputQueue.Take();
    switch (event.kind) {
    case InputEvent::Character:
        // Also when it ends a run of moves: a typed key never becomes a touch.
        inputChar = static_cast<uint8_t>(event.second & 0xFF);
        x = y = -1;
        return true;
    case InputEvent::Press:
    case InputEvent::Release:
    case InputEvent::Move:
        x = event.first;
        y = event.second;
        return true;
    default: return false;
    }
}
