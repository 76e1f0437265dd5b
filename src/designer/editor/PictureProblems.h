#pragma once

#include <string>

#include "designer/editor/MaskDC.h"

// Names the object whose picture failed, for message 104.
struct PictureOwner {
    int kind = 8;
    std::string position;  // the object's position text
    std::string maskName;
};

// Settles, outside painting, a picture a face could not show: one that needs conversion
// (result 8) becomes a panel bitmap in the project's image folder and the state takes the
// stored name; every other failure, and a failed conversion, shows message 104 (type,
// position, mask, file, code) and clears the state's name. True when the state's new
// name can be shown.
bool ResolvePictureProblem(const PictureProblem& problem, const PictureOwner& owner, std::string& stateName);
