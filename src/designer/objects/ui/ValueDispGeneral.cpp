/*
 * Ties the shared general page to a value display record, supplying the load and store steps that
 * the base class calls.
 */
#include "designer/objects/ui/ValueDispGeneral.h"

#include "designer/model/VfValueDisplay.h"

CValueDispGeneral::CValueDispGeneral(CObjectSheet& sheet, CColorSelPage& colorPage)
    : CValueGeneralPage(sheet, colorPage, false)
{
}

void CValueDispGeneral::Load(CVfValueDisplay& record)
{
    m_pRecord = &record;
    // The base copies these values, so the record stays unchanged until OnOK stores them.
    LoadValues(ValueSheetRules::LoadDisplay(record), record.m_tagName, record.m_states);
}

std::string& CValueDispGeneral::RecordTag()
{
    return m_pRecord->m_tagName;
}

StateList& CValueDispGeneral::RecordStates()
{
    return m_pRecord->m_states;
}

void CValueDispGeneral::StoreValues(const ValueSheetRules::GeneralValues& values)
{
    ValueSheetRules::StoreDisplay(values, *m_pRecord);
}
