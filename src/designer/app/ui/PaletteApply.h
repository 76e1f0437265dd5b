#pragma once

#include <string>

#include "designer/app/PaletteChange.h"

class CPalette;
class CProjectData;
class MaskDocuments;
class QWidget;

// The palette page's OK with a changed palette: the apply dialog asks whether colours move
// to the nearest new colours or keep their numbers; then the change is applied under
// progress windows (ApplyPaletteChange) and the mask windows are redrawn. -1 when the
// dialog was cancelled (the page stays open), else the result of ApplyPaletteChange.
int ApplyChangedPalette(PaletteChange change, CProjectData& project, CPalette& projectPalette,
                        MaskDocuments& documents, const std::string& projectDir, QWidget* parent);
