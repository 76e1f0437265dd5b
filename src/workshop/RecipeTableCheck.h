#pragma once

#include <string>

// Before recipe data goes to the panel: every recipe reference (*.ref) of the appl/
// folder must be readable and have its table (same title, ".tab") in the data/ folder,
// and each table must fit its reference; a table that fits is rewritten in the fixed
// columns the panel reads. 0 when all are checked; 54 a reference cannot be read, 1 its
// table is missing, 55 a table does not fit, each with that file's name. A table that
// cannot be opened for the rewrite is no error here.
int CheckRecipeTables(const std::string& applFolder, const std::string& dataFolder, std::string* failedName);

namespace RecipeTableResult {
inline constexpr int TableMissing = 1;
inline constexpr int ReferenceUnreadable = 54;
inline constexpr int TableFormat = 55;
}  // namespace RecipeTableResult
