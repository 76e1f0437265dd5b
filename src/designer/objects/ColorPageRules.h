#pragma once

// What the colour page of the object sheets edits of its one to three states.
namespace ColorPageRules {

inline constexpr int kMaxStates = 3;

// The state the page opens on: the second one when there are several labels.
int InitialState(int labelCount);
// The states the page edits: one per label, no more than there are states, at most three.
int EditedStateCount(int labelCount, int stateCount);
// An alignment outside left, centred and right shows and is stored as centred.
int ShownAlignment(int align);
// The tag limit whose text is the sample of a state: the upper limit for state 0, the
// preset for state 1, the lower limit for state 2; -1 for any other state.
int SampleLimitOfState(int state);

}  // namespace ColorPageRules
