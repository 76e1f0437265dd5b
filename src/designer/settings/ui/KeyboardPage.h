#pragma once

#include <string>
#include <vector>

#include <QWidget>

#include "designer/app/ui/MyPropSheet.h"
#include "designer/settings/ui/PanelSettingsContext.h"

class CPaletteColorButton;
class QComboBox;

// The third page of the panel settings sheet: the font slot and size of the panel's
// on-screen keyboard and its five colours. A picked colour goes into the project at once;
// the font and size when the page is left, and only when the user chose them, so that a
// stored size the font does not offer stays stored.
class CKeyboardPage : public QWidget, public CMyPropSheet::Page {
    Q_OBJECT

public:
    explicit CKeyboardPage(PanelSettingsContext context, QWidget* parent = nullptr);

    void OnSetActive() override;
    bool OnKillActive() override;

    QComboBox* FontCombo() const { return m_font; }
    QComboBox* SizeCombo() const { return m_size; }
    // By control number: 1416, 1208, 1439, 1438, 1154.
    CPaletteColorButton* ColorButton(int control) const;

private:
    void OnInitDialog();
    void FillSizes(int slot, int size, bool keepOrMiddle);
    void OnFontChosen();

    PanelSettingsContext m_context;
    bool m_bInitialised = false;
    bool m_bFontChosen = false;
    QComboBox* m_font;
    QComboBox* m_size;
    CPaletteColorButton* m_buttons[5];
    std::vector<std::string> m_sizes;
};
