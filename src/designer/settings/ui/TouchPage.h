#pragma once

#include <QWidget>

#include "designer/app/ui/MyPropSheet.h"
#include "designer/settings/ui/PanelSettingsContext.h"

class CFilterEdit;
class QComboBox;

// The second page of the panel settings sheet: the hold time and the double touch time in
// tenths of a second (0 to 100, corrected as they are typed) and the touch signal. The
// values reach the project when the page is left; the signal list is disabled on panels
// whose input is not a touch screen, and its stored value then stays as it is.
class CTouchPage : public QWidget, public CMyPropSheet::Page {
    Q_OBJECT

public:
    explicit CTouchPage(PanelSettingsContext context, QWidget* parent = nullptr);

    void OnSetActive() override;
    bool OnKillActive() override;

    CFilterEdit* ValueA() const { return m_valueA; }
    CFilterEdit* ValueB() const { return m_valueB; }
    QComboBox* Choice() const { return m_choice; }

private:
    void OnInitDialog();
    void OnTyped(CFilterEdit* edit, int& value);

    PanelSettingsContext m_context;
    bool m_bInitialised = false;
    CFilterEdit* m_valueA;
    CFilterEdit* m_valueB;
    QComboBox* m_choice;
    int m_nValueA = 0;
    int m_nValueB = 0;
    int m_nUpdateGuard = 1;
};
