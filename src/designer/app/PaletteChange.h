#pragma once

#include <string>
#include <vector>

#include "designer/app/PaletteProjectColors.h"

class CPalette;
class CProjectData;
class MaskDocuments;

namespace platform {
class Progress;
}

// A changed palette as the palette page hands it over on OK.
struct PaletteChange {
    const CPalette* working = nullptr;
    // One of 2, 4, ..., 256.
    int paletteSize = 0;
    // The palette file chosen or saved last; empty keeps the project's.
    std::string paletteFile;
    // A palette file chosen in another folder and the path in the project folder it is
    // copied to when the change is applied; empty when nothing is to be copied.
    std::string copySource;
    std::string copyTarget;
    // 0: the colours move to the nearest colours of the new palette; 1: the indexes stay.
    int choice = 0;
};

// The masks' part of a palette change through the mask documents: each mask's document
// (the open one, or one opened without a window, saved and closed again) remaps its colours.
class DocumentColorRemapper : public MaskColorRemapper {
public:
    DocumentColorRemapper(MaskDocuments& documents, std::string projectDir)
        : m_documents(documents), m_projectDir(std::move(projectDir))
    {
    }
    void RemapMaskColors(const CMaskData& entry, const CPalette* oldPalette, const CPalette* newPalette) override;

private:
    MaskDocuments& m_documents;
    std::string m_projectDir;
};

// Applies the change: with different entry counts message 468 and nothing changes (0);
// so too when the chosen palette file cannot be copied into the project folder (message
// 120). Otherwise the palette size is stored, the colours are remapped (choice 0), the entries
// go into the project palette, the pictures (names as the masks use them) are converted to
// it, the palette file name is taken and the project is marked modified (1).
int ApplyPaletteChange(const PaletteChange& change, CProjectData& project, CPalette& projectPalette,
                       MaskColorRemapper& masks, platform::Progress& remapProgress,
                       platform::Progress* pictureProgress, const std::vector<std::string>& pictures);
