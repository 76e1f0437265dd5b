#pragma once

class CPalette;
class CProjectData;
class CMaskData;

namespace platform {
class Progress;
}

// The masks' part of a palette change: each mask of the directory gets its document
// (opened without a window when it is not open), remaps all its colours and is saved and
// closed again when it was opened for this.
class MaskColorRemapper {
public:
    virtual ~MaskColorRemapper() = default;
    virtual void RemapMaskColors(const CMaskData& entry, const CPalette* oldPalette, const CPalette* newPalette) = 0;
};

// The caption of the progress window of RemapProjectColors.
unsigned RemapProgressCaption();

// Moves every colour of the project information and of every mask from the old palette
// to the nearest colours of the new one. The progress runs from 0 to the mask count + 1,
// one step for the project lists, one per mask and one at the end; it cannot be cancelled.
void RemapProjectColors(const CPalette* oldPalette, const CPalette* newPalette, CProjectData& project,
                        MaskColorRemapper& masks, platform::Progress& progress);
