#pragma once

#include <QWidget>

#include "designer/app/ui/MyPropSheet.h"
#include "designer/settings/ui/PanelSettingsContext.h"

class QComboBox;

// The sixth page of the panel settings sheet: the compile setting, whether large pictures
// are compiled at the size the mask shows them. A choice goes into the project at once.
class CPrjCompSetPage : public QWidget, public CMyPropSheet::Page {
    Q_OBJECT

public:
    explicit CPrjCompSetPage(PanelSettingsContext context, QWidget* parent = nullptr);

    void OnSetActive() override;

    QComboBox* Choice() const { return m_choice; }

private:
    PanelSettingsContext m_context;
    bool m_bInitialised = false;
    QComboBox* m_choice;
};
