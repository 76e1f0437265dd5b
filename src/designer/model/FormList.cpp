/*
 * Copies and stores one print form. Both operations treat the lines as owned objects, and they
 * differ on a null line: copying keeps it, Serialize refuses it.
 */
#include "designer/model/FormList.h"

#include "platform/Archive.h"

VANTREL_REGISTER_SERIALIZABLE(CFormList)

CFormList::CFormList(const CFormList& other)
{
    *this = other;
}

CFormList& CFormList::operator=(const CFormList& other)
{
    if (this == &other)
        return *this;
    m_formNumber = other.m_formNumber;
    m_titleText = other.m_titleText;
    m_formType = other.m_formType;
    m_option1 = other.m_option1;
    m_option2 = other.m_option2;
    m_option3 = other.m_option3;
    m_dateTimeFormat = other.m_dateTimeFormat;
    // The copies are made aside and then moved in, so the old lines stay until the new ones are
    // complete.
    std::vector<std::unique_ptr<COneFormEntry>> entries;
    entries.reserve(other.m_entries.size());
    for (const auto& entry : other.m_entries)
        entries.push_back(entry ? std::make_unique<COneFormEntry>(*entry) : nullptr);
    m_entries = std::move(entries);
    return *this;
}

void CFormList::Serialize(platform::Archive& archive)
{
    archive.ExchangeObjectArray(m_entries);
    // The check runs when storing too, after the array has gone through the archive.
    for (const auto& entry : m_entries)
        if (!entry)
            throw platform::ArchiveError("print form line without an entry");
    archive.Exchange(m_formNumber);
    archive.Exchange(m_formType);
    archive.Exchange(m_option1);
    // Option 3 comes before option 2 in the stored order; existing files depend on it.
    archive.Exchange(m_option3);
    archive.Exchange(m_option2);
    archive.Exchange(m_dateTimeFormat);
    archive.Exchange(m_titleText);
}
