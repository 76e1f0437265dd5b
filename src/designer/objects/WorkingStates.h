#pragma once

#include <cstddef>

#include "designer/model/StateVfObject.h"

// The working copies of the visual states a sheet edits without a display mode: deep
// copies made when the sheet opens, moved into the record on OK.
namespace WorkingStates {

// A deep copy of every state of the record, then new default states until there are at
// least `count` (a record read from an old or damaged file may hold fewer than its pages
// edit).
StateList CopyOf(const StateList& record, size_t count);

// The record's states are replaced by the working ones, in their order; the objects move,
// so pointers to them stay valid, and the working list is left empty.
void MoveInto(StateList& working, StateList& record);

// Whether the two states hold the same values in every field.
bool SameState(const CStateVfObject& a, const CStateVfObject& b);

// Cuts the list back to `keep` states when every state after them is still as `padded` (a
// copy of the list made right after the page padded it) holds it: a sheet whose padding
// nobody touched stores the record's own count; one that was edited keeps the whole list.
void DropUntouchedPadding(StateList& states, const StateList& padded, size_t keep);

}  // namespace WorkingStates
