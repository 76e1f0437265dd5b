#pragma once

#include <QWidget>

#include "designer/app/ui/MyPropSheet.h"
#include "designer/settings/ui/PanelSettingsContext.h"

class CPaletteColorButton;

// The fourth page of the panel settings sheet: the six system colours of the panel's
// frames, in two groups of three. A picked colour goes into the project at once.
class CSysColPage : public QWidget, public CMyPropSheet::Page {
    Q_OBJECT

public:
    explicit CSysColPage(PanelSettingsContext context, QWidget* parent = nullptr);

    void OnSetActive() override;

    // By control number: 1514, 1520, 1522, 1504, 1510, 1512.
    CPaletteColorButton* ColorButton(int control) const;

private:
    PanelSettingsContext m_context;
    bool m_bInitialised = false;
    CPaletteColorButton* m_buttons[6];
};
