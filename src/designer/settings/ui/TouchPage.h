#pragma once

#include <QWidget>

#include "designer/app/ui/MyPropSheet.h"
#include "designer/settings/ui/PanelSettingsContext.h"

class CFilterEdit;
class CPswNumberField;
class QComboBox;

// The second page of the panel settings sheet: the hold time and the double touch time in
// tenths of a second (0 to 100, corrected as they are typed, or stepped by their spins) and
// the touch signal. The
// values reach the project when the page is left; the signal list is disabled on panels
// whose input is not a touch screen, and its stored value then stays as it is.
class CTouchPage : public QWidget, public CMyPropSheet::Page {
    Q_OBJECT

public:
    explicit CTouchPage(PanelSettingsContext context, QWidget* parent = nullptr);

    void OnSetActive() override;
    bool OnKillActive() override;

    CFilterEdit* ValueA() const;
    CFilterEdit* ValueB() const;
    CPswNumberField* FieldA() const { return m_valueA; }
    CPswNumberField* FieldB() const { return m_valueB; }
    QComboBox* Choice() const { return m_choice; }

private:
    void OnInitDialog();

    PanelSettingsContext m_context;
    bool m_bInitialised = false;
    // What the user typed, stepped or chose; the rest stays as stored.
    bool m_bTypedA = false;
    bool m_bTypedB = false;
    bool m_bChosen = false;
    CPswNumberField* m_valueA;
    CPswNumberField* m_valueB;
    QComboBox* m_choice;
};
