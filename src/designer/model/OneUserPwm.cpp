#include "designer/model/OneUserPwm.h"

#include "platform/Archive.h"

VANTREL_REGISTER_SERIALIZABLE(COneUserPwm)

// The spare bytes are written 0; on load they are skipped (the panel keeps its own
// counters there).
void COneUserPwm::Serialize(platform::Archive& archive)
{
    archive.ExchangeBytes(m_name);
    archive.ExchangeBytes(m_password);
    if (archive.IsStoring()) {
        archive.WriteU8(0);
        archive.WriteU16(m_level);
        archive.WriteU8(0);
        archive.WriteU8(0);
        archive.WriteU16(0);
    } else {
        archive.ReadU8();
        m_level = archive.ReadU16();
        archive.ReadU8();
        archive.ReadU8();
        archive.ReadU16();
    }
}
