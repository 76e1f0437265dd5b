#pragma once

#include <cstdint>

class CPaletteColorButton;
class QGridLayout;
class QWidget;
struct PanelSettingsContext;

// Pieces the colour rows of the panel settings pages share.

// A label of that text number and a colour button named by its control number, in that
// row of the grid; the button.
CPaletteColorButton* AddColorRow(QGridLayout& grid, int row, unsigned labelId, int control, QWidget* page);

// Opens the colour popup of the button on the record field; a colour picked goes into the
// field at once and marks the project modified when it differs.
void PickInto(CPaletteColorButton& button, int32_t& field, const PanelSettingsContext& context);
