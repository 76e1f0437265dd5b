#pragma once

#include <string>

#include "designer/app/ui/NewFileDlg.h"

class CPreviewStatic;
class QLabel;

// The picture file dialog of the bitmap page: the file dialog with a preview of the
// current picture file and a line with its size (text 33068). Only regular files are
// previewed; a file of a picture kind that cannot be decoded is reported by message 698.
class CPreviewFileDlg : public CNewFileDlg {
    Q_OBJECT

public:
    // As CNewFileDlg: open or save, default extension, file name, flags, filter
    // ("name|patterns||"), parent.
    CPreviewFileDlg(bool openFileDialog, const std::string& defaultExtension, const std::string& fileName,
                    unsigned flags, const std::string& filter, QWidget* parent = nullptr);

    // The current file changed (also called on folder changes): the preview shows the
    // file and the size line its size, or both are emptied.
    void OnCurrentChanged(const QString& path);

    CPreviewStatic* Preview() const { return m_preview; }
    QLabel* SizeLine() const { return m_sizeLine; }

private:
    CPreviewStatic* m_preview = nullptr;
    QLabel* m_sizeLine = nullptr;
};

// Whether the name has the extension of a picture kind the readers know (bmp, pcx, png,
// jpg, jpeg, gif; any case).
bool HasPictureExtension(const std::string& name);
