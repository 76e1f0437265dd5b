/*
 * Stores a colour entry as nothing but its one value.
 */
#include "designer/model/OneColor.h"

#include "platform/Archive.h"

VANTREL_REGISTER_SERIALIZABLE(COneColor)

void COneColor::Serialize(platform::Archive& archive)
{
    archive.Exchange(m_value);
}
