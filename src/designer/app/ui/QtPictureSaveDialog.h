#pragma once

#include "designer/app/PictureImport.h"

class QWidget;

// The save dialog of a picture import as the desktop shows it: initial name and folder
// from the request, the filter of its extension (text 41604 for pcx, else 41605), an
// overwrite question. Cancel gives nothing, so the import fails
// and names no file.
PictureSaveDialog MakeQtPictureSaveDialog(QWidget* parent = nullptr);
