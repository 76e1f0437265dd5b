#pragma once

#include <string>
#include <vector>

#include <QWidget>

#include "designer/app/ui/MyPropSheet.h"

class CPalette;
class MaskDocuments;
class QListWidget;
class QPushButton;

// The bitmap conversion page of the project tools sheet: the pictures the masks use, and
// a button that stores each of them again as an 8-bit bitmap in the colours of the
// current project palette.
class CConvertBmpPage : public QWidget, public CMyPropSheet::Page {
    Q_OBJECT

public:
    static constexpr unsigned kHelpContext = 0x2060F;

    // The masks whose pictures are listed, and the palette they are converted to.
    CConvertBmpPage(MaskDocuments& masks, const CPalette& palette, QWidget* parent = nullptr);

    // The names come from the reference walk over all masks, each time the page is shown.
    void OnSetActive() override;
    // Converts every listed picture in place; the progress window's Cancel stops after the
    // current one.
    void OnConvert();
    // The page's help topic.
    void OnHelp();

    QListWidget* List() const { return m_list; }
    QPushButton* ConvertButton() const { return m_convert; }
    std::vector<std::string> ListedNames() const;

private:
    MaskDocuments& m_masks;
    const CPalette& m_palette;
    QListWidget* m_list;
    QPushButton* m_convert;
};

// Puts the page first into the project tools sheet, with Close (33045) in place of
// Cancel and the page's help topic on the Help button while it is the active page.
void RegisterBitmapConversionPage();
