#include "designer/app/ui/PaletteApply.h"

#include "designer/app/MaskDocuments.h"
#include "designer/app/ui/PaletteApplyDlg.h"
#include "designer/app/ui/WorkProgressDlg.h"

int ApplyChangedPalette(PaletteChange change, CProjectData& project, CPalette& projectPalette,
                        MaskDocuments& documents, const std::string& projectDir, QWidget* parent)
{
    CPaletteApplyDlg ask(parent);
    if (ask.exec() != QDialog::Accepted)
        return -1;
    change.choice = ask.GetChoice();
    DocumentColorRemapper masks(documents, projectDir);
    // One window follows the masks and then the pictures.
    CWorkProgressDlg progress(static_cast<int>(RemapProgressCaption()));
    progress.Create(parent);
    const int result = ApplyPaletteChange(change, project, projectPalette, masks, progress, &progress,
                                          documents.CollectUsedPictures());
    progress.DestroyWindow();
    documents.UpdateMaskViews(0, false);
    return result;
}
