#include "designer/app/ui/PaletteApply.h"

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include "designer/app/MaskDocuments.h"
#include "designer/app/ui/PaletteApplyDlg.h"
#include "designer/app/ui/WorkProgressDlg.h"

namespace {

// The progress window took the activation with it, and the sheet closes after this, so no
// window would have the keyboard: the main window takes it back once the sheet is gone and
// its keys (Ctrl+S) work again.
void GiveMainWindowTheActivation(QWidget* parent)
{
    if (!parent)
        return;
    QWidget* main = parent->window();
    while (main->parentWidget())
        main = main->parentWidget()->window();
    QTimer::singleShot(0, main, [main] {
        if (main->isVisible() && !QApplication::activeModalWidget())
            main->activateWindow();
    });
}

}  // namespace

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
    GiveMainWindowTheActivation(parent);
    return result;
}
