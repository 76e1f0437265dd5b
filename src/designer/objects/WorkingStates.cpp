#include "designer/objects/WorkingStates.h"

#include <memory>
#include <utility>

namespace WorkingStates {

StateList CopyOf(const StateList& record, size_t count)
{
    StateList copies;
    for (const auto& state : record) {
        auto copy = std::make_unique<CStateVfObject>();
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

}  // namespace WorkingStates
