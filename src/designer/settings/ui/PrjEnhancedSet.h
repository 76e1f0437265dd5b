#pragma once

#include <functional>

#include <QWidget>

#include "designer/app/ui/MyPropSheet.h"
#include "designer/settings/ui/PanelSettingsContext.h"

class QCheckBox;

// The seventh page of the panel settings sheet: the enhanced language settings, under which
// texts may carry other character sets. Switched off, every language loses its own choice
// of them too. A change goes into the language table at once.
class CPrjEnhancedSet : public QWidget, public CMyPropSheet::Page {
    Q_OBJECT

public:
    // languagesChanged follows a change of the switch (the text lists' columns).
    CPrjEnhancedSet(PanelSettingsContext context, std::function<void()> languagesChanged, QWidget* parent = nullptr);

    void OnSetActive() override;

    QCheckBox* Switch() const { return m_switch; }

private:
    void OnClicked(bool checked);

    PanelSettingsContext m_context;
    std::function<void()> m_languagesChanged;
    bool m_bInitialised = false;
    QCheckBox* m_switch;
};
