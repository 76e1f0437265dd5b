/*
 * Stores the password settings and keeps the user limit in range when they are loaded.
 */
#include "designer/model/PwdDef.h"

#include <algorithm>

#include "platform/Archive.h"

VANTREL_REGISTER_SERIALIZABLE(CPwdDef)

int32_t CPwdDef::BoundedUserLimit(int64_t limit)
{
    return static_cast<int32_t>(std::clamp<int64_t>(limit, 0, kMaxUserLimit));
}

void CPwdDef::Serialize(platform::Archive& archive)
{
    archive.Exchange(m_userLimit);
    // Only a loaded limit is bounded; storing writes the member as it stands.
    if (archive.IsLoading())
        m_userLimit = BoundedUserLimit(m_userLimit);
    archive.Exchange(m_maskNumber);
    archive.Exchange(m_blockName);
    archive.Exchange(m_tagName);
    archive.Exchange(m_mode);
    archive.Exchange(m_flags);
}
