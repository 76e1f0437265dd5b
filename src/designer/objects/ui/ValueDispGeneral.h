#pragma once

#include "designer/objects/ui/ValueGeneralPage.h"

class CVfValueDisplay;

// The general page of the value display sheet.
class CValueDispGeneral : public CValueGeneralPage {
    Q_OBJECT

public:
    CValueDispGeneral(CObjectSheet& sheet, CColorSelPage& colorPage);

    // From the sheet's EditObject: the record, its values and copies of its states.
    void Load(CVfValueDisplay& record);

protected:
    std::string& RecordTag() override;
    StateList& RecordStates() override;
    void StoreValues(const ValueSheetRules::GeneralValues& values) override;
    bool HasRecord() const override { return m_pRecord != nullptr; }

private:
    CVfValueDisplay* m_pRecord = nullptr;
};
