#pragma once

#include <string>

#include "designer/app/AllMaskSettingsCommand.h"

class CInfoSheet;
class CMyPropSheet;
class MaskDocument;

// The pages of the settings subsystem that the main frame's sheets show: the screen saver
// and mask settings pages of the all-mask settings, and the mask information page. The
// subsystem installs its pages at program start; until then the frame keeps the commands
// of these sheets disabled.
class SettingsPages {
public:
    virtual ~SettingsPages() = default;

    // Commands 32972 and 32962.
    virtual bool HasAllMaskPages() const { return false; }
    // Adds the screen saver page and then the mask settings page, both given the records
    // (which they change in place, setting the changed flag of each record they change)
    // and the mask to preselect (may be empty).
    virtual void AddAllMaskPages(CMyPropSheet& sheet, AllMaskSettingsCommand::Records& records,
                                 const std::string& preselected)
    {
        (void)sheet;
        (void)records;
        (void)preselected;
    }

    // Command 32853.
    virtual bool HasMaskInfoPage() const { return false; }
    // Adds the information page of the mask.
    virtual void AddMaskInfoPage(CInfoSheet& sheet, MaskDocument& document)
    {
        (void)sheet;
        (void)document;
    }
};

// nullptr takes them out again.
void InstallSettingsPages(SettingsPages* pages);
SettingsPages* InstalledSettingsPages();
