#include "designer/app/ProgressPercent.h"

#include <cstdint>

int ProgressPercent(int position, int low, int high)
{
    if (high == low)
        return 0;
    // 64 bits: a wide range times 100 does not fit into 32.
    const int64_t percent = (int64_t{position} - low) * 100 / (int64_t{high} - low);
    if (percent == 100)
        return 100;
    return static_cast<int>(percent % 100);
}

std::string ProgressPercentText(int percent)
{
    return std::to_string(percent) + "%";
}
