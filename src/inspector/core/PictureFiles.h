#pragma once

#include <string>

// The pictures of the project's picture folder. The compiler writes each with the panel's
// picture extension, ".PCX" or ".BMP", so every lookup tries both, in that order.
inline constexpr char kPcxExtension[] = ".PCX";
inline constexpr char kBmpExtension[] = ".BMP";

// The picture file of the name without extension (a picture number or a system picture
// such as "WARNING") in APPL/BMP/; empty when neither extension exists.
std::string PictureFilePath(const std::string& baseName);
// The file of picture number n.
std::string ProjectPictureFilePath(int number);

// Reports a picture that could not be drawn by system message 17: number -1 by the file
// name; another by "n.PCX" with the source name the designer recorded in the image list
// (APPL/<project>.ILT). A number the image list lacks is not reported.
void ReportPictureError(int number, const std::string& fileName);
