/*
 * Builds the controls that several general pages have in common and keeps their indexes in step
 * with the stored values. Radio ids and combo positions count from 0 in the order of the texts, so
 * pages can store them directly as frame choice or display mode. The functions create their
 * widgets under the given page and mostly leave the layout to the caller. RelabelStates differs in
 * that it works on an existing state control and the sheet page it feeds.
 */
#include "designer/objects/ui/StatePageWidgets.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "designer/app/ui/ResText.h"
#include "designer/model/ObjectKinds.h"
#include "designer/objects/StateSheetRules.h"
#include "designer/objects/ui/BitmapSelPage.h"
#include "designer/objects/ui/GeneralTagField.h"
#include "designer/objects/ui/ObjectSheet.h"
#include "designer/objects/ui/StatePageControl.h"
#include "designer/tags/ui/TextSelectPage.h"

QGroupBox* MakeRadioGroup(QWidget* page, unsigned title, std::initializer_list<unsigned> texts, QButtonGroup** group)
{
    // text numbers: passed in
    auto* box = new QGroupBox(ResText(title), page);
    *group = new QButtonGroup(box);
    auto* layout = new QVBoxLayout(box);
    int id = 0;
    for (unsigned text : texts) {
        // text numbers: passed in
        auto* radio = new QRadioButton(ResText(text), box);
        (*group)->addButton(radio, id++);
        layout->addWidget(radio);
    }
    // With no texts there is no button to check, and this does nothing.
    SetRadioIndex(*group, 0);
    return box;
}

void PlaceTagField(QGridLayout* grid, CGeneralTagField& field, int row)
{
    // The new labels take the grid's widget as parent, so the grid should already be installed on
    // the page. The field fills two rows, and the address list spans the combo and button columns.
    QWidget* page = grid->parentWidget();
    grid->addWidget(new QLabel(ResText(45015), page), row, 0);
    grid->addWidget(field.Combo(), row, 1);
    grid->addWidget(field.BrowseButton(), row, 2);
    grid->addWidget(new QLabel(ResText(45016), page), row + 1, 0);
    grid->addWidget(field.AddressList(), row + 1, 1, 1, 2);
}

FrameRadios MakeFrameRadios(QWidget* page)
{
    FrameRadios radios;
    radios.box = MakeRadioGroup(page, TextId(45000), {TextId(45001), TextId(45002), TextId(45003)}, &radios.group);
    return radios;
}

void SetRadioIndex(QButtonGroup* group, int index)
{
    // In a group with ids 0 to 2, index 7 finds no button and falls back to 0; an empty group is
    // left alone.
    QAbstractButton* button = group->button(index);
    if (!button)
        button = group->button(0);
    if (button)
        button->setChecked(true);
}

int RadioIndex(const QButtonGroup* group)
{
    // checkedId gives -1 when nothing is checked, which counts as the first button.
    const int id = group->checkedId();
    return id < 0 ? 0 : id;
}

QComboBox* MakeDisplayModeCombo(QWidget* page, int modeCount)
{
    auto* combo = new QComboBox(page);
    // text numbers: 45005-45009
    const unsigned texts[] = {TextId(45005), TextId(45006), TextId(45007), TextId(45008), TextId(45009)};
    // Both limits are needed: a count of 7 stops at the five texts, and 0 or less gives an empty
    // combo. Adding in mode order makes the combo index equal to the mode.
    for (int mode = 0; mode < modeCount && mode < kAllDisplayModes; ++mode)
        combo->addItem(ResText(texts[mode]));
    return combo;
}

TouchBoxes MakeTouchBoxes(QWidget* page)
{
    TouchBoxes boxes;
    boxes.delayed = new QCheckBox(ResText(45010), page);
    boxes.doubleTouch = new QCheckBox(ResText(45011), page);
    // The struct is captured by value because it is local and the handlers outlive this call; the
    // copied pointers refer to children of the page.
    auto exclude = [boxes](bool delayedClicked) {
        int32_t delayed = boxes.delayed->isChecked() ? 1 : 0;
        int32_t doubleTouch = boxes.doubleTouch->isChecked() ? 1 : 0;
        StateSheetRules::ExcludeOtherTouch(delayed, doubleTouch, delayedClicked);
        // setChecked does not emit clicked, so writing both boxes back cannot start the handlers
        // again. With delayed set, a click on double arrives as 1 and 1 with delayedClicked false,
        // and delayed is cleared.
        boxes.delayed->setChecked(delayed != 0);
        boxes.doubleTouch->setChecked(doubleTouch != 0);
    };
    QObject::connect(boxes.delayed, &QCheckBox::clicked, page, [exclude] { exclude(true); });
    QObject::connect(boxes.doubleTouch, &QCheckBox::clicked, page, [exclude] { exclude(false); });
    return boxes;
}

void RelabelStates(CObjectSheet& sheet, CStatePageControl& control, const QStringList& labels, bool textAlignment,
                   const int* numberChoice, int bitmapOption, int* bitmapIndexMode)
{
    // This alone reaches only the next ApplyDisplayMode; a text or bitmap page in use has to be
    // bound again below. The other modes have no page to update.
    control.SetLabels(labels);
    if (control.DisplayMode() == DisplayMode::Texts)
        sheet.TextPage().SetStates(&control.States(), control.CurrentIndexPtr(), labels, textAlignment, false,
                                   numberChoice);
    else if (control.DisplayMode() == DisplayMode::Bitmaps)
        sheet.BitmapPage().SetStates(&control.States(), control.CurrentIndexPtr(), labels, bitmapOption,
                                     bitmapIndexMode);
}
