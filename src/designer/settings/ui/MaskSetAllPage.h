#pragma once

#include "designer/settings/ui/MaskListPage.h"

// The second page of the settings for all masks: every mask with background colour,
// kind, size and, for print masks, print format, print factor and form feed; the mask
// settings dialog edits the first selected mask.
class CMaskSetAllPage : public CMaskListPage {
    Q_OBJECT
public:
    CMaskSetAllPage(const MaskSetEnvironment& environment, QWidget* parent = nullptr);

protected:
    std::string Cell(const CMaskSettingsEntry& record, int column) const override;
    int& SelectedMark(CMaskSettingsEntry& record) const override { return record.m_settingsSelected; }
    bool RunDialog(const std::vector<CMaskSettingsEntry*>& records) override;
};
