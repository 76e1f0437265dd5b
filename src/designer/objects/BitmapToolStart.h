#pragma once

#include <string>

// The result of a started bitmap tool; other results are the codes of
// BitmapPageRules::ToolErrorText.
inline constexpr int kBitmapToolStarted = 33;

// The program a bitmap tool setting names: the setting, or the desktop's opener when the
// setting is empty or still the Windows program the settings default to and that does not
// exist here.
std::string BitmapToolProgram(const std::string& setting);

// Starts the bitmap tool on the picture (its name the one argument, no shell between) in
// the image folder, without waiting for it: kBitmapToolStarted, or 2 when the program is
// not found, 3 when the folder does not exist, 5 when it cannot be started.
int StartBitmapTool(const std::string& setting, const std::string& pictureName, const std::string& imageFolder);
