/*
 * Folds a copy byte by byte, so the length and every byte outside A-Z stay unchanged.
 */
#include "designer/model/NameCase.h"

#include <algorithm>

std::string LowerCaseName(const std::string& name)
{
    std::string lower = name;
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
    return lower;
}
