#pragma once

#include <string>

#include <QWidget>

#include "designer/app/ui/MyPropSheet.h"
#include "designer/settings/ui/PanelSettingsContext.h"

class CFilterEdit;
class QCheckBox;
class QComboBox;
class QPushButton;

// The eighth page of the panel settings sheet: the output of the panel's system messages
// to a bit tag, and which messages (0 to 98) go out. Stored when the page is left, and only
// when the user changed something, so that a stored tag the list lacks stays stored.
class CPrjSysMsgPage : public QWidget, public CMyPropSheet::Page {
    Q_OBJECT

public:
    explicit CPrjSysMsgPage(PanelSettingsContext context, QWidget* parent = nullptr);

    void OnSetActive() override;
    bool OnKillActive() override;

    QCheckBox* OutputCheck() const { return m_output; }
    QComboBox* TagCombo() const { return m_tags; }
    CFilterEdit* Numbers() const { return m_numbers; }
    QPushButton* BrowseButton() const { return m_browse; }

private:
    void OnInitDialog();
    void FillTags();
    void UpdateEnabled();
    void OnBrowse();

    PanelSettingsContext m_context;
    bool m_bInitialised = false;
    bool m_bTouched = false;
    std::string m_strTag;
    QCheckBox* m_output;
    QComboBox* m_tags;
    CFilterEdit* m_numbers;
    QPushButton* m_browse;
};
