#pragma once

#include <string>
#include <vector>

// What the bitmap page of the object sheets lists and looks up.
namespace BitmapPageRules {

// The ".bmp" files of the folder (the extension in any case), sorted without regard to
// case; an unreadable folder lists none.
std::vector<std::string> ListPictures(const std::string& folder);

// The entry of the list that names the picture, without regard to case (the states keep
// their names in lower case, the files may not be); -1 for none or an empty name.
int FindPicture(const std::vector<std::string>& pictures, const std::string& name);

// The picture's size text shown below the list: " " and text 33068 with the width and
// height; empty without a picture.
std::string SizeText(const std::string& name, int width, int height);

// The filter of the import dialog ("name|patterns|...||"): every picture kind the readers
// know, then bitmaps alone; each pattern in lower and upper case.
std::string ImportFilter();

// The library text of a bitmap tool that could not be started, by its result code (2 file
// not found, 3 path not found, 5 access denied; the texts of the inspector's start, any
// code they do not name the unknown one; text 47340 when no tool is set).
std::string ToolErrorText(int code);

}  // namespace BitmapPageRules
