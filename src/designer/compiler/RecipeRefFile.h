#pragma once

#include <cstdint>
#include <string>

class CCompileContext;
class CVfRecipe;

// A recipe name becomes the name of its files in two folders of the panel: it must not
// be empty and may hold only the characters of an 8.3 name (no separator, no point, so
// no "..", no blank).
bool IsRecipeFileName(const std::string& name);
// The recipe's file with that extension: the name in lower case, a point, the extension.
std::string RecipeFileName(const std::string& name, const std::string& extension);

// The first recipe object of a name writes <folder><name>.ref (head "RCPREF", records,
// the two record groups, one column per tag name); a later object of the same name
// (existing) only compares itself with that file, each difference an error 716. A name
// that cannot be a file name is refused with its error line. The size of the reference
// file, 0 when it could not be written.
uint32_t WriteRecipeRefFile(CCompileContext& context, const std::string& folder, uint32_t compileCounter,
                            const CVfRecipe& recipe, bool existing);
