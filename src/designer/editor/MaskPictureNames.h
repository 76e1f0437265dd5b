#pragma once

#include <string>
#include <vector>

class CVantrelDoc;

// Appends the picture names the mask's objects show, in lower case, each once in the list:
// the states of bitmap objects and the states of objects that show pictures by mode.
void AppendMaskPictureNames(const CVantrelDoc& document, std::vector<std::string>* names);
