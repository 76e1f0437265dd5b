/*
 * Reads and writes the fixed level record: 2 + 2 + 1 + 1 bytes of fields and two words of padding.
 */
#include "designer/model/OneLevelPwm.h"

#include "platform/Archive.h"

VANTREL_REGISTER_SERIALIZABLE(COneLevelPwm)

void COneLevelPwm::Serialize(platform::Archive& archive)
{
    archive.Exchange(m_level);
    archive.Exchange(m_value16);
    archive.Exchange(m_value8);
    archive.Exchange(m_flags);
    if (archive.IsStoring()) {
        archive.WriteU16(0);
        archive.WriteU16(0);
    } else {
        // Skipping the padding puts the archive at the next record.
        archive.ReadU16();
        archive.ReadU16();
    }
}
