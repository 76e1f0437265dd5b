#pragma once

// The frame and touch choices of the general pages. The frame's first choice stands for
// the sunken frame (style 3) where the object draws one, and for the raised frame (style 0)
// elsewhere.

// Styles 0 to 2 are their own choice; 3, and any style no choice has, is the first.
int FrameChoiceShowingSunkenFirst(int stored);
// The first choice is stored as 3 when the object draws the sunken frame, else as 0.
int StoredFrameOfChoice(int choice, bool firstIsSunken);
// What OK stores for the frame: the stored style while neither the choice shown for it nor
// what the first choice stands for has changed (also a style no choice stands for), else the
// style of the choice.
int StoredFrameKeepingUntouched(int stored, int choice, bool firstIsSunken, bool firstWasSunken);

// The touch options exclude each other: the one just set clears the other.
void ExcludeTouch(int setOne, int* other);
