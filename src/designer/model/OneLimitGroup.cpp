/*
 * Stores the five limit texts in one fixed order, which loading and storing share through
 * Exchange.
 */
#include "designer/model/OneLimitGroup.h"

#include "platform/Archive.h"

VANTREL_REGISTER_SERIALIZABLE(COneLimitGroup)

void COneLimitGroup::Serialize(platform::Archive& archive)
{
    archive.Exchange(m_maximum);
    archive.Exchange(m_upperLimit);
    archive.Exchange(m_preset);
    archive.Exchange(m_lowerLimit);
    archive.Exchange(m_minimum);
}
