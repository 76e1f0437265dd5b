/*
 * Translates between stored frame styles and the choice shown on a page, and keeps a stored style
 * that the user left alone.
 */
#include "designer/objects/FrameChoice.h"

int FrameChoiceShowingSunkenFirst(int stored)
{
    return stored >= 0 && stored <= 2 ? stored : 0;
}

int StoredFrameOfChoice(int choice, bool firstIsSunken)
{
    return choice == 0 && firstIsSunken ? 3 : choice;
}

int StoredFrameKeepingUntouched(int stored, int choice, bool firstIsSunken, bool firstWasSunken)
{
    // A stored 7 shows as choice 0; left there, it stays 7.
    const bool untouched = choice == FrameChoiceShowingSunkenFirst(stored) && firstIsSunken == firstWasSunken;
    return untouched ? stored : StoredFrameOfChoice(choice, firstIsSunken);
}

void ExcludeTouch(int setOne, int* other)
{
    if (setOne)
        *other = 0;
}
