/*
 * Checks the designer's function catalogue and the inspector's function table against each other,
 * in both directions. The fixture loads the catalogue afresh for each test; one test looks up
 * every catalogue code in the table, the other walks the table's code ranges back into the
 * catalogue.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>

#include "designer/model/Funcs.h"
#include "designer/model/OneFunc.h"
#include "inspector/screen/SystemFunctionTable.h"

namespace {

// The function catalogue the designer ships, as the designer reads it.
class SystemFunctionCatalogue : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(catalogue.Load(std::string(VANTREL_PROGRAM_DIR) + "/FUNCS.CFG", CFuncs::FontCheck::Skip), 0);
        // With an empty catalogue the first test's loop would run no checks and pass.
        ASSERT_FALSE(catalogue.GetFunctions().empty());
    }

    CFuncs catalogue;
};

TEST_F(SystemFunctionCatalogue, EveryCatalogueFunctionIsOneTheInspectorRunsWithTheSameParameters)
{
    for (const auto& function : catalogue.GetFunctions()) {
        const uint16_t code = function->GetFunctionCode();
        const SSystemFunctionRange* range = FindSystemFunction(code);
        // Fatal, because the next two checks dereference the range.
        ASSERT_NE(range, nullptr) << "code " << code << " has no function in the inspector";
        EXPECT_EQ(range->firstParameter, function->HasFlag(COneFunc::kFirstParameter)) << "code " << code;
        EXPECT_EQ(range->secondParameter, function->HasFlag(COneFunc::kSecondParameter)) << "code " << code;
    }
}

TEST_F(SystemFunctionCatalogue, EveryFunctionOfTheInspectorIsInTheCatalogue)
{
    // Counts instead of a set: a missing code reads as 0 and one listed twice as 2, so both fail.
    std::map<uint16_t, int> listed;
    for (const auto& function : catalogue.GetFunctions())
        ++listed[function->GetFunctionCode()];
    // Ranges include their last code; the 32-bit counter can step past 65535, where a 16-bit one
    // would wrap to 0 and loop forever.
    for (const SSystemFunctionRange& range : SystemFunctionTable())
        for (uint32_t code = range.first; code <= range.last; ++code)
            EXPECT_EQ(listed[static_cast<uint16_t>(code)], 1) << "code " << code;
}

}  // namespace
