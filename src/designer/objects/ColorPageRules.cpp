/*
 * Small stateless rules that turn label counts, alignments and state numbers into values a page
 * can use directly.
 */
#include "designer/objects/ColorPageRules.h"

#include <algorithm>

#include "designer/model/OneTagInfo.h"

namespace ColorPageRules {

int InitialState(int labelCount)
{
    return labelCount > 1 ? 1 : 0;
}

int EditedStateCount(int labelCount, int stateCount)
{
    // The outer max turns a negative count into 0; 5 labels with 2 states give 2.
    return std::max(0, std::min({labelCount, stateCount, kMaxStates}));
}

int ShownAlignment(int align)
{
    return align >= 0 && align <= 2 ? align : 1;
}

int SampleLimitOfState(int state)
{
    switch (state) {
    case 0: return COneTagInfo::kValueUpperLimit;
    case 1: return COneTagInfo::kValuePreset;
    case 2: return COneTagInfo::kValueLowerLimit;
    default: return -1;
    }
}

}  // namespace ColorPageRules
