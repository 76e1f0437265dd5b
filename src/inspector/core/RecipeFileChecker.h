#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "inspector/core/RecipeFiles.h"

// The start-up check of the recipe data files against the references the compiler wrote:
// a missing data file is created with empty records, an unchanged one is verified line by
// line, and one whose layout changed (records or tags added, removed or moved) is
// converted, keeping every value whose tag still exists. A data file is only ever
// replaced whole by one of the right size, and its copy of the reference only after it.
class CRecipeFileChecker {
public:
    // Every APPL/*.REF in name order; the first recipe that fails shows its fatal text and
    // gives false.
    bool CheckAll();
    // 0 when the recipe's files are right (after creating or converting them), else a
    // negative result of recipefile.
    int CheckRecipe(const std::string& name);
    static std::string GetErrorText(int code, const std::string& name);

private:
    int CheckAndConvert(const std::string& name, bool copyMissing);
    int CreateDataFiles(const std::string& name);
    int VerifyDataFile(const std::string& name, bool convert, const SRecipeReference& fresh,
                       const SRecipeReference& old);
    int ConvertDataFile(const std::string& name, const SRecipeReference& fresh, const SRecipeReference& old);
    static bool IsValidLine(const std::string& line, uint32_t tags);
    static std::vector<int> MapColumns(const SRecipeReference& fresh, const SRecipeReference& old);
    std::string ConvertLine(const std::string& oldLine, uint32_t line, const SRecipeReference& fresh,
                            const std::vector<int>& columns) const;
    static bool HasEnoughSpace(uint64_t size);
    static void ReportProgress(const std::string& file, uint64_t done, uint64_t length, int& lastStep);
};
