#pragma once

#include <vector>

#include <QWidget>

#include "designer/app/ui/MyPropSheet.h"

class CPaletteColorButton;
class CPaletteDlg;
class CPaletteGridListBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

// The palette sheet's first page: the palette size offered by the panel, the working
// palette with the values of its selected entry, the palette file, a preview of the colour
// popup and the palette report. OK applies the sheet's result to the project.
class CSelPalettePage : public QWidget, public CMyPropSheet::Page {
    Q_OBJECT

public:
    explicit CSelPalettePage(CPaletteDlg& sheet, QWidget* parent = nullptr);

    void OnSetActive() override;
    bool OnApply() override;

    // The working palette changed: the grid, the preview and entry 0 are shown again.
    void ShowWorkingPalette();
    void ShowPaletteFileName();

    QComboBox* SizeList() const { return m_sizes; }
    CPaletteGridListBox* Grid() const { return m_grid; }
    QLineEdit* FileField() const { return m_file; }
    QPushButton* ChooseButton() const { return m_choose; }
    QPushButton* PrintButton() const { return m_print; }
    CPaletteColorButton* PreviewButton() const { return m_preview; }
    QString ShownValue(int field) const;

    void OnChooseFile();
    void OnPrint();

private:
    void OnInitDialog();
    void OnGridSelection(int index);
    void OnPreview();
    int ChosenSize() const;

    CPaletteDlg& m_sheet;
    bool m_bInitialised = false;
    std::vector<int> m_offered;
    QComboBox* m_sizes;
    CPaletteGridListBox* m_grid;
    // Red, green, blue and index of the selected entry.
    QLineEdit* m_values[4];
    QLineEdit* m_file;
    CPaletteColorButton* m_preview;
    QPushButton* m_choose;
    QPushButton* m_print;
};
