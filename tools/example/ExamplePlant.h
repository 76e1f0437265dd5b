#pragma once

#include <string>

// Builds the example project, a small press line, in an empty folder through the
// designer's application object: a new project on the program folder's catalogues,
// filled with tags bound to a PLC, data blocks, texts in three languages and character
// sets, pictures, a recipe, a curve archive, users and levels, and masks that show every
// object kind, then saved as the designer saves it. False with the reason in error.
bool BuildExamplePlant(const std::string& programDir, const std::string& projectDir, std::string* error);
