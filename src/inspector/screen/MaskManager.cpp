#include "inspector/screen/MaskManager.h"

#include <algorithm>
#include <chrono>
#include <utility>

#include "inspector/core/RuntimeObjects.h"
#include "inspector/screen/GraphicInterface.h"

namespace {

constexpr int kPressBeep = 600;
constexpr int kReleaseBeep = 800;
constexpr int kTouchBeepMs = 80;
constexpr int kTouchAfterHolding = 2;
constexpr int kTouchDouble = 3;
constexpr int kMsPerTenth = 100;

// Rectangles of objects meet with their right and bottom edges included.
bool Meet(const SObjectHead& a, const SObjectHead& b)
{
    return a.x1 <= b.x2 && b.x1 <= a.x2 && a.y1 <= b.y2 && b.y1 <= a.y2;
}

bool Contains(const SObjectHead& object, int x, int y)
{
    return x >= object.x1 && x < object.x2 && y >= object.y1 && y < object.y2;
}

const std::vector<uint16_t> kNoOverlaps;

}  // namespace

CMaskManager::CMaskManager() = default;

bool CMaskManager::AllocObjectState(int maxObjects)
{
    if (maxObjects < 0)
        return false;
    m_state.assign(static_cast<size_t>(maxObjects), 0);
    m_marks.assign(static_cast<size_t>(maxObjects), kNoPosition);
    m_overlaps.assign(static_cast<size_t>(maxObjects), {});
    return true;
}

void CMaskManager::FreeObjectBuffers()
{
    m_state.clear();
    m_marks.clear();
    m_overlaps.clear();
}

std::string CMaskManager::GetMaskFileName(unsigned number)
{
    return std::to_string(number) + ".MVF";
}

uint32_t CMaskManager::TagValue(int type, uint16_t index) const
{
    return m_tagValue ? m_tagValue(type, index) : 0;
}

