#pragma once

#include <QWidget>

#include "designer/app/ui/MyPropSheet.h"
#include "designer/settings/ui/PanelSettingsContext.h"

class CPaletteColorButton;
class QRadioButton;

// The first page of the panel settings sheet: the three message line colours, the window
// background and the further colour of the error display, and whether active errors can
// be acknowledged. A picked colour goes into the project at once. It prints the panel
// settings report for the whole sheet.
class CErrorPage : public QWidget, public CMyPropSheet::Page {
    Q_OBJECT

public:
    explicit CErrorPage(PanelSettingsContext context, QWidget* parent = nullptr);

    void OnSetActive() override;
    PrintScope GetPrintScope() const override { return PrintScope::WholeSheet; }
    void PageSetup() override;
    void Print() override;

    // By control number: 1216, 1217, 1218, 1154, 1155.
    CPaletteColorButton* ColorButton(int control) const;
    QRadioButton* Radio(int second) const { return m_radios[second]; }

private:
    void OnInitDialog();
    void OnRadio(bool second);

    PanelSettingsContext m_context;
    bool m_bInitialised = false;
    CPaletteColorButton* m_buttons[5];
    QRadioButton* m_radios[2];
};
