#pragma once

#include <cstdint>

#include "designer/objects/ui/StateGeneralPage.h"

class CVfHelpBtn;

// The general page of the help button sheet: the frame, the touch options and the one
// state in one of the display modes; it keeps the help text number, which the help text
// page chooses and this page's OK stores.
class CHelpButtonPage : public CStateGeneralPage {
    Q_OBJECT

public:
    explicit CHelpButtonPage(CObjectSheet& sheet);
    ~CHelpButtonPage() override;

    // EditObject: the record's values and a deep copy of its state.
    void Load(CVfHelpBtn& record);

    void OnOK() override;

    int* HelpTextPtr() { return &m_nHelpText; }

protected:
    void Initialise() override;
    void Reactivate() override;
    void ReadControls() override;

private:
    // In colour mode the state's colour is one the panel has.
    void ClampColor();

    CVfHelpBtn* m_pRecord = nullptr;
    int m_nHelpText = 0;
};
