#pragma once

#include <initializer_list>

#include <QStringList>

class CGeneralTagField;
class CObjectSheet;
class CStatePageControl;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGridLayout;
class QGroupBox;
class QWidget;

// Controls that the general pages of the state-carrying objects share, built in code with
// their texts by number.

// A group box titled by the text number with one radio button per text number, ids 0 to
// n - 1 in that order, the first checked.
QGroupBox* MakeRadioGroup(QWidget* page, unsigned title, std::initializer_list<unsigned> texts, QButtonGroup** group);

// The rows of a general page's tag: its label, combo and browse button, then the label of
// the PLC addresses and their list, from the row on.
void PlaceTagField(QGridLayout* grid, CGeneralTagField& field, int row);

// The frame radios raised, single line and no frame (ids 0 to 2) in their group box.
struct FrameRadios {
    QGroupBox* box = nullptr;
    QButtonGroup* group = nullptr;
};
FrameRadios MakeFrameRadios(QWidget* page);

// Radio groups read and written by index: a group always has a checked button, so an
// index no button has checks the first.
void SetRadioIndex(QButtonGroup* group, int index);
int RadioIndex(const QButtonGroup* group);

// The display-mode combo with the first modeCount of texts, colours, bitmaps and the two
// modes without a state page.
QComboBox* MakeDisplayModeCombo(QWidget* page, int modeCount);
inline constexpr int kModesWithStatePage = 3;
inline constexpr int kAllDisplayModes = 5;

// The delayed and double touch boxes: setting one clears the other.
struct TouchBoxes {
    QCheckBox* delayed = nullptr;
    QCheckBox* doubleTouch = nullptr;
};
TouchBoxes MakeTouchBoxes(QWidget* page);

// New labels of the states: the control keeps them for the next display mode, and the
// text or bitmap page already shown gets them at once, bound as the control binds it.
void RelabelStates(CObjectSheet& sheet, CStatePageControl& control, const QStringList& labels, bool textAlignment,
                   const int* numberChoice, int bitmapOption, int* bitmapIndexMode);
