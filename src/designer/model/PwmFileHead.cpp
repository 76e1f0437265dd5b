/*
 * Reads and writes a file head as a fixed sequence of fields, some of which are stored as zeros
 * whatever was loaded.
 */
#include "designer/model/PwmFileHead.h"

#include "platform/Archive.h"

VANTREL_REGISTER_SERIALIZABLE(CPwmFileHead)

namespace {

// Storing writes a zero through a local and leaves the member alone, so a loaded value stays in
// memory but is not written back.
template <class Field>
void ExchangeWrittenZero(platform::Archive& archive, Field& field)
{
    if (archive.IsStoring()) {
        Field zero{};
        archive.Exchange(zero);
    } else {
        archive.Exchange(field);
    }
}

}  // namespace

void CPwmFileHead::Serialize(platform::Archive& archive)
{
    m_head.Serialize(archive);
    archive.Exchange(m_userCount);
    archive.ExchangeBytes(m_keyBytes);
    if (archive.IsStoring()) {
        const std::array<uint8_t, 2> zero{};
        archive.WriteBytes(zero);
    } else {
        archive.ReadBytes(m_spare);
    }
    archive.Exchange(m_levelCount);
    archive.Exchange(m_levelTableOffset);
    archive.Exchange(m_userLimit);
    archive.Exchange(m_userTableOffset);
    ExchangeWrittenZero(archive, m_reserved1);
    ExchangeWrittenZero(archive, m_reserved2);
}
