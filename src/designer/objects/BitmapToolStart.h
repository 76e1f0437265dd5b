#pragma once

#include <string>

// The result of a started bitmap tool; other results are the codes of
// BitmapPageRules::ToolErrorText.
inline constexpr int kBitmapToolStarted = 33;
// The result when no bitmap tool is set (an empty setting, or the former Windows default
// with no image editor on this system).
inline constexpr int kBitmapToolNotSet = -1;

// Starts the bitmap tool on the picture (its name the one argument, no shell between) in
// the image folder, without waiting for it: kBitmapToolStarted, kBitmapToolNotSet, or 2
// when the program is not found, 3 when the folder does not exist, 5 when it cannot be
// started.
int StartBitmapTool(const std::string& setting, const std::string& pictureName, const std::string& imageFolder);
