#pragma once

#include <string>

class CPreviewStatic;
class CStateVfObject;

// Shows a text in a state's look in a preview: its text and background colours (palette
// indexes to RGB), font slot, alignment and the given size; a font slot of -1 takes the
// state's own.
void ShowStateText(CPreviewStatic& preview, const CStateVfObject& state, const std::string& text, int fontSize,
                   int fontSlot = -1);