int64_t CMaskManager::Now() const
{
    if (m_clock)
        return m_clock();
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

void CMaskManager::Beep(int frequency) const
{
    if (g_graphic)
        g_graphic->Beep(frequency, kTouchBeepMs);
}

void CMaskManager::SetCurrentMask(CMaskRecord mask)
{
    m_mask = std::move(mask);
    std::fill(m_state.begin(), m_state.end(), 0);
    std::fill(m_marks.begin(), m_marks.end(), kNoPosition);
    m_held = kNoObject;
    m_current = kNoObject;
    m_heldInput = false;
    EndHoldAndDoubleTouch();
    g_autoRepeat = false;
    m_redrawPending = false;
    BuildOverlapLists();
}

void CMaskManager::BuildOverlapLists()
{
    for (auto& list : m_overlaps)
        list.clear();
    const size_t count = m_mask.ObjectCount();
    for (size_t i = 0; i < count; ++i) {
        const SObjectHead& object = m_mask.Object(i);
        if (object.type == ObjectType::HelpWindow || !IsPosition(object.position))
            continue;
        auto& list = m_overlaps[object.position];
        for (size_t j = i + 1; j < count; ++j) {
            const SObjectHead& later = m_mask.Object(j);
            if (later.type != ObjectType::HelpWindow && Meet(object, later))
                list.push_back(later.position);
        }
    }
}

const std::vector<uint16_t>& CMaskManager::OverlapList(int position) const
{
    return IsPosition(position) ? m_overlaps[static_cast<size_t>(position)] : kNoOverlaps;
}

bool CMaskManager::IsObjectVisible(const SObjectHead& object) const
{
    if (!object.HasVisibilityCondition())
        return true;
    return TagValue(object.visibilityTagType, object.visibilityTag) == (object.VisibilityInverted() ? 0u : 1u);
}

bool CMaskManager::IsObjectDisabled(const SObjectHead& object) const
{
    if (!object.HasDisableCondition())
        return false;
    return TagValue(object.disableTagType, object.disableTag) == (object.DisableInverted() ? 1u : 0u);
}

bool CMaskManager::IsObjectActive(int position) const
{
    return IsPosition(position) && (m_state[static_cast<size_t>(position)] & Active) != 0;
}

void CMaskManager::SetObjectActive(int position, bool active)
{
    if (!IsPosition(position))
        return;
    uint8_t& state = m_state[static_cast<size_t>(position)];
    state = active ? (state | Active) : (state & ~Active);
}

bool CMaskManager::IsObjectDirty(int position) const
{
    return IsPosition(position) && (m_state[static_cast<size_t>(position)] & Dirty) != 0;
}

bool CMaskManager::IsObjectMarked(int position) const
{
    return IsPosition(position) && m_marks[static_cast<size_t>(position)] != kNoPosition;
}

void CMaskManager::Unmark(int position)
{
    if (!IsPosition(position))
        return;
    m_marks[static_cast<size_t>(position)] = kNoPosition;
    m_state[static_cast<size_t>(position)] &= ~Dirty;
}

void CMaskManager::InvalidateObject(int position)
{
    Invalidate(position, false, true, false);
}

void CMaskManager::Invalidate(int position, bool overlapsOnly, bool notDirty, bool noFlag)
{
    if (position > kHighestPosition || !IsPosition(position))
        return;
    const auto p = static_cast<size_t>(position);
    if (!overlapsOnly) {
        m_marks[p] = static_cast<uint16_t>(position);
        if (!notDirty)
            m_state[p] |= Dirty;
        if (!noFlag)
            m_redrawPending = true;
    }
    for (uint16_t above : m_overlaps[p])
        if (!IsObjectMarked(above))
            Invalidate(above, false, false, noFlag);
}

void CMaskManager::InvalidateOverlapping(int index)
{
    if (index < 0 || static_cast<size_t>(index) >= m_mask.ObjectCount())
        return;
    const SObjectHead& object = m_mask.Object(static_cast<size_t>(index));
    for (size_t i = 0; i < m_mask.ObjectCount(); ++i) {
        const SObjectHead& other = m_mask.Object(i);
        if (static_cast<int>(i) != index && IsPosition(other.position) && Meet(object, other)) {
            m_marks[other.position] = other.position;
            m_state[other.position] |= Dirty;
        }
    }
}

int CMaskManager::FindObjectOfType(const CMaskRecord& mask, size_t first, uint16_t type)
{
    for (size_t i = first; i < mask.ObjectCount(); ++i)
        if (mask.Object(i).type == type)
            return static_cast<int>(i);
    return kNoObject;
}

void CMaskManager::EndHoldAndDoubleTouch()
{
    g_holdTiming = false;
    m_doubleArmed = false;
}

bool CMaskManager::OnTouch(int x, int y)
{
    return x == -1 || y == -1 ? Release() : Press(x, y);
}

bool CMaskManager::Release()
{
    if (m_held == kNoObject) {
        g_holdTiming = false;
        if (m_doubleArmed)
            m_releasedSinceFirst = true;
        return false;
    }
    if (m_touch.beepMode == 2 || m_touch.beepMode == 3)
        Beep(kReleaseBeep);
    m_current = std::exchange(m_held, kNoObject);
    EndHoldAndDoubleTouch();
    g_autoRepeat = false;
    m_heldInput = false;
    return !m_mask.Object(static_cast<size_t>(m_current)).InputRepeatedWhileHeld();
}

bool CMaskManager::Press(int x, int y)
{
    for (size_t i = m_mask.ObjectCount(); i-- > 0;) {
        const SObjectHead& object = m_mask.Object(i);
        if (!Contains(object, x, y) || object.type == ObjectType::HelpWindow || !IsObjectActive(object.position) ||
            object.TouchMode() == 0)
            continue;
        const int index = static_cast<int>(i);
        if (index == m_held) {
            EndHoldAndDoubleTouch();
            return g_autoRepeat && g_repeatTick;
        }
        if (m_held != kNoObject && TakeOverFromHeld())
            return true;
        if (!IsObjectVisible(object) || IsObjectDisabled(object))
            continue;
        if (object.TouchMode() == kTouchAfterHolding) {
            if (!g_holdTiming) {
                g_holdTiming = true;
                m_firstTouched = index;
                m_touchStart = Now();
                return false;
            }
            if (m_firstTouched != index || Now() - m_touchStart < int64_t{m_touch.holdTenths} * kMsPerTenth) {
                g_holdTiming = m_firstTouched == index;
                return false;
            }
            g_holdTiming = false;
        } else if (object.TouchMode() == kTouchDouble) {
            if (!m_doubleArmed) {
                m_doubleArmed = true;
                m_firstTouched = index;
                m_touchStart = Now();
                m_releasedSinceFirst = false;
                return false;
            }
            const bool second = m_firstTouched == index && m_releasedSinceFirst &&
                                Now() - m_touchStart <= int64_t{m_touch.doubleTenths} * kMsPerTenth;
            m_doubleArmed = false;
            if (!second)
                return false;
        }
        return Accept(index);
    }
    return NobodyHit();
}

// The finger slid from the held object onto another: the held one is let go, and a
// momentary one gets its release input.
bool CMaskManager::TakeOverFromHeld()
{
    EndHoldAndDoubleTouch();
    g_autoRepeat = false;
    const int held = std::exchange(m_held, kNoObject);
    if (!m_mask.Object(static_cast<size_t>(held)).InputOnPressAndRelease())
        return false;
    m_current = held;
    m_heldInput = false;
    return true;
}

bool CMaskManager::Accept(int index)
{
    const SObjectHead& object = m_mask.Object(static_cast<size_t>(index));
    if (m_touch.beepMode == 1 || m_touch.beepMode == 3)
        Beep(kPressBeep);
    g_autoRepeat = object.InputRepeatedWhileHeld();
    g_repeatCounter = 0;
    m_held = index;
    m_current = index;
    m_heldInput = object.InputOnPressAndRelease() || object.InputRepeatedWhileHeld();
    return m_heldInput;
}

bool CMaskManager::NobodyHit()
{
    m_current = kNoObject;
    EndHoldAndDoubleTouch();
    if (m_held == kNoObject)
        return false;
    m_current = std::exchange(m_held, kNoObject);
    m_heldInput = false;
    return m_mask.Object(static_cast<size_t>(m_current)).InputOnPressAndRelease();
}
