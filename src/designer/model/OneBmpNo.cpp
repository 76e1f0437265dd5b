/*
 * Stores a bitmap number in 16 bits, so only -1 and 0 to 0xFFFE come back as they were.
 */
#include "designer/model/OneBmpNo.h"

#include "platform/Archive.h"

VANTREL_REGISTER_SERIALIZABLE(COneBmpNo)

void COneBmpNo::Serialize(platform::Archive& archive)
{
    if (archive.IsStoring()) {
        archive.WriteU16(static_cast<uint16_t>(m_number));
    } else {
        const uint16_t number = archive.ReadU16();
        m_number = number == 0xFFFF ? -1 : number;
    }
    archive.Exchange(m_value);
}
