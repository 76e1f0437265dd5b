#pragma once

#include <string>

class CCompileContext;
class CRcpHeader;
class CVfRecipe;

// For every valid recipe of the run: its table in the data folder follows the new
// reference of the application folder (converted from the old one when the data folder
// holds a data reference, new otherwise), and the new reference becomes the data
// reference (".act"). Invalid recipes get error 869.
void WriteRecipeDataFiles(CCompileContext& context, const std::string& applicationFolder,
                          const std::string& dataFolder);

// The recipe's table "<folder><name>.tab" (L = 37 + 19t bytes a line, the last without
// CR LF) for the recipe of the property record, or else of the name and the new head.
// With the convert flag the old table is read in the old head's layout and keeps its
// values per column name and record position; a table that does not match the old head
// is written anew after question 765 (No leaves it as it was). The table is replaced
// whole or not at all. 0 written, 1 not.
int WriteRecipeDataFile(CCompileContext* context, const std::string& folder, const CVfRecipe* recipe,
                        bool& convert, const CRcpHeader* oldHead, const std::string& name,
                        const CRcpHeader* newHead);
