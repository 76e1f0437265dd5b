/*
 * Loads and stores an interface number with its names, and gives the fourth name for display.
 */
#include "designer/model/OneQdx.h"

#include "platform/Archive.h"

VANTREL_REGISTER_SERIALIZABLE(COneQdx)

void COneQdx::Serialize(platform::Archive& archive)
{
    archive.Exchange(m_interface);
    archive.ExchangeStringArray(m_names);
}

std::string COneQdx::GetDisplayName() const
{
    return kDisplayEntry < m_names.size() ? m_names[kDisplayEntry] : std::string();
}
