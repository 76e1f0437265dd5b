#pragma once

#include <string>

class CProjectData;

// The mask information of a mask: its sheet's caption, the mask information text (214)
// and the mask file name.
std::string MaskInformationCaption(const std::string& maskFileName);

// The information is shown only for a mask of the project's mask directory; for any
// other the user is told so (103) and the answer is false.
bool CanShowMaskInformation(CProjectData& project, const std::string& maskFileName);
