#pragma once

#include <string>

// The percentage a progress window shows for a position in the range low to high:
// (position - low) * 100 / (high - low), truncated; anything but exactly 100 is taken
// modulo 100 (truncated too), so a position past the end starts again and one below the
// start stays negative (150 shows 50, -30 shows -30). An empty range shows 0.
int ProgressPercent(int position, int low, int high);

// "<percent>%".
std::string ProgressPercentText(int percent);
