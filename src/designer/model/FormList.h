#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "designer/model/OneFormEntry.h"
#include "platform/Serializable.h"

// One print form of the project: its title, kind, options, date/time format and lines.
class CFormList : public platform::Serializable {
    VANTREL_SERIALIZABLE(CFormList)

    CFormList() = default;
    // Copies hold copies of the entries, so a working copy can be edited alone.
    CFormList(const CFormList& other);
    CFormList& operator=(const CFormList& other);

    // The entries first, then form number, form type, option 1, option 3, option 2,
    // date/time format and the title text last.
    void Serialize(platform::Archive& archive) override;

    int32_t m_formNumber = 0;
    // Texts of the project's standard text list.
    int32_t m_titleText = 0;
    int32_t m_formType = 0;
    // Compiled as bits 0, 1 and 7 of the form flags.
    int32_t m_option1 = 0;
    int32_t m_option2 = 0;
    int32_t m_option3 = 0;
    // A date/time format of the function catalogue.
    int32_t m_dateTimeFormat = 0;
    // The lines in print order.
    std::vector<std::unique_ptr<COneFormEntry>> m_entries;
};
