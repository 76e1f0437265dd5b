#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace platform {
class Archive;
}
class CCompileContext;
class CDrawObj;
class COneRcpDef;
class CVfRecipe;

// The compile step of a recipe object: its record in the mask's dynamic section, and the
// recipe's definition in the context, made by the first object of the name and compared
// by every later one (a difference is an error and marks the definition invalid, so its
// data file is not written). The first object of a name writes the recipe's reference
// file into the output tree's application folder; later ones compare with it. The names
// already compiled on this mask are in usedNames, which grows by this object's name.
void CompileRecipeObj(CCompileContext& context, platform::Archive& archive, CDrawObj& object,
                      const std::string& position, uint16_t* previousLength, std::vector<std::string>* usedNames,
                      uint16_t objectIndex);

// The recipe mode and the target masks of the mode-1 functions into the definition; for
// an existing definition the values it had are compared with the new ones. In mode 0 the
// property record's functions are cleared.
void CompileRecipeDefs(CCompileContext& context, CVfRecipe& recipe, COneRcpDef& definition,
                       const std::string& position, bool isNew);
