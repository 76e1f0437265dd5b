#pragma once

#include <string>

// The bitmap tool a new setting gets: the first common image editor found on the search
// path (gimp, krita, pinta, kolourpaint, mtpaint), or empty when there is none, so that the
// bitmap tool command says that no tool is set instead of starting a program that is not
// there.
std::string DefaultBitmapTool();

// The program a bitmap tool setting names: the setting as it stands, but the default when it
// is still the Windows program the settings were once given and that is not on the path.
std::string ResolvedBitmapTool(const std::string& setting);
