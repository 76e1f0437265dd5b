#include "designer/model/PwdDef.h"

#include "platform/Archive.h"

VANTREL_REGISTER_SERIALIZABLE(CPwdDef)

void CPwdDef::Serialize(platform::Archive& archive)
{
    archive.Exchange(m_userLimit);
    archive.Exchange(m_maskNumber);
    archive.Exchange(m_blockName);
    archive.Exchange(m_tagName);
    archive.Exchange(m_mode);
    archive.Exchange(m_flags);
}
