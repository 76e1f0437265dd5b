/*
 * Deep-copies, moves back and trims lists of owned state objects, so edits made to a copy leave
 * the source list alone until MoveInto runs.
 */
#include "designer/objects/WorkingStates.h"

#include <memory>
#include <utility>

namespace WorkingStates {

StateList CopyOf(const StateList& record, size_t count)
{
    StateList copies;
    for (const auto& state : record) {
        auto copy = std::make_unique<CStateVfObject>();
        // A null entry still yields a default state, so each index matches the source's and no
        // copy is null.
        if (state)
            copy->Assign(*state);
        copies.push_back(std::move(copy));
    }
    while (copies.size() < count)
        copies.push_back(std::make_unique<CStateVfObject>());
    return copies;
}

void MoveInto(StateList& working, StateList& record)
{
    record.clear();
    for (auto& state : working)
        record.push_back(std::move(state));
    working.clear();
}

bool SameState(const CStateVfObject& a, const CStateVfObject& b)
{
    return a.m_format == b.m_format && a.m_value == b.m_value && a.m_name == b.m_name && a.m_font == b.m_font &&
           a.m_fontSize == b.m_fontSize && a.m_align == b.m_align && a.m_foreColor == b.m_foreColor &&
           a.m_backColor == b.m_backColor && a.m_transparent == b.m_transparent && a.m_blinkText == b.m_blinkText &&
           a.m_blinkBack == b.m_blinkBack;
}

void DropUntouchedPadding(StateList& states, const StateList& padded, size_t keep)
{
    // Differing sizes mean that `padded` does not describe this list, so nothing is cut. With keep
    // 2 and both sizes 4, indexes 2 and 3 are compared.
    if (states.size() <= keep || states.size() != padded.size())
        return;
    for (size_t index = keep; index < states.size(); ++index)
        if (!states[index] || !padded[index] || !SameState(*states[index], *padded[index]))
            return;
    states.resize(keep);
}

}  // namespace WorkingStates
