#pragma once

#include "designer/app/ui/SettingsPages.h"

class CVantrelApp;

// The mask pages the main frame's sheets show: the screen saver and mask settings pages
// of the settings for all masks, and the mask information page.
class CSettingsMaskPages : public SettingsPages {
public:
    explicit CSettingsMaskPages(CVantrelApp& app) : m_app(app) {}

    bool HasAllMaskPages() const override { return true; }
    void AddAllMaskPages(CMyPropSheet& sheet, AllMaskSettingsCommand::Records& records,
                         const std::string& preselected) override;
    bool HasMaskInfoPage() const override { return true; }
    void AddMaskInfoPage(CInfoSheet& sheet, MaskDocument& document) override;

private:
    CVantrelApp& m_app;
};
