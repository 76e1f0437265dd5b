/*
 * Ties the shared general page to a value entry record, passing true so that the base builds the
 * input function controls.
 */
#include "designer/objects/ui/ValueEntryGeneral.h"

#include "designer/model/VfValueEntry.h"

CValueEntryGeneral::CValueEntryGeneral(CObjectSheet& sheet, CColorSelPage& colorPage)
    : CValueGeneralPage(sheet, colorPage, true)
{
}

void CValueEntryGeneral::Load(CVfValueEntry& record)
{
    m_pRecord = &record;
    LoadValues(ValueSheetRules::LoadEntry(record), record.m_tagName, record.m_states);
}

std::string& CValueEntryGeneral::RecordTag()
{
    // Dereferences without a check, so callers test HasRecord first, as the base's OnOK does.
    return m_pRecord->m_tagName;
}

StateList& CValueEntryGeneral::RecordStates()
{
    return m_pRecord->m_states;
}

void CValueEntryGeneral::StoreValues(const ValueSheetRules::GeneralValues& values)
{
    ValueSheetRules::StoreEntry(values, *m_pRecord);
}
