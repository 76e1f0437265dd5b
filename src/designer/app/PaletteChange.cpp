/*
 * Carries out a confirmed palette change on the open project. The steps that can refuse, the entry
 * count check and the file copy, come before anything in the project is touched.
 * RemapProjectColors then hands each mask to the remapper, which works through the mask's
 * document.
 */
#include "designer/app/PaletteChange.h"

#include "designer/app/MaskDocuments.h"
#include "designer/app/PaletteFile.h"
#include "designer/app/PictureImport.h"
#include "designer/base/Palette.h"
#include "designer/base/TextResources.h"
#include "designer/model/ModelContext.h"
#include "designer/model/ProjectData.h"

void DocumentColorRemapper::RemapMaskColors(const CMaskData& entry, const CPalette* oldPalette,
                                            const CPalette* newPalette)
{
    bool openedHere = false;
    MaskDocument* document = m_documents.GetMaskDocument(entry, m_projectDir, &openedHere);
    if (!document)
        return;
    document->RemapPaletteColors(oldPalette, newPalette);
    // A document that was already open is neither saved nor closed here, so its new colours stay
    // in the open document.
    if (openedHere) {
        document->Save();
        document->Close();
    }
}

int ApplyPaletteChange(const PaletteChange& change, CProjectData& project, CPalette& projectPalette,
                       MaskColorRemapper& masks, platform::Progress& remapProgress,
                       platform::Progress* pictureProgress, const std::vector<std::string>& pictures)
{
    // The counts are checked first, so a refused palette changes nothing at all.
    if (!change.working || change.working->GetEntryCount() != projectPalette.GetEntryCount()) {
        MessageBoxById(468, std::string(), platform::MessageStyle::Ok | platform::MessageStyle::IconError);
        return 0;
    }
    if (!CopyChosenPaletteFile(change.copySource, change.copyTarget))
        return 0;
    if (change.paletteSize != project.m_paletteColorCount)
        project.m_paletteColorCount = change.paletteSize;
    if (change.choice == 0) {
        // The remap must run before CopyPaletteEntries, which overwrites the entries that tell
        // what colour each old index stood for.
        const CPalette oldPalette = projectPalette;
        RemapProjectColors(&oldPalette, change.working, project, masks, remapProgress);
    }
    CopyPaletteEntries(*change.working, projectPalette);
    // The picture colours are read from the project palette, so it must already hold the new
    // entries.
    ConvertProjectPictures(pictures, PictureColorsFromPalette(projectPalette), pictureProgress);
    if (!change.paletteFile.empty())
        project.m_paletteFile = change.paletteFile;
    GetModelContext().SetProjectModified(true);
    return 1;
}
