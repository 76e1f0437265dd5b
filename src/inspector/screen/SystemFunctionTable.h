#pragma once

#include <cstdint>
#include <span>

// The function codes the inspector carries out, with the parameters each takes: the list
// the function catalogue of the designer offers, number by number. A code is the group
// (high byte) times 256 plus the function (low byte).
struct SSystemFunctionRange {
    uint16_t first = 0;
    uint16_t last = 0;
    bool firstParameter = false;
    bool secondParameter = false;
};

std::span<const SSystemFunctionRange> SystemFunctionTable();
// The range holding the code, or null for a code without a function.
const SSystemFunctionRange* FindSystemFunction(uint16_t code);
