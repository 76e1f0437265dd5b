#pragma once

#include <QWidget>

#include "designer/app/ui/MyPropSheet.h"
#include "designer/settings/EditorSettings.h"

class CPaletteColorButton;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QSpinBox;

// The editor settings page: the zoom of the mask views and the grid and snap settings of
// the project. The caller fills the public values before the sheet runs and reads them
// after OK; the page changes nothing else.
class CSettingsDlg : public QWidget, public CMyPropSheet::Page {
    Q_OBJECT

public:
    explicit CSettingsDlg(QWidget* parent = nullptr);

    void OnSetActive() override;
    // The data check: spacing and snap size 2 to 1000, else the message and the field.
    bool OnApply() override;
    void OnOK() override;

    EditorGridSettings m_settings;
    double m_dZoom = 1.0;

    QComboBox* ZoomList() const { return m_zoom; }
    QButtonGroup* DisplayGroup() const { return m_display; }
    QButtonGroup* StyleGroup() const { return m_style; }
    QSpinBox* SpacingField() const { return m_spacing; }
    QSpinBox* SnapSizeField() const { return m_snapSize; }
    QCheckBox* SnapCheck() const { return m_snap; }
    CPaletteColorButton* ColorButton() const { return m_color; }

private:
    void OnInitDialog();
    void OnZoomChosen(int index);
    void OnColorButton();
    bool CheckField(QSpinBox* field);

    bool m_bInitialised = false;
    int m_nWorkingColor = 0;
    int m_nShownSpacing = 0;
    int m_nShownSnapSize = 0;
    QComboBox* m_zoom;
    QButtonGroup* m_display;
    QButtonGroup* m_style;
    QSpinBox* m_spacing;
    QSpinBox* m_snapSize;
    QCheckBox* m_snap;
    CPaletteColorButton* m_color;
};
