#pragma once

#include <string>

#include "designer/app/ui/MyPropSheet.h"
#include "designer/base/Palette.h"

class CEditPalettePage;
class CSelPalettePage;
class CVantrelApp;

// The palette sheet: the first page chooses the palette size and file, the second edits
// the working palette against a source palette. Only the working palette, the chosen name
// and files saved into the project folder change until OK applies the result.
class CPaletteDlg : public CMyPropSheet {
    Q_OBJECT

public:
    explicit CPaletteDlg(CVantrelApp& app, QWidget* parent = nullptr);

    CVantrelApp& App() const { return m_app; }
    CSelPalettePage* SelectPage() const { return m_select; }
    CEditPalettePage* EditPage() const { return m_edit; }

    // Set when a palette file was chosen or an entry of the working palette changed.
    bool m_bPaletteChanged = false;
    // Set when an entry changed, cleared when the working palette is saved as a file.
    bool m_bUnsavedEdits = false;
    // The copy of the project palette both pages edit.
    CPalette m_working;
    // The palette file chosen on the first page or saved on the second, whichever was last.
    std::string m_strPaletteFile;
    // The file of m_strPaletteFile when it was chosen in another folder: it is copied into
    // the project folder only on OK, so Cancel leaves the folder as it was.
    std::string m_strPaletteCopySource;

private:
    CVantrelApp& m_app;
    CSelPalettePage* m_select;
    CEditPalettePage* m_edit;
};
