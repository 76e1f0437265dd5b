/*
 * Gives the colour rows of the settings pages one way to be built and one way to store a picked
 * colour.
 */
#include "designer/settings/ui/PanelColorButtons.h"

#include <QGridLayout>
#include <QLabel>

#include "designer/app/ui/PaletteColorButton.h"
#include "designer/app/ui/ResText.h"
#include "designer/settings/PanelSettingsRules.h"
#include "designer/settings/ui/PanelSettingsContext.h"

CPaletteColorButton* AddColorRow(QGridLayout& grid, int row, unsigned labelId, int control, QWidget* page)
{
    // text numbers: passed in
    auto* label = new QLabel(ResText(labelId), page);
    auto* button = new CPaletteColorButton(page);
    button->setObjectName(QString::number(control));
    // With a buddy, the label's mnemonic key moves the focus to the button.
    label->setBuddy(button);
    grid.addWidget(label, row, 0);
    grid.addWidget(button, row, 1);
    return button;
}

void PickInto(CPaletteColorButton& button, int32_t& field, const PanelSettingsContext& context)
{
    // The popup gets a local copy, so SetColor() can still compare the old value with the new.
    int index = field;
    if (button.PickColor(&index, nullptr))
        context.Changed(PanelSettingsRules::SetColor(field, index));
}
