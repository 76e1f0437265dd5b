/*
 * Builds a function entry from plain values, appends it to the given catalogue and returns it for
 * further changes by the test.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "designer/model/Funcs.h"
#include "designer/model/OneFunc.h"

namespace test {

// A function of a catalogue made in a test, offered on every panel variant.
inline COneFunc& AddCatalogueFunction(CFuncs& catalogue, const std::string& name, int category, int number,
                                      uint32_t flags, int kind1 = 0, int kind2 = 0, int32_t tagSelection = 0)
{
    // These bits are ORed into the caller's flags, so a test can't make a function that lacks one
    // of the variants.
    constexpr uint32_t kEveryVariant = (1u << 13) | (1u << 14) | (1u << 15);
    auto function = std::make_unique<COneFunc>();
    function->m_name = name;
    // Category and number are cut to eight bits: 256 would be stored as 0.
    function->m_category = static_cast<uint8_t>(category);
    function->m_number = static_cast<uint8_t>(number);
    function->m_flags = flags | kEveryVariant;
    function->m_param1Kind = kind1;
    function->m_param2Kind = kind2;
    function->m_tagSelection = tagSelection;
    catalogue.m_functions.push_back(std::move(function));
    // The catalogue owns the function; the reference must not be used after the entry is removed.
    return *catalogue.m_functions.back();
}

}  // namespace test
