#pragma once

#include <string>

#include "designer/compiler/SectionPlace.h"

class CCompileContext;

namespace platform {
class Archive;
}

// Appends the recipe definitions of the run to the project file, each with the message
// references of the PLC data blocks that carry its tags, and gives their offset and
// count. Then recipe data (".act" and ".tab" files) in the data folder whose recipe no
// longer exists is deleted after the question 771 (with "yes to all" and "no to all").
SectionPlace WriteRecipeSection(CCompileContext& context, platform::Archive& archive, const std::string& dataFolder);
