/*
 * Describes one connection parameter of a PLC and applies its value to a block length.
 * COnePlc::MaxBlockLength passes a length through ApplyBlockLengthLimit, which overwrites it or
 * leaves it alone.
 */
#include "designer/model/OneParamDef.h"

#include "designer/model/OnePlc.h"
#include "platform/Archive.h"

VANTREL_REGISTER_SERIALIZABLE(COneParamDef)

void COneParamDef::Serialize(platform::Archive& archive)
{
    archive.Exchange(m_used);
    archive.Exchange(m_minimum);
    archive.Exchange(m_maximum);
    archive.Exchange(m_default);
    archive.Exchange(m_kind);
    archive.Exchange(m_offset);
    archive.ExchangeStringArray(m_labels);
}

void COneParamDef::SetNotUsedLabels()
{
    m_labels = {"not used:", "nicht verwendet:"};
}

std::string COneParamDef::GetLabel(int language) const
{
    const size_t entry = language == kLabelGerman ? kLabelGerman : kLabelEnglish;
    return entry < m_labels.size() ? m_labels[entry] : std::string();
}

int COneParamDef::ApplyBlockLengthLimit(int& length, int value, const COnePlc& plc) const
{
    if (!m_used)
        return 1;
    // With offset 10, the value 138 gives a length of 128, while 5 lies below the offset and is
    // used as it is.
    if (m_kind == kKindLengthValue || m_kind == kKindLengthValueToo)
        length = value >= m_offset ? value - m_offset : value;
    else if (m_kind == kKindLengthTable && value >= 0 && value < static_cast<int>(plc.m_lengthTable.size()))
        length = plc.m_lengthTable[static_cast<size_t>(value)];
    return 1;
}
