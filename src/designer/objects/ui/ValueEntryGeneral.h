#pragma once

#include "designer/objects/ui/ValueGeneralPage.h"

class CVfValueEntry;

// The general page of the value entry sheet.
class CValueEntryGeneral : public CValueGeneralPage {
    Q_OBJECT

public:
    CValueEntryGeneral(CObjectSheet& sheet, CColorSelPage& colorPage);

    // From the sheet's EditObject: the record, its values and copies of its states.
    void Load(CVfValueEntry& record);

protected:
    std::string& RecordTag() override;
    StateList& RecordStates() override;
    void StoreValues(const ValueSheetRules::GeneralValues& values) override;
    bool HasRecord() const override { return m_pRecord != nullptr; }

private:
    CVfValueEntry* m_pRecord = nullptr;
};
