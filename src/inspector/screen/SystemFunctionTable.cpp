/*
 * Holds the fixed list of function codes and answers which entry a code belongs to. The helpers
 * build entries from group and function numbers at compile time, and the lookup walks the finished
 * table from the start.
 */
#include "inspector/screen/SystemFunctionTable.h"

#include <array>

namespace {

// Group 3, function 10 gives 778.
constexpr uint16_t Code(int group, int function)
{
    return static_cast<uint16_t>(group * 256 + function);
}

constexpr SSystemFunctionRange One(int group, int function, bool first = false, bool second = false)
{
    return {Code(group, function), Code(group, function), first, second};
}

// Both ends belong to the range: group 8 from 0 to 15 covers 2048 to 2063.
constexpr SSystemFunctionRange Range(int group, int from, int to, bool first = false, bool second = false)
{
    return {Code(group, from), Code(group, to), first, second};
}

// Marks a parameter in the table: one P for the first, two for both, none for a function without
// parameters.
constexpr bool P = true;

// Entries ascend and do not overlap; keep it so, since the lookup takes the first match.
// Neighbouring functions with different parameters need separate entries.
constexpr std::array kTable = {
    // System: alarm list, history, masks, clock, windows.
    Range(0, 0, 5), One(0, 10), One(0, 11), One(0, 12), One(0, 13), One(0, 15), One(0, 20), One(0, 21), One(0, 22),
    One(0, 24), One(0, 32), One(0, 100), One(0, 101), One(0, 102), One(0, 136), One(0, 137), Range(0, 138, 143),
    Range(0, 144, 149), One(0, 164), One(0, 165), One(0, 200),
    // Input windows.
    Range(1, 0, 2), Range(1, 4, 12),
    // Project languages.
    Range(2, 0, 99),
    // Printing.
    Range(3, 0, 2), One(3, 10, P), One(3, 11), One(3, 12, P), One(3, 13, P), Range(3, 20, 21),
    // Keys of an entry.
    One(4, 8), One(4, 13), One(4, 27), Range(4, 32, 126), One(4, 128), Range(4, 136, 142),
    // Users.
    Range(5, 0, 6), One(5, 7, P), One(5, 8), Range(5, 9, 10, P), One(5, 11),
    // Value entry keys.
    One(6, 8), One(6, 45), Range(6, 48, 57), One(6, 128), Range(6, 136, 139), Range(6, 145, 148, P),
    // Unit groups.
    Range(7, 1, 10),
    // Recipes.
    Range(8, 0, 15, P), Range(8, 16, 18), One(8, 19, P),
    // Curve archive blocks.
    Range(9, 0, 99),
    // System values.
    Range(10, 0, 5), Range(10, 8, 15), Range(10, 17, 22), Range(10, 24, 25), One(10, 128),
    // Communication.
    Range(11, 0, 4),
    // Curve diagrams and archive files.
    Range(12, 0, 4, P, P), Range(12, 6, 7, P, P), Range(12, 8, 13, P), Range(12, 14, 15, P, P), Range(12, 16, 19, P),
    One(12, 21, P),
};

}  // namespace

std::span<const SSystemFunctionRange> SystemFunctionTable()
{
    return kTable;
}

// The pointer leads into the static table and is not to be freed. Code 0 is a valid function,
// while 3077 (group 12, function 5) falls into a gap and gives null.
const SSystemFunctionRange* FindSystemFunction(uint16_t code)
{
    for (const SSystemFunctionRange& range : kTable)
        if (code >= range.first && code <= range.last)
            return &range;
    return nullptr;
}
